// The names of what a run writes, each starting with a prefix ("brevane"
// unless the command line chooses another): the sphere is the prefix itself,
// the face unit PREFIX_eighth, PREFIX_twentieth or PREFIX_quarter (the part
// of the sphere it makes), the dome PREFIX_hemisphere and its parts
// PREFIX_hemisphere_part_1, 2, ... (and, placed, PREFIX_hemisphere_fill and
// PREFIX_hemisphere_trim), a frame's groups PREFIX_frame_hub,
// PREFIX_frame_edge and PREFIX_frame_face, and a value a format names
// PREFIX_what. Every format names its objects so; which names it takes is
// its own rule.
#pragma once

#include <cstddef>

#include "geometry/base.h"
#include "surface/surface.h"

namespace brevane::surface {

inline constexpr const char* default_prefix = "brevane";

// The name of a declared object of a surface of base, with prefix: into
// text, of size characters (cut short to fit, as snprintf does).
void object_name_of(char* text, std::size_t size, const char* prefix, geometry::base_kind base,
                    const object_name& name);

// The name of a value, PREFIX_what: into text, likewise.
void value_name_of(char* text, std::size_t size, const char* prefix, const char* what);

}  // namespace brevane::surface
