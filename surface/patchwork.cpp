/*
 * Gives each vertex of a split base one slot in an index table, so that faces meeting at a seam
 * share its entry. The constructor counts the slots, pairs the faces' sides into edges, takes the
 * tables and, for a dome or a dome part, flags the entries below the cut. number() then walks the
 * triangles that the flags leave and writes each corner's number into the low bits of the same
 * entry, so the flags must be there first. The slot functions turn a place into its entry, and
 * lowest_height() and corner_at() work out single points from places without a full walk where
 * they can.
 */
#include "surface/patchwork.h"

#include <algorithm>
#include <initializer_list>

namespace brevane::surface {

namespace {

// The rows of places of a pattern's unit: for each row i, the j from the
// first of its triangles' corners to the last, each row in one run.
template <class Row>
void unit_rows(geometry::pattern p, geometry::unit_kind u, Row&& row) {
    using geometry::facing;
    const std::int64_t first = geometry::first_unit_row(p), last = geometry::last_unit_row(p);
    // A span with lo > hi is empty.
    geometry::span below{1, 0};  // row i's places that the strip below it has
    // Runs one row past the last row of triangles, whose far corners lie on row last + 1; that row
    // gets its places from below alone.
    for (std::int64_t i = first; i <= last + 1; i++) {
        geometry::span at = below;
        below = {1, 0};
        if (i <= last) {
            const geometry::span up = geometry::unit_span(p, u, i, facing::up);
            const geometry::span down = geometry::unit_span(p, u, i, facing::down);
            auto join = [](geometry::span& s, std::int64_t lo, std::int64_t hi) {
                if (lo > hi) return;
                if (s.lo > s.hi) {
                    s = {lo, hi};
                } else {
                    // Takes in any j between the two ranges as well, since a row is stored as one
                    // run: a first j and the slots before it.
                    s = {std::min(s.lo, lo), std::max(s.hi, hi)};
                }
            };
            // Row i: the up triangles' (i, j), (i, j + 1), the down ones'
            // (i, j + 1); row i + 1: the up ones' (i + 1, j), the down
            // ones' (i + 1, j), (i + 1, j + 1).
            if (up.lo <= up.hi) {
                // Up triangles at j = 0 to 2 use places 0 to 3 of row i and 0 to 2 of row i + 1.
                join(at, up.lo, up.hi + 1);
                join(below, up.lo, up.hi);
            }
            if (down.lo <= down.hi) {
                // Down triangles at j = 0 to 2 use places 1 to 3 of row i and 0 to 3 of row i + 1.
                join(at, down.lo + 1, down.hi + 1);
                join(below, down.lo, down.hi + 1);
            }
        }
        // Only now is the row complete, with the corners of the strip below it and of its own.
        row(i, at);
    }
}

std::uint64_t span_size(const geometry::span& s) {
    // Both ends count: {-1, 2} holds 4 places, and an empty span 0.
    return s.lo <= s.hi ? static_cast<std::uint64_t>(s.hi - s.lo + 1) : 0;
}

// The slots of a pattern's unit, the places of its rows.
std::uint64_t unit_slots(geometry::pattern p, geometry::unit_kind u) {
    std::uint64_t slots = 0;
    unit_rows(p, u, [&](std::int64_t, const geometry::span& s) { slots += span_size(s); });
    return slots;
}

// The unit a pattern's patchwork walks on each face.
geometry::unit_kind unit_walked(extent what) {
    return what == extent::third ? geometry::unit_kind::third : geometry::unit_kind::face;
}

}  // namespace

std::uint64_t slot_count(const geometry::polyhedron& base, const split& how, extent what) {
    if (is_pattern(how)) {
        const geometry::pattern p = pattern_of(how);
        if (what == extent::sphere || what == extent::dome) {
            // The same three blocks, in the same order, as pattern_slot() fills: base corners, the
            // g - 1 places within each edge, then the places inside each face.
            const std::uint64_t g = geometry::edge_steps(p);
            return static_cast<std::uint64_t>(base.corner_count) +
                   static_cast<std::uint64_t>(base.edge_count) * (g - 1) +
                   static_cast<std::uint64_t>(base.face_count) * geometry::inside_vertices(p);
        }
        return unit_slots(p, unit_walked(what));
    }
    const std::uint64_t n = sides_of(how);
    // A dome part has slots for its whole face: the cut flags entries but takes none away.
    if (what == extent::face || what == extent::dome_part || what == extent::third) {
        return static_cast<std::uint64_t>(geometry::triangle_size(n));
    }
    // For the icosahedron with n = 2: 12 + 30 * 1 + 20 * 0 = 42. With n = 1 the unsigned n - 2
    // wraps round, but it is multiplied by 0.
    return static_cast<std::uint64_t>(base.corner_count) +
           static_cast<std::uint64_t>(base.edge_count) * (n - 1) +
           static_cast<std::uint64_t>(base.face_count) * ((n - 1) * (n - 2) / 2);
}

patchwork::patchwork(const geometry::polyhedron& base, const split& how, extent what, int face,
                     double cut_height)
    : base_(base), how_(how), what_(what), face_(face), cut_(cut_height) {
    // A split is either recursive or by frequency, never both and never neither; c may be set only
    // without a depth.
    assert((how.depth != 0) != (how.frequency != 0));
    assert(how.c == 0 || how.depth == 0);
    assert(face >= 0 && face < base.face_count);
    assert(what != extent::third ||
           (is_pattern(how) && face == 0 && geometry::has_third(pattern_of(how))));
    pattern_ = is_pattern(how);
    sides_ = sides_of(how);
    slots_ = slot_count(base, how, what);
    assert(slots_ < (std::uint64_t{1} << 31));
    // The counts can be set here only where nothing is cut. A dome and a dome part take neither
    // branch below and keep counts of 0 until number() has found what the cut leaves.
    const std::uint64_t per_face = triangles_per_face(how);
    if (what == extent::face || what == extent::third) {
        // Every place of a unit is a vertex, and every triangle a face.
        vertices_ = slots_;
        faces_ = what == extent::third ? per_face / 3 : per_face;
    } else if (what == extent::sphere) {
        vertices_ = slots_;
        faces_ = static_cast<std::uint64_t>(base.face_count) * per_face;
    }
    // Each edge once, in the order the faces' sides first meet it, run from
    // the corner it is first met at.
    int edges = 0;
    for (int f = 0; f < base.face_count; f++) {
        for (int k = 0; k < 3; k++) {
            const int from = base.faces[f][k];
            const int to = base.faces[f][(k + 1) % 3];
            // Looks for an edge already met in the opposite direction. This relies on the base's
            // faces all winding the same way round, so that two neighbours run their shared side
            // in opposite directions; a side met twice in the same direction would become a second
            // edge and break the edge count asserted below.
            int e = 0;
            while (e < edges && !(edge_ends_[e][0] == to && edge_ends_[e][1] == from)) e++;
            // Found means that an earlier face set the edge's direction, so this face runs it
            // backwards.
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
    // Held in a local until the other tables are had, so that an early return leaves index_ empty
    // and ready() false.
    geometry::table<std::uint32_t> index(slots_);
    if (index.empty()) return;
    if (pattern_) {
        lattice_ = pattern_of(how);
        unit_ = unit_walked(what);
        neighbours_ = geometry::neighbours_of(base);
        for (int f = 0; f < base.face_count; f++) {
            face_triangles_[f] = geometry::face_triangle(base, f);
        }
        per_face_ = per_face;
        edge_steps_ = geometry::edge_steps(lattice_);
        inside_ = geometry::inside_vertices(lattice_);
        const auto b = static_cast<std::int64_t>(lattice_.b);
        const auto c = static_cast<std::int64_t>(lattice_.c);
        // The rows of the unit's places, or of the places inside a face.
        const bool whole = whole_base();
        first_row_ = whole ? -c : geometry::first_unit_row(lattice_);
        // The rows inside a face run from -c to b: with b = 3 and c = 1 they are -1 to 3, five
        // rows. A unit's table has two more.
        const std::int64_t rows = whole ? b + c + 1 : b + c + 3;
        // The scratch tables hold two rows of this width, one after the other. each_pattern_pair()
        // keeps place j at offset j + 2, so j may run from -2 to b + c + 2.
        row_width_ = b + c + 5;
        row_starts_ = geometry::table<row_start>(static_cast<std::size_t>(rows));
        rows_ = geometry::table<geometry::corner>(static_cast<std::size_t>(2 * row_width_));
        entry_rows_ = geometry::table<std::uint32_t*>(static_cast<std::size_t>(2 * row_width_));
        if (row_starts_.empty() || rows_.empty() || entry_rows_.empty()) {
            // If one table fails the others are given back too, since a patchwork that is not
            // ready holds nothing.
            row_starts_ = {};
            rows_ = {};
            entry_rows_ = {};
            return;
        }
        // The running total gives each row its first slot, so the rows must come in ascending
        // order: rows of 3, 4 and 2 places start at slots 0, 3 and 7.
        std::uint64_t before = 0;
        auto start = [&](std::int64_t i, const geometry::span& s) {
            const std::int64_t r = i - first_row_;
            assert(r >= 0 && r < rows);
            row_starts_[static_cast<std::size_t>(r)] = {s.lo, before};
            before += span_size(s);
        };
        if (whole) {
            for (std::int64_t i = -c; i <= b; i++) start(i, geometry::inside_span(lattice_, i));
            assert(before == inside_);
        } else {
            unit_rows(lattice_, unit_, start);
            assert(before == slots_);
        }
    } else if (how.depth == 0) {
        // Room for two neighbouring rows of a grid, each of at most n + 1 places. A recursive
        // split needs no scratch rows.
        rows_ = geometry::table<geometry::corner>(2 * (sides_ + 1));
        entry_rows_ = geometry::table<std::uint32_t*>(2 * (sides_ + 1));
        if (rows_.empty() || entry_rows_.empty()) {
            rows_ = {};
            entry_rows_ = {};
            return;
        }
    }
    // Moved in last, as ready() looks at index_ alone; marking the cut comes after it because it
    // writes through the index.
    index_ = static_cast<geometry::table<std::uint32_t>&&>(index);
    if (cut()) mark_cut();
}

std::uint64_t patchwork::pattern_slot(int f, geometry::place q) const {
    // A unit has no seams to share, so the place alone decides the slot: in a row with first_j =
    // -1 and before = 7, j = 2 has slot 7 + 3 = 10.
    if (!whole_base()) {
        const row_start& r = row_starts_[static_cast<std::size_t>(q.i - first_row_)];
        return r.before + static_cast<std::uint64_t>(q.j - r.first_j);
    }
    return pattern_slot(
        f, q, geometry::holder_of(base_, neighbours_, f, geometry::weights_at(lattice_, q)));
}

std::uint64_t patchwork::pattern_slot(int f, geometry::place q, const geometry::held& h) const {
    if (!whole_base()) {
        const row_start& r = row_starts_[static_cast<std::size_t>(q.i - first_row_)];
        return r.before + static_cast<std::uint64_t>(q.j - r.first_j);
    }
    const std::int64_t on[3] = {h.w.a, h.w.b, h.w.c};
    // The number of zero weights tells where the place lies: two on a base corner, one on a side,
    // none inside a face.
    const int zeros = (on[0] == 0) + (on[1] == 0) + (on[2] == 0);
    const auto corners = static_cast<std::uint64_t>(base_.corner_count);
    const std::uint64_t g = edge_steps_;
    if (zeros == 2) {
        const int k = on[0] != 0 ? 0 : on[1] != 0 ? 1 : 2;
        return static_cast<std::uint64_t>(base_.faces[h.face][k]);
    }
    if (zeros == 1) {
        // On side k, from corner k to k + 1, opposite the corner weighed 0:
        // t steps of T / g from corner k.
        const int zero = on[0] == 0 ? 0 : on[1] == 0 ? 1 : 2;
        const int k = (zero + 1) % 3;
        // The weight of corner k + 1 grows with the distance from corner k: with T = 12 and g = 2
        // a step weighs 6, so a weight of 6 is t = 1.
        const std::uint64_t t = static_cast<std::uint64_t>(on[(k + 1) % 3]) / (per_face_ / g);
        // Both faces at an edge must reach the same slot, so the steps are counted from the edge's
        // own first corner: with g = 5, t = 2 on a reversed side becomes 3. The - 1 below is there
        // because step 0 is a base corner, which has its slot in the first block.
        const std::uint64_t along = side_reversed_[h.face][k] ? g - t : t;
        return corners + static_cast<std::uint64_t>(side_edge_[h.face][k]) * (g - 1) + along - 1;
    }
    // Inside a face: the place itself where it lies on the face walked.
    const geometry::place inside = h.face == f ? q : geometry::place_of(lattice_, h.w);
    // The place is now in the lattice of the face that holds it. The rows inside are alike for
    // every face, so one table of rows serves them all, shifted by inside_ slots a face.
    const row_start& r = row_starts_[static_cast<std::size_t>(inside.i - first_row_)];
    return corners + static_cast<std::uint64_t>(base_.edge_count) * (g - 1) +
           static_cast<std::uint64_t>(h.face) * inside_ + r.before +
           static_cast<std::uint64_t>(inside.j - r.first_j);
}

void patchwork::mark_pattern_cut() {
    const bool by_points = cut_by_points(base_, how_, cut_);
    for (int f = first_face(); f < last_face(); f++) {
        // Only a face that the cut crosses (a negative result) needs flags; the walks take or skip
        // the other faces whole.
        if (keeps_of(f) >= 0) continue;
        auto mark = [&](int, const met& a, const met& b, const met& c) {
            for (const met* k : {&a, &b, &c}) {
                const height h = pattern_height_of(base_, neighbours_, lattice_, f, *k->c, cut_);
                if (h.sign < 0) *k->entry |= below_cut;
            }
            return true;
        };
        // Both walks pass false for the cut: they must meet every triangle, for one skipped
        // because of a flag just set could leave its other corners unflagged.
        if (by_points) {
            pattern_walk<geometry::walk::points>(f, f + 1, false, mark);
        } else {
            pattern_walk<geometry::walk::places>(f, f + 1, false, mark);
        }
    }
}

void patchwork::mark_cut() {
    if (pattern_) {
        mark_pattern_cut();
        return;
    }
    const bool by_points = cut_by_points(base_, how_, cut_);
    for (int f = first_face(); f < last_face(); f++) {
        // As for a pattern, faces wholly kept or left out need no flags.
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
                // Only the place is filled in, which is all that slot() reads; the point stays
                // zero.
                c.place = {i, j};
                if (height_of(base_, how_, f, c, cut_).sign < 0) index_[slot(f, c)] |= below_cut;
            }
        }
    }
}

void patchwork::number() {
    // Numbering works only once, since entries that already hold a number would be passed over and
    // not counted.
    assert(!numbered_);
    numbered_ = true;
    std::uint32_t listed = 0;
    std::uint64_t faces = 0;
    walk<geometry::walk::places>(first_face(), last_face(), cut(),
                                 [&](int, const met& a, const met& b, const met& c) {
                                     for (const met* k : {&a, &b, &c}) {
                                         // The entry holds 1 + the number, so that 0 can mean
                                         // none: the first corner met gets 1, which is number 0.
                                         // The OR keeps the below_cut flag and is right only
                                         // because the low bits are still 0.
                                         if ((*k->entry & number_bits) == 0) *k->entry |= ++listed;
                                     }
                                     faces++;
                                     return true;
                                 });
    // Corners met by no kept triangle stay without a number and are not counted.
    vertices_ = listed;
    faces_ = faces;
}

namespace {

// Whether place q lies in the triangle of places a, b, c, on its sides
// included: the same side of each of its sides, or on it.
bool contains(const geometry::patch& t, geometry::lattice_point q) {
    auto side = [](geometry::lattice_point u, geometry::lattice_point v,
                   geometry::lattice_point w) {
        // Signed, because the differences below can be negative.
        const auto ux = static_cast<std::int64_t>(u.i), uy = static_cast<std::int64_t>(u.j);
        const auto vx = static_cast<std::int64_t>(v.i), vy = static_cast<std::int64_t>(v.j);
        const auto wx = static_cast<std::int64_t>(w.i), wy = static_cast<std::int64_t>(w.j);
        // The sign tells on which side of the line from u to v the place w lies: for u = (0, 0), v
        // = (2, 0), w = (1, 1) it is 2 * 1 - 0 * 1 = 2, so 1. A result of 0 means on the line.
        const std::int64_t cross = (vx - ux) * (wy - uy) - (vy - uy) * (wx - ux);
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    };
    const int s1 = side(t.a.place, t.b.place, q);
    const int s2 = side(t.b.place, t.c.place, q);
    const int s3 = side(t.c.place, t.a.place, q);
    // Accepts either sign throughout, so the triangle's corners may run either way round.
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

bool same_place(geometry::lattice_point u, geometry::lattice_point v) {
    return u.i == v.i && u.j == v.j;
}

}  // namespace

double patchwork::lowest_height() const {
    assert(what_ == extent::dome_part && numbered_ && vertices_ != 0);
    if (pattern_) {
        // A pattern's part: every vertex's point.
        double low = 2;
        each_vertex([&](int f, const geometry::corner& c, std::uint32_t) {
            low = std::min(low, point_of(f, c).y);
            return true;
        });
        return low;
    }
    const std::uint64_t n = sides_;
    // After numbering, a place has a number exactly when a kept triangle uses it, so this needs no
    // look at the flag.
    auto kept = [](std::uint32_t entry) { return (entry & number_bits) != 0; };
    double low = 2;
    // Row by row of places (i, j) with j fixed, each row's entries side by
    // side, with the rows below and above it.
    for (std::uint64_t j = 0; j <= n; j++) {
        const std::uint32_t* row = &index_[geometry::triangle_index(0, j, n)];
        // Where there is no row below or above, row itself stands in to keep the pointer valid; it
        // is not read there, as the test for j == 0 or i == 0 settles those places first.
        const std::uint32_t* below = j > 0 ? &index_[geometry::triangle_index(0, j - 1, n)] : row;
        const std::uint32_t* above = j < n ? &index_[geometry::triangle_index(0, j + 1, n)] : row;
        const std::uint64_t last = n - j;
        for (std::uint64_t i = 0; i <= last; i++) {
            if (!kept(row[i])) continue;
            // The tests for the face's sides must come first: they stop the chain before a
            // neighbour outside the face is read. The rest are the six places around (i, j), and
            // one without a number puts this place on the part's edge.
            const bool edge = j == 0 || i == 0 || i == last || !kept(row[i - 1]) ||
                              !kept(row[i + 1]) || !kept(below[i]) || !kept(below[i + 1]) ||
                              !kept(above[i]) || !kept(above[i - 1]);
            // Working out a point alone can take a whole descent through the splits, so it is done
            // only for places on the edge.
            if (edge) low = std::min(low, point_of(face_, corner_at(face_, {i, j})).y);
        }
    }
    return low;
}

geometry::corner patchwork::corner_at(int f, geometry::lattice_point place) const {
    if (pattern_) {
        // The place may lie in a face across a side, so the point comes from the face that holds
        // it, while the corner keeps the place as given.
        const geometry::held h = geometry::holder_of(
            base_, neighbours_, f, geometry::weights_at(lattice_, pattern_place(place)));
        return {geometry::pattern_point(face_triangles_[h.face], h.w, per_face_), place};
    }
    const geometry::triangle face = geometry::face_triangle(base_, f);
    if (how_.depth == 0) return {geometry::grid_point(face, place.i, place.j, sides_), place};
    // Follows the recursive split down, into the quarter that holds the place, until the place is
    // a corner. The place must be one of the face's.
    geometry::patch t = geometry::face_patch(face, how_.depth);
    for (;;) {
        for (const geometry::corner* c : {&t.a, &t.b, &t.c}) {
            if (same_place(c->place, place)) return *c;
        }
        const geometry::quarters q = geometry::quarters_of(t, geometry::split(t));
        // A place on a side shared by two quarters goes to the first that contains it. The fourth
        // quarter needs no test: a place in t but in none of the other three lies there.
        int k = 0;
        while (k < 3 && !contains(q.at[k], place)) k++;
        t = q.at[k];
    }
}

}  // namespace brevane::surface
