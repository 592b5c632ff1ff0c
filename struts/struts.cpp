#include "struts/struts.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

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

// No number is written with more decimals than this.
constexpr int most_decimals = 17;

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

// The letter of length kind k: A to Z, then AA, AB, ...
void letter_of(std::uint64_t k, char (&name)[16]) {
    char reversed[16];
    int n = 0;
    for (std::uint64_t v = k + 1; v > 0; v = (v - 1) / 26) {
        reversed[n++] = static_cast<char>('A' + (v - 1) % 26);
    }
    for (int i = 0; i < n; i++) name[i] = reversed[n - 1 - i];
    name[n] = '\0';
}

// The decimals a figure at radius r takes beyond those it has at radius 1:
// one for each power of ten r lies below 1, so that a length, an area or a
// volume keeps its significant digits at any radius, and none from radius 1
// up. The least k with r 10^k >= 1, by products of whole powers of ten,
// each rounded once alike on every host.
int decimals_below_one(double r) {
    int k = 0;
    double power = 1;  // 10^k, exact to 10^22
    while (r * power < 1 && k < most_decimals) {
        power = power * 10;
        k++;
    }
    return k;
}

// v with d decimals.
struct fixed {
    char text[48];
    fixed(double v, int d) { std::snprintf(text, sizeof text, "%.*f", d, v); }
};

bool same_text(double a, double b, int d) {
    return std::strcmp(fixed(a, d).text, fixed(b, d).text) == 0;
}

// The decimals, from `least` on, with which v prints apart from its
// neighbours in a column (NaN where there is none).
int decimals_apart(double before, double v, double after, int least) {
    int d = least;
    while (d < most_decimals && ((!std::isnan(before) && same_text(before, v, d)) ||
                                 (!std::isnan(after) && same_text(after, v, d)))) {
        d++;
    }
    return d;
}

// Text appended to a fixed buffer, cut short where it is full.
struct field {
    char text[320] = "";
    std::size_t used = 0;
    void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(text + used, sizeof text - used, format, args);
        va_end(args);
        if (n > 0) used = std::min(sizeof text - 1, used + static_cast<std::size_t>(n));
    }
};

// The columns of the CSV, which every line's figures fill some of.
enum column {
    kind_column,
    name_column,
    chord_column,
    length_column,
    cut_length_column,
    bend_column,
    dihedrals_column,
    angles_column,
    area_column,
    height_column,
    rim_heights_column,
    step_column,
    struts_column,
    hubs_column,
    triangles_column,
    dome_column,
    sphere_column,
    column_count
};

constexpr const char* column_names[column_count] = {
    "kind",      "name",   "chord",     "length", "cut_length",  "bend",
    "dihedrals", "angles", "area",      "height", "rim_heights", "step",
    "struts",    "hubs",   "triangles", "dome",   "sphere"};

// One line of figures, as the text writes it (each kind's columns in
// widths of its own) or as the CSV does (every column, quoted where it
// needs it).
struct line {
    field at[column_count];
};

void put_csv_field(text::sink& out, const char* text, bool last) {
    char buffer[2 * sizeof(field::text) + 4];
    char* p = buffer;
    const bool quoted = std::strpbrk(text, ",\"\r\n") != nullptr;
    if (quoted) *p++ = '"';
    for (const char* c = text; *c != '\0'; c++) {
        if (*c == '"') *p++ = '"';
        *p++ = *c;
    }
    if (quoted) *p++ = '"';
    *p++ = last ? '\n' : ',';
    *p = '\0';
    out.put(buffer);
}

void put_csv(text::sink& out, const line& l) {
    for (int c = 0; c < column_count; c++) put_csv_field(out, l.at[c].text, c + 1 == column_count);
}

void put_text(text::sink& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void put_text(text::sink& out, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    out.put(text);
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
           work_out_totals();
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
            dihedral_runs_[run++] = {e.dihedral, 0, 0};
        }
        dihedral_runs_[run - 1].sphere++;
        dihedral_runs_[run - 1].dome += e.kept != 0;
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
                                dome_.floor_area += area_of(a.point, b.point, c.point);
                                dome_.floor_perimeter += geometry::distance(b.point, c.point);
                            }
                            return true;
                        });
    return true;
}

