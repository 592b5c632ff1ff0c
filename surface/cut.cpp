#include "surface/cut.h"

#include <cassert>

namespace brevane::surface {

namespace {

// The sign of height h above the cut, a height within same_height of it
// lying on it.
int sign_above(double h, double cut) {
    return h < cut - same_height ? -1 : h > cut + same_height ? 1 : 0;
}

}  // namespace

bool cut_by_points(const geometry::polyhedron& base, const split& how, double cut) {
    return cut != 0 || (base.kind == geometry::base_kind::tetrahedron && how.depth != 0);
}

int dome_keeps(const geometry::polyhedron& base, int f, double cut) {
    int below = 0, below_zero = 0;
    for (int k = 0; k < 3; k++) {
        const int zero = geometry::height_sign(base, f, k == 0, k == 1, k == 2);
        below_zero += zero < 0;
        below += cut == 0 ? zero < 0 : sign_above(base.corners[base.faces[f][k]].y, cut) < 0;
    }
    if (below == 0 && below_zero == 0) return 1;
    if (below == 3 && below_zero == 3) return 0;
    if (below == 0 && cut > 0) return 1;
    if (below == 3 && cut < 0) return 0;
    return -1;
}

height pattern_height_of(const geometry::polyhedron& base, const geometry::neighbours& n,
                         geometry::pattern p, int f, const geometry::corner& c, double cut) {
    if (cut != 0) return {sign_above(c.v.y, cut), false};
    const geometry::place q{static_cast<std::int64_t>(c.place.i),
                            static_cast<std::int64_t>(c.place.j)};
    const geometry::held h = geometry::holder_of(base, n, f, geometry::weights_at(p, q));
    return {geometry::weights_height_sign(base, h.face, h.w), true};
}

int unit_keeps(const geometry::polyhedron& base, const geometry::neighbours& n, int f, double cut) {
    int kept = 0, none = 0;
    for (int k = -1; k < 3; k++) {
        const int keeps = dome_keeps(base, k < 0 ? f : n.face[f][k], cut);
        kept += keeps == 1;
        none += keeps == 0;
    }
    return kept == 4 ? 1 : none == 4 ? 0 : -1;
}

height height_of(const geometry::polyhedron& base, const split& how, int f,
                 const geometry::corner& c, double cut) {
    if (is_pattern(how)) {
        return pattern_height_of(base, geometry::neighbours_of(base), pattern_of(how), f, c, cut);
    }
    const auto n = static_cast<std::int64_t>(sides_of(how));
    const auto i = static_cast<std::int64_t>(c.place.i);
    const auto j = static_cast<std::int64_t>(c.place.j);
    if (cut != 0) return {sign_above(c.v.y, cut), false};
    if (!cut_by_points(base, how, cut)) {
        return {geometry::height_sign(base, f, n - i - j, i, j), true};
    }
    // A tetrahedron's face below the cut, or a side, its top corner first:
    // the first split's corner triangle at the top, its middle triangle,
    // or one of its lower corner triangles.
    const int top = geometry::height_sign(base, f, 1, 0, 0);
    if (top < 0) return {-1, true};
    const std::int64_t h = n / 2;
    if (i + j <= h) return {1, true};
    if (i <= h && j <= h) {
        const std::int64_t d = 3 * h - 2 * (i + j);
        return {d > 0 ? 1 : d < 0 ? -1 : 0, true};
    }
    return {c.v.y > 0 ? 1 : -1, false};
}

namespace {

bool same_heights(const geometry::polyhedron& b, int f, int g) {
    for (int k = 0; k < 3; k++) {
        const geometry::exact_height& p = b.heights[b.faces[f][k]];
        const geometry::exact_height& q = b.heights[b.faces[g][k]];
        if (p.p != q.p || p.q != q.q) return false;
    }
    return true;
}

}  // namespace

dome_faces sort_faces(const geometry::polyhedron& b, double cut, const split& how) {
    dome_faces d;
    const geometry::neighbours n = geometry::neighbours_of(b);
    for (int f = 0; f < b.face_count; f++) {
        d.part_of_face[f] = dome_faces::whole;
        const int keeps = is_pattern(how) ? unit_keeps(b, n, f, cut) : dome_keeps(b, f, cut);
        if (keeps == 1) continue;
        int part = 0;
        while (part < d.part_count && !same_heights(b, f, d.part_face[part])) part++;
        if (part == d.part_count) {
            assert(part < max_parts);
            d.part_face[part] = f;
            d.part_count++;
        }
        d.part_of_face[f] = part;
    }
    return d;
}

}  // namespace brevane::surface
