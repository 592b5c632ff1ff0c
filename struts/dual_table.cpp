/*
 * Measures the struts, panels and hubs of a sphere's dual and of the part a dome keeps, sorts them
 * into kinds, and writes the figures as CSV or as aligned text. The constructor runs work_out(),
 * which does the edges first, since panels and hubs look up their struts' kinds among them.
 * lines() then turns the finished tables into rows of text cells and hands each to a callback, so
 * write_csv and write_text show the same figures. Lengths, areas and volumes are kept at radius 1
 * and scaled as they are read out.
 */
#include "struts/dual_table.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "geometry/angle.h"
#include "geometry/vector.h"
#include "struts/lines.h"
#include "surface/strut_kinds.h"
#include "text/letters.h"

namespace brevane::struts {

namespace {

using geometry::vertex;

// Angles closer than this, in degrees, are one angle; a ring's angles are
// compared on a grid of a ten-thousandth of a degree.
constexpr double same_angle = 1e-6;
constexpr double ring_grid = 1e-4;

// The cross product's length and the dot product both carry the two vectors' lengths as a factor,
// so u and v need not be unit vectors. The first is never negative, so the angle has no sign and
// the order of u and v does not matter.
double degrees_between(const vertex& u, const vertex& v) {
    return geometry::angle_of(geometry::length_of(geometry::cross(u, v)), geometry::dot(u, v)) *
           (180 / geometry::pi);
}

// The nearest step of the grid: 108.00004 degrees becomes 1080000. Whole numbers give ring_before
// an exact order to sort by, which comparing doubles within a tolerance would not.
std::int32_t on_grid(double angle) {
    return static_cast<std::int32_t>(std::llround(angle / ring_grid));
}

// The smaller end goes in the high half, so 3 to 7 and 7 to 3 have one key. The two faces at an
// edge walk it in opposite directions, and their sides meet through this.
std::uint64_t key_of(std::uint32_t u, std::uint32_t w) {
    return std::uint64_t{std::min(u, w)} << 32 | std::max(u, w);
}

double area_of(const vertex& a, const vertex& b, const vertex& c) {
    return geometry::length_of(
               geometry::cross(geometry::difference(b, a), geometry::difference(c, a))) /
           2;
}

// Text appended to a fixed buffer, cut short where it is full.
struct cell {
    char text[200] = "";
    std::size_t used = 0;
    void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(text + used, sizeof text - used, format, args);
        va_end(args);
        // vsnprintf returns the length the whole text would have had, so used is held at 199,
        // where the terminator stands. A later add then has one byte of room and changes nothing.
        if (n > 0) used = std::min(sizeof text - 1, used + static_cast<std::size_t>(n));
    }
};

// The CSV's columns, which every line's figures fill some of.
enum d_column {
    d_kind_column,
    d_name_column,
    d_chord_column,
    d_length_column,
    d_cut_length_column,
    d_bend_column,
    d_bevels_column,
    d_sides_column,
    d_angles_column,
    d_area_column,
    d_height_column,
    d_step_column,
    d_dome_column,
    d_sphere_column,
    d_column_count
};
// In the order of d_column, which indexes it. A column added there needs its name at the same
// place here; one name too few would leave a null pointer at the end for put_csv_field to read.
constexpr const char* d_column_names[d_column_count] = {
    "kind",  "name",   "chord", "length", "cut_length", "bend", "bevels",
    "sides", "angles", "area",  "height", "step",       "dome", "sphere"};

// A ring's letters from its rotation that puts them first, and among
// those its angles on the grid; kinds, angles and bevels turned alike.
template <class Ring>
void first_rotation(Ring& r) {
    Ring best = r;
    // Start 0 is r itself, already in best. Kinds 2 0 1 give 0 1 2 from start 1 and 1 2 0 from
    // start 2, so 0 1 2 is kept; like rings that began at different corners end up with the same
    // letters in the same places.
    for (int start = 1; start < r.count; start++) {
        Ring turned = r;
        for (int i = 0; i < r.count; i++) {
            const int from = (start + i) % r.count;
            turned.kinds[i] = r.kinds[from];
            turned.between[i] = r.between[from];
            turned.on_grid[i] = r.on_grid[from];
            turned.bevels[i] = r.bevels[from];
        }
        // Strictly before, so of rotations that tie in both letters and grid angles the earliest
        // start stays. The angles decide only where the letters are equal.
        if (std::lexicographical_compare(turned.kinds, turned.kinds + r.count, best.kinds,
                                         best.kinds + r.count) ||
            (std::equal(turned.kinds, turned.kinds + r.count, best.kinds) &&
             std::lexicographical_compare(turned.on_grid, turned.on_grid + r.angles, best.on_grid,
                                          best.on_grid + r.angles))) {
            best = turned;
        }
    }
    r = best;
}

// Fewer struts first, then the letters, then the angles on the grid. Bevels, area and the angles
// as doubles take no part, so rings that differ in those alone are one kind.
template <class Ring>
bool ring_before(const Ring& a, const Ring& b) {
    if (a.count != b.count) return a.count < b.count;
    if (!std::equal(a.kinds, a.kinds + a.count, b.kinds)) {
        return std::lexicographical_compare(a.kinds, a.kinds + a.count, b.kinds, b.kinds + b.count);
    }
    return std::lexicographical_compare(a.on_grid, a.on_grid + a.angles, b.on_grid,
                                        b.on_grid + b.angles);
}

// Equal means that neither sorts before the other, so after a sort by ring_before the members of a
// kind stand side by side and comparing neighbours finds every kind.
template <class Ring>
bool same_ring(const Ring& a, const Ring& b) {
    return !ring_before(a, b) && !ring_before(b, a);
}

}  // namespace