void strut_table::put_name(char* p, std::size_t size, const std::uint32_t* kinds, int count) const {
    bool single = true;
    for (int k = 0; k < count; k++) single = single && kinds[k] < 26;
    std::size_t used = 0;
    p[0] = '\0';
    for (int k = 0; k < count && used + 1 < size; k++) {
        char letter[16];
        letter_of(kinds[k], letter);
        const int n =
            std::snprintf(p + used, size - used, "%s%s", k == 0 || single ? "" : ".", letter);
        if (n > 0) used = std::min(size - 1, used + static_cast<std::size_t>(n));
    }
}

namespace {

// A section of the table: its kind, and the columns its lines fill, in the
// text's order, with the labels of the text's header line.
struct section {
    const char* kind;
    int columns[10];
    const char* labels[10];
    int count;
};

constexpr section strut_section = {
    "strut",
    {name_column, chord_column, length_column, cut_length_column, bend_column, dihedrals_column,
     dome_column, sphere_column},
    {"letter", "chord", "length", "cut", "bend", "dihedral(dome/sphere)", "dome", "sphere"},
    8};
constexpr section triangle_section = {
    "triangle",
    {name_column, angles_column, area_column, dome_column, sphere_column},
    {"sides", "corners", "area", "dome", "sphere"},
    5};
constexpr section hub_section = {"hub",
                                 {name_column, angles_column, dome_column, sphere_column},
                                 {"struts", "angles", "dome", "sphere"},
                                 4};
constexpr section rim_hub_section = {"rim_hub",
                                     {name_column, angles_column, dome_column, sphere_column},
                                     {"struts", "angles", "dome", "sphere"},
                                     4};
constexpr section rim_section = {"rim",
                                 {height_column, step_column, dome_column, sphere_column},
                                 {"height", "step", "dome", "sphere"},
                                 4};
constexpr section cut_section = {"cut",
                                 {name_column, height_column, rim_heights_column, step_column,
                                  struts_column, hubs_column, triangles_column},
                                 {"y", "height", "rim", "step", "struts", "hubs", "triangles"},
                                 7};
constexpr section total_section = {
    "total", {name_column, dome_column, sphere_column}, {"of", "dome", "sphere"}, 3};

// Whether a column's figures are numbers, set flush right in the text.
bool flush_right(int column) {
    return column != name_column && column != dihedrals_column && column != angles_column &&
           column != rim_heights_column;
}

// Writes a section's lines, which lines(visit) hands to visit one by one:
// as CSV rows, or as text, in columns as wide as their widest figure,
// after a header line of their labels.
template <class Lines>
void put_section(text::sink& out, bool csv, const section& s, Lines&& lines) {
    if (csv) {
        lines([&](line& l) {
            std::snprintf(l.at[kind_column].text, sizeof l.at[kind_column].text, "%s", s.kind);
            put_csv(out, l);
            return !out.failed();
        });
        return;
    }
    std::size_t widths[10];
    const std::size_t kind_width = std::strlen(s.kind) + 2;
    for (int c = 0; c < s.count; c++) widths[c] = std::strlen(s.labels[c]);
    lines([&](line& l) {
        for (int c = 0; c < s.count; c++) {
            widths[c] = std::max(widths[c], std::strlen(l.at[s.columns[c]].text));
        }
        return true;
    });
    auto put_columns = [&](const char* first, auto&& text_of) {
        char buffer[2048];
        std::size_t used = 0;
        auto add = [&](const char* t, std::size_t width, bool right) {
            const int n = std::snprintf(buffer + used, sizeof buffer - used, right ? "%*s" : "%-*s",
                                        static_cast<int>(width), t);
            if (n > 0) used = std::min(sizeof buffer - 1, used + static_cast<std::size_t>(n));
        };
        add(first, kind_width, false);
        for (int c = 0; c < s.count; c++) {
            add("  ", 0, false);
            add(text_of(c), widths[c], flush_right(s.columns[c]));
        }
        // No blanks at the end of a line.
        while (used > 0 && buffer[used - 1] == ' ') used--;
        buffer[used++] = '\n';
        buffer[used] = '\0';
        out.put(buffer);
    };
    char header[32];
    std::snprintf(header, sizeof header, "# %s", s.kind);
    put_columns(header, [&](int c) { return s.labels[c]; });
    lines([&](line& l) {
        put_columns(s.kind, [&](int c) { return l.at[s.columns[c]].text; });
        return !out.failed();
    });
}

}  // namespace

