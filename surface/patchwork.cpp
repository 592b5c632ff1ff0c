/*
 * Sets up a patchwork's tables, marks the corners below a dome's cut, numbers its vertices and
 * works out single corners on demand. The constructor pairs the sides of the base's faces into
 * shared edges, which lets a seam corner reach the same index entry from either face. Each index
 * entry carries both the cut flag and the vertex number, so marking has to come before numbering a
 * dome: the numbering walk skips triangles by that flag. The lowest-height search then reads those
 * numbers to choose the few corners whose points it needs.
 */
#include "surface/patchwork.h"

#include <algorithm>
#include <initializer_list>

namespace brevane::surface {

// A dome gets the slots of the whole sphere, since which corners survive the cut is not known yet.
// With 12 corners, 30 edges, 20 faces and n = 4 this gives 12 + 30 * 3 + 20 * 3 = 162. At n = 1
// the factor n - 2 wraps around, but it is multiplied by 0.
std::uint64_t slot_count(const geometry::polyhedron& base, const split& how, extent what) {
    const std::uint64_t n = sides_of(how);
    if (what == extent::face || what == extent::dome_part) {
        return static_cast<std::uint64_t>(geometry::triangle_size(n));
    }
    return static_cast<std::uint64_t>(base.corner_count) +
           static_cast<std::uint64_t>(base.edge_count) * (n - 1) +
           static_cast<std::uint64_t>(base.face_count) * ((n - 1) * (n - 2) / 2);
}

patchwork::patchwork(const geometry::polyhedron& base, const split& how, extent what, int face,
                     double cut_height)
    : base_(base), how_(how), what_(what), face_(face), cut_(cut_height) {
    assert((how.depth != 0) != (how.frequency != 0));
    assert(face >= 0 && face < base.face_count);
    sides_ = sides_of(how);
    slots_ = slot_count(base, how, what);
    // Entries store 1 + number, so this bound keeps the largest of them out of the below_cut bit.
    assert(slots_ < (std::uint64_t{1} << 31));
    if (what == extent::face) {
        // Every place of a face is a vertex, and every triangle a face.
        vertices_ = slots_;
        faces_ = sides_ * sides_;
    } else if (what == extent::sphere) {
        vertices_ = slots_;
        faces_ = static_cast<std::uint64_t>(base.face_count) * sides_ * sides_;
    }
    // Each edge once, in the order the faces' sides first meet it, run from
    // the corner it is first met at.
    int edges = 0;
    for (int f = 0; f < base.face_count; f++) {
        for (int k = 0; k < 3; k++) {
            const int from = base.faces[f][k];
            const int to = base.faces[f][(k + 1) % 3];
            int e = 0;
            while (e < edges && !(edge_ends_[e][0] == to && edge_ends_[e][1] == from)) e++;
            side_reversed_[f][k] = e < edges;
            if (e == edges) {
                assert(edges < base.edge_count);
                edge_ends_[edges][0] = from;
                edge_ends_[edges][1] = to;
                edges++;
            }
            side_edge_[f][k] = e;
        }
    }
    assert(edges == base.edge_count);
    // Held locally until the grid's scratch is there too, because ready() looks only at index_.
    geometry::table<std::uint32_t> index(slots_);
    if (index.empty()) return;
    if (how.depth == 0) {
        // Room for two neighbouring grid rows, the longest having sides_ + 1 places.
        rows_ = geometry::table<geometry::corner>(2 * (sides_ + 1));
        entry_rows_ = geometry::table<std::uint32_t*>(2 * (sides_ + 1));
        if (rows_.empty() || entry_rows_.empty()) {
            rows_ = {};
            entry_rows_ = {};
            return;
        }
    }
    index_ = static_cast<geometry::table<std::uint32_t>&&>(index);
    // Marking writes to index_ and may walk the grid through the scratch rows, so it comes after
    // both are in place.
    if (cut()) mark_cut();
}

void patchwork::mark_cut() {
    const bool by_points = cut_by_points(base_, how_, cut_);
    for (int f = first_face(); f < last_face(); f++) {
        // Only crossed faces need flags: walks skip a face that is wholly left out and take a
        // wholly kept one without reading them.
        if (dome_keeps(base_, f, cut_) >= 0) continue;
        if (by_points) {
            // The heights of the points decide: each corner as the walk
            // works it out.
            walk<geometry::walk::points>(
                f, f + 1, false, [&](int, const met& a, const met& b, const met& c) {
                    for (const met* k : {&a, &b, &c}) {
                        if (height_of(base_, how_, f, *k->c, cut_).sign < 0) *k->entry |= below_cut;
                    }
                    return true;
                });
            continue;
        }
        // The places decide: each place once.
        geometry::corner c{};
        for (std::uint64_t j = 0; j <= sides_; j++) {
            for (std::uint64_t i = 0; i + j <= sides_; i++) {
                c.place = {i, j};
                // Or-ing the flag in keeps a number the entry may already hold, as when a numbered
                // sphere is marked for its dome.
                if (height_of(base_, how_, f, c, cut_).sign < 0) index_[slot(f, c)] |= below_cut;
            }
        }
    }
}

void patchwork::number() {
    assert(!numbered_);
    numbered_ = true;
    std::uint32_t listed = 0;
    std::uint64_t faces = 0;
    walk<geometry::walk::places>(first_face(), last_face(), cut(),
                                 [&](int, const met& a, const met& b, const met& c) {
                                     for (const met* k : {&a, &b, &c}) {
                                         // The increment comes first, so vertex 0 is stored as 1
                                         // and 0 still means unnumbered. A corner shared by later
                                         // triangles keeps its first number.
                                         if ((*k->entry & number_bits) == 0) *k->entry |= ++listed;
                                     }
                                     faces++;
                                     return true;
                                 });
    vertices_ = listed;
    faces_ = faces;
}

namespace {

// Whether place q lies in the triangle of places a, b, c, on its sides
// included: the same side of each of its sides, or on it.
bool contains(const geometry::patch& t, geometry::lattice_point q) {
    // Gives the sign of the cross product of uv and uw. The coordinates are made signed first, as
    // their differences can be negative.
    auto side = [](geometry::lattice_point u, geometry::lattice_point v,
                   geometry::lattice_point w) {
        const auto ux = static_cast<std::int64_t>(u.i), uy = static_cast<std::int64_t>(u.j);
        const auto vx = static_cast<std::int64_t>(v.i), vy = static_cast<std::int64_t>(v.j);
        const auto wx = static_cast<std::int64_t>(w.i), wy = static_cast<std::int64_t>(w.j);
        const std::int64_t cross = (vx - ux) * (wy - uy) - (vy - uy) * (wx - ux);
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    };
    const int s1 = side(t.a.place, t.b.place, q);
    const int s2 = side(t.b.place, t.c.place, q);
    const int s3 = side(t.c.place, t.a.place, q);
    // Either winding is accepted, and a zero counts for both. For corners (0,0), (2,0), (0,2) and
    // q = (1,1) the signs are 1, 0, 1, so q, on the second side, is inside.
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

bool same_place(geometry::lattice_point u, geometry::lattice_point v) {
    return u.i == v.i && u.j == v.j;
}

}  // namespace

double patchwork::lowest_height() const {
    assert(what_ == extent::dome_part && numbered_ && vertices_ != 0);
    const std::uint64_t n = sides_;
    // Having a number is the test, not lacking the flag: a corner above the cut whose triangles
    // are all left out is not a vertex of the part.
    auto kept = [](std::uint32_t entry) { return (entry & number_bits) != 0; };
    double low = 2;
    // Row by row of places (i, j) with j fixed, each row's entries side by
    // side, with the rows below and above it.
    for (std::uint64_t j = 0; j <= n; j++) {
        const std::uint32_t* row = &index_[geometry::triangle_index(0, j, n)];
        // At the first and last row the missing neighbour is replaced by the row itself, only to
        // keep the pointer valid; the edge test below settles those rows before reading it.
        const std::uint32_t* below = j > 0 ? &index_[geometry::triangle_index(0, j - 1, n)] : row;
        const std::uint32_t* above = j < n ? &index_[geometry::triangle_index(0, j + 1, n)] : row;
        const std::uint64_t last = n - j;
        for (std::uint64_t i = 0; i <= last; i++) {
            if (!kept(row[i])) continue;
            // The border tests come first so that the six neighbour reads stay inside their rows:
            // the row above is one entry shorter, which makes above[i] valid only while i < last.
            const bool edge = j == 0 || i == 0 || i == last || !kept(row[i - 1]) ||
                              !kept(row[i + 1]) || !kept(below[i]) || !kept(below[i + 1]) ||
                              !kept(above[i]) || !kept(above[i - 1]);
            if (edge) low = std::min(low, point_of(face_, corner_at(face_, {i, j})).y);
        }
    }
    return low;
}

geometry::corner patchwork::corner_at(int f, geometry::lattice_point place) const {
    const geometry::triangle face = geometry::face_triangle(base_, f);
    if (how_.depth == 0) return {geometry::grid_point(face, place.i, place.j, sides_), place};
    geometry::patch t = geometry::face_patch(face, how_.depth);
    // Ends only when a corner of the current patch sits at place, so place must be a lattice place
    // of this face, with i + j at most sides_.
    for (;;) {
        for (const geometry::corner* c : {&t.a, &t.b, &t.c}) {
            if (same_place(c->place, place)) return *c;
        }
        const geometry::quarters q = geometry::quarters_of(t, geometry::split(t));
        // The fourth quarter is taken untested, since a place in t but in none of the first three
        // must lie there. A place on a shared side goes to the first quarter that contains it.
        int k = 0;
        while (k < 3 && !contains(q.at[k], place)) k++;
        t = q.at[k];
    }
}

}  // namespace brevane::surface
