// The numbered surface of any base: one face of it, the part of one face
// that the dome keeps, or the whole sphere made of all its faces with every
// seam vertex numbered once. Each face is split recursively or into a
// class I grid. Like the eighth's surface (surface.h) it knows no text: a
// writer visits the vertices in the order first met and the triangles in
// order, and writes what it will.
//
// The order is the splits': faces in the base's order, and in each face the
// leaves of geometry::divide_triangle() or the triangles of
// geometry::divide_grid(), corners a, b, c.
#pragma once

#include <cassert>
#include <cstdint>

#include "geometry/base.h"
#include "geometry/geometry.h"
#include "geometry/grid.h"
#include "geometry/lattice.h"

namespace brevane::surface {

// How each face is split: recursively, depth levels deep, or into the
// class I grid of a frequency. Exactly one of the two is set.
struct split {
    int depth = 0;
    std::uint64_t frequency = 0;
};

// n, the triangles' sides along each side of a face: 2^depth or the frequency.
inline std::uint64_t sides_of(const split& s) {
    return s.depth != 0 ? std::uint64_t{1} << s.depth : s.frequency;
}

// What a patchwork holds.
enum class extent {
    face,       // one face, whole
    dome_part,  // the triangles of one face with no corner below y = 0
    sphere,     // every face, each seam vertex once
    dome        // the triangles of every face with no corner below y = 0
};

// A numbered patchwork. index[slot] is 1 + the number of the vertex at that
// slot, 0 while it has none; numbers count from 0 in the order first met.
struct patchwork {
    geometry::polyhedron base{};
    split how;
    extent what = extent::face;
    int face = 0;  // the face of a face or a dome part
    std::uint64_t sides = 0;
    std::uint64_t slots = 0;
    std::uint64_t vertices = 0;  // counted by number_patchwork()
    std::uint64_t faces = 0;     // likewise
    bool numbered = false;
    std::uint32_t* index = nullptr;
    geometry::corner* rows = nullptr;  // the grid's scratch
    // Side k of face f (from corner k to corner k + 1) is edge side_edge[f][k],
    // run the other way where side_reversed[f][k].
    int side_edge[geometry::max_base_faces][3] = {};
    bool side_reversed[geometry::max_base_faces][3] = {};
    // Edge e runs from base corner edge_ends[e][0] to edge_ends[e][1].
    int edge_ends[geometry::max_base_faces * 3 / 2][2] = {};
};

// Whether the dome's cut through the faces of base split as how needs the
// points' worked-out heights: for the tetrahedron's recursive split alone.
// Everywhere else it is decided exactly, from the places: every class I grid
// point is a whole combination of its face's corners (geometry::
// height_sign()), and the octahedron's and icosahedron's recursive splits
// meet the plane y = 0 exactly along lines of their places (the
// octahedron's equator is made of edges; the icosahedron's runs along the
// first split's midlines). So does the tetrahedron's where its plane
// crosses the middle triangle of a side's first split, whose corners are
// the heights +-1/sqrt(3); but it crosses the first split's two lower corner
// triangles along no line of places, and no point of them lies on it (a
// point of the side's edge would have to be a dyadic part of the arc from
// the top, which never is: arccos(-1/3) is no rational part of pi). There
// the sign of the worked-out height decides; the tests check that these
// points keep well clear of the plane.
bool cut_by_points(const geometry::polyhedron& base, const split& how);

// Takes and touches the tables of the patchwork what of base split as how
// (face is the face of a face or a dome part), before any text. Returns it,
// or one with a null index when the memory cannot be had. Requires a split
// with fewer than 2^32 slots.
patchwork open_patchwork(const geometry::polyhedron& base, const split& how, extent what, int face);

// Releases what open_patchwork() took.
void close_patchwork(patchwork& p);

// The number of slots of what: (n + 1)(n + 2)/2 for a face, V + E (n - 1) +
// F (n - 1)(n - 2)/2 for the sphere with the base's V corners, E edges and F
// faces (10 n^2 + 2 for the icosahedron).
std::uint64_t slot_count(const geometry::polyhedron& base, const split& how, extent what);

// What the dome keeps of face f of the base: every triangle (1), where no
// corner of the face is below the cut, since every point of the face is a
// combination of its corners with weights of one sign; none (0), where
// every corner is below it; or those with no corner below it (-1).
inline int dome_keeps(const geometry::polyhedron& base, int f) {
    int below = 0;
    for (int k = 0; k < 3; k++) {
        below += geometry::height_sign(base, f, k == 0, k == 1, k == 2) < 0;
    }
    return below == 0 ? 1 : below == 3 ? 0 : -1;
}

namespace detail {

inline bool whole_base(const patchwork& p) {
    return p.what == extent::sphere || p.what == extent::dome;
}

inline bool dome_only(const patchwork& p) {
    return p.what == extent::dome || p.what == extent::dome_part;
}

// The slot of the corner at c on face f: its place in the face, or, on
// the whole base, its base corner, its place along its edge (counted from
// the edge's first corner) or its place inside its face.
inline std::uint64_t slot(const patchwork& p, int f, const geometry::corner& c) {
    const std::uint64_t n = p.sides;
    const std::uint64_t i = c.place.i;
    const std::uint64_t j = c.place.j;
    if (!whole_base(p)) return geometry::triangle_index(i, j, n);
    const std::uint64_t a = n - i - j;
    const auto corners = static_cast<std::uint64_t>(p.base.corner_count);
    auto on_side = [&](int k, std::uint64_t t) {
        const std::uint64_t along = p.side_reversed[f][k] ? n - t : t;
        return corners + static_cast<std::uint64_t>(p.side_edge[f][k]) * (n - 1) + along - 1;
    };
    if (i == 0 && j == 0) return static_cast<std::uint64_t>(p.base.faces[f][0]);
    if (a == 0 && j == 0) return static_cast<std::uint64_t>(p.base.faces[f][1]);
    if (a == 0 && i == 0) return static_cast<std::uint64_t>(p.base.faces[f][2]);
    if (j == 0) return on_side(0, i);      // a to b
    if (a == 0) return on_side(1, j);      // b to c
    if (i == 0) return on_side(2, n - j);  // c to a
    const std::uint64_t inside = (n - 1) * (n - 2) / 2;
    return corners + static_cast<std::uint64_t>(p.base.edge_count) * (n - 1) +
           static_cast<std::uint64_t>(f) * inside + geometry::triangle_index(i - 1, j - 1, n - 3);
}

// The sign of the height of the corner at c on face f, and whether it is
// exact, decided from c's place alone.
struct height {
    int sign;
    bool exact;
};

inline height height_of(const patchwork& p, int f, const geometry::corner& c) {
    const auto n = static_cast<std::int64_t>(p.sides);
    const auto i = static_cast<std::int64_t>(c.place.i);
    const auto j = static_cast<std::int64_t>(c.place.j);
    if (!cut_by_points(p.base, p.how))
        return {geometry::height_sign(p.base, f, n - i - j, i, j), true};
    // A tetrahedron's face below the cut, or a side, its top corner first:
    // the first split's corner triangle at the top, its middle triangle,
    // or one of its lower corner triangles.
    const int top = geometry::height_sign(p.base, f, 1, 0, 0);
    if (top < 0) return {-1, true};
    const std::int64_t h = n / 2;
    if (i + j <= h) return {1, true};
    if (i <= h && j <= h) {
        const std::int64_t d = 3 * h - 2 * (i + j);
        return {d > 0 ? 1 : d < 0 ? -1 : 0, true};
    }
    return {c.v.y > 0 ? 1 : -1, false};
}

template <geometry::walk w, class Action>
bool walk_triangles(const patchwork& p, Action&& action) {
    const int first = whole_base(p) ? 0 : p.face;
    const int last = whole_base(p) ? p.base.face_count : p.face + 1;
    for (int f = first; f < last; f++) {
        const int keeps = dome_only(p) ? surface::dome_keeps(p.base, f) : 1;
        if (keeps == 0) continue;
        const geometry::triangle t = geometry::face_triangle(p.base, f);
        auto each = [&](const geometry::corner& a, const geometry::corner& b,
                        const geometry::corner& c) {
            if (keeps < 0 && (height_of(p, f, a).sign < 0 || height_of(p, f, b).sign < 0 ||
                              height_of(p, f, c).sign < 0)) {
                return true;
            }
            return action(f, a, b, c);
        };
        bool whole;
        if (p.how.depth != 0) {
            whole = geometry::divide_triangle<w>(
                geometry::face_patch(t, p.how.depth), p.how.depth,
                [&](const geometry::patch& s, const geometry::midpoints& m) {
                    const geometry::split_corners c = geometry::corners_of(s, m);
                    for (const int* leaf : geometry::leaf_corners) {
                        if (!each(*c.at[leaf[0]], *c.at[leaf[1]], *c.at[leaf[2]])) return false;
                    }
                    return true;
                });
        } else {
            whole = geometry::divide_grid<w>(t, p.sides, p.rows, each);
        }
        if (!whole) return false;
    }
    return true;
}

}  // namespace detail

// Hands every triangle of p, in order, to action(f, a, b, c): its face and
// its corners. With walk::places the points are not worked out, unless the
// dome's cut needs them (cut_by_points()). Stops, and returns false, as
// soon as action does.
template <geometry::walk w, class Action>
bool visit_triangles(const patchwork& p, Action&& action) {
    if constexpr (w == geometry::walk::places) {
        if (detail::dome_only(p) && cut_by_points(p.base, p.how)) {
            return detail::walk_triangles<geometry::walk::points>(p, action);
        }
    }
    return detail::walk_triangles<w>(p, action);
}

// Numbers the vertices of p in the order first met and counts them and its
// triangles. Requires an open p that nothing has numbered yet.
void number_patchwork(patchwork& p);

// Numbers the vertices of a face whole and hands each to visit(f, c,
// number) as it is numbered, with its point: a face's counts are known
// before, (n + 1)(n + 2)/2 and n^2 (p.vertices and p.faces), so that a
// writer can list the vertices as they come, and stop with them. Stops,
// and returns false, as soon as visit does. Requires an open face that
// nothing has numbered yet.
template <class Visit>
bool number_face(patchwork& p, Visit&& visit) {
    assert(p.what == extent::face && !p.numbered);
    p.numbered = true;
    std::uint32_t listed = 0;
    return visit_triangles<geometry::walk::points>(
        p, [&](int f, const geometry::corner& a, const geometry::corner& b,
               const geometry::corner& c) {
            const geometry::corner* corners[3] = {&a, &b, &c};
            for (const geometry::corner* k : corners) {
                std::uint32_t& index = p.index[detail::slot(p, f, *k)];
                if (index != 0) continue;
                index = ++listed;
                if (!visit(f, *k, listed - 1)) return false;
            }
            return true;
        });
}

// Hands the vertices of p to visit(f, c, number) in the order of their
// numbers, with their points: the corner at c of face f. Stops, and returns
// false, as soon as visit does. Requires p numbered.
template <class Visit>
bool visit_vertices(const patchwork& p, Visit&& visit) {
    std::uint32_t listed = 0;
    return visit_triangles<geometry::walk::points>(
        p, [&](int f, const geometry::corner& a, const geometry::corner& b,
               const geometry::corner& c) {
            const geometry::corner* corners[3] = {&a, &b, &c};
            for (const geometry::corner* k : corners) {
                if (p.index[detail::slot(p, f, *k)] != listed + 1) continue;
                if (!visit(f, *k, listed++)) return false;
            }
            return true;
        });
}

// The number of the vertex at c on face f. Requires p numbered.
inline std::uint32_t number_of(const patchwork& p, int f, const geometry::corner& c) {
    return p.index[detail::slot(p, f, c)] - 1;
}

// The point to write for the corner at c of face f: its point, but with a
// height of exactly 0 where the corner lies on the plane y = 0.
geometry::vertex point_of(const patchwork& p, int f, const geometry::corner& c);

// The corner at place on face f with its point worked out alone, as the
// walks work it out: the grid point, or the recursive split followed down
// to the place, depth averages at most. For the few corners a writer needs
// without walking the whole surface.
geometry::corner corner_at(const patchwork& p, int f, geometry::lattice_point place);

}  // namespace brevane::surface
