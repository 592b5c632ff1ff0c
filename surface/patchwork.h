// The numbered patchwork of any base: one face of it, the part of one face
// that the dome keeps, or the whole sphere made of all its faces, or its
// dome, with every seam vertex numbered once. Each face is split
// recursively, into a class I grid, or by a pattern of class II or III
// (geometry/pattern.h), whose face is its unit: the triangles centred in
// the face, some of whose corners lie in the faces across its sides. It
// knows no text: its owner visits the vertices in the order first met and
// the triangles in order.
//
// The order is the splits': faces in the base's order, and in each face the
// leaves of geometry::divide_triangle(), the triangles of
// geometry::divide_grid() or those of geometry::each_unit_triangle(),
// corners a, b, c. A pattern's corner carries its place (i, j) in the
// lattice of the face walked, each a signed number in the bits of the
// lattice_point (pattern_place()), and every function that takes a face
// and a corner takes that face's. The walks of one patchwork share its
// scratch rows: one may not run inside another's visit.
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>

#include "geometry/base.h"
#include "geometry/geometry.h"
#include "geometry/grid.h"
#include "geometry/lattice.h"
#include "geometry/pattern.h"
#include "geometry/table.h"
#include "surface/cut.h"
#include "surface/face_group.h"
#include "surface/split.h"

namespace brevane::surface {

// What a patchwork holds.
enum class extent {
    face,       // one face, whole
    dome_part,  // the triangles of one face with no corner below the cut
    sphere,     // every face, each seam vertex once
    dome,       // the triangles of every face with no corner below the cut
    third       // a pattern's third of face 0 (geometry::unit_kind::third)
};

// The place of a pattern's corner, and the corner's place for it: the
// signed numbers i and j in the bits of the lattice_point's.
inline geometry::place pattern_place(const geometry::lattice_point& p) {
    return {static_cast<std::int64_t>(p.i), static_cast<std::int64_t>(p.j)};
}
inline geometry::lattice_point lattice_place(const geometry::place& q) {
    return {static_cast<std::uint64_t>(q.i), static_cast<std::uint64_t>(q.j)};
}

// An entry of a patchwork's index, one for each slot: 1 + the number of the
// vertex at the slot in its low bits, 0 while it has none, and below_cut
// set where the corner lies below the dome's cut. Numbers stay below 2^30
// (every mesh's counts fit 32-bit signed integers), so the flag never
// meets them.
inline constexpr std::uint32_t below_cut = std::uint32_t{1} << 31;
inline constexpr std::uint32_t number_bits = below_cut - 1;

// A corner as a walk meets it: its place and point, and its entry in the
// index, which the walk looks up once however many triangles share it.
struct met {
    const geometry::corner* c;
    std::uint32_t* entry;
};

// Returns the number in an index entry; requires one.
inline std::uint32_t number_in(std::uint32_t entry) {
    return (entry & number_bits) - 1;
}

class patchwork {
  public:
    // Takes and touches the tables of the patchwork what of base split as
    // how (face is the face of a face or a dome part), before any text; and
    // for a dome or a dome part marks the corners below its cut, the plane
    // y = cut (surface/cut.h). ready() is false, with nothing held, when
    // the memory cannot be had. Requires a split with fewer than 2^31
    // slots.
    patchwork(const geometry::polyhedron& base, const split& how, extent what, int face = 0,
              double cut = 0);
    patchwork(const patchwork&) = delete;
    patchwork& operator=(const patchwork&) = delete;

    bool ready() const { return !index_.empty(); }
    // The memory its tables hold.
    std::uint64_t table_bytes() const {
        return index_.bytes() + rows_.bytes() + entry_rows_.bytes();
    }

    const geometry::polyhedron& base() const { return base_; }
    const split& how() const { return how_; }
    extent what() const { return what_; }
    int face() const { return face_; }
    double cut_height() const { return cut_; }
    std::uint64_t sides() const { return sides_; }
    std::uint64_t slots() const { return slots_; }

    // The counts, known from the start for a face and the sphere, and for a
    // dome or a dome part once numbered.
    std::uint64_t vertex_count() const { return vertices_; }
    std::uint64_t face_count() const { return faces_; }
    bool numbered() const { return numbered_; }

    // Whether every vertex is numbered: false before numbering, and after a
    // numbering that stopped halfway.
    bool complete() const { return numbered_ && whole_; }