// One row, with a cell for each column; cells that are not filled stay empty strings. Within the
// class this name hides the namespace's own line, which the strut table's CSV uses.
struct dual_table::line {
    cell at[d_column_count];
};

dual_table::dual_table(const surface::surface& s, const table_options& options)
    : s_(s), options_(options) {
    // work_out can stop part way with some tables filled, so on failure they are all let go.
    // Counts and totals it had reached are not reset, and ready_ tells whether they can be used.
    ready_ = work_out();
    if (!ready_) {
        struts_ = {};
        bevels_ = {};
        panels_ = {};
        hubs_ = {};
        rim_rows_ = {};
    }
}

// Kind 0 is the shortest. With a chord of 0.2, a radius of 5 and an allowance of 0.1 this is 1 -
// 0.2 = 0.8; it is zero or less where the allowances take up the whole strut. Needs a table that
// is ready, since struts_ is emptied otherwise.
double dual_table::shortest_cut() const {
    return struts_[0].chord * options_.radius - 2 * options_.allowance;
}

// Returns false when a table cannot be had, and also when the dual is not the closed net the steps
// count on, with two faces at each edge, three at each corner and no face of more than max_sides
// sides. Working tables are emptied as soon as the last step that reads them is done.
bool dual_table::work_out() {
    // The sphere's dual has to be there, as it is used unchecked. The dome's may be null; then no
    // face is marked as kept and nothing is added to the dome's figures.
    const surface::dual& d = *s_.dual_sphere();
    const surface::dual* dome = s_.dual_dome();
    round_ = d.form() == surface::dual_form::sphere;
    const std::uint64_t F = d.face_count(), C = d.corner_count(), E = d.edge_count();
    // The faces, their corners, centres and whether the dome keeps them: the
    // dome's faces are the sphere's of the vertices it keeps, in order.
    geometry::table<std::uint64_t> starts;
    geometry::table<std::uint32_t> corners;
    geometry::table<vertex> centres;
    geometry::table<std::uint8_t> kept;
    // With three faces at each corner, the faces' corner lists hold 3 * C entries together. The
    // extra entry of starts ends the last face, so face g has the corners from starts[g] up to
    // starts[g + 1].
    if (!take(starts, F + 1) || !take(corners, 3 * C) || !take(centres, F) || !take(kept, F)) {
        return false;
    }
    std::uint64_t f = 0, used = 0;
    d.each_face([&](const std::uint32_t* n, int k, const vertex& centre) {
        starts[f] = used;
        for (int m = 0; m < k; m++) corners[used++] = n[m];
        centres[f++] = centre;
        return true;
    });
    starts[F] = used;
    f = 0;
    if (dome != nullptr) {
        dome->each_face([&](const std::uint32_t*, int, const vertex& centre) {
            // f is not set back between the dome's faces, so one walk over the sphere's faces
            // serves them all, and it needs both to come in the same order. Centres are compared
            // exactly. If the dome has the sphere's faces 1 and 3 of four, kept becomes 0 1 0 1.
            while (f < F && !(centres[f].x == centre.x && centres[f].y == centre.y &&
                              centres[f].z == centre.z)) {
                f++;
            }
            if (f < F) kept[f++] = 1;
            return true;
        });
    }
    // Every edge with its two faces, sorted by its ends.
    struct side {
        std::uint64_t key;
        std::uint32_t face;
    };
    geometry::table<side> sides;
    if (!take(sides, used)) return false;
    for (std::uint64_t g = 0, k = 0; g < F; g++) {
        const std::uint64_t count = starts[g + 1] - starts[g];
        for (std::uint64_t m = 0; m < count; m++, k++) {
            // Side m runs from corner m to the next, and the last back to the first: a face 4 9 7
            // gives the keys of 4-9, 7-9 and 4-7.
            sides[k] = {key_of(corners[starts[g] + m], corners[starts[g] + (m + 1) % count]),
                        static_cast<std::uint32_t>(g)};
        }
    }
    // Brings the two sides of each edge together. Sorting by face within a key fixes which face
    // comes first, so the result does not hang on how std::sort leaves equal keys.
    std::sort(sides.data(), sides.data() + used, [](const side& a, const side& b) {
        return a.key != b.key ? a.key < b.key : a.face < b.face;
    });
    // Each edge is a side of two faces. A cube has 6 faces of 4 sides, 24 in all, for its 12
    // edges.
    if (used != 2 * E) return false;
    struct edge {
        std::uint64_t key;
        std::uint32_t faces[2];
        double length, bevel;
        std::uint32_t kind;
    };
    // Filled in the order of the sorted keys, which edge_of relies on for its search. An edge's
    // kind stays 0 until all the lengths have been grouped.
    geometry::table<edge> edges;
    geometry::table<double> lengths;
    if (!take(edges, E) || !take(lengths, E)) return false;
    auto point = [&](std::uint64_t k) { return d.corner(k); };
    for (std::uint64_t e = 0; e < E; e++) {
        const side& a = sides[2 * e];
        const side& b = sides[2 * e + 1];
        // An edge with a single face would shift the pairs after it, and some pair would then hold
        // two different keys.
        if (a.key != b.key) return false;
        const auto u = static_cast<std::uint32_t>(a.key >> 32);
        const auto w = static_cast<std::uint32_t>(a.key & 0xffffffff);
        double bevel;
        if (!round_) {
            // A flat face lies in the sphere's tangent plane at its centre, so the centre's
            // direction is the face's normal. Centres 20 degrees apart make a bevel of 160, and a
            // flat joint would be 180.
            bevel = 180 - degrees_between(centres[a.face], centres[b.face]);
        } else {
            // The corners of a round face need not lie in one plane, so the bevel is taken between
            // the two triangles that join the edge to each face's centre. The second takes the
            // ends as w, u because its centre is across the edge; with the same order in both, one
            // normal would point the other way and the bevel would come out as 180 less itself.
            const vertex n0 = geometry::cross(geometry::difference(point(u), centres[a.face]),
                                              geometry::difference(point(w), centres[a.face]));
            const vertex n1 = geometry::cross(geometry::difference(point(w), centres[b.face]),
                                              geometry::difference(point(u), centres[b.face]));
            bevel = 180 - degrees_between(n0, n1);
        }
        lengths[e] = geometry::distance(point(u), point(w));
        edges[e] = {a.key, {a.face, b.face}, lengths[e], bevel, 0};
    }
    sides = {};
    // Knows struts by their place in lengths, so entry e there and entry e of edges have to be the
    // same edge.
    const surface::strut_kinds kinds(lengths.data(), E);
    if (!kinds.ready()) return false;
    strut_kinds_ = kinds.count();
    auto edge_of = [&](std::uint32_t u, std::uint32_t w) -> const edge& {
        const std::uint64_t key = key_of(u, w);
        const edge* first = edges.data();
        // A binary search by key with no check that the key was found, so u and w must be the ends
        // of an edge. The callers take them from neighbouring corners of a face, which is where
        // the edges came from.
        return *std::lower_bound(first, first + E, key,
                                 [](const edge& x, std::uint64_t k) { return x.key < k; });
    };
    // The struts by kind, and each kind's runs of one bevel.
    struct ordered {
        std::uint32_t kind;
        double bevel;
        bool in_dome;
    };
    geometry::table<ordered> order;
    if (!take(order, E) || !take(struts_, strut_kinds_)) return false;
    for (std::uint64_t e = 0; e < E; e++) {
        edges[e].kind = kinds.of_strut(e);
        // One kept face is enough, so the struts along the dome's rim belong to it.
        const bool in_dome = kept[edges[e].faces[0]] || kept[edges[e].faces[1]];
        order[e] = {edges[e].kind, edges[e].bevel, in_dome};
        sphere_.strut_length += edges[e].length;
        if (in_dome) {
            dome_.struts++;
            dome_.strut_length += edges[e].length;
        }
    }
    sphere_.struts = E;
    std::sort(order.data(), order.data() + E, [](const ordered& a, const ordered& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.bevel < b.bevel;
    });
    std::uint64_t runs = 0;
    for (std::uint64_t k = 0; k < E; k++) {
        // Each bevel is compared with the one before it, not with the run's first. Bevels of 160,
        // 160.0000004 and 161 in one kind make two runs.
        runs += k == 0 || order[k].kind != order[k - 1].kind ||
                order[k].bevel - order[k - 1].bevel > same_angle;
    }
    if (!take(bevels_, runs)) return false;
    std::uint64_t r = 0;
    for (std::uint64_t k = 0; k < E; k++) {
        const ordered& o = order[k];
        const bool starts_kind = k == 0 || o.kind != order[k - 1].kind;
        if (starts_kind) struts_[o.kind] = {kinds.shortest(o.kind), r, r, {}};
        // The same test as in the count above; the two have to agree, or bevels_ would have too
        // few or too many entries. The run keeps its first bevel, the smallest, as its angle.
        if (starts_kind || o.bevel - order[k - 1].bevel > same_angle) bevels_[r++] = {o.bevel, {}};
        run& here = bevels_[r - 1];
        here.number.sphere++;
        here.number.dome += o.in_dome;
        strut_kind& kind = struts_[o.kind];
        // r is already one past the current run, so after the kind's last strut its runs are
        // first_bevel up to, but not including, end_bevel.
        kind.end_bevel = r;
        kind.number.sphere++;
        kind.number.dome += o.in_dome;
    }
    order = {};
    // The panels: each face's sides' kinds and corner angles from its
    // first side, its bevels and area; then sorted into kinds.
    geometry::table<ring_kind> faces;
    if (!take(faces, F)) return false;
    for (std::uint64_t g = 0; g < F; g++) {
        const std::uint32_t* n = &corners[starts[g]];
        const int k = static_cast<int>(starts[g + 1] - starts[g]);
        // Checked before the loop below writes an entry for each side into the arrays of p.
        if (k > max_sides) return false;
        ring_kind& p = faces[g];
        p.count = k;
        p.angles = k;
        p.area = 0;
        for (int m = 0; m < k; m++) {
            const std::uint32_t at = n[m], next = n[(m + 1) % k], before = n[(m + k - 1) % k];
            const edge& e = edge_of(at, next);
            p.kinds[m] = e.kind;
            p.bevels[m] = e.bevel;
            // The angle at the corner where side m starts, between that side and the one before
            // it. Kinds, angles and bevels thus share the index m, and first_rotation can turn
            // them together.
            p.between[m] = degrees_between(geometry::difference(point(next), point(at)),
                                           geometry::difference(point(before), point(at)));
            p.on_grid[m] = on_grid(p.between[m]);
            // A flat panel fanned from its first corner, a round one from
            // its centre.
            if (round_) {
                p.area += area_of(centres[g], point(at), point(next));
            } else if (m >= 1 && m + 1 < k) {
                // For a pentagon m runs from 1 to 3 and gives the triangles 0 1 2, 0 2 3 and 0 3
                // 4. The first and last m are left out, as their triangles would have corner 0
                // twice.
                p.area += area_of(point(n[0]), point(at), point(next));
            }
        }
        first_rotation(p);
        p.number = {kept[g] != 0 ? std::uint64_t{1} : 0, 1};
        sphere_.area += p.area;
        if (kept[g]) {
            dome_.area += p.area;
            dome_.panels++;
        }
    }
    sphere_.panels = F;
    std::sort(faces.data(), faces.data() + F,
              [](const ring_kind& a, const ring_kind& b) { return ring_before(a, b); });
    panel_kinds_ = 0;
    for (std::uint64_t g = 0; g < F; g++) {
        panel_kinds_ += g == 0 || !same_ring(faces[g - 1], faces[g]);
    }
    if (!take(panels_, panel_kinds_)) return false;
    for (std::uint64_t g = 0, k = 0; g < F; g++) {
        if (g == 0 || !same_ring(faces[g - 1], faces[g])) {
            // The first panel of a run stands for its kind: its area, angles and bevels are the
            // ones shown, and the others only add to its counts.
            panels_[k++] = faces[g];
            continue;
        }
        panels_[k - 1].number.dome += faces[g].number.dome;
        panels_[k - 1].number.sphere++;
    }
    faces = {};
    // The hubs: each corner's three struts counterclockwise about it seen
    // from outside, from its first face's; the dome's within it, the rim's
    // by the struts of the dome's faces at it.
    geometry::table<ring_kind> rings, rim_rings;
    geometry::table<std::uint8_t> on_rim;
    if (!take(rings, C) || !take(rim_rings, C) || !take(on_rim, C)) return false;
    // How many of a corner's faces the dome keeps: 0 is outside the dome, 3 is within it, and 1 or
    // 2 is on its rim. It counts up from zero, so it relies on the table starting out zeroed.
    geometry::table<std::uint8_t> in_dome;
    if (!take(in_dome, C)) return false;
    double dome_low = 2, dome_high = -2, low = 2, high = -2;
    std::uint64_t rim_hubs = 0;
    for (std::uint64_t c = 0; c < C; c++) {
        const vertex at = point(c);
        low = std::min(low, at.y);
        high = std::max(high, at.y);
    }
    // Each corner's neighbours in turn about it: in a face (.., b, c, a, ..)
    // counterclockwise, b comes after a about c, counterclockwise seen from
    // outside.
    geometry::table<std::uint32_t> next_of;  // for each corner, up to three (to, then)
    if (!take(next_of, 6 * C)) return false;
    geometry::table<std::uint8_t> filled;
    if (!take(filled, C)) return false;
    for (std::uint64_t g = 0; g < F; g++) {
        const std::uint32_t* n = &corners[starts[g]];
        const std::uint64_t k = starts[g + 1] - starts[g];
        for (std::uint64_t m = 0; m < k; m++) {
            const std::uint32_t c = n[m], before = n[(m + k - 1) % k], after = n[(m + 1) % k];
            // Each corner has room for three pairs, six entries; a fourth face would write into
            // the next corner's.
            if (filled[c] >= 3) return false;
            next_of[6 * c + 2 * filled[c]] = after;
            next_of[6 * c + 2 * filled[c] + 1] = before;
            filled[c]++;
            if (kept[g]) in_dome[c]++;
        }
    }
    filled = {};
    for (std::uint64_t c = 0; c < C; c++) {
        // From a face's a: then its b, then the b of the face whose a
        // that is.
        std::uint32_t around[3];
        around[0] = next_of[6 * c];
        // Each step looks for the pair that starts with the last strut found and takes its second
        // entry. The pairs (5, 8), (9, 5), (8, 9) give 5, 8, 9. A chain with no such pair means
        // the faces do not close round the corner.
        for (int i = 1; i < 3; i++) {
            int m = 0;
            while (m < 3 && next_of[6 * c + 2 * m] != around[i - 1]) m++;
            if (m == 3) return false;
            around[i] = next_of[6 * c + 2 * m + 1];
        }
        const vertex axis = geometry::unit(point(c));
        // The strut as seen along the hub's axis, with its part along the axis taken away: for an
        // axis along y, (0.3, -0.1, 0) becomes (0.3, 0, 0).
        auto across = [&](std::uint32_t q) {
            const vertex v = geometry::difference(point(q), point(c));
            const double along = geometry::dot(v, axis);
            return vertex{v.x - along * axis.x, v.y - along * axis.y, v.z - along * axis.z};
        };
        auto between = [&](std::uint32_t a, std::uint32_t b) {
            const vertex p = across(a), q = across(b);
            // The cross product's part along the outward axis gives the angle its sign, positive
            // for counterclockwise seen from outside. A negative one is raised by a full turn, -90
            // to 270, so the three angles taken in turn about a hub add up to 360.
            double angle = geometry::angle_of(geometry::dot(geometry::cross(p, q), axis),
                                              geometry::dot(p, q)) *
                           (180 / geometry::pi);
            if (angle < 0) angle += 360;
            return angle;
        };
        // Whether the dome keeps the face between around[i] and around[i +
        // 1]: the one both edges share.
        auto face_between = [&](int i) {
            const edge& a = edge_of(static_cast<std::uint32_t>(c), around[i]);
            const edge& b = edge_of(static_cast<std::uint32_t>(c), around[(i + 1) % 3]);
            // Neighbouring struts at a hub have one face in common: edges with the faces 4, 7 and
            // 7, 9 share 7, and whether the dome keeps 7 is the answer.
            for (std::uint32_t x : a.faces) {
                for (std::uint32_t y : b.faces) {
                    if (x == y) return kept[x] != 0;
                }
            }
            return false;
        };
        ring_kind h{};
        const bool rim = in_dome[c] != 0 && in_dome[c] != 3;
        h.count = 3;
        h.angles = 3;
        for (int i = 0; i < 3; i++) {
            h.kinds[i] = edge_of(static_cast<std::uint32_t>(c), around[i]).kind;
            h.between[i] = between(around[i], around[(i + 1) % 3]);
            h.on_grid[i] = on_grid(h.between[i]);
        }
        first_rotation(h);
        // A hub on the rim counts for the sphere alone here. Its place in the dome is counted by
        // its rim ring below, which in turn adds nothing to the sphere, so no hub is counted
        // twice.
        h.number = {in_dome[c] == 3 ? std::uint64_t{1} : 0, 1};
        rings[c] = h;
        if (rim) {
            // The rim's ring is open: it begins and ends at struts along the rim, so it is not put
            // through first_rotation. The search for its start has no bound and needs none,
            // because a rim hub has both a kept face and one left out, and so a place where the
            // first follows the second.
            h = {};
            // From the strut after a face the dome leaves out.
            int start = 0;
            while (!(face_between(start) && !face_between((start + 2) % 3))) start++;
            // With only the face between struts 1 and 2 kept, start is 1 and the ring is struts 1,
            // 2 with one angle. With two faces kept it is all three struts and two angles. There
            // is one angle fewer than struts, and ring_before compares no more than that.
            std::uint32_t listed[3];
            int n = 0;
            listed[n++] = around[start];
            for (int i = 0; i < 3 && face_between((start + i) % 3); i++) {
                listed[n++] = around[(start + i + 1) % 3];
            }
            h.count = n;
            h.angles = n - 1;
            for (int i = 0; i < n; i++) {
                h.kinds[i] = edge_of(static_cast<std::uint32_t>(c), listed[i]).kind;
                if (i + 1 < n) {
                    h.between[i] = between(listed[i], listed[i + 1]);
                    h.on_grid[i] = on_grid(h.between[i]);
                }
            }
            h.number = {1, 0};
            rim_rings[c] = h;
            rim_hubs++;
            on_rim[c] = 1;
        }
        // A hub with even one kept face counts, so this total includes the rim's hubs, unlike the
        // dome counts of the hub kinds.
        if (in_dome[c] != 0) {
            dome_.hubs++;
            dome_low = std::min(dome_low, point(c).y);
            dome_high = std::max(dome_high, point(c).y);
        }
    }
    next_of = {};
    sphere_.hubs = C;
    // With no hubs the starting values would give -2 - 2 = -4, so the height is set to 0.
    dome_.height = dome_.hubs != 0 ? dome_high - dome_low : 0;
    sphere_.height = high - low;
    // Every hub of the sphere by its ring, then the rim's by theirs, each
    // sorted into kinds.
    geometry::table<ring_kind> all;
    if (!take(all, C + rim_hubs)) return false;
    std::uint64_t listed = 0;
    for (std::uint64_t c = 0; c < C; c++) all[listed++] = rings[c];
    for (std::uint64_t c = 0; c < C; c++) {
        if (on_rim[c]) all[listed++] = rim_rings[c];
    }
    rings = {};
    rim_rings = {};
    ring_kind* first = all.data();
    auto before = [](const ring_kind& a, const ring_kind& b) { return ring_before(a, b); };
    // The whole rings in the first C places and the rim's after them are sorted apart, so each
    // part can be split into its own kinds.
    std::sort(first, first + C, before);
    std::sort(first + C, first + listed, before);
    auto kinds_in = [&](std::uint64_t from, std::uint64_t to) {
        std::uint64_t n = 0;
        // The range's first ring starts a kind without a look at the one before it, which belongs
        // to the other part or does not exist. An empty range, as for a dome with no rim, gives 0.
        for (std::uint64_t k = from; k < to; k++) n += k == from || !same_ring(all[k - 1], all[k]);
        return n;
    };
    hub_kinds_ = kinds_in(0, C);
    rim_hub_kinds_ = kinds_in(C, listed);
    if (!take(hubs_, hub_kinds_ + rim_hub_kinds_)) return false;
    std::uint64_t kind = 0;
    for (std::uint64_t k = 0; k < listed; k++) {
        // Starts a kind at C as kinds_in does, so hubs_ is filled exactly. The rim's kinds follow
        // the hubs' in it, from hub_kinds_ on, which is where lines() looks for them.
        const bool starts_kind = k == 0 || k == C || !same_ring(all[k - 1], all[k]);
        if (starts_kind) {
            hubs_[kind++] = all[k];
            continue;
        }
        hubs_[kind - 1].number.dome += all[k].number.dome;
        hubs_[kind - 1].number.sphere += all[k].number.sphere;
    }
    all = {};
    // The rim's rows, from the lowest up.
    geometry::table<double> heights;
    if (!take(heights, rim_hubs)) return false;
    std::uint64_t count = 0;
    for (std::uint64_t c = 0; c < C; c++) {
        if (on_rim[c]) heights[count++] = point(c).y;
    }
    std::sort(heights.data(), heights.data() + count);
    rim_row_count_ = 0;
    for (std::uint64_t k = 0; k < count; k++) {
        rim_row_count_ += k == 0 || heights[k] - heights[k - 1] > surface::same_height;
    }
    if (!take(rim_rows_, rim_row_count_)) return false;
    for (std::uint64_t k = 0, row = 0; k < count; k++) {
        if (k == 0 || heights[k] - heights[k - 1] > surface::same_height) {
            // The angle field holds a height here, at radius 1. Heights are compared with their
            // neighbour as the bevels are, and the row keeps its lowest. Only the dome's count is
            // raised, as the rim is the dome's alone.
            rim_rows_[row++] = {heights[k], {}};
        }
        rim_rows_[row - 1].number.dome++;
    }
    // The volumes: the sphere's dual closed by itself, the dome's closed by
    // the plane of its lowest corner.
    auto volume_of = [](const surface::dual& solid) {
        double v = 0;
        solid.each_triangle([&](const std::uint32_t n[3]) {
            // Six times the signed volume of the tetrahedron from the origin to the triangle:
            // corners at 1 on each of the three axes give 1, so a volume of 1/6. Triangles that
            // face the origin count as negative, so the sum holds for a closed solid wherever the
            // origin lies.
            v += geometry::dot(solid.corner(n[0]),
                               geometry::cross(solid.corner(n[1]), solid.corner(n[2])));
            return true;
        });
        return v / 6;
    };
    sphere_.volume = volume_of(d);
    // A dome that keeps only some of the faces is open below, so a closed solid is built just for
    // its volume. One that keeps every face has the sphere's volume, and a missing or empty one
    // adds none.
    if (dome != nullptr && dome->face_count() != 0 && dome->face_count() != F) {
        const surface::dual closed(s_.sphere(), d.form(), true, true);
        taken_ += closed.peak_bytes();
        if (!closed.ready()) return false;
        // The sum of the triangles is a volume only over a closed surface, so a solid that did not
        // close gives 0.
        dome_.volume = closed.closed() ? volume_of(closed) : 0;
    } else if (dome != nullptr && dome->face_count() == F) {
        dome_.volume = sphere_.volume;
    }
    // With no kind of strut there is no table: shortest_cut reads the first kind without asking
    // whether there is one.
    return strut_kinds_ != 0;
}

