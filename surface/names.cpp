/*
 * Builds the names of objects and values by joining the caller's prefix and a suffix in the
 * caller's buffer, so nothing is allocated or kept between calls. The object's kind picks the
 * suffix; only the face unit's depends on the base, through a helper that also tells a whole face
 * from a third of one. snprintf bounds each write.
 */
#include "surface/names.h"

#include <cstdio>

namespace brevane::surface {

namespace {

// The face unit by its share of the sphere: a face of the base, or a
// pattern's third of one.
const char* face_unit_suffix(geometry::base_kind base, bool third) {
    switch (base) {
        case geometry::base_kind::icosahedron:
            return third ? "_sixtieth" : "_twentieth";
        case geometry::base_kind::tetrahedron:
            return third ? "_twelfth" : "_quarter";
        case geometry::base_kind::octahedron:
            // Leaves the switch for the last return, which gives the function a value on every
            // path.
            break;
    }
    // One of 8 faces, or a third of one: 1 / (8 * 3) = 1/24.
    return third ? "_twenty_fourth" : "_eighth";
}

}  // namespace

void object_name_of(char* text, std::size_t size, const char* prefix, geometry::base_kind base,
                    const object_name& name) {
    switch (name.kind) {
        case object_kind::face_unit:
            std::snprintf(text, size, "%s%s", prefix, face_unit_suffix(base, name.third));
            return;
        case object_kind::part:
            // name.part counts from 0 and the text from 1: part 0 is written
            // PREFIX_hemisphere_part_1.
            std::snprintf(text, size, "%s_hemisphere_part_%d", prefix, name.part + 1);
            return;
        case object_kind::dome:
            std::snprintf(text, size, "%s_hemisphere", prefix);
            return;
        case object_kind::sphere:
            std::snprintf(text, size, "%s", prefix);
            return;
        case object_kind::hub:
            std::snprintf(text, size, "%s_frame_hub", prefix);
            return;
        case object_kind::edge_group:
            std::snprintf(text, size, "%s_frame_edge", prefix);
            return;
        case object_kind::face_group:
            std::snprintf(text, size, "%s_frame_face", prefix);
            return;
        case object_kind::fill:
            std::snprintf(text, size, "%s_hemisphere_fill", prefix);
            return;
        case object_kind::trim:
            std::snprintf(text, size, "%s_hemisphere_trim", prefix);
            return;
    }
}

void value_name_of(char* text, std::size_t size, const char* prefix, const char* what) {
    std::snprintf(text, size, "%s_%s", prefix, what);
}

}  // namespace brevane::surface