    // Numbers the vertices in the order first met, and counts them and the
    // triangles. Requires that nothing has numbered them yet.
    void number();

    // Numbers the vertices as number() does and hands each to visit(f, c,
    // number) as it is numbered, with its point: the corner at c of face f.
    // For a face or the sphere, whose counts are known before, so that a
    // writer can list the vertices as they come. Stops, and returns false,
    // as soon as visit does; the patchwork is then numbered only in part,
    // and every later visit of it returns false at once.
    template <class Visit>
    bool number_listing(Visit&& visit);

    // Hands the vertices to visit(f, c, number) in the order of their
    // numbers, with their points. Stops, and returns false, as soon as
    // visit does. Requires numbered().
    template <class Visit>
    bool each_vertex(Visit&& visit) const;

    // Hands every triangle, in order, to visit(f, a, b, c) as three met
    // corners: with walk::points their points too. Stops, and returns
    // false, as soon as visit does.
    template <geometry::walk w, class Visit>
    bool each_triangle(Visit&& visit) const {
        return walk<w>(first_face(), last_face(), cut(), visit);
    }

    // The same for face f alone, every triangle of it, cut or not: for an
    // owner that works on one face of the sphere. Requires the sphere.
    template <geometry::walk w, class Visit>
    bool each_triangle_of_face(int f, Visit&& visit) const {
        assert(what_ == extent::sphere);
        return walk<w>(f, f + 1, false, visit);
    }

    // The dome's triangles on this patchwork's numbers: for the sphere,
    // once mark_cut() has marked its corners below the cut.
    template <geometry::walk w, class Visit>
    bool each_dome_triangle(Visit&& visit) const {
        return walk<w>(0, base_.face_count, true, visit);
    }

    // Marks the corners below the dome's cut, on the faces it crosses; done
    // from the start for a dome and a dome part.
    void mark_cut();

    // The same for every triangle of every face the cut crosses, kept or
    // not, on this patchwork's index: for finding the rim.
    template <geometry::walk w, class Visit>
    bool each_crossed_triangle(Visit&& visit) const;

    // Hands every triangle to visit(n) as the numbers of its corners.
    template <class Visit>
    bool each_face(Visit&& visit) const;

    // The same triangles in groups that share corners, for a writer that
    // turns each corner's number into text once: visit(g) with g a
    // face_group (surface/face_group.h) of a last split's four leaves, of
    // the two triangles of a grid between two places of each row, or of one
    // triangle where the cut leaves out the others.
    template <class Visit>
    bool each_face_group(Visit&& visit) const;

    // The entry of the corner at c on face f.
    std::uint32_t entry_of(int f, const geometry::corner& c) const {
        return index_[pattern_ ? pattern_slot(f, pattern_place(c.place)) : slot(f, c)];
    }

    // The number of the corner at c of face f. Requires it numbered.
    std::uint32_t number_of(int f, const geometry::corner& c) const {
        return number_in(entry_of(f, c));
    }

    // The slot of an entry that a walk has met.
    std::uint64_t slot_of(const std::uint32_t* entry) const {
        return static_cast<std::uint64_t>(entry - index_.data());
    }

    // The point to write for the corner at c of face f: its point, but with
    // a height of exactly 0 where the corner lies on the plane y = 0.
    geometry::vertex point_of(int f, const geometry::corner& c) const {
        geometry::vertex v = c.v;
        // Only a point within rounding of the plane may lie on it.
        if (std::fabs(v.y) < 1e-9) {
            const height h = pattern_ ? pattern_height_of(base_, neighbours_, lattice_, f, c, 0)
                                      : height_of(base_, how_, f, c, 0);
            if (h.exact && h.sign == 0) v.y = 0;
        }
        return v;
    }

    // The corner at place on face f with its point worked out alone, as the
    // walks work it out: the grid point, or the recursive split followed
    // down to the place, depth averages at most. For the few corners an
    // owner needs without walking the whole surface.
    geometry::corner corner_at(int f, geometry::lattice_point place) const;

    // The lowest height of a dome part's vertices, numbered. The lowest
    // vertex of a part lies on its edge, beside a corner it leaves out or on
    // the face's side (on the sphere, above its bottom, every vertex has a
    // lower neighbour), so only those are worked out: a few for each row,
    // not every point of the part. Requires extent::dome_part, numbered,
    // with a vertex.
    double lowest_height() const;

