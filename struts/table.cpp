#include "struts/table.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "geometry/angle.h"
#include "geometry/vector.h"

namespace brevane::struts {

namespace {

using geometry::lattice_point;
using geometry::vertex;
using surface::met;
using surface::number_in;

// Angles closer than this, in degrees, are one angle: the dihedral angles
// of struts alike by symmetry differ by rounding alone.
constexpr double same_angle = 1e-6;

// The grid a hub's angles are compared on, in degrees: hubs alike by
// symmetry fall on one point of it, and hubs that differ are far apart.
constexpr double hub_angle_grid = 1e-4;

// An angle in degrees, 0 to 360, on the grid hubs are compared on.
std::int32_t grid_of(double angle) {
    return static_cast<std::int32_t>(std::llround(angle / hub_angle_grid));
}

double degrees(double radians) {
    return radians * (180 / geometry::pi);
}

// The angle between u and v in degrees, 0 to 180.
double degrees_between(const vertex& u, const vertex& v) {
    return degrees(
        geometry::angle_of(geometry::length_of(geometry::cross(u, v)), geometry::dot(u, v)));
}

// Six times the signed volume of the tetrahedron of the origin and a, b, c.
double six_volumes(const vertex& a, const vertex& b, const vertex& c) {
    return geometry::dot(a, geometry::cross(b, c));
}

double area_of(const vertex& a, const vertex& b, const vertex& c) {
    return geometry::length_of(
               geometry::cross(geometry::difference(b, a), geometry::difference(c, a))) /
           2;
}

template <class T>
bool take(geometry::table<T>& t, std::uint64_t count) {
    t = geometry::table<T>(count != 0 ? count : 1);
    return !t.empty();
}

// The lattice triangles of a face of n sides: the n (n + 1) / 2 pointing as
// the face does, up from (i, j) to (i + 1, j) and (i, j + 1), then the
// n (n - 1) / 2 pointing down, from (i + 1, j) to (i + 1, j + 1) and
// (i, j + 1), each numbered by geometry::triangle_index() of (i, j).
std::uint64_t lattice_triangle(const lattice_point& a, const lattice_point& b,
                               const lattice_point& c, std::uint64_t n) {
    const std::uint64_t i = std::min(a.i, std::min(b.i, c.i));
    const std::uint64_t j = std::min(a.j, std::min(b.j, c.j));
    auto at = [&](const lattice_point& p) { return p.i == i && p.j == j; };
    if (at(a) || at(b) || at(c)) return geometry::triangle_index(i, j, n - 1);
    return n * (n + 1) / 2 + geometry::triangle_index(i, j, n - 2);
}

// The side of a face of n sides that the strut between its places p and q
// lies on (0, 1 or 2, -1 for none), and its place along the side from the
// side's first corner.
struct on_side {
    int side;
    std::uint64_t along;
};

on_side side_of(const lattice_point& p, const lattice_point& q, std::uint64_t n) {
    if (p.j == 0 && q.j == 0) return {0, std::min(p.i, q.i)};
    if (p.i + p.j == n && q.i + q.j == n) return {1, std::min(p.j, q.j)};
    if (p.i == 0 && q.i == 0) return {2, n - 1 - std::min(p.j, q.j)};
    return {-1, 0};
}

// Heights as keys that sort as the heights do, the highest first.
std::uint64_t descending_key(double y) {
    std::uint64_t bits;
    std::memcpy(&bits, &y, sizeof bits);
    const std::uint64_t ascending = (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
    return ~ascending;
}

// Sorts keys[0, count) with their items, by four passes of sixteen bits
// from the lowest: linear in count, stable.
bool radix_sort(geometry::table<std::uint64_t>& keys, geometry::table<std::uint32_t>& items,
                std::uint64_t count) {
    geometry::table<std::uint64_t> other_keys(count != 0 ? count : 1);
    geometry::table<std::uint32_t> other_items(count != 0 ? count : 1);
    geometry::table<std::uint64_t> at(std::uint64_t{1} << 16);
    if (other_keys.empty() || other_items.empty() || at.empty()) return false;
    for (int pass = 0; pass < 4; pass++) {
        const int shift = 16 * pass;
        at.clear();
        for (std::uint64_t k = 0; k < count; k++) at[(keys[k] >> shift) & 0xffff]++;
        if (at[(keys[0] >> shift) & 0xffff] == count) continue;  // one digit: nothing to move
        std::uint64_t sum = 0;
        for (std::uint64_t d = 0; d < (std::uint64_t{1} << 16); d++) {
            const std::uint64_t n = at[d];
            at[d] = sum;
            sum += n;
        }
        for (std::uint64_t k = 0; k < count; k++) {
            const std::uint64_t place = at[(keys[k] >> shift) & 0xffff]++;
            other_keys[place] = keys[k];
            other_items[place] = items[k];
        }
        std::swap(keys, other_keys);
        std::swap(items, other_items);
    }
    return true;
}

// Whether a is a hub kind before b: by its count of struts, their kinds,
// then its angles on the grid.
bool hub_before(const hub_kind& a, const hub_kind& b) {
    if (a.count != b.count) return a.count < b.count;
    for (int i = 0; i < a.count; i++) {
        if (a.struts[i] != b.struts[i]) return a.struts[i] < b.struts[i];
    }
    for (int i = 0; i < a.angles; i++) {
        if (a.on_grid[i] != b.on_grid[i]) return a.on_grid[i] < b.on_grid[i];
    }
    return false;
}

}  // namespace

std::uint64_t table_bytes(std::uint64_t vertices, std::uint64_t triangles, std::uint64_t faces,
                          std::uint64_t sides) {
    // Each vertex: its point, row, triangles, cuts, hub and its places in
    // the sweep of the cuts (and while the rows are sorted, 24 bytes more);
    // each row (as many as vertices, at most) its heights, counts and cut.
    const std::uint64_t per_vertex = 24 + 4 + 2 + 8 + 4 + 8 + 24;
    const std::uint64_t per_row = 16 + 24 + 16 + 32 + 4;
    // Face 0: its struts' kinds, runs and order, its triangles' kinds and
    // order, its places' hubs and rings.
    const std::uint64_t struts = surface::lattice_struts(sides);
    const std::uint64_t face_triangles = sides * sides;
    const std::uint64_t places = (sides + 1) * (sides + 2) / 2;
    const std::uint64_t face = struts * (20 + 4 + 32) + face_triangles * (4 + 24) +
                               places * (4 + sizeof(hub_kind) * 2 + 136);
    (void)triangles;
    (void)faces;
    return vertices * (per_vertex + per_row) + face + (std::uint64_t{1} << 20);
}

strut_table::strut_table(const surface::surface& s, const table_options& options)
    : s_(s), options_(options) {
    const surface::patchwork& sphere = s.sphere();
    vertices_ = sphere.vertex_count();
    triangles_ = sphere.face_count();
    sides_ = sphere.sides();
    faces_ = static_cast<std::uint64_t>(sphere.base().face_count);
    whole_ = surface::is_pattern(s.chosen().how);
    face_vertices_ = whole_ ? vertices_ : (sides_ + 1) * (sides_ + 2) / 2;
    ready_ = work_out();
    if (!ready_) {
        strut_keys_ = {};
        corners_ = {};
        // Nothing held: every table goes with a fresh table's empty ones.
        points_ = {};
        row_of_ = {};
        kinds_.reset();
        strut_run_ = {};
        triangle_of_ = {};
        hub_at_ = {};
        rings_ = {};
        around_ = {};
        kept_ = {};
        from_ = {};
        to_ = {};
        hub_of_ = {};
        rim_of_ = {};
        footings_ = {};
        strut_list_ = {};
        dihedral_runs_ = {};
        triangle_list_ = {};
        hub_list_ = {};
        rim_hub_list_ = {};
        rows_ = {};
        triangles_at_ = {};
        struts_at_ = {};
        hubs_at_ = {};
        cuts_ = {};
        enter_ = {};
        leave_ = {};
        enter_at_ = {};
        leave_at_ = {};
        on_rim_ = {};
        on_rim_bits_ = {};
        dome_rim_ = {};
    }
}

std::uint64_t strut_table::strut_of(std::uint32_t u, std::uint32_t w) const {
    const std::uint64_t key = std::uint64_t{std::min(u, w)} << 32 | std::max(u, w);
    const std::uint64_t* first = strut_keys_.data();
    return static_cast<std::uint64_t>(std::lower_bound(first, first + strut_total_, key) - first);
}

double strut_table::shortest_cut() const {
    return strut_list_[0].chord * options_.radius - 2 * options_.allowance;
}

// The points and the rows; face 0's kinds of strut, triangle and hub; the
// sphere's items counted by kind, by the dome and by the cuts; the dome's
// rim hubs; the cuts; the totals.
std::uint64_t strut_table::held_bytes() const {
    return points_.bytes() + row_of_.bytes() + (kinds_ ? kinds_->table_bytes() : 0) +
           strut_run_.bytes() + triangle_of_.bytes() + hub_at_.bytes() + rings_.bytes() +
           around_.bytes() + kept_.bytes() + from_.bytes() + to_.bytes() + hub_of_.bytes() +
           rim_of_.bytes() + footings_.bytes() + strut_list_.bytes() + dihedral_runs_.bytes() +
           triangle_list_.bytes() + hub_list_.bytes() + rim_hub_list_.bytes() + rows_.bytes() +
           triangles_at_.bytes() + struts_at_.bytes() + hubs_at_.bytes() + cuts_.bytes() +
           enter_.bytes() + leave_.bytes() + enter_at_.bytes() + leave_at_.bytes() +
           on_rim_.bytes() + on_rim_bits_.bytes() + dome_rim_.bytes();
}

void strut_table::note_peak(std::uint64_t passing) {
    peak_ = std::max(peak_, held_bytes() + passing);
}

bool strut_table::work_out() {
    if (!take(points_, vertices_)) return false;
    const surface::patchwork& s = s_.sphere();
    s.each_vertex([&](int f, const geometry::corner& c, std::uint32_t number) {
        points_[number] = s.point_of(f, c);
        return true;
    });
    if (whole_) {
        // Every triangle's corners, and every strut once: from the smaller
        // number of its ends, as one of its two triangles runs it.
        strut_total_ = triangles_ * 3 / 2;
        if (!take(corners_, 3 * triangles_) || !take(strut_keys_, strut_total_)) return false;
        std::uint64_t t = 0, e = 0;
        s.each_face([&](const std::uint32_t n[3]) {
            for (int k = 0; k < 3; k++) {
                corners_[3 * t + k] = n[k];
                if (n[k] < n[(k + 1) % 3] && e < strut_total_) {
                    strut_keys_[e++] = std::uint64_t{n[k]} << 32 | n[(k + 1) % 3];
                }
            }
            t++;
            return true;
        });
        if (e != strut_total_) return false;
        std::sort(strut_keys_.data(), strut_keys_.data() + strut_total_);
    }
    if (!work_out_rows() || !collect_face_rings() || !work_out_face_struts() ||
        !work_out_face_triangles() || !work_out_face_hubs() || !count_sphere() ||
        !work_out_rim_hubs() || !work_out_cuts()) {
        return false;
    }
    work_out_totals();
    return true;
}

// The rows of hubs, each at one height, from the top down: the heights
// sorted, a row starting wherever one is more than same_height below the
// one before it.
bool strut_table::work_out_rows() {
    geometry::table<std::uint64_t> keys(vertices_);
    geometry::table<std::uint32_t> order(vertices_);
    if (keys.empty() || order.empty() || !take(row_of_, vertices_)) return false;
    for (std::uint64_t v = 0; v < vertices_; v++) {
        keys[v] = descending_key(points_[v].y);
        order[v] = static_cast<std::uint32_t>(v);
    }
    if (!radix_sort(keys, order, vertices_)) return false;
    // The sort's own tables, as many again and its counts.
    note_peak(2 * (keys.bytes() + order.bytes()) + (std::uint64_t{8} << 16));
    keys = {};
    row_count_ = 1;
    for (std::uint64_t k = 1; k < vertices_; k++) {
        row_count_ += points_[order[k - 1]].y - points_[order[k]].y > surface::same_height;
    }
    if (!take(rows_, row_count_)) return false;
    std::uint64_t r = 0;
    const double top = points_[order[0]].y;
    rows_[0] = {top, top};
    row_of_[order[0]] = 0;
    for (std::uint64_t k = 1; k < vertices_; k++) {
        const double y = points_[order[k]].y;
        if (points_[order[k - 1]].y - y > surface::same_height) rows_[++r] = {y, 0};
        rows_[r].low = y;
        row_of_[order[k]] = static_cast<std::uint32_t>(r);
    }
    return true;
}

// The rings of face 0's hubs: every side of a triangle from one of them, on
// face 0 and on the faces that share a corner with it.
bool strut_table::collect_face_rings() {
    if (!take(rings_, face_vertices_)) return false;
    const surface::patchwork& s = s_.sphere();
    const geometry::polyhedron& base = s.base();
    const std::uint64_t n = sides_;
    for (int f = 0; f < base.face_count; f++) {
        bool touches = whole_;
        for (int k = 0; k < 3; k++) {
            for (int m = 0; m < 3; m++) touches = touches || base.faces[f][k] == base.faces[0][m];
        }
        if (!touches) continue;
        s.each_triangle_of_face<geometry::walk::places>(
            f, [&](int, const met& a, const met& b, const met& c) {
                const met* t[3] = {&a, &b, &c};
                for (int k = 0; k < 3; k++) {
                    const std::uint32_t v = number_in(*t[k]->entry);
                    if (v >= face_vertices_) continue;
                    const met& to = *t[(k + 1) % 3];
                    const met& third = *t[(k + 2) % 3];
                    ring& r = rings_[v];
                    assert(r.count < max_hub);
                    const std::uint32_t w = number_in(*to.entry);
                    r.at[r.count++] = {
                        w, number_in(*third.entry),
                        static_cast<std::uint32_t>(
                            whole_ ? strut_of(v, w)
                                   : surface::lattice_strut(t[k]->c->place, to.c->place, n)),
                        0};
                }
                return true;
            });
    }
    return true;
}

// Face 0's struts: their kinds by length, and each kind's runs of one
// dihedral angle, the angle between the triangles on either side.
bool strut_table::work_out_face_struts() {
    const surface::patchwork& s = s_.sphere();
    const std::uint64_t n = sides_;
    auto number_at = [&](const lattice_point& p) {
        return s.number_of(0, geometry::corner{{}, p});
    };
    std::uint64_t face_bytes = 0;  // what the kinds were worked out from
    if (whole_) {
        geometry::table<double> lengths(strut_total_);
        if (lengths.empty()) return false;
        for (std::uint64_t e = 0; e < strut_total_; e++) {
            lengths[e] = geometry::distance(points_[strut_keys_[e] >> 32],
                                            points_[strut_keys_[e] & 0xffffffff]);
        }
        kinds_.emplace(lengths.data(), strut_total_);
        face_bytes = lengths.bytes();
    } else {
        geometry::table<vertex> face_points(face_vertices_);
        if (face_points.empty()) return false;
        face_bytes = face_points.bytes();
        for (std::uint64_t j = 0; j <= n; j++) {
            for (std::uint64_t i = 0; i + j <= n; i++) {
                face_points[geometry::triangle_index(i, j, n)] = points_[number_at({i, j})];
            }
        }
        kinds_.emplace(n, face_points.data());
    }
    if (!kinds_->ready()) return false;
    strut_count_ = kinds_->count();
    const std::uint64_t struts = whole_ ? strut_total_ : surface::lattice_struts(n);
    struct strut {
        double dihedral;
        std::uint32_t kind, number;
    };
    geometry::table<strut> sorted(struts);
    geometry::table<lattice_point> ends(whole_ ? 1 : 2 * struts);
    if (sorted.empty() || ends.empty() || !take(strut_run_, struts)) return false;
    if (!whole_) {
        surface::each_lattice_strut(n, [&](std::uint64_t e, lattice_point p, lattice_point q) {
            ends[2 * e] = p;
            ends[2 * e + 1] = q;
        });
    }
    auto third_of = [&](std::uint32_t from, std::uint32_t to) {
        const ring& r = rings_[from];
        for (int k = 0; k < r.count; k++) {
            if (r.at[k].to == to) return r.at[k].third;
        }
        assert(false);
        return from;
    };
    for (std::uint64_t e = 0; e < struts; e++) {
        const std::uint32_t u =
            whole_ ? static_cast<std::uint32_t>(strut_keys_[e] >> 32) : number_at(ends[2 * e]);
        const std::uint32_t w = whole_ ? static_cast<std::uint32_t>(strut_keys_[e] & 0xffffffff)
                                       : number_at(ends[2 * e + 1]);
        const std::uint32_t low = std::min(u, w), high = std::max(u, w);
        // The triangle that runs it from low to high, and the other.
        const vertex& a = points_[low];
        const vertex& b = points_[high];
        const vertex n0 = geometry::cross(geometry::difference(b, a),
                                          geometry::difference(points_[third_of(low, high)], a));
        const vertex n1 = geometry::cross(geometry::difference(a, b),
                                          geometry::difference(points_[third_of(high, low)], b));
        sorted[e] = {180 - degrees_between(n0, n1), kinds_->of_strut(e),
                     static_cast<std::uint32_t>(e)};
    }
    std::sort(sorted.data(), sorted.data() + struts, [](const strut& a, const strut& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.dihedral < b.dihedral;
    });
    std::uint64_t runs = 0;
    for (std::uint64_t k = 0; k < struts; k++) {
        runs += k == 0 || sorted[k].kind != sorted[k - 1].kind ||
                sorted[k].dihedral - sorted[k - 1].dihedral > same_angle;
    }
    if (!take(dihedral_runs_, runs) || !take(strut_list_, strut_count_)) return false;
    std::uint64_t run = 0;
    for (std::uint64_t k = 0; k < struts; k++) {
        const strut& e = sorted[k];
        const bool kind_starts = k == 0 || e.kind != sorted[k - 1].kind;
        if (kind_starts) {
            strut_list_[e.kind] = {kinds_->shortest(e.kind), {}, run, run};
        }
        if (kind_starts || e.dihedral - sorted[k - 1].dihedral > same_angle) {
            dihedral_runs_[run++] = {e.dihedral, {}};
        }
        strut_list_[e.kind].end_dihedral = run;
        strut_run_[e.number] = static_cast<std::uint32_t>(run - 1);
    }
    note_peak(face_bytes + sorted.bytes() + ends.bytes());
    return true;
}

// Face 0's triangles: their kinds by their sides' kinds, sorted, and each
// kind's corner angles and area from its first triangle.
bool strut_table::work_out_face_triangles() {
    const surface::patchwork& s = s_.sphere();
    const std::uint64_t n = sides_;
    const std::uint64_t count = whole_ ? triangles_ : n * n;
    struct key {
        std::uint32_t kinds[3];
        std::uint32_t number;
    };
    geometry::table<key> keys(count);
    if (keys.empty() || !take(triangle_of_, count)) return false;
    auto corners_of = [&](std::uint64_t t, lattice_point c[3]) {
        const std::uint64_t up = n * (n + 1) / 2;
        const bool upward = t < up;
        std::uint64_t k = upward ? t : t - up;
        const std::uint64_t m = upward ? n - 1 : n - 2;
        std::uint64_t j = 0;
        while (k >= m + 1 - j) k -= m + 1 - j++;
        const std::uint64_t i = k;
        if (upward) {
            c[0] = {i, j}, c[1] = {i + 1, j}, c[2] = {i, j + 1};
        } else {
            c[0] = {i + 1, j}, c[1] = {i + 1, j + 1}, c[2] = {i, j + 1};
        }
    };
    // The strut from corner m of triangle t to the next.
    auto side_strut = [&](std::uint64_t t, const lattice_point* c, int m) {
        if (whole_) return strut_of(corners_[3 * t + m], corners_[3 * t + (m + 1) % 3]);
        return surface::lattice_strut(c[m], c[(m + 1) % 3], n);
    };
    for (std::uint64_t t = 0; t < count; t++) {
        lattice_point c[3];
        if (!whole_) corners_of(t, c);
        key& k = keys[t];
        for (int m = 0; m < 3; m++) k.kinds[m] = kinds_->of_strut(side_strut(t, c, m));
        std::sort(k.kinds, k.kinds + 3);
        k.number = static_cast<std::uint32_t>(t);
    }
    std::sort(keys.data(), keys.data() + count, [](const key& a, const key& b) {
        return std::lexicographical_compare(a.kinds, a.kinds + 3, b.kinds, b.kinds + 3);
    });
    auto same = [](const key& a, const key& b) {
        return std::equal(a.kinds, a.kinds + 3, b.kinds);
    };
    triangle_count_ = 0;
    for (std::uint64_t t = 0; t < count; t++) {
        triangle_count_ += t == 0 || !same(keys[t - 1], keys[t]);
    }
    if (!take(triangle_list_, triangle_count_)) return false;
    std::uint64_t kind = 0;
    for (std::uint64_t t = 0; t < count; t++) {
        const bool starts = t == 0 || !same(keys[t - 1], keys[t]);
        if (starts && t != 0) kind++;
        triangle_of_[keys[t].number] = static_cast<std::uint32_t>(kind);
        if (!starts) continue;
        // The kind's first triangle: each side with the corner opposite it,
        // by the sides' kinds.
        lattice_point c[3];
        vertex p[3];
        if (whole_) {
            for (int m = 0; m < 3; m++) p[m] = points_[corners_[3 * keys[t].number + m]];
        } else {
            corners_of(keys[t].number, c);
            for (int m = 0; m < 3; m++) p[m] = points_[s.number_of(0, geometry::corner{{}, c[m]})];
        }
        struct side {
            std::uint32_t kind;
            double angle;
        } sides[3];
        for (int m = 0; m < 3; m++) {
            const vertex& a = p[m];
            const vertex& b = p[(m + 1) % 3];
            const vertex& d = p[(m + 2) % 3];
            sides[m] = {kinds_->of_strut(side_strut(keys[t].number, c, m)),
                        degrees_between(geometry::difference(a, d), geometry::difference(b, d))};
        }
        std::sort(sides, sides + 3, [](const side& x, const side& y) { return x.kind < y.kind; });
        triangle_kind& out = triangle_list_[kind];
        for (int m = 0; m < 3; m++) {
            out.sides[m] = keys[t].kinds[m];
            out.corners[m] = sides[m].angle;
        }
        out.area = area_of(p[0], p[1], p[2]);
    }
    note_peak(keys.bytes());
    return true;
}

hub_kind strut_table::hub_of(std::uint32_t v, const ring& r, bool rim,
                             std::uint32_t* rim_ends) const {
    const int count = r.count;
    assert(count >= 3 && count <= max_hub);
    // Around the hub: after the neighbour b of a triangle (v, b, c) comes c,
    // counterclockwise seen from outside; from the smallest neighbour.
    int first = 0;
    for (int k = 1; k < count; k++) {
        if (r.at[k].to < r.at[first].to) first = k;
    }
    const half* around[max_hub + 1];
    around[0] = &r.at[first];
    for (int i = 0; i < count; i++) {
        const std::uint32_t next = around[i]->third;
        int m = 0;
        while (m < count && r.at[m].to != next) m++;
        assert(m < count);
        around[i + 1] = &r.at[m];
    }
    assert(around[count]->to == around[0]->to);
    const vertex axis = geometry::unit(points_[v]);
    auto across = [&](std::uint32_t n) {
        const vertex d = geometry::difference(points_[n], points_[v]);
        const double along = geometry::dot(d, axis);
        return vertex{d.x - along * axis.x, d.y - along * axis.y, d.z - along * axis.z};
    };
    auto between = [&](std::uint32_t a, std::uint32_t b) {
        const vertex p = across(a), q = across(b);
        double angle = degrees(
            geometry::angle_of(geometry::dot(geometry::cross(p, q), axis), geometry::dot(p, q)));
        if (angle < 0) angle += 360;
        return angle;
    };
    hub_kind key{};
    if (!rim) {
        // The sphere's hub, from the strut that puts its letters first, and
        // among those its angles.
        std::uint32_t kinds[max_hub];
        double angles[max_hub];
        std::int32_t on_grid[max_hub];
        for (int i = 0; i < count; i++) {
            kinds[i] = kinds_->of_strut(around[i]->strut);
            angles[i] = between(around[i]->to, around[i + 1]->to);
            on_grid[i] = grid_of(angles[i]);
        }
        hub_kind turned{};
        for (int start = 0; start < count; start++) {
            turned.count = count;
            turned.angles = count;
            for (int i = 0; i < count; i++) {
                turned.struts[i] = kinds[(start + i) % count];
                turned.between[i] = angles[(start + i) % count];
                turned.on_grid[i] = on_grid[(start + i) % count];
            }
            if (start == 0 || hub_before(turned, key)) key = turned;
        }
        return key;
    }
    // A rim hub: the struts of its dome triangles, from the one after a
    // triangle the dome leaves out, counterclockwise.
    auto kept = [&](int i) { return around[i % count]->kept != 0; };
    int start = 0;
    while (!(kept(start) && !kept(start + count - 1))) start++;
    const half* listed[max_hub + 1];
    int n = 0;
    for (int m = 0; m < count; m++) {
        const int i = (start + m) % count;
        if (!kept(i)) continue;
        if (n == 0 || listed[n - 1]->to != around[i]->to) listed[n++] = around[i];
        listed[n++] = around[i + 1];
    }
    assert(n <= max_hub);
    if (rim_ends != nullptr) {
        rim_ends[0] = listed[0]->to;
        rim_ends[1] = listed[n - 1]->to;
    }
    key.count = n;
    key.angles = n - 1;
    for (int i = 0; i < n; i++) {
        key.struts[i] = kinds_->of_strut(listed[i]->strut);
        if (i + 1 < n) {
            key.between[i] = between(listed[i]->to, listed[i + 1]->to);
            key.on_grid[i] = grid_of(key.between[i]);
        }
    }
    return key;
}

// Face 0's hubs: their kinds, and the kind at each of its places.
bool strut_table::work_out_face_hubs() {
    const surface::patchwork& s = s_.sphere();
    const std::uint64_t n = sides_;
    struct key {
        hub_kind hub;
        std::uint32_t place;
    };
    geometry::table<key> keys(face_vertices_);
    if (keys.empty() || !take(hub_at_, face_vertices_)) return false;
    if (whole_) {
        for (std::uint64_t v = 0; v < vertices_; v++) {
            const auto number = static_cast<std::uint32_t>(v);
            keys[v] = {hub_of(number, rings_[v], false), number};
        }
    }
    for (std::uint64_t j = 0; j <= n && !whole_; j++) {
        for (std::uint64_t i = 0; i + j <= n; i++) {
            const std::uint64_t place = geometry::triangle_index(i, j, n);
            const std::uint32_t v = s.number_of(0, geometry::corner{{}, {i, j}});
            keys[place] = {hub_of(v, rings_[v], false), static_cast<std::uint32_t>(place)};
        }
    }
    std::sort(keys.data(), keys.data() + face_vertices_,
              [](const key& a, const key& b) { return hub_before(a.hub, b.hub); });
    hub_count_ = 0;
    for (std::uint64_t k = 0; k < face_vertices_; k++) {
        hub_count_ += k == 0 || hub_before(keys[k - 1].hub, keys[k].hub);
    }
    if (!take(hub_list_, hub_count_)) return false;
    std::uint64_t kind = 0;
    for (std::uint64_t k = 0; k < face_vertices_; k++) {
        const bool starts = k == 0 || hub_before(keys[k - 1].hub, keys[k].hub);
        if (starts && k != 0) kind++;
        if (starts) {
            hub_list_[kind] = keys[k].hub;
            hub_list_[kind].number = {};
        }
        hub_at_[keys[k].place] = static_cast<std::uint32_t>(kind);
    }
    note_peak(keys.bytes());
    rings_ = {};
    return true;
}

// Every triangle of the sphere, face by face: its kind, whether the dome
// keeps it, and the lowest row of its corners, which cut brings it into the
// dome; and from them each strut's and each hub's. A strut inside a face is
// counted when its face's second triangle at it comes, one on a side of the
// face when the face across it comes.
bool strut_table::count_sphere() {
    if (!take(around_, vertices_) || !take(kept_, vertices_) || !take(from_, vertices_) ||
        !take(to_, vertices_) || !take(hub_of_, vertices_) || !take(rim_of_, vertices_) ||
        !take(triangles_at_, row_count_) || !take(struts_at_, row_count_) ||
        !take(hubs_at_, row_count_)) {
        return false;
    }
    const surface::patchwork& s = s_.sphere();
    const std::uint64_t n = sides_;
    const std::uint64_t struts = whole_ ? strut_total_ : surface::lattice_struts(n);
    // The first triangle at a strut: its lowest row + 1 (0 for none yet),
    // and whether the dome keeps it.
    struct first_side {
        std::uint32_t lowest;
        std::uint8_t kept;
    };
    geometry::table<first_side> inside(struts);
    geometry::table<first_side> along(static_cast<std::uint64_t>(s.base().edge_count) * n);
    if (inside.empty() || along.empty()) return false;
    for (std::uint64_t v = 0; v < vertices_; v++) from_[v] = UINT32_MAX;
    std::uint64_t walked = 0;  // the triangles so far, in the walk's order
    auto strut_done = [&](std::uint32_t u, std::uint32_t w, std::uint64_t e, std::uint32_t lowest,
                          bool kept) {
        dihedral_run& run = dihedral_runs_[strut_run_[e]];
        strut_kind& kind = strut_list_[kinds_->of_strut(e)];
        const double length = geometry::distance(points_[u], points_[w]);
        run.number.sphere++;
        kind.number.sphere++;
        sphere_.strut_length += length;
        if (kept) {
            run.number.dome++;
            kind.number.dome++;
            dome_.struts++;
            dome_.strut_length += length;
        }
        struts_at_[lowest]++;
    };
    for (int f = 0; f < s.base().face_count; f++) {
        // A pattern's struts are all inside its one face.
        if (!whole_) inside.clear();
        // The cut marks the corners below it on the faces it crosses alone.
        const int keeps = s.keeps_of(f);
        s.each_triangle_of_face<geometry::walk::places>(
            f, [&](int, const met& a, const met& b, const met& c) {
                const met* t[3] = {&a, &b, &c};
                std::uint32_t number[3];
                bool below = false;
                std::uint32_t lowest = 0;
                for (int k = 0; k < 3; k++) {
                    number[k] = number_in(*t[k]->entry);
                    below = below || (*t[k]->entry & surface::below_cut) != 0;
                    lowest = std::max(lowest, row_of_[number[k]]);
                }
                const bool kept = keeps > 0 || (keeps < 0 && !below);
                const vertex& pa = points_[number[0]];
                const vertex& pb = points_[number[1]];
                const vertex& pc = points_[number[2]];
                const double area = area_of(pa, pb, pc);
                const double volume = six_volumes(pa, pb, pc) / 6;
                sphere_.area += area;
                sphere_.volume += volume;
                if (kept) {
                    dome_.area += area;
                    dome_.volume += volume;
                    dome_.triangles++;
                }
                triangle_kind& kind =
                    triangle_list_[triangle_of_[whole_ ? walked
                                                       : lattice_triangle(a.c->place, b.c->place,
                                                                          c.c->place, n)]];
                walked++;
                kind.number.sphere++;
                kind.number.dome += kept;
                triangles_at_[lowest]++;
                for (int k = 0; k < 3; k++) {
                    const std::uint32_t v = number[k];
                    around_[v]++;
                    kept_[v] += kept;
                    from_[v] = std::min(from_[v], lowest);
                    to_[v] = std::max(to_[v], lowest);
                    const lattice_point& p = t[k]->c->place;
                    hub_of_[v] = hub_at_[whole_ ? v : geometry::triangle_index(p.i, p.j, n)];
                    // Its side from this corner to the next.
                    const lattice_point& q = t[(k + 1) % 3]->c->place;
                    const std::uint64_t e =
                        whole_ ? strut_of(v, number[(k + 1) % 3]) : surface::lattice_strut(p, q, n);
                    const on_side side = whole_ ? on_side{-1, 0} : side_of(p, q, n);
                    first_side* first = &inside[e];
                    if (side.side >= 0) {
                        const std::uint64_t along_edge =
                            s.side_reversed(f, side.side) ? n - 1 - side.along : side.along;
                        first = &along[static_cast<std::uint64_t>(s.side_edge(f, side.side)) * n +
                                       along_edge];
                    }
                    if (first->lowest == 0) {
                        *first = {lowest + 1, static_cast<std::uint8_t>(kept)};
                    } else {
                        strut_done(v, number[(k + 1) % 3], e, std::min(first->lowest - 1, lowest),
                                   kept || first->kept != 0);
                    }
                }
                return true;
            });
    }
    sphere_.triangles = triangles_;
    sphere_.struts = triangles_ * 3 / 2;
    sphere_.hubs = vertices_;
    // The hubs: the sphere's by kind, those wholly in the dome, those in it,
    // and the rim's, numbered.
    rim_hubs_ = 0;
    for (std::uint64_t v = 0; v < vertices_; v++) {
        hub_kind& kind = hub_list_[hub_of_[v]];
        kind.number.sphere++;
        kind.number.dome += kept_[v] == around_[v];
        dome_.hubs += kept_[v] != 0;
        hubs_at_[from_[v]]++;
        const bool rim = kept_[v] != 0 && kept_[v] != around_[v];
        rim_of_[v] = rim ? static_cast<std::uint32_t>(++rim_hubs_) : 0;
    }
    note_peak(inside.bytes() + along.bytes());
    return true;
}

// The dome's rim hubs: the rings of the hubs that the dome keeps some
// triangles of and leaves out others, their kinds, the rows they lie in,
// and their order around the rim.
bool strut_table::work_out_rim_hubs() {
    geometry::table<ring> rings;
    if (!take(rings, rim_hubs_) || !take(footings_, rim_hubs_) || !take(dome_rim_, row_count_)) {
        return false;
    }
    const surface::patchwork& s = s_.sphere();
    const std::uint64_t n = sides_;
    s.each_triangle<geometry::walk::places>([&](int f, const met& a, const met& b, const met& c) {
        const met* t[3] = {&a, &b, &c};
        const int keeps = s.keeps_of(f);
        bool kept = keeps != 0;
        for (int k = 0; k < 3 && keeps < 0; k++) {
            kept = kept && (*t[k]->entry & surface::below_cut) == 0;
        }
        for (int k = 0; k < 3; k++) {
            const std::uint32_t v = number_in(*t[k]->entry);
            if (rim_of_[v] == 0) continue;
            const met& to = *t[(k + 1) % 3];
            const met& third = *t[(k + 2) % 3];
            ring& r = rings[rim_of_[v] - 1];
            footings_[rim_of_[v] - 1].number = v;
            assert(r.count < max_hub);
            const std::uint32_t w = number_in(*to.entry);
            r.at[r.count++] = {w, number_in(*third.entry),
                               static_cast<std::uint32_t>(
                                   whole_ ? strut_of(v, w)
                                          : surface::lattice_strut(t[k]->c->place, to.c->place, n)),
                               static_cast<std::uint8_t>(kept)};
        }
        return true;
    });
    struct key {
        hub_kind hub;
        std::uint32_t rim;
    };
    geometry::table<key> keys;
    geometry::table<std::uint64_t> rim_at_row;
    if (!take(keys, rim_hubs_) || !take(rim_at_row, row_count_)) return false;
    for (std::uint64_t k = 0; k < rim_hubs_; k++) {
        footing& h = footings_[k];
        keys[k] = {hub_of(h.number, rings[k], true, h.ends), static_cast<std::uint32_t>(k)};
        h.point = points_[h.number];
        h.row = row_of_[h.number];
        rim_at_row[h.row]++;
    }
    note_peak(rings.bytes() + keys.bytes() + rim_at_row.bytes());
    rings = {};
    std::sort(keys.data(), keys.data() + rim_hubs_,
              [](const key& a, const key& b) { return hub_before(a.hub, b.hub); });
    rim_hub_count_ = 0;
    for (std::uint64_t k = 0; k < rim_hubs_; k++) {
        rim_hub_count_ += k == 0 || hub_before(keys[k - 1].hub, keys[k].hub);
    }
    if (!take(rim_hub_list_, rim_hub_count_)) return false;
    std::uint64_t kind = 0;
    for (std::uint64_t k = 0; k < rim_hubs_; k++) {
        if (k == 0 || hub_before(keys[k - 1].hub, keys[k].hub)) {
            if (k != 0) kind++;
            rim_hub_list_[kind] = keys[k].hub;
            rim_hub_list_[kind].number = {};
        }
        rim_hub_list_[kind].number.dome++;
        footings_[keys[k].rim].kind = static_cast<std::uint32_t>(kind);
    }
    dome_rim_rows_ = 0;
    for (std::uint64_t r = 0; r < row_count_; r++) {
        if (rim_at_row[r] != 0) {
            dome_rim_[dome_rim_rows_++] = {static_cast<std::uint32_t>(r), rim_at_row[r]};
        }
    }
    return order_rim();
}

// The rim's hubs in order around it: from each to the rim neighbour it did
// not come from; then counterclockwise seen from above (+x to the right,
// +z up, as a plan shows POV-Ray's frame unmirrored), from the hub first
// counterclockwise from +x. A rim that is not one loop (a dome pinched at a
// hub) is put in order around the axis instead.
bool strut_table::order_rim() {
    if (rim_hubs_ == 0) return true;
    geometry::table<footing> ordered(rim_hubs_);
    if (ordered.empty()) return false;
    std::uint64_t count = 0;
    std::uint32_t previous = UINT32_MAX;
    std::uint64_t at = 0;
    do {
        ordered[count++] = footings_[at];
        const footing& h = footings_[at];
        const std::uint32_t next = h.ends[0] != previous ? h.ends[0] : h.ends[1];
        previous = h.number;
        if (rim_of_[next] == 0) break;
        at = rim_of_[next] - 1;
    } while (at != 0 && count < rim_hubs_);
    // The angle counterclockwise from +x seen from above, 0 to 360; a hub
    // at +x but for rounding, a little below 0, is at 0.
    auto azimuth = [](const footing& h) {
        const double a = degrees(geometry::angle_of(h.point.z, h.point.x));
        return a < -1e-9 ? a + 360 : a;
    };
    if (count != rim_hubs_ || at != 0) {
        for (std::uint64_t k = 0; k < rim_hubs_; k++) ordered[k] = footings_[k];
        std::sort(ordered.data(), ordered.data() + rim_hubs_,
                  [&](const footing& a, const footing& b) { return azimuth(a) < azimuth(b); });
    }
    // Counterclockwise seen from above: a positive area in (x, z).
    double twice_area = 0;
    for (std::uint64_t k = 0; k < rim_hubs_; k++) {
        const vertex& p = ordered[k].point;
        const vertex& q = ordered[(k + 1) % rim_hubs_].point;
        twice_area += p.x * q.z - q.x * p.z;
    }
    if (twice_area < 0) std::reverse(ordered.data(), ordered.data() + rim_hubs_);
    std::uint64_t first = 0;
    for (std::uint64_t k = 1; k < rim_hubs_; k++) {
        if (azimuth(ordered[k]) < azimuth(ordered[first])) first = k;
    }
    for (std::uint64_t k = 0; k < rim_hubs_; k++) {
        footings_[k] = ordered[(first + k) % rim_hubs_];
        rim_of_[footings_[k].number] = static_cast<std::uint32_t>(k + 1);
    }
    // The footprint: the polygon of the rim's hubs seen from above.
    for (std::uint64_t k = 0; k < rim_hubs_; k++) {
        const vertex& p = footings_[k].point;
        const vertex& q = footings_[(k + 1) % rim_hubs_].point;
        dome_.footprint_area += (p.x * q.z - q.x * p.z) / 2;
        const double dx = q.x - p.x, dz = q.z - p.z;
        dome_.footprint_perimeter += std::sqrt(dx * dx + dz * dz);
    }
    dome_.footprint_area = std::fabs(dome_.footprint_area);
    note_peak(ordered.bytes());
    return true;
}

// The cuts a builder can choose: below each row that some triangle has its
// lowest corner in, the dome of every triangle whose corners are all in
// that row or above it; and the vertices by the cuts that take them onto
// their rim and off it: on the rim of cut k where from <= k < to.
bool strut_table::work_out_cuts() {
    cut_count_ = 0;
    std::uint64_t kept = 0;
    for (std::uint64_t r = 0; r < row_count_; r++) {
        kept += triangles_at_[r];
        cut_count_ += triangles_at_[r] != 0 && kept < triangles_;
    }
    if (!take(cuts_, cut_count_) || !take(enter_, vertices_) || !take(leave_, vertices_) ||
        !take(enter_at_, row_count_ + 1) || !take(leave_at_, row_count_ + 1) ||
        !take(on_rim_, row_count_) || !take(on_rim_bits_, row_count_ / 64 + 1)) {
        return false;
    }
    auto bucket = [&](const geometry::table<std::uint32_t>& key,
                      const geometry::table<std::uint32_t>& sorted,
                      const geometry::table<std::uint64_t>& at) {
        for (std::uint64_t v = 0; v < vertices_; v++) at[key[v] + 1]++;
        for (std::uint64_t r = 0; r < row_count_; r++) at[r + 1] += at[r];
        for (std::uint64_t v = 0; v < vertices_; v++) {
            sorted[at[key[v]]++] = static_cast<std::uint32_t>(v);
        }
        for (std::uint64_t r = row_count_; r > 0; r--) at[r] = at[r - 1];
        at[0] = 0;
    };
    bucket(from_, enter_, enter_at_);
    bucket(to_, leave_, leave_at_);
    span_ = 0;
    for (std::uint64_t v = 0; v < vertices_; v++) {
        span_ = std::max<std::uint64_t>(span_, to_[v] - row_of_[v]);
    }
    std::uint64_t c = 0;
    std::uint64_t triangles = 0, struts = 0, hubs = 0;
    for (std::uint64_t r = 0; r < row_count_ && c < cut_count_; r++) {
        triangles += triangles_at_[r];
        struts += struts_at_[r];
        hubs += hubs_at_[r];
        if (triangles_at_[r] != 0) {
            cuts_[c++] = {static_cast<std::uint32_t>(r), struts, hubs, triangles};
        }
    }
    note_peak(0);
    return true;
}

// The heights, and the dome's base and volume: its triangles', and those of
// the walls and the base that close it over its rim.
void strut_table::work_out_totals() {
    double dome_top = -2, dome_low = 2;
    for (std::uint64_t v = 0; v < vertices_; v++) {
        if (kept_[v] == 0) continue;
        dome_top = std::max(dome_top, points_[v].y);
        dome_low = std::min(dome_low, points_[v].y);
    }
    sphere_.height = rows_[0].high - rows_[row_count_ - 1].low;
    dome_.height = dome_.triangles != 0 ? dome_top - dome_low : 0;
    const surface::rim* r = s_.dome_rim();
    has_base_ = r != nullptr;
    if (r == nullptr) return;
    constexpr std::uint32_t centre = UINT32_MAX;
    surface::close_dome(*r, centre,
                        [&](const surface::closing_corner& a, const surface::closing_corner& b,
                            const surface::closing_corner& c) {
                            dome_.volume += six_volumes(a.point, b.point, c.point) / 6;
                            if (a.number == centre) {
                                dome_.base_area += area_of(a.point, b.point, c.point);
                                dome_.base_perimeter += geometry::distance(b.point, c.point);
                            }
                            return true;
                        });
}

}  // namespace brevane::struts
