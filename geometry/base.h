// The bases the sphere is made from: the octahedron, the icosahedron and
// the tetrahedron, as unit vectors and outward-wound faces, and the exact
// height of every corner, which decides the dome's cut without rounding.
#pragma once

#include <cstdint>

#include "geometry/vertex.h"

namespace brevane::geometry {

enum class base_kind { octahedron, icosahedron, tetrahedron };

// The exact height (y) of a base corner, up to a positive factor that is
// the same for every corner of the base: y = (p + q * sqrt(5)) / d.
struct exact_height {
    std::int64_t p;
    std::int64_t q;
};

// The most corners and faces a base has (the icosahedron's).
inline constexpr int max_base_corners = 12;
inline constexpr int max_base_faces = 20;

// A base: its corners on the unit sphere and its faces, each three corner
// numbers wound so that (b - a) x (c - a) points outwards.
//
// The octahedron is brevane's: face k is the eighth between +y, +z and +x
// turned as brevane turns it (four turns about y, then the same turned
// 180 degrees about x). The icosahedron and the tetrahedron have a corner
// straight up, at (0, 1, 0): the icosahedron's rings of five at
// y = +-1/sqrt(5), the upper one's first corner at (2/sqrt(5), 1/sqrt(5), 0)
// and each next one 72 degrees on from +x towards +z, the lower ring 36
// degrees on from the upper; the tetrahedron's three at y = -1/3, the first
// at (2 sqrt(2)/3, -1/3, 0), and each next one 120 degrees on.
struct polyhedron {
    base_kind kind;
    int corner_count;
    int face_count;
    int edge_count;
    vertex corners[max_base_corners];
    exact_height heights[max_base_corners];
    int faces[max_base_faces][3];
};

polyhedron make_base(base_kind kind);

// The name of a base as the command line gives it: "octahedron", ...
const char* base_name(base_kind kind);

// The flat triangle of face f of b, corners in its order.
inline triangle face_triangle(const polyhedron& b, int f) {
    return {b.corners[b.faces[f][0]], b.corners[b.faces[f][1]], b.corners[b.faces[f][2]]};
}

// The sign (-1, 0 or 1) of the height of the point a A + b B + c C of face
// f, with whole weights: exact, so that the dome's cut never depends on
// rounding. Since a point pushed onto the sphere keeps the sign of its
// height, this is also the sign of the grid point with these weights.
inline int height_sign(const polyhedron& base, int f, std::int64_t a, std::int64_t b,
                       std::int64_t c) {
    const exact_height& ha = base.heights[base.faces[f][0]];
    const exact_height& hb = base.heights[base.faces[f][1]];
    const exact_height& hc = base.heights[base.faces[f][2]];
    // The sign of x + y sqrt(5), with x and y whole: where they differ in
    // sign, compare their squares, x^2 against 5 y^2.
    const std::int64_t x = a * ha.p + b * hb.p + c * hc.p;
    const std::int64_t y = a * ha.q + b * hb.q + c * hc.q;
    auto sign = [](std::int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    if (sign(x) * sign(y) >= 0) return sign(x) != 0 ? sign(x) : sign(y);
    return sign(x) * sign(x * x - 5 * y * y);
}

}  // namespace brevane::geometry