    // Side k of face f (from corner k to corner k + 1) is base edge
    // side_edge(f, k), run the other way where side_reversed(f, k); edge e
    // runs from base corner edge_end(e, 0) to edge_end(e, 1).
    int side_edge(int f, int k) const { return side_edge_[f][k]; }
    bool side_reversed(int f, int k) const { return side_reversed_[f][k]; }
    int edge_end(int e, int k) const { return edge_ends_[e][k]; }

    // What the dome keeps of face f: geometry's dome_keeps(), or for a
    // pattern unit_keeps() (surface/cut.h).
    int keeps_of(int f) const {
        return pattern_ ? unit_keeps(base_, neighbours_, f, cut_) : dome_keeps(base_, f, cut_);
    }

  private:
    bool whole_base() const { return what_ == extent::sphere || what_ == extent::dome; }
    bool cut() const { return what_ == extent::dome || what_ == extent::dome_part; }
    int first_face() const { return whole_base() ? 0 : face_; }
    int last_face() const { return whole_base() ? base_.face_count : face_ + 1; }

    // The slot of the corner at c on face f: its place in the face, or, on
    // the whole base, its base corner, its place along its edge (counted
    // from the edge's first corner) or its place inside its face.
    std::uint64_t slot(int f, const geometry::corner& c) const {
        const std::uint64_t n = sides_;
        const std::uint64_t i = c.place.i;
        const std::uint64_t j = c.place.j;
        if (!whole_base()) return geometry::triangle_index(i, j, n);
        const std::uint64_t a = n - i - j;
        const auto corners = static_cast<std::uint64_t>(base_.corner_count);
        auto on_side = [&](int k, std::uint64_t t) {
            const std::uint64_t along = side_reversed_[f][k] ? n - t : t;
            return corners + static_cast<std::uint64_t>(side_edge_[f][k]) * (n - 1) + along - 1;
        };
        if (i == 0 && j == 0) return static_cast<std::uint64_t>(base_.faces[f][0]);
        if (a == 0 && j == 0) return static_cast<std::uint64_t>(base_.faces[f][1]);
        if (a == 0 && i == 0) return static_cast<std::uint64_t>(base_.faces[f][2]);
        if (j == 0) return on_side(0, i);      // a to b
        if (a == 0) return on_side(1, j);      // b to c
        if (i == 0) return on_side(2, n - j);  // c to a
        const std::uint64_t inside = (n - 1) * (n - 2) / 2;
        return corners + static_cast<std::uint64_t>(base_.edge_count) * (n - 1) +
               static_cast<std::uint64_t>(f) * inside +
               geometry::triangle_index(i - 1, j - 1, n - 3);
    }

    // Hands the triangles of faces first .. last - 1 to action(f, a, b, c),
    // in order, each corner met with its entry; where cut, only those with
    // no corner below it, and no face that the cut leaves out. The entries
    // are looked up once for each last split (of six corners and four
    // leaves), or once for each place of a grid.
    template <geometry::walk w, class Action>
    bool walk(int first, int last, bool cut, Action&& action) const;

    // A pattern's slot of the place q of face f's lattice: on a unit, its
    // place among the unit's rows; on the whole base, the base corner, edge
    // or face that holds it.
    std::uint64_t pattern_slot(int f, geometry::place q) const;
    // The same, with where q lies worked out.
    std::uint64_t pattern_slot(int f, geometry::place q, const geometry::held& h) const;

    // Hands the triangles of face f's unit, a pattern's, to visit(i, j, up,
    // down, q) for each place (i, j) of a row with one up or down (both
    // where both are the unit's), q the corners met at (i, j) (with up),
    // (i + 1, j), (i, j + 1) and (i + 1, j + 1) (with down), each place
    // worked out once a walk (its point with walk::points) and its entry
    // looked up once; a corner without its triangle is another of q's.
    template <geometry::walk w, class Visit>
    bool each_pattern_pair(int f, Visit&& visit) const;
    template <geometry::walk w, class Action>
    bool pattern_walk(int first, int last, bool cut, Action&& action) const;
    template <class Visit>
    bool pattern_face_groups(Visit&& visit) const;
    void mark_pattern_cut();

    // Marks the scratch rows taken for a walk, so that a walk started
    // inside another's visit is caught where assertions are checked (and
    // costs nothing where they are not).
    struct scratch_in_use {
#ifndef NDEBUG
        explicit scratch_in_use(const patchwork& p) : p(p) {
            assert(!p.walking_);
            p.walking_ = true;
        }
        ~scratch_in_use() {
            p.walking_ = false;
        }
        const patchwork& p;
#else
        explicit scratch_in_use(const patchwork&) {}
#endif
    };