// Makes the rows in a fixed order, struts, panels, hubs, the rim's hubs, its heights and the
// totals, and calls each(kind, line) with every one until it returns false. A line lives only for
// its call, so the callback copies what it wants to keep, but it may add to the cells.
template <class Line>
void dual_table::lines(Line&& each) const {
    const double r = options_.radius;
    auto counts = [](line& l, const kind_count& n) {
        l.at[d_dome_column].add("%llu", static_cast<unsigned long long>(n.dome));
        l.at[d_sphere_column].add("%llu", static_cast<unsigned long long>(n.sphere));
    };
    auto name = [&](line& l, const std::uint32_t* kinds, int count) {
        bool long_letters = false;
        // Kinds from 26 on need more than one letter. A name with such a kind has dots between all
        // its kinds, or its letters could be read as a different ring.
        for (int i = 0; i < count; i++) long_letters = long_letters || kinds[i] >= 26;
        for (int i = 0; i < count; i++) {
            l.at[d_name_column].add("%s%s", i > 0 && long_letters ? "." : "",
                                    text::letters_of(kinds[i]).text);
        }
    };
    for (std::uint64_t k = 0; k < strut_kinds_; k++) {
        const strut_kind& s = struts_[k];
        line l;
        l.at[d_name_column].add("%s", text::letters_of(k).text);
        l.at[d_chord_column].add("%.6f", s.chord);
        l.at[d_length_column].add("%.6f", s.chord * r);
        l.at[d_cut_length_column].add("%.6f", s.chord * r - 2 * options_.allowance);
        if (round_) {
            // The strut is a chord of the unit sphere, and the bend is half the angle it spans at
            // the centre. A chord of 1 has a half of 0.5 and a bend of 30.00 degrees.
            const double half = s.chord / 2;
            l.at[d_bend_column].add("%.2f", geometry::angle_of(half, std::sqrt(1 - half * half)) *
                                                (180 / geometry::pi));
        } else {
            l.at[d_bend_column].add("-");
        }
        for (std::uint64_t b = s.first_bevel; b < s.end_bevel; b++) {
            // A run reads as its bevel, then the dome's and the sphere's counts: 160.25(5/10) is a
            // bevel at ten of the sphere's struts, five of them in the dome.
            l.at[d_bevels_column].add("%s%.2f(%llu/%llu)", b > s.first_bevel ? "," : "",
                                      bevels_[b].angle,
                                      static_cast<unsigned long long>(bevels_[b].number.dome),
                                      static_cast<unsigned long long>(bevels_[b].number.sphere));
        }
        counts(l, s.number);
        if (!each("strut", l)) return;
    }
    // Serves panels, hubs and rim hubs alike; the sides, area and bevels are written for panels
    // only. It passes on what the callback returned, so the loops below can stop.
    auto ring_line = [&](const char* kind, const ring_kind& p, bool panel) {
        line l;
        name(l, p.kinds, p.count);
        if (panel) l.at[d_sides_column].add("%d", p.count);
        // Up to angles, not count: a rim hub with three struts has two angles to show.
        for (int i = 0; i < p.angles; i++) {
            l.at[d_angles_column].add("%s%.2f", i > 0 ? "," : "", p.between[i]);
        }
        if (panel) {
            l.at[d_area_column].add("%.6f", p.area * r * r);
            for (int i = 0; i < p.count; i++) {
                l.at[d_bevels_column].add("%s%.2f", i > 0 ? "," : "", p.bevels[i]);
            }
        }
        counts(l, p.number);
        return each(kind, l);
    };
    for (std::uint64_t k = 0; k < panel_kinds_; k++) {
        if (!ring_line("panel", panels_[k], true)) return;
    }
    for (std::uint64_t k = 0; k < hub_kinds_; k++) {
        if (!ring_line("hub", hubs_[k], false)) return;
    }
    for (std::uint64_t k = 0; k < rim_hub_kinds_; k++) {
        if (!ring_line("rim_hub", hubs_[hub_kinds_ + k], false)) return;
    }
    for (std::uint64_t k = 0; k < rim_row_count_; k++) {
        line l;
        l.at[d_height_column].add("%.6f", rim_rows_[k].angle * r);
        // The rows are sorted by height, so row 0 is the lowest and its own step is 0.
        l.at[d_step_column].add("%.6f", (rim_rows_[k].angle - rim_rows_[0].angle) * r);
        counts(l, rim_rows_[k].number);
        if (!each("rim", l)) return;
    }
    // A scale of 0 marks a count, written as a whole number. The others are figures at radius 1
    // times the power of the radius they grow with: at a radius of 2 a volume of 4 is written as
    // 32.
    const struct {
        const char* of;
        double dome, sphere, scale;
    } totals[] = {
        {"struts", static_cast<double>(dome_.struts), static_cast<double>(sphere_.struts), 0},
        {"hubs", static_cast<double>(dome_.hubs), static_cast<double>(sphere_.hubs), 0},
        {"panels", static_cast<double>(dome_.panels), static_cast<double>(sphere_.panels), 0},
        {"strut_length", dome_.strut_length, sphere_.strut_length, r},
        {"area", dome_.area, sphere_.area, r * r},
        {"height", dome_.height, sphere_.height, r},
        {"volume", dome_.volume, sphere_.volume, r * r * r},
    };
    for (const auto& t : totals) {
        line l;
        l.at[d_name_column].add("%s", t.of);
        if (t.scale == 0) {
            l.at[d_dome_column].add("%.0f", t.dome);
            l.at[d_sphere_column].add("%.0f", t.sphere);
        } else {
            l.at[d_dome_column].add("%.6f", t.dome * t.scale);
            l.at[d_sphere_column].add("%.6f", t.sphere * t.scale);
        }
        if (!each("total", l)) return;
    }
}

