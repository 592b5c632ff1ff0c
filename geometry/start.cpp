#include <cassert>

#include "geometry/geometry.h"

namespace brevane::geometry {

triangle starting_triangle() {
    constexpr double r = brevane_radius;
    return {{0, r, 0}, {0, 0, r}, {r, 0, 0}};
}

patch starting_patch(int depth) {
    return face_patch(starting_triangle(), depth);
}

patch face_patch(const triangle& t, int depth) {
    assert(depth >= 1 && depth <= max_lattice_depth);
    const std::uint64_t n = std::uint64_t{1} << depth;
    return {{t.a, {0, 0}}, {t.b, {n, 0}}, {t.c, {0, n}}};
}

}  // namespace brevane::geometry