    geometry::polyhedron base_{};
    split how_;
    extent what_ = extent::face;
    int face_ = 0;
    double cut_ = 0;  // the height of the dome's cut
    std::uint64_t sides_ = 0;
    std::uint64_t slots_ = 0;
    std::uint64_t vertices_ = 0;
    std::uint64_t faces_ = 0;
    bool numbered_ = false;
    bool whole_ = true;                              // false once a numbering stopped halfway
    [[maybe_unused]] mutable bool walking_ = false;  // checked where assertions are
    geometry::table<std::uint32_t> index_;
    // The grid's scratch: its rows of corners, and each one's entry at the
    // same offset.
    geometry::table<geometry::corner> rows_;
    geometry::table<std::uint32_t*> entry_rows_;
    int side_edge_[geometry::max_base_faces][3] = {};
    bool side_reversed_[geometry::max_base_faces][3] = {};
    int edge_ends_[geometry::max_base_faces * 3 / 2][2] = {};

    // A pattern's lattice, the unit walked on each face, the base's faces
    // across each side, and its counts: T, the steps along an edge and the
    // vertices inside a face. Its rows of places, from the first row of
    // places of a unit (or of the face's inside, on the whole base): each
    // row's first j and the slots before it.
    struct row_start {
        std::int64_t first_j;
        std::uint64_t before;
    };
    bool pattern_ = false;
    geometry::pattern lattice_{};
    geometry::unit_kind unit_ = geometry::unit_kind::face;
    geometry::neighbours neighbours_{};
    geometry::triangle face_triangles_[geometry::max_base_faces] = {};
    std::uint64_t per_face_ = 0, edge_steps_ = 0, inside_ = 0;
    std::int64_t first_row_ = 0;
    geometry::table<row_start> row_starts_;
    // The scratch rows' width, and the j of their first entry.
    std::int64_t row_width_ = 0;
    static constexpr std::int64_t first_row_j = -2;
};

// The number of slots of what: (n + 1)(n + 2)/2 for a face, V + E (n - 1) +
// F (n - 1)(n - 2)/2 for the sphere with the base's V corners, E edges and F
// faces (10 n^2 + 2 for the icosahedron).
std::uint64_t slot_count(const geometry::polyhedron& base, const split& how, extent what);

template <geometry::walk w, class Action>
bool patchwork::walk(int first, int last, bool cut, Action&& action) const {
    if (pattern_) return pattern_walk<w>(first, last, cut, action);
    const scratch_in_use guard(*this);
    for (int f = first; f < last; f++) {
        const int keeps = cut ? dome_keeps(base_, f, cut_) : 1;
        if (keeps == 0) continue;
        auto kept = [&](const met& a, const met& b, const met& c) {
            return keeps > 0 || ((*a.entry | *b.entry | *c.entry) & below_cut) == 0;
        };
        const geometry::triangle t = geometry::face_triangle(base_, f);
        bool whole;
        if (how_.depth != 0) {
            whole = geometry::divide_triangle<w>(
                geometry::face_patch(t, how_.depth), how_.depth,
                [&](const geometry::patch& s, const geometry::midpoints& m) {
                    const geometry::split_corners c = geometry::corners_of(s, m);
                    met at[6];
                    for (int k = 0; k < 6; k++) at[k] = {c.at[k], &index_[slot(f, *c.at[k])]};
                    for (const int* leaf : geometry::leaf_corners) {
                        const met& a = at[leaf[0]];
                        const met& b = at[leaf[1]];
                        const met& d = at[leaf[2]];
                        if (kept(a, b, d) && !action(f, a, b, d)) return false;
                    }
                    return true;
                });
        } else {
            geometry::corner* rows = rows_.data();
            std::uint32_t** entries = entry_rows_.data();
            whole = geometry::divide_grid<w>(
                t, sides_, rows,
                [&](const geometry::corner& a, const geometry::corner& b,
                    const geometry::corner& c) {
                    const met ma{&a, entries[&a - rows]};
                    const met mb{&b, entries[&b - rows]};
                    const met mc{&c, entries[&c - rows]};
                    return !kept(ma, mb, mc) || action(f, ma, mb, mc);
                },
                [&](const geometry::corner& c) { entries[&c - rows] = &index_[slot(f, c)]; });
        }
        if (!whole) return false;
    }
    return true;
}

template <geometry::walk w, class Visit>
bool patchwork::each_crossed_triangle(Visit&& visit) const {
    for (int f = 0; f < base_.face_count; f++) {
        if (keeps_of(f) >= 0) continue;
        if (!walk<w>(f, f + 1, false, visit)) return false;
    }
    return true;
}

template <class Visit>
bool patchwork::number_listing(Visit&& visit) {
    assert(!numbered_);
    numbered_ = true;
    std::uint32_t listed = 0;
    std::uint64_t faces = 0;
    whole_ = walk<geometry::walk::points>(first_face(), last_face(), cut(),
                                          [&](int f, const met& a, const met& b, const met& c) {
#pragma GCC unroll 3
                                              for (const met* k : {&a, &b, &c}) {
                                                  if ((*k->entry & number_bits) != 0) continue;
                                                  *k->entry |= ++listed;
                                                  if (!visit(f, *k->c, listed - 1)) return false;
                                              }
                                              faces++;
                                              return true;
                                          });
    assert(!whole_ || (listed == vertices_ && faces == faces_));
    (void)faces;
    return whole_;
}

template <class Visit>
bool patchwork::each_vertex(Visit&& visit) const {
    if (!whole_) return false;
    std::uint32_t listed = 0;
    return walk<geometry::walk::points>(first_face(), last_face(), cut(),
                                        [&](int f, const met& a, const met& b, const met& c) {
#pragma GCC unroll 3
                                            for (const met* k : {&a, &b, &c}) {
                                                if ((*k->entry & number_bits) != listed + 1)
                                                    continue;
                                                if (!visit(f, *k->c, listed++)) return false;
                                            }
                                            return true;
                                        });
}

template <class Visit>
bool patchwork::each_face(Visit&& visit) const {
    if (!whole_) return false;
    return walk<geometry::walk::places>(
        first_face(), last_face(), cut(), [&](int, const met& a, const met& b, const met& c) {
            const std::uint32_t n[3] = {number_in(*a.entry), number_in(*b.entry),
                                        number_in(*c.entry)};
            return visit(n);
        });
}

template <class Visit>
bool patchwork::each_face_group(Visit&& visit) const {
    if (!whole_) return false;
    if (pattern_) return pattern_face_groups(visit);
    const scratch_in_use guard(*this);
    auto below = [](const std::uint32_t* e) { return (*e & below_cut) != 0; };
    for (int f = first_face(); f < last_face(); f++) {
        const int keeps = cut() ? dome_keeps(base_, f, cut_) : 1;
        if (keeps == 0) continue;
        bool whole;
        if (how_.depth != 0) {
            const geometry::triangle t = geometry::face_triangle(base_, f);
            whole = geometry::divide_triangle<geometry::walk::places>(
                geometry::face_patch(t, how_.depth), how_.depth,
                [&](const geometry::patch& s, const geometry::midpoints& m) {
                    const geometry::split_corners c = geometry::corners_of(s, m);
                    const std::uint32_t* at[6];
                    std::uint32_t n[6];
                    bool any_below = false;
                    for (int k = 0; k < 6; k++) {
                        at[k] = &index_[slot(f, *c.at[k])];
                        n[k] = number_in(*at[k]);
                        any_below = any_below || below(at[k]);
                    }
                    if (keeps > 0 || !any_below) {
                        return visit(face_group<6, 4>{n, geometry::leaf_corners});
                    }
                    for (const int* leaf : geometry::leaf_corners) {
                        if (below(at[leaf[0]]) || below(at[leaf[1]]) || below(at[leaf[2]])) {
                            continue;
                        }
                        const std::uint32_t one[3] = {n[leaf[0]], n[leaf[1]], n[leaf[2]]};
                        if (!visit(single_face(one))) return false;
                    }
                    return true;
                });
        } else {
            // Rows of places i and i + 1, each place's entry looked up once:
            // the triangle up from (i, j), ((i, j), (i + 1, j), (i, j + 1)),
            // and the one down beside it, ((i + 1, j), (i + 1, j + 1),
            // (i, j + 1)), in the order of geometry::divide_grid().
            const std::uint64_t n = sides_;
            std::uint32_t** upper = entry_rows_.data();
            std::uint32_t** lower = upper + n + 1;
            auto fill = [&](std::uint32_t** row, std::uint64_t i) {
                geometry::corner c{};
                for (std::uint64_t j = 0; j + i <= n; j++) {
                    c.place = {i, j};
                    row[j] = &index_[slot(f, c)];
                }
            };
            static constexpr int pair[2][3] = {{0, 1, 2}, {1, 3, 2}};
            whole = true;
            fill(upper, 0);
            for (std::uint64_t i = 0; i < n && whole; i++) {
                fill(lower, i + 1);
                for (std::uint64_t j = 0; j + i < n; j++) {
                    const bool has_down = j + i + 1 < n;
                    const std::uint32_t* q[4] = {upper[j], lower[j], upper[j + 1],
                                                 has_down ? lower[j + 1] : lower[j]};
                    const std::uint32_t k[4] = {number_in(*q[0]), number_in(*q[1]),
                                                number_in(*q[2]), number_in(*q[3])};
                    const bool up_kept = keeps > 0 || !(below(q[0]) || below(q[1]) || below(q[2]));
                    const bool down_kept =
                        has_down && (keeps > 0 || !(below(q[1]) || below(q[3]) || below(q[2])));
                    if (up_kept && down_kept) {
                        if (!visit(face_group<4, 2>{k, pair})) {
                            whole = false;
                            break;
                        }
                        continue;
                    }
                    const std::uint32_t up[3] = {k[0], k[1], k[2]};
                    const std::uint32_t down[3] = {k[1], k[3], k[2]};
                    if ((up_kept && !visit(single_face(up))) ||
                        (down_kept && !visit(single_face(down)))) {
                        whole = false;
                        break;
                    }
                }
                std::swap(upper, lower);
            }
        }
        if (!whole) return false;
    }
    return true;
}

}  // namespace brevane::surface

