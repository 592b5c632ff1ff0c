// The names a scene declares (surface/names.h) as POV-Ray identifiers: the
// objects' and the values to place by, PREFIX_radius, PREFIX_base_height,
// PREFIX_frame_base_height (the lowest point of a frame's balls and struts),
// PREFIX_strut_radius and PREFIX_hub_radius. A frame's blobs take the
// textures a scene may declare as PREFIX_strut_texture and
// PREFIX_hub_texture. Here: the prefixes whose names POV-Ray takes.
#pragma once

#include <cstddef>
#include <span>

namespace brevane::mesh2 {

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

}  // namespace brevane::mesh2
