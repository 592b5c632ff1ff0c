// The names a scene declares, each starting with a prefix ("brevane" unless
// the command line chooses another): the sphere is the prefix itself, the
// face unit PREFIX_eighth, PREFIX_twentieth or PREFIX_quarter (the part of
// the sphere it makes), the dome PREFIX_hemisphere and its parts
// PREFIX_hemisphere_part_1, 2, ... (and, placed, PREFIX_hemisphere_fill
// and PREFIX_hemisphere_trim), a frame's groups PREFIX_frame_hub,
// PREFIX_frame_edge and PREFIX_frame_face, and the values to place by
// PREFIX_radius, PREFIX_base_height, PREFIX_frame_base_height (the lowest
// point of a frame's balls and struts), PREFIX_strut_radius and
// PREFIX_hub_radius. A frame's blobs take the textures a scene may declare
// as PREFIX_strut_texture and PREFIX_hub_texture.
#pragma once

#include <cstddef>
#include <span>

#include "geometry/base.h"
#include "surface/surface.h"

namespace brevane::mesh2 {

inline constexpr const char* default_prefix = "brevane";

// The longest identifier written: the limit POV-Ray's documentation gives
// for identifiers, which every POV-Ray 3.x keeps (3.7.0.10 itself keeps
// longer names apart).
inline constexpr std::size_t longest_name = 40;

// Room for any name of a prefix that prefix_problem() takes.
inline constexpr std::size_t name_room = longest_name + 1;

// Where prefix makes a name that is not a POV-Ray identifier of at most
// longest_name characters (a letter or "_", then letters, digits and "_"),
// one that is a word of POV-Ray 3.7's language, or one that POV-Ray
// declares itself (image_width, clock_delta, ...), a message that says so;
// else nullptr. Every name that the scene may declare is checked.
const char* prefix_problem(const char* prefix);

// The words of POV-Ray 3.7's language, and the identifiers it declares
// itself, each in strcmp's order: what no name may be.
std::span<const char* const> povray_words();
std::span<const char* const> povray_identifiers();

// The name of a declared object of a scene of base, with prefix: into text,
// of size characters (name_room for a prefix that prefix_problem() takes).
void object_name_of(char* text, std::size_t size, const char* prefix, geometry::base_kind base,
                    const surface::object_name& name);

// The name of a value to place by, or of a texture a scene may declare,
// PREFIX_what: into text, likewise.
void value_name_of(char* text, std::size_t size, const char* prefix, const char* what);

}  // namespace brevane::mesh2