void strut_table::write(text::sink& out) const {
    const double r = options_.radius;
    const double allowance = options_.allowance;
    const bool csv = options_.csv;
    // Lengths with six decimals at radius 1 and up, areas and volumes
    // likewise, and more below 1 in step with their powers of the radius.
    const int below = decimals_below_one(r);
    const int length_decimals = 6 + below;
    const int area_decimals = 6 + 2 * below;
    const int volume_decimals = 6 + 3 * below;
    const surface::shape& chosen = s_.chosen();
    const char* base = geometry::base_name(chosen.base);
    const double nan = std::nan("");
    if (csv) {
        line header;
        for (int c = 0; c < column_count; c++) header.at[c].add("%s", column_names[c]);
        put_csv(out, header);
    } else {
        if (chosen.how.depth != 0) {
            put_text(out, "# The %s split %d level%s deep", base, chosen.how.depth,
                     chosen.how.depth == 1 ? "" : "s");
        } else {
            put_text(out, "# The %s at frequency %llu", base,
                     static_cast<unsigned long long>(chosen.how.frequency));
        }
        put_text(out,
                 ", at a radius of %.10g with %.10g off each end of\n"
                 "# every strut: the struts, triangles and hubs of the sphere and of its\n"
                 "# dome, every triangle with no corner below y = %.10g.\n"
                 "#\n"
                 "# Chord factors are lengths at radius 1; lengths, heights and areas are at\n"
                 "# the radius, angles in degrees. Every line of figures starts with its kind,\n"
                 "# and but for the cuts ends with the dome's count or figure and the\n"
                 "# sphere's.\n"
                 "#\n"
                 "# The struts by length, A the shortest: the chord factor, the length, the\n"
                 "# cut length (the length less the allowance at both ends), the bend (the\n"
                 "# angle between the strut and the sphere's tangent plane at each end), and\n"
                 "# the dihedral angles between the two triangles at it, each with how many\n"
                 "# of the dome's struts and of the sphere's it is.\n",
                 r, allowance, chosen.cut);
    }
    // The struts.
    put_section(out, csv, strut_section, [&](auto&& visit) {
        for (std::uint64_t k = 0; k < kinds_; k++) {
            line l;
            const double c = kind_length_[k];
            const double before = k > 0 ? kind_length_[k - 1] : nan;
            const double after = k + 1 < kinds_ ? kind_length_[k + 1] : nan;
            char letter[16];
            letter_of(k, letter);
            l.at[name_column].add("%s", letter);
            l.at[chord_column].add("%.*f", decimals_apart(before, c, after, 6), c);
            const int d = decimals_apart(before * r, c * r, after * r, length_decimals);
            l.at[length_column].add("%.*f", d, c * r);
            l.at[cut_length_column].add("%.*f", d, c * r - 2 * allowance);
            const double half = c / 2;
            l.at[bend_column].add("%.2f",
                                  degrees(geometry::angle_of(half, std::sqrt(1 - half * half))));
            const std::uint64_t first = kind_dihedrals_[k], last = kind_dihedrals_[k + 1];
            for (std::uint64_t a = first; a < last; a++) {
                const angle_run& run = dihedral_runs_[a];
                const double p = a > first ? dihedral_runs_[a - 1].angle : nan;
                const double q = a + 1 < last ? dihedral_runs_[a + 1].angle : nan;
                l.at[dihedrals_column].add("%s%.*f(%llu/%llu)", a > first ? "," : "",
                                           decimals_apart(p, run.angle, q, 2), run.angle,
                                           static_cast<unsigned long long>(run.dome),
                                           static_cast<unsigned long long>(run.sphere));
            }
            l.at[dome_column].add("%llu", static_cast<unsigned long long>(kind_counts_[k].dome));
            l.at[sphere_column].add("%llu",
                                    static_cast<unsigned long long>(kind_counts_[k].sphere));
            if (!visit(l)) return;
        }
    });
    if (!csv) {
        out.put(
            "#\n"
            "# The triangles by their sides' letters: the angle opposite each side, in\n"
            "# the letters' order, and the area.\n");
    }
    put_section(out, csv, triangle_section, [&](auto&& visit) {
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
                sides[i] = {
                    kind_of(t.corners[i], t.corners[(i + 1) % 3]),
                    degrees_between(geometry::difference(a, c), geometry::difference(b, c))};
            }
            std::sort(sides, sides + 3,
                      [](const side& p, const side& q) { return p.kind < q.kind; });
            line l;
            char name[64];
            put_name(name, sizeof name, t.kinds, 3);
            l.at[name_column].add("%s", name);
            l.at[angles_column].add("%.2f,%.2f,%.2f", sides[0].angle, sides[1].angle,
                                    sides[2].angle);
            l.at[area_column].add(
                "%.*f", area_decimals,
                area_of(points_[t.corners[0]], points_[t.corners[1]], points_[t.corners[2]]) * r *
                    r);
            l.at[dome_column].add("%llu", static_cast<unsigned long long>(run.dome));
            l.at[sphere_column].add("%llu", static_cast<unsigned long long>(run.sphere));
            if (!visit(l)) return;
        }
    });
    // The hubs, and the rim's hubs: each kind's angles with the decimals
    // that set it apart from a neighbouring kind of the same name.
    auto hub_lines = [&](std::uint64_t from, std::uint64_t to) {
        return [this, from, to](auto&& visit) {
            for (std::uint64_t k = from; k < to; k++) {
                const kind_run& run = hub_runs_[k];
                const hub_key& h = hubs_[run.first];
                auto same_name = [&](std::uint64_t m) {
                    const hub_key& g = hubs_[hub_runs_[m].first];
                    return g.count == h.count && std::equal(h.kinds, h.kinds + h.count, g.kinds);
                };
                int d = 2;
                for (std::uint64_t m : {k - 1, k + 1}) {
                    if (m < from || m >= to || !same_name(m)) continue;
                    const hub_key& g = hubs_[hub_runs_[m].first];
                    int e = 2;
                    auto alike = [&](int places) {
                        for (int i = 0; i < h.angles; i++) {
                            if (!same_text(h.between[i], g.between[i], places)) return false;
                        }
                        return true;
                    };
                    while (e < most_decimals && alike(e)) e++;
                    d = std::max(d, e);
                }
                line l;
                char name[128];
                put_name(name, sizeof name, h.kinds, h.count);
                l.at[name_column].add("%s", name);
                for (int i = 0; i < h.angles; i++) {
                    l.at[angles_column].add("%s%.*f", i == 0 ? "" : ",", d, h.between[i]);
                }
                l.at[dome_column].add("%llu", static_cast<unsigned long long>(run.dome));
                l.at[sphere_column].add("%llu", static_cast<unsigned long long>(run.sphere));
                if (!visit(l)) return;
            }
        };
    };
    if (!csv) {
        out.put(
            "#\n"
            "# The hubs by their struts' letters, counterclockwise seen from outside the\n"
            "# sphere from the strut that puts them first in the alphabet, and the angles\n"
            "# between neighbouring struts seen along the hub's axis, the first between\n"
            "# the first strut and the second. The dome's count leaves out its rim's hubs.\n");
    }
    put_section(out, csv, hub_section, hub_lines(0, hub_kinds_));
    if (!csv) {
        out.put(
            "#\n"
            "# The rim's hubs by the letters of their struts in the dome, counterclockwise\n"
            "# seen from outside from the strut along the rim, and the angles between them.\n");
    }
    put_section(out, csv, rim_hub_section, hub_lines(hub_kinds_, hub_kinds_ + rim_hub_kinds_));
    // The dome's rim, from its lowest row up.
    if (!csv) {
        out.put(
            "#\n"
            "# The dome's rim: the heights of its hubs above y = 0, from the lowest up,\n"
            "# each with its step above the lowest and its hubs.\n");
    }
    put_section(out, csv, rim_section, [&](auto&& visit) {
        for (std::uint64_t k = dome_rim_rows_; k-- > 0;) {
            const double lowest = rows_[dome_rim_[dome_rim_rows_ - 1].row].high;
            const double h = rows_[dome_rim_[k].row].high;
            line l;
            l.at[height_column].add("%.*f", length_decimals, h * r);
            l.at[step_column].add("%.*f", length_decimals, (h - lowest) * r);
            l.at[dome_column].add("%llu", static_cast<unsigned long long>(dome_rim_[k].hubs));
            l.at[sphere_column].add("0");
            if (!visit(l)) return;
        }
    });
    if (!csv) {
        out.put(
            "#\n"
            "# The cuts to choose from: for each row of hubs from the top, the --cut that\n"
            "# keeps it as the dome's lowest, the dome's height as a part of the sphere's\n"
            "# diameter, its rim's heights from the lowest up and the step between the\n"
            "# highest and the lowest, and its struts, hubs and triangles.\n");
    }
    put_section(out, csv, cut_section, [&](auto&& visit) {
        // The cuts in order, each rim's hubs counted by row as they come.
        on_rim_.clear();
        std::uint64_t k = 0;
        for (std::uint64_t lowest = 0; lowest < row_count_ && k < cut_count_; lowest++) {
            for (std::uint64_t e = enter_at_[lowest]; e < enter_at_[lowest + 1]; e++) {
                on_rim_[row_of_[enter_[e]]]++;
            }
            for (std::uint64_t e = leave_at_[lowest]; e < leave_at_[lowest + 1]; e++) {
                on_rim_[row_of_[leave_[e]]]--;
            }
            const cut_choice& c = cuts_[k];
            if (c.lowest_row != lowest) continue;
            k++;
            const row& kept = rows_[lowest];
            const row& below = rows_[lowest + 1];
            // Midway to the next row, with the decimals that keep the text
            // read back between the two, clear of either by same_height.
            const double midway = (kept.low + below.high) / 2;
            int d = 6;
            for (; d < most_decimals; d++) {
                const double y = std::strtod(fixed(midway, d).text, nullptr);
                if (y > below.high + 2 * surface::same_height && y < kept.low) break;
            }
            line l;
            l.at[name_column].add("%.*f", d, midway);
            l.at[height_column].add("%.6f", (rows_[0].high - kept.low) / 2);
            // The rim's rows lie at most span_ rows above the lowest.
            double low = 2, high = -2;
            for (std::uint64_t m = lowest + 1; m-- > (lowest > span_ ? lowest - span_ : 0);) {
                if (on_rim_[m] == 0) continue;
                const double h = rows_[m].high;
                l.at[rim_heights_column].add("%s%.*f", low == 2 ? "" : ",", length_decimals, h * r);
                low = std::min(low, h);
                high = std::max(high, h);
            }
            l.at[step_column].add("%.*f", length_decimals, low != 2 ? (high - low) * r : 0.0);
            l.at[struts_column].add("%llu", static_cast<unsigned long long>(c.struts));
            l.at[hubs_column].add("%llu", static_cast<unsigned long long>(c.hubs));
            l.at[triangles_column].add("%llu", static_cast<unsigned long long>(c.triangles));
            if (!visit(l)) return;
        }
    });
    if (!csv) {
        out.put(
            "#\n"
            "# Totals: the struts, hubs and triangles; the struts' lengths, the surface's\n"
            "# area and the height added up; the floor of the closed dome (its base)\n"
            "# and the volume it closes.\n");
    }
    put_section(out, csv, total_section, [&](auto&& visit) {
        const struct {
            const char* of;
            double dome, sphere;
            double scale;  // 0 for a count
            int decimals;
            bool dome_only;
        } totals[] = {
            {"struts", static_cast<double>(dome_.struts), static_cast<double>(sphere_.struts), 0, 0,
             false},
            {"hubs", static_cast<double>(dome_.hubs), static_cast<double>(sphere_.hubs), 0, 0,
             false},
            {"triangles", static_cast<double>(dome_.triangles),
             static_cast<double>(sphere_.triangles), 0, 0, false},
            {"strut_length", dome_.strut_length, sphere_.strut_length, r, length_decimals, false},
            {"area", dome_.area, sphere_.area, r * r, area_decimals, false},
            {"height", dome_.height, sphere_.height, r, length_decimals, false},
            {"floor_area", dome_.floor_area, 0, r * r, area_decimals, true},
            {"floor_perimeter", dome_.floor_perimeter, 0, r, length_decimals, true},
            {"volume", dome_.volume, sphere_.volume, r * r * r, volume_decimals, false},
        };
        for (const auto& t : totals) {
            line l;
            l.at[name_column].add("%s", t.of);
            if (t.scale == 0) {
                l.at[dome_column].add("%.0f", t.dome);
                l.at[sphere_column].add("%.0f", t.sphere);
            } else {
                l.at[dome_column].add("%.*f", t.decimals, t.dome * t.scale);
                if (t.dome_only) {
                    l.at[sphere_column].add("-");
                } else {
                    l.at[sphere_column].add("%.*f", t.decimals, t.sphere * t.scale);
                }
            }
            if (!visit(l)) return;
        }
    });
}

}  // namespace brevane::struts