namespace {

// The lists of angles and bevels have commas between their entries, so a field such as
// 108.00,120.00 is quoted to stay in one column.
void put_csv_field(text::sink& out, const char* text, bool last) {
    const bool quoted = std::strpbrk(text, ",\"\r\n") != nullptr;
    if (quoted) out.put("\"", 1);
    out.put(text);
    if (quoted) out.put("\"", 1);
    out.put(last ? "\n" : ",", 1);
}

void put_text(text::sink& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void put_text(text::sink& out, const char* format, ...) {
    // Text past 1023 characters is cut off, so the opening paragraph that write_text formats
    // through here has to stay within that.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    out.put(text);
}

// The columns each kind of line writes, in the CSV's order.
struct kind_fields {
    const char* kind;
    // At most 8, the size of write_text's widths as well; the struts fill all of them.
    int columns[8];
    int count;
    const char* heading;
};

// The order here is the order of the text's sections. Each kind must be spelled as lines() passes
// it, because write_text picks its rows by comparing the two; rows of a kind not listed would be
// left out of the text.
constexpr kind_fields fields[] = {
    {"strut",
     {d_name_column, d_chord_column, d_length_column, d_cut_length_column, d_bend_column,
      d_bevels_column, d_dome_column, d_sphere_column},
     8,
     "# The struts by length, A the shortest: the chord factor, the length, the\n"
     "# cut length (the length less the allowance at both ends), the bend at each\n"
     "# end where the hubs lie on the sphere (else -), and the bevels between the\n"
     "# two faces at it, each with how many of the dome's struts and of the\n"
     "# sphere's it is.\n"},
    {"panel",
     {d_name_column, d_sides_column, d_angles_column, d_area_column, d_bevels_column, d_dome_column,
      d_sphere_column},
     7,
     "# The panels by their sides' letters, counterclockwise seen from outside:\n"
     "# their sides, the angle at each corner from the first side's start, the\n"
     "# area, and the bevel at each side.\n"},
    {"hub",
     {d_name_column, d_angles_column, d_dome_column, d_sphere_column},
     4,
     "# The hubs by their three struts' letters, counterclockwise seen from\n"
     "# outside, and the angles between neighbouring struts seen along the hub's\n"
     "# axis. The dome's count leaves out its rim's hubs.\n"},
    {"rim_hub",
     {d_name_column, d_angles_column, d_dome_column, d_sphere_column},
     4,
     "# The rim's hubs by the letters of their struts in the dome's panels,\n"
     "# counterclockwise seen from outside from the strut along the rim, and the\n"
     "# angles between them.\n"},
    {"rim",
     {d_height_column, d_step_column, d_dome_column, d_sphere_column},
     4,
     "# The dome's rim, which zig-zags round its panels: the heights of its hubs\n"
     "# above y = 0, from the lowest up, each with its step above the lowest and\n"
     "# its hubs.\n"},
    {"total",
     {d_name_column, d_dome_column, d_sphere_column},
     3,
     "# Totals: the struts, hubs and panels; the struts' lengths, the panels'\n"
     "# area and the height added up; the volume of the sphere's dual, and of the\n"
     "# dome's closed by the plane of its lowest hub.\n"},
};

const kind_fields& fields_of(const char* kind) {
    for (const kind_fields& f : fields) {
        if (std::strcmp(f.kind, kind) == 0) return f;
    }
    return fields[0];
}

}  // namespace

void dual_table::write_csv(text::sink& out) const {
    for (int c = 0; c < d_column_count; c++)
        put_csv_field(out, d_column_names[c], c + 1 == d_column_count);
    lines([&](const char* kind, line& l) {
        // lines() leaves this cell empty and passes the kind beside the line; write_text prints it
        // in a first column of its own.
        l.at[d_kind_column].add("%s", kind);
        for (int c = 0; c < d_column_count; c++) {
            put_csv_field(out, l.at[c].text, c + 1 == d_column_count);
        }
        return !out.failed();
    });
}

void dual_table::write_text(text::sink& out) const {
    const surface::shape& chosen = s_.chosen();
    char split[80];
    put_split_words(split, sizeof split, chosen);
    put_text(out,
             "# The dual of the %s %s,\n"
             "# %s, at a radius of %.10g with %.10g off each\n"
             "# end of every strut: the struts, panels and hubs of the sphere's dual and\n"
             "# of its dome's, the faces of the vertices at or above y = %.10g.\n"
             "#\n"
             "# Chord factors are lengths at radius 1; lengths, heights and areas are at\n"
             "# the radius, angles in degrees. Every line of figures starts with its kind,\n"
             "# and ends with the dome's count or figure and the sphere's.\n",
             geometry::base_name(chosen.base), split,
             round_ ? "its corners on the sphere" : "its faces flat in the sphere's tangent planes",
             options_.radius, options_.allowance, chosen.cut);
    // Each kind's lines in columns of their own widths: measured, then written.
    for (const kind_fields& f : fields) {
        // A kind with rows takes two passes over all the lines, one to find the widths and one to
        // write, so no rows are stored in between. Both passes have to pick the same rows and
        // columns for the widths to hold.
        std::size_t widths[8] = {};
        bool any = false;
        lines([&](const char* kind, line& l) {
            if (std::strcmp(kind, f.kind) != 0) return true;
            any = true;
            for (int c = 0; c < f.count; c++) {
                widths[c] = std::max(widths[c], std::strlen(l.at[f.columns[c]].text));
            }
            return true;
        });
        out.put("#\n");
        out.put(f.heading);
        // A kind without rows, such as the rim where the dome has none, still gets its heading.
        if (!any) continue;
        // The longest of the kinds' names, used for every section so that the figures start at the
        // same place throughout.
        const std::size_t kind_width = std::strlen("rim_hub");
        lines([&](const char* kind, line& l) {
            if (std::strcmp(kind, f.kind) != 0) return true;
            char row[1600];
            int n = std::snprintf(row, sizeof row, "%-*s", static_cast<int>(kind_width), kind);
            // snprintf returns the length it wanted to write, so n passes the row's size once the
            // row is full and the loop ends there, with the row cut short but still terminated.
            for (int c = 0; c < f.count && n > 0 && static_cast<std::size_t>(n) < sizeof row; c++) {
                n += std::snprintf(row + n, sizeof row - static_cast<std::size_t>(n), "  %-*s",
                                   static_cast<int>(widths[c]), l.at[f.columns[c]].text);
            }
            // No blank at the end of a line.
            std::size_t end = std::strlen(row);
            while (end > 0 && row[end - 1] == ' ') end--;
            row[end] = '\0';
            out.put(row);
            out.put("\n");
            return !out.failed();
        });
    }
    (void)fields_of;
}

}  // namespace brevane::struts
