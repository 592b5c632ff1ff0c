#include "struts/table.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "geometry/angle.h"
#include "geometry/vector.h"

namespace brevane::struts {

namespace {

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

std::uint64_t edge_key(std::uint32_t u, std::uint32_t v) {
    return u < v ? (std::uint64_t{u} << 32) | v : (std::uint64_t{v} << 32) | u;
}

}  // namespace

strut_table::strut_table(const surface::surface& s, const table_options& options)
    : s_(s), options_(options) {
    const surface::patchwork& sphere = s.sphere();
    vertices_ = sphere.vertex_count();
    triangles_ = sphere.face_count();
    edge_count_ = triangles_ * 3 / 2;
    ready_ = take(points_, vertices_) && take(in_dome_, vertices_) && take(kept_, triangles_) &&
             take(halves_, 3 * triangles_) && take(edges_, edge_count_) &&
             take(row_of_, vertices_) && take(triangle_keys_, triangles_) && work_out();
    if (!ready_) {
        points_ = {};
        in_dome_ = {};
        kept_ = {};
        halves_ = {};
        edges_ = {};
        kind_length_ = {};
        dihedral_runs_ = {};
        kind_dihedrals_ = {};
        kind_counts_ = {};
        triangle_keys_ = {};
        triangle_runs_ = {};
        hubs_ = {};
        hub_runs_ = {};
        rows_ = {};
        row_of_ = {};
        cuts_ = {};
        enter_ = {};
        leave_ = {};
        enter_at_ = {};
        leave_at_ = {};
        on_rim_ = {};
        dome_rim_ = {};
        strut_kinds_ = {};
        triangle_list_ = {};
        hub_list_ = {};
    }
}

double strut_table::shortest_cut() const {
    return kind_length_[0] * options_.radius - 2 * options_.allowance;
}

// The points, the dome's triangles among the sphere's, the triangles'
// sides, and from them all the rest.
bool strut_table::work_out() {
    const surface::patchwork& s = s_.sphere();
    s.each_vertex([&](int f, const geometry::corner& c, std::uint32_t number) {
        points_[number] = s.point_of(f, c);
        return true;
    });
    // The dome's triangles come in the order of the sphere's, each among
    // them: kept here for a while in the edges' table, which is larger.
    std::uint64_t dome = 0;
    s.each_dome_triangle<geometry::walk::places>(
        [&](int, const met& a, const met& b, const met& c) {
            edge& e = edges_[dome++];
            e.low = number_in(*a.entry);
            e.high = number_in(*b.entry);
            e.third[0] = number_in(*c.entry);
            return true;
        });
    std::uint64_t t = 0, matched = 0;
    s.each_face([&](const std::uint32_t n[3]) {
        const edge& d = edges_[matched];
        if (matched < dome && d.low == n[0] && d.high == n[1] && d.third[0] == n[2]) {
            kept_[t] = 1;
            matched++;
            for (int k = 0; k < 3; k++) in_dome_[n[k]] = 1;
        }
        triangle_key& key = triangle_keys_[t];
        for (int k = 0; k < 3; k++) {
            halves_[3 * t + k] = {n[k], n[(k + 1) % 3], n[(k + 2) % 3],
                                  static_cast<std::uint32_t>(t)};
            key.corners[k] = n[k];
        }
        key.kept = kept_[t] != 0;
        t++;
        return true;
    });
    assert(matched == dome && t == triangles_);
    (void)matched;
    dome_.triangles = dome;
    sphere_.triangles = triangles_;
    for (std::uint64_t v = 0; v < vertices_; v++) dome_.hubs += in_dome_[v];
    sphere_.hubs = vertices_;
    return work_out_rows() && work_out_edges() && work_out_triangles() && work_out_hubs() &&
           work_out_totals() && list_kinds();
}

// The rows of hubs, each at one height, from the top down; then the sides
// paired into edges; and the cuts a builder can choose: below each row that
// some triangle has its lowest corner in, the dome of every triangle whose
// corners are all in that row or above it.
bool strut_table::work_out_rows() {
    geometry::table<double> heights(vertices_);
    if (heights.empty()) return false;
    for (std::uint64_t v = 0; v < vertices_; v++) heights[v] = points_[v].y;
    std::sort(heights.data(), heights.data() + vertices_, [](double a, double b) { return a > b; });
    row_count_ = 1;
    for (std::uint64_t k = 1; k < vertices_; k++) {
        row_count_ += heights[k - 1] - heights[k] > surface::same_height;
    }
    if (!take(rows_, row_count_)) return false;
    std::uint64_t r = 0;
    rows_[0] = {heights[0], heights[0]};
    for (std::uint64_t k = 1; k < vertices_; k++) {
        if (heights[k - 1] - heights[k] > surface::same_height) rows_[++r] = {heights[k], 0};
        rows_[r].low = heights[k];
    }
    const row* first_row = rows_.data();
    const row* last_row = first_row + row_count_;
    for (std::uint64_t v = 0; v < vertices_; v++) {
        const double y = points_[v].y;
        const row* at = std::lower_bound(first_row, last_row, y,
                                         [](const row& q, double h) { return q.low > h; });
        assert(at != last_row && at->high >= y);
        row_of_[v] = static_cast<std::uint32_t>(at - first_row);
    }
    // Each triangle's lowest row, and each vertex's range of them: the
    // vertex is in the dome cut below row k from the lowest of its
    // triangles' lowest rows on, and on the dome's rim until the highest.
    geometry::table<std::uint32_t> lowest(triangles_);
    geometry::table<std::uint32_t> from(vertices_), to(vertices_);
    geometry::table<std::uint64_t> counts(3 * row_count_);
    if (lowest.empty() || from.empty() || to.empty() || counts.empty()) return false;
    std::uint64_t* triangles_at = counts.data();
    std::uint64_t* struts_at = triangles_at + row_count_;
    std::uint64_t* hubs_at = struts_at + row_count_;
    for (std::uint64_t t = 0; t < triangles_; t++) {
        const std::uint32_t* c = triangle_keys_[t].corners;
        lowest[t] = std::max(row_of_[c[0]], std::max(row_of_[c[1]], row_of_[c[2]]));
        triangles_at[lowest[t]]++;
    }
    for (std::uint64_t v = 0; v < vertices_; v++) from[v] = UINT32_MAX;
    for (std::uint64_t k = 0; k < 3 * triangles_; k++) {
        const half& h = halves_[k];
        from[h.from] = std::min(from[h.from], lowest[h.triangle]);
        to[h.from] = std::max(to[h.from], lowest[h.triangle]);
    }
    for (std::uint64_t v = 0; v < vertices_; v++) hubs_at[from[v]]++;
    // The sides sorted by their edges, the two of each edge together, the
    // one that runs it from its smaller number first: an edge is in the
    // dome from the first row at which either of its triangles is.
    half* h = halves_.data();
    std::sort(h, h + 3 * triangles_, [](const half& a, const half& b) {
        const std::uint64_t ka = edge_key(a.from, a.to), kb = edge_key(b.from, b.to);
        return ka != kb ? ka < kb : a.from < b.from;
    });
    for (std::uint64_t k = 0; k < edge_count_; k++) {
        struts_at[std::min(lowest[h[2 * k].triangle], lowest[h[2 * k + 1].triangle])]++;
    }
    // The cuts: below each row that is some triangle's lowest, but the last
    // of them, whose dome is the whole sphere.
    cut_count_ = 0;
    std::uint64_t kept = 0;
    for (std::uint64_t r = 0; r < row_count_; r++) {
        kept += triangles_at[r];
        cut_count_ += triangles_at[r] != 0 && kept < triangles_;
    }
    // The vertices by the cuts that take them onto their rim and off it:
    // on the rim of cut k where from <= k < to.
    if (!take(cuts_, cut_count_) || !take(enter_, vertices_) || !take(leave_, vertices_) ||
        !take(enter_at_, row_count_ + 1) || !take(leave_at_, row_count_ + 1) ||
        !take(on_rim_, row_count_)) {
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
    bucket(from, enter_, enter_at_);
    bucket(to, leave_, leave_at_);
    span_ = 0;
    for (std::uint64_t v = 0; v < vertices_; v++)
        span_ = std::max<std::uint64_t>(span_, to[v] - row_of_[v]);
    std::uint64_t c = 0;
    std::uint64_t triangles = 0, struts = 0, hubs = 0;
    for (std::uint64_t r = 0; r < row_count_ && c < cut_count_; r++) {
        triangles += triangles_at[r];
        struts += struts_at[r];
        hubs += hubs_at[r];
        if (triangles_at[r] != 0)
            cuts_[c++] = {static_cast<std::uint32_t>(r), struts, hubs, triangles};
    }
    return true;
}

// The edges, each from its two sides; their kinds by length, with the
// dihedral angles each kind has; then sorted by their ends.
bool strut_table::work_out_edges() {
    const half* h = halves_.data();
    for (std::uint64_t k = 0; k < edge_count_; k++) {
        const half& f = h[2 * k];
        const half& g = h[2 * k + 1];
        assert(edge_key(f.from, f.to) == edge_key(g.from, g.to) && f.from < f.to);
        edge& e = edges_[k];
        e = {};
        e.low = f.from;
        e.high = f.to;
        e.third[0] = f.third;
        e.third[1] = g.third;
        e.triangle[0] = f.triangle;
        e.triangle[1] = g.triangle;
        e.kept = static_cast<std::uint8_t>(kept_[f.triangle] + kept_[g.triangle]);
        const vertex& a = points_[e.low];
        const vertex& b = points_[e.high];
        e.length = geometry::distance(a, b);
        const vertex n0 = geometry::cross(geometry::difference(b, a),
                                          geometry::difference(points_[e.third[0]], a));
        const vertex n1 = geometry::cross(geometry::difference(a, b),
                                          geometry::difference(points_[e.third[1]], b));
        e.dihedral = 180 - degrees_between(n0, n1);
    }
    edge* first = edges_.data();
    edge* last = first + edge_count_;
    // The kinds: each run of lengths closer than same_length one to the
    // next is one length.
    std::sort(first, last, [](const edge& a, const edge& b) { return a.length < b.length; });
    kinds_ = 0;
    for (std::uint64_t k = 0; k < edge_count_; k++) {
        if (k == 0 || edges_[k].length - edges_[k - 1].length > same_length) kinds_++;
        edges_[k].kind = static_cast<std::uint32_t>(kinds_ - 1);
    }
    if (!take(kind_length_, kinds_) || !take(kind_counts_, kinds_) ||
        !take(kind_dihedrals_, kinds_ + 1)) {
        return false;
    }
    for (std::uint64_t k = 0; k < edge_count_; k++) {
        const edge& e = edges_[k];
        kind_run& c = kind_counts_[e.kind];
        if (c.sphere == 0) kind_length_[e.kind] = e.length;
        c.sphere++;
        c.dome += e.kept != 0;
        sphere_.strut_length += e.length;
        if (e.kept != 0) dome_.strut_length += e.length;
        dome_.struts += e.kept != 0;
    }
    sphere_.struts = edge_count_;
    // Each kind's dihedral angles: runs of angles closer than same_angle.
    std::sort(first, last, [](const edge& a, const edge& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.dihedral < b.dihedral;
    });
    std::uint64_t runs = 0;
    for (std::uint64_t k = 0; k < edge_count_; k++) {
        runs += k == 0 || edges_[k].kind != edges_[k - 1].kind ||
                edges_[k].dihedral - edges_[k - 1].dihedral > same_angle;
    }
    if (!take(dihedral_runs_, runs)) return false;
    std::uint64_t run = 0;
    for (std::uint64_t k = 0; k < edge_count_; k++) {
        const edge& e = edges_[k];
        const bool kind_starts = k == 0 || e.kind != edges_[k - 1].kind;
        if (kind_starts) kind_dihedrals_[e.kind] = run;
        if (kind_starts || e.dihedral - edges_[k - 1].dihedral > same_angle) {
            dihedral_runs_[run++] = {e.dihedral, {}};
        }
        dihedral_runs_[run - 1].number.sphere++;
        dihedral_runs_[run - 1].number.dome += e.kept != 0;
    }
    kind_dihedrals_[kinds_] = run;
    std::sort(first, last, [](const edge& a, const edge& b) {
        return a.low != b.low ? a.low < b.low : a.high < b.high;
    });
    return true;
}

std::uint32_t strut_table::kind_of(std::uint32_t u, std::uint32_t v) const {
    const std::uint64_t key = edge_key(u, v);
    const edge* first = edges_.data();
    const edge* at = std::lower_bound(
        first, first + edge_count_, key,
        [](const edge& e, std::uint64_t k) { return edge_key(e.low, e.high) < k; });
    assert(at != first + edge_count_ && edge_key(at->low, at->high) == key);
    return at->kind;
}

// The triangles by their sides' kinds, sorted; their areas and volumes.
bool strut_table::work_out_triangles() {
    for (std::uint64_t t = 0; t < triangles_; t++) {
        triangle_key& key = triangle_keys_[t];
        const std::uint32_t* c = key.corners;
        for (int k = 0; k < 3; k++) key.kinds[k] = kind_of(c[k], c[(k + 1) % 3]);
        std::sort(key.kinds, key.kinds + 3);
        const vertex& a = points_[c[0]];
        const vertex& b = points_[c[1]];
        const vertex& d = points_[c[2]];
        const double area = area_of(a, b, d);
        const double volume = six_volumes(a, b, d) / 6;
        sphere_.area += area;
        sphere_.volume += volume;
        if (key.kept) {
            dome_.area += area;
            dome_.volume += volume;
        }
    }
    triangle_key* first = triangle_keys_.data();
    std::sort(first, first + triangles_, [](const triangle_key& a, const triangle_key& b) {
        return std::lexicographical_compare(a.kinds, a.kinds + 3, b.kinds, b.kinds + 3);
    });
    auto same = [](const triangle_key& a, const triangle_key& b) {
        return std::equal(a.kinds, a.kinds + 3, b.kinds);
    };
    triangle_kinds_ = 0;
    for (std::uint64_t t = 0; t < triangles_; t++) {
        triangle_kinds_ += t == 0 || !same(triangle_keys_[t - 1], triangle_keys_[t]);
    }
    if (!take(triangle_runs_, triangle_kinds_)) return false;
    std::uint64_t run = 0;
    for (std::uint64_t t = 0; t < triangles_; t++) {
        if (t == 0 || !same(triangle_keys_[t - 1], triangle_keys_[t])) {
            triangle_runs_[run++] = {t, 0, 0};
        }
        triangle_runs_[run - 1].sphere++;
        triangle_runs_[run - 1].dome += triangle_keys_[t].kept;
    }
    return true;
}

// The hubs: the struts around each, counterclockwise seen from outside, and
// the angles between them seen along its axis; the rim's hubs apart.
bool strut_table::work_out_hubs() {
    half* h = halves_.data();
    std::sort(h, h + 3 * triangles_, [](const half& a, const half& b) {
        return a.from != b.from ? a.from < b.from : a.to < b.to;
    });
    // The rim's hubs: in the dome, and in a triangle it leaves out.
    rim_hubs_ = 0;
    for (std::uint64_t k = 0; k < 3 * triangles_; k++) {
        const bool first = k == 0 || h[k - 1].from != h[k].from;
        if (first) {
            std::uint64_t end = k;
            bool left_out = false;
            while (end < 3 * triangles_ && h[end].from == h[k].from) {
                left_out = left_out || kept_[h[end].triangle] == 0;
                end++;
            }
            rim_hubs_ += in_dome_[h[k].from] != 0 && left_out;
        }
    }
    if (!take(hubs_, vertices_ + rim_hubs_) || !take(dome_rim_, row_count_)) return false;
    geometry::table<std::uint64_t> rim_at_row(row_count_);
    if (rim_at_row.empty()) return false;
    std::uint64_t rims = 0;
    for (std::uint64_t k = 0; k < 3 * triangles_;) {
        const std::uint32_t v = h[k].from;
        std::uint64_t end = k;
        while (end < 3 * triangles_ && h[end].from == v) end++;
        const int count = static_cast<int>(end - k);
        assert(count >= 3 && count <= max_hub);
        // Around the hub: after the neighbour b of a triangle (v, b, c)
        // comes c, counterclockwise seen from outside.
        std::uint32_t ring[max_hub + 1];
        bool kept[max_hub];
        ring[0] = h[k].to;
        for (int i = 0; i < count; i++) {
            std::uint64_t m = k;
            while (h[m].to != ring[i]) m++;
            ring[i + 1] = h[m].third;
            kept[i] = kept_[h[m].triangle] != 0;
        }
        assert(ring[count] == ring[0]);
        const vertex axis = geometry::unit(points_[v]);
        auto across = [&](std::uint32_t n) {
            const vertex d = geometry::difference(points_[n], points_[v]);
            const double along = geometry::dot(d, axis);
            return vertex{d.x - along * axis.x, d.y - along * axis.y, d.z - along * axis.z};
        };
        auto between = [&](std::uint32_t a, std::uint32_t b) {
            const vertex p = across(a), q = across(b);
            double angle = degrees(geometry::angle_of(geometry::dot(geometry::cross(p, q), axis),
                                                      geometry::dot(p, q)));
            if (angle < 0) angle += 360;
            return angle;
        };
        // The sphere's hub, from the strut that puts its letters first, and
        // among those its angles.
        hub_key key{};
        hub_key turned{};
        std::uint32_t kinds[max_hub];
        double angles[max_hub];
        std::int32_t on_grid[max_hub];
        for (int i = 0; i < count; i++) {
            kinds[i] = kind_of(v, ring[i]);
            angles[i] = between(ring[i], ring[i + 1]);
            on_grid[i] = grid_of(angles[i]);
        }
        for (int start = 0; start < count; start++) {
            turned.count = static_cast<std::uint8_t>(count);
            turned.angles = static_cast<std::uint8_t>(count);
            for (int i = 0; i < count; i++) {
                turned.kinds[i] = kinds[(start + i) % count];
                turned.between[i] = angles[(start + i) % count];
                turned.on_grid[i] = on_grid[(start + i) % count];
            }
            if (start == 0 || hub_before(turned, key)) key = turned;
        }
        bool all = true, any = false;
        for (int i = 0; i < count; i++) {
            all = all && kept[i];
            any = any || kept[i];
        }
        key.in_dome = all;
        hubs_[v] = key;
        if (any && !all) {
            // A rim hub: the struts of its dome triangles, from the one
            // after a triangle the dome leaves out, counterclockwise.
            int start = 0;
            while (!(kept[start] && !kept[(start + count - 1) % count])) start++;
            std::uint32_t listed[max_hub + 1];
            int n = 0;
            for (int m = 0; m < count; m++) {
                const int i = (start + m) % count;
                if (!kept[i]) continue;
                if (n == 0 || listed[n - 1] != ring[i]) listed[n++] = ring[i];
                listed[n++] = ring[i + 1];
            }
            assert(n <= max_hub);
            hub_key& rim = hubs_[vertices_ + rims++];
            rim.count = static_cast<std::uint8_t>(n);
            rim.angles = static_cast<std::uint8_t>(n - 1);
            rim.in_dome = 1;
            for (int i = 0; i < n; i++) {
                rim.kinds[i] = kind_of(v, listed[i]);
                if (i + 1 < n) {
                    rim.between[i] = between(listed[i], listed[i + 1]);
                    rim.on_grid[i] = grid_of(rim.between[i]);
                }
            }
            rim_at_row[row_of_[v]]++;
        }
        k = end;
    }
    assert(rims == rim_hubs_);
    dome_rim_rows_ = 0;
    for (std::uint64_t r = 0; r < row_count_; r++) {
        if (rim_at_row[r] != 0) {
            dome_rim_[dome_rim_rows_++] = {static_cast<std::uint32_t>(r), rim_at_row[r]};
        }
    }
    // The kinds: the sphere's hubs, then the rim's.
    hub_key* first = hubs_.data();
    std::sort(first, first + vertices_, hub_before);
    std::sort(first + vertices_, first + vertices_ + rim_hubs_, hub_before);
    auto runs_in = [&](std::uint64_t from, std::uint64_t to) {
        std::uint64_t runs = 0;
        for (std::uint64_t k = from; k < to; k++) {
            runs += k == from || hub_before(hubs_[k - 1], hubs_[k]);
        }
        return runs;
    };
    hub_kinds_ = runs_in(0, vertices_);
    rim_hub_kinds_ = runs_in(vertices_, vertices_ + rim_hubs_);
    if (!take(hub_runs_, hub_kinds_ + rim_hub_kinds_)) return false;
    std::uint64_t run = 0;
    for (std::uint64_t k = 0; k < vertices_ + rim_hubs_; k++) {
        if (k == 0 || k == vertices_ || hub_before(hubs_[k - 1], hubs_[k])) {
            hub_runs_[run++] = {k, 0, 0};
        }
        kind_run& r = hub_runs_[run - 1];
        if (k < vertices_) {
            r.sphere++;
            r.dome += hubs_[k].in_dome;
        } else {
            r.dome++;
        }
    }
    return true;
}

bool strut_table::hub_before(const hub_key& a, const hub_key& b) {
    if (a.count != b.count) return a.count < b.count;
    for (int i = 0; i < a.count; i++) {
        if (a.kinds[i] != b.kinds[i]) return a.kinds[i] < b.kinds[i];
    }
    for (int i = 0; i < a.angles; i++) {
        if (a.on_grid[i] != b.on_grid[i]) return a.on_grid[i] < b.on_grid[i];
    }
    return false;
}

// The heights, and the dome's floor and volume: its triangles', and those
// of the walls and the base that close it over its rim.
bool strut_table::work_out_totals() {
    double top = -2, low = 2, dome_top = -2, dome_low = 2;
    for (std::uint64_t v = 0; v < vertices_; v++) {
        const double y = points_[v].y;
        top = std::max(top, y);
        low = std::min(low, y);
        if (in_dome_[v]) {
            dome_top = std::max(dome_top, y);
            dome_low = std::min(dome_low, y);
        }
    }
    sphere_.height = top - low;
    dome_.height = dome_.triangles != 0 ? dome_top - dome_low : 0;
    dome_low_ = dome_.triangles != 0 ? dome_low : 0;
    const surface::rim* r = s_.dome_rim();
    has_floor_ = r != nullptr;
    if (r == nullptr) return true;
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
    return true;
}

// The kinds as the writers read them: each strut kind's chord and runs, each
// triangle kind's corner angles and area, and each hub kind's angles, from
// the first item of its run.
bool strut_table::list_kinds() {
    if (!take(strut_kinds_, kinds_) || !take(triangle_list_, triangle_kinds_) ||
        !take(hub_list_, hub_kinds_ + rim_hub_kinds_)) {
        return false;
    }
    for (std::uint64_t k = 0; k < kinds_; k++) {
        strut_kinds_[k] = {kind_length_[k],
                           {kind_counts_[k].dome, kind_counts_[k].sphere},
                           kind_dihedrals_[k],
                           kind_dihedrals_[k + 1]};
    }
    for (std::uint64_t k = 0; k < triangle_kinds_; k++) {
        const kind_run& run = triangle_runs_[k];
        const triangle_key& t = triangle_keys_[run.first];
        // Each side with the corner opposite it, by the sides' kinds.
        struct side {
            std::uint32_t kind;
            double angle;
        } sides[3];
        for (int i = 0; i < 3; i++) {
            const vertex& a = points_[t.corners[i]];
            const vertex& b = points_[t.corners[(i + 1) % 3]];
            const vertex& c = points_[t.corners[(i + 2) % 3]];
            sides[i] = {kind_of(t.corners[i], t.corners[(i + 1) % 3]),
                        degrees_between(geometry::difference(a, c), geometry::difference(b, c))};
        }
        std::sort(sides, sides + 3, [](const side& p, const side& q) { return p.kind < q.kind; });
        triangle_kind& out = triangle_list_[k];
        for (int i = 0; i < 3; i++) {
            out.sides[i] = t.kinds[i];
            out.corners[i] = sides[i].angle;
        }
        out.area = area_of(points_[t.corners[0]], points_[t.corners[1]], points_[t.corners[2]]);
        out.number = {run.dome, run.sphere};
    }
    for (std::uint64_t k = 0; k < hub_kinds_ + rim_hub_kinds_; k++) {
        const kind_run& run = hub_runs_[k];
        const hub_key& h = hubs_[run.first];
        hub_kind& out = hub_list_[k];
        out.count = h.count;
        out.angles = h.angles;
        for (int i = 0; i < h.count; i++) out.struts[i] = h.kinds[i];
        for (int i = 0; i < h.angles; i++) {
            out.between[i] = h.between[i];
            out.on_grid[i] = h.on_grid[i];
        }
        out.number = {run.dome, run.sphere};
    }
    return true;
}

}  // namespace brevane::struts
