// The pattern (b, c) of a base: the plane's triangular lattice laid on each
// face so that the face's corners are lattice points, the lattice's
// triangles pushed onto the sphere. Class I is (n, 0), every triangle inside
// one face; class II is (n, n); class III any other, and chiral: (c, b) is
// the mirror image of (b, c).
//
// On face (A, B, C), wound outwards, a place (i, j) lies i steps along e1
// and j along e2 from A, e2 being e1 turned 60 degrees counterclockwise
// seen from outside: B is at (b, c) and C at (-c, b + c), B turned a
// further 60 degrees about A. The face across a side, unfolded, is the face
// turned half round the side's midpoint, which maps the lattice onto
// itself, so the lattices of neighbouring faces continue one another and
// close up over the base. A face holds T = b^2 + bc + c^2 of the lattice's
// triangles by area, the sphere F T of them and F T / 2 + 2 vertices: the
// base's corners, g - 1 inside each edge (g the greatest common divisor of
// b and c) and (T - 3g) / 2 + 1 inside each face.
//
// Every place of a face has whole weights on A, B and C that sum to T; the
// place is the point (a A + b B + c C) / T. A place of the lattice that
// lies outside the face, within one triangle of it, is a place of the face
// across the side it lies beyond, with weights of its own there, all of
// them at least 0. Its point is worked out on the face that holds it, from
// those weights, so that every face that meets a vertex works out the same
// bits.
//
// The repeating unit that copies place: the face unit, the triangles whose
// centres lie in the face, and the third, those whose centres lie in the
// third of the face nearest its side from corner 0 to corner 1, whose
// copies by the base's rotations cover the sphere. A centre on a side of
// the face (class II's triangles that the base's edges halve) belongs to
// the face that runs the side from the corner it lies nearer; a centre on
// the line from the face's centre to corner k, to the third at side k.
// The third serves where the face's centre is a vertex of the pattern
// (b = c modulo 3, so every class II pattern): else a triangle is centred
// on it, which no third can place whole.
#pragma once

#include <cstdint>

#include "geometry/base.h"
#include "geometry/vertex.h"

namespace brevane::geometry {

struct pattern {
    std::uint64_t b;
    std::uint64_t c;
};

// The largest b + c whose weights and sums the lattice handles in 64 bits;
// far beyond any table that memory holds.
inline constexpr std::uint64_t max_pattern_steps = std::uint64_t{1} << 24;

// Returns T = b^2 + bc + c^2. Requires b + c <= max_pattern_steps.
inline std::uint64_t triangles_per_face(pattern p) {
    return p.b * p.b + p.b * p.c + p.c * p.c;
}

// Returns the greatest common divisor of b and c: the edge's length in
// lattice steps along it, g - 1 vertices inside it.
std::uint64_t edge_steps(pattern p);

// Returns the vertices inside one face: (T - 3g) / 2 + 1, by Pick's theorem.
std::uint64_t inside_vertices(pattern p);

// A place of a face's lattice, signed.
struct place {
    std::int64_t i;
    std::int64_t j;
};

// Whole weights on a face's corners A, B and C.
struct weights {
    std::int64_t a;
    std::int64_t b;
    std::int64_t c;
};

// Returns the weights of place q on its face, summing to T:
// b: i (b + c) + j c, c: j b - i c, a: the rest.
weights weights_at(pattern p, place q);

// Returns the place whose weights w are (the inverse of weights_at):
// i = (b w.b - c w.c) / T, j = (c w.b + (b + c) w.c) / T. Requires w a
// place's.
place place_of(pattern p, const weights& w);

// The faces of a base across each side: side k of face f runs from its
// corner k to corner k + 1, and is side side[f][k] of face face[f][k], run
// the other way.
struct neighbours {
    int face[max_base_faces][3];
    int side[max_base_faces][3];
};

neighbours neighbours_of(const polyhedron& base);

// A place as the face that holds it has it: that face, and its weights
// there, all at least 0.
struct held {
    int face;
    weights w;
};

// Returns where the place of face f with weights w lies: on f where no
// weight is below 0, else on the face across the side opposite the corner
// whose weight is. Requires at most one weight below 0 (every place within
// a triangle of the face), and T the sum of the weights.
held holder_of(const polyhedron& base, const neighbours& n, int f, const weights& w);

// Returns the point of weights w on face t, pushed onto the sphere: each
// coordinate ((a A + b B) + c C) / T, then divided by its length as
// average() divides. Requires weights of one sign summing to T.
vertex pattern_point(const triangle& t, const weights& w, std::uint64_t T);

// Returns the sign (-1, 0 or 1) of the height of the point of weights w on
// face f: exact, from the corners' exact heights (geometry::height_sign()
// in 128 bits), for weights below 2^56 in size.
int weights_height_sign(const polyhedron& base, int f, const weights& w);

// The repeating units of a pattern, each on face 0 of its kind of base.
enum class unit_kind {
    face,  // the triangles centred in the face: F copies cover the sphere
    third  // those centred in its third at side 0: 3 F copies
};

// Whether the third serves as a unit: b = c modulo 3.
inline bool has_third(pattern p) {
    return (p.b + 2 * p.c) % 3 == 0;
}

// A lattice triangle: up at place (i, j) is ((i, j), (i + 1, j), (i, j + 1)),
// down beside it is ((i + 1, j), (i + 1, j + 1), (i, j + 1)); both keep the
// face's sense of rotation.
enum class facing { up, down };

// Returns whether the triangle facing f at place q belongs to unit u, from
// three times the weights of its centre, which are whole.
bool in_unit(pattern p, unit_kind u, place q, facing f);

// A closed range of j, empty where lo > hi.
struct span {
    std::int64_t lo;
    std::int64_t hi;
};

// Returns the j of the triangles facing f at places (i, j) of unit u, for
// row i. The unit's triangles lie in rows -c - 1 to b.
span unit_span(pattern p, unit_kind u, std::int64_t i, facing f);

// Returns the j of the places (i, j) inside the face (every weight above
// 0), for row i; rows -c + 1 to b - 1 may hold some.
span inside_span(pattern p, std::int64_t i);

// The rows of the unit's triangles: -c - 1 to b.
inline std::int64_t first_unit_row(pattern p) {
    return -static_cast<std::int64_t>(p.c) - 1;
}
inline std::int64_t last_unit_row(pattern p) {
    return static_cast<std::int64_t>(p.b);
}

// Hands the triangles of unit u to action(q0, q1, q2), corners in the
// face's sense of rotation: row by row (row i between places i and i + 1
// along e1), each row by j, the triangle up at (i, j) then the one down
// beside it. For (n, 0), the order of divide_grid(). The action returns
// true to go on; so does each_unit_triangle.
template <class Action>
bool each_unit_triangle(pattern p, unit_kind u, Action&& action) {
    for (std::int64_t i = first_unit_row(p); i <= last_unit_row(p); i++) {
        const span up = unit_span(p, u, i, facing::up);
        const span down = unit_span(p, u, i, facing::down);
        const std::int64_t lo = up.lo < down.lo ? up.lo : down.lo;
        const std::int64_t hi = up.hi > down.hi ? up.hi : down.hi;
        for (std::int64_t j = lo; j <= hi; j++) {
            if (j >= up.lo && j <= up.hi &&
                !action(place{i, j}, place{i + 1, j}, place{i, j + 1})) {
                return false;
            }
            if (j >= down.lo && j <= down.hi &&
                !action(place{i + 1, j}, place{i + 1, j + 1}, place{i, j + 1})) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace brevane::geometry