namespace brevane::surface {

template <geometry::walk w, class Visit>
bool patchwork::each_pattern_pair(int f, Visit&& visit) const {
    using geometry::facing;
    using geometry::span;
    // Rows i and i + 1 of places, each filled over a range of j that grows
    // as the row's triangles need it, every place worked out once.
    struct row {
        geometry::corner* at;
        std::uint32_t** entry;
        std::int64_t i, lo, hi;
    };
    row lower{rows_.data(), entry_rows_.data(), 0, 1, 0};
    row upper{rows_.data() + row_width_, entry_rows_.data() + row_width_, 0, 1, 0};
    const std::uint64_t T = per_face_;
    const bool unit = !whole_base();
    auto put = [&](row& r, std::int64_t j) {
        const std::int64_t k = j - first_row_j;
        assert(k >= 0 && k < row_width_);
        geometry::corner& c = r.at[k];
        const geometry::place q{r.i, j};
        c.place = lattice_place(q);
        std::uint64_t slot = 0;
        if (unit) {
            // A unit's place, in its rows.
            const row_start& s = row_starts_[static_cast<std::size_t>(q.i - first_row_)];
            slot = s.before + static_cast<std::uint64_t>(q.j - s.first_j);
        }
        if (w == geometry::walk::points || !unit) {
            // Most places lie on the face walked; the others on the face
            // across a side.
            const geometry::weights at = geometry::weights_at(lattice_, q);
            if (at.a >= 0 && at.b >= 0 && at.c >= 0) {
                if constexpr (w == geometry::walk::points) {
                    c.v = geometry::pattern_point(face_triangles_[f], at, T);
                }
                if (!unit) slot = pattern_slot(f, q, {f, at});
            } else {
                const geometry::held h = geometry::holder_of(base_, neighbours_, f, at);
                if constexpr (w == geometry::walk::points) {
                    c.v = geometry::pattern_point(face_triangles_[h.face], h.w, T);
                }
                if (!unit) slot = pattern_slot(f, q, h);
            }
        }
        r.entry[k] = &index_[slot];
    };
    auto fill = [&](row& r, std::int64_t lo, std::int64_t hi) {
        if (r.lo > r.hi) {
            for (std::int64_t j = lo; j <= hi; j++) put(r, j);
            r.lo = lo;
            r.hi = hi;
            return;
        }
        for (std::int64_t j = lo; j < r.lo; j++) put(r, j);
        for (std::int64_t j = r.hi + 1; j <= hi; j++) put(r, j);
        r.lo = std::min(r.lo, lo);
        r.hi = std::max(r.hi, hi);
    };
    auto at = [](const row& r, std::int64_t j) {
        const std::int64_t k = j - first_row_j;
        return met{&r.at[k], r.entry[k]};
    };
    for (std::int64_t i = geometry::first_unit_row(lattice_);
         i <= geometry::last_unit_row(lattice_); i++) {
        const span up = geometry::unit_span(lattice_, unit_, i, facing::up);
        const span down = geometry::unit_span(lattice_, unit_, i, facing::down);
        const bool ups = up.lo <= up.hi, downs = down.lo <= down.hi;
        if (ups || downs) {
            lower.i = i;
            upper.i = i + 1;
            // Row i holds the up triangles' (i, j) and (i, j + 1) and the
            // down ones' (i, j + 1); row i + 1 the up ones' (i + 1, j) and
            // the down ones' (i + 1, j) and (i + 1, j + 1).
            const std::int64_t lo = !ups ? down.lo : !downs ? up.lo : std::min(up.lo, down.lo);
            const std::int64_t hi = !ups ? down.hi : !downs ? up.hi : std::max(up.hi, down.hi);
            fill(lower, !ups ? down.lo + 1 : !downs ? up.lo : std::min(up.lo, down.lo + 1), hi + 1);
            fill(upper, lo, downs ? hi + 1 : hi);
            for (std::int64_t j = lo; j <= hi; j++) {
                const bool u = ups && j >= up.lo && j <= up.hi;
                const bool d = downs && j >= down.lo && j <= down.hi;
                if (!u && !d) continue;
                // Without its triangle a corner stands in for one of the
                // other's, so that every met corner is one of the walk's.
                const met q[4] = {u ? at(lower, j) : at(lower, j + 1), at(upper, j),
                                  at(lower, j + 1), d ? at(upper, j + 1) : at(upper, j)};
                if (!visit(i, j, u, d, q)) return false;
            }
        }
        // Row i + 1, filled as far as it is, becomes the lower row.
        std::swap(lower, upper);
        if (lower.i != i + 1) lower.lo = 1, lower.hi = 0;
        upper.lo = 1;
        upper.hi = 0;
    }
    return true;
}

template <geometry::walk w, class Action>
bool patchwork::pattern_walk(int first, int last, bool cut, Action&& action) const {
    const scratch_in_use guard(*this);
    for (int f = first; f < last; f++) {
        const int keeps = cut ? keeps_of(f) : 1;
        if (keeps == 0) continue;
        auto kept = [&](const met& a, const met& b, const met& c) {
            return keeps > 0 || ((*a.entry | *b.entry | *c.entry) & below_cut) == 0;
        };
        const bool whole = each_pattern_pair<w>(
            f, [&](std::int64_t, std::int64_t, bool up, bool down, const met* q) {
                if (up && kept(q[0], q[1], q[2]) && !action(f, q[0], q[1], q[2])) return false;
                return !(down && kept(q[1], q[3], q[2]) && !action(f, q[1], q[3], q[2]));
            });
        if (!whole) return false;
    }
    return true;
}

template <class Visit>
bool patchwork::pattern_face_groups(Visit&& visit) const {
    const scratch_in_use guard(*this);
    static constexpr int pair[2][3] = {{0, 1, 2}, {1, 3, 2}};
    for (int f = first_face(); f < last_face(); f++) {
        const int keeps = cut() ? keeps_of(f) : 1;
        if (keeps == 0) continue;
        auto kept = [&](const met& a, const met& b, const met& c) {
            return keeps > 0 || ((*a.entry | *b.entry | *c.entry) & below_cut) == 0;
        };
        const bool whole = each_pattern_pair<geometry::walk::places>(
            f, [&](std::int64_t, std::int64_t, bool up, bool down, const met* q) {
                const std::uint32_t k[4] = {number_in(*q[0].entry), number_in(*q[1].entry),
                                            number_in(*q[2].entry), number_in(*q[3].entry)};
                const bool up_kept = up && kept(q[0], q[1], q[2]);
                const bool down_kept = down && kept(q[1], q[3], q[2]);
                if (up_kept && down_kept) return visit(face_group<4, 2>{k, pair});
                const std::uint32_t one_up[3] = {k[0], k[1], k[2]};
                const std::uint32_t one_down[3] = {k[1], k[3], k[2]};
                return !(up_kept && !visit(single_face(one_up))) &&
                       !(down_kept && !visit(single_face(one_down)));
            });
        if (!whole) return false;
    }
    return true;
}

}  // namespace brevane::surface
