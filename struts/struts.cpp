#include "struts/struts.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "geometry/table.h"
#include "geometry/vector.h"
#include "text/output.h"

namespace brevane::struts {

namespace {

using geometry::corner;
using geometry::distance;
using geometry::vertex;

// An edge as its two vertices' numbers, the smaller first.
struct edge {
    std::uint32_t low;
    std::uint32_t high;
};

// The most hub sizes counted: a hub of the sphere has at most six struts.
constexpr int max_hub = 8;

// Everything the module holds between calls: close_struts() frees what it
// points to, and one assignment of struts_state{} forgets the rest.
struct struts_state {
    geometry::base_kind kind{};
    surface::split how;
    surface::patchwork sphere;
    vertex* points = nullptr;        // by number
    double* lengths = nullptr;       // of the sphere's edges, sorted
    edge* dome_edges = nullptr;      // each once, after the count
    double* dome_lengths = nullptr;  // of the dome's edges, sorted
    double lowest = 1;               // the dome's lowest corner's height
    std::uint64_t sphere_edges = 0;
    std::uint64_t dome_edge_count = 0;
    std::uint64_t dome_faces = 0;
    std::uint8_t* valence = nullptr;  // the sphere's struts at each vertex
    std::uint8_t* dome_valence = nullptr;
};
struts_state state;

edge edge_of(std::uint32_t u, std::uint32_t v) {
    return u < v ? edge{u, v} : edge{v, u};
}

// Works out the numbers, points, edges and hubs, into the tables taken.
void work_out() {
    surface::patchwork& s = state.sphere;
    surface::number_patchwork(s);
    surface::visit_vertices(s, [](int f, const corner& c, std::uint32_t number) {
        state.points[number] = surface::point_of(state.sphere, f, c);
        return true;
    });
    // Every edge of the closed sphere is a side of two triangles, once each
    // way: the way from the smaller number counts it once.
    std::uint64_t count = 0;
    surface::visit_triangles<geometry::walk::places>(
        s, [&](int f, const corner& a, const corner& b, const corner& c) {
            const std::uint32_t n[3] = {surface::number_of(s, f, a), surface::number_of(s, f, b),
                                        surface::number_of(s, f, c)};
            for (int k = 0; k < 3; k++) {
                const std::uint32_t u = n[k];
                const std::uint32_t v = n[(k + 1) % 3];
                if (u > v) continue;
                state.lengths[count++] = distance(state.points[u], state.points[v]);
                state.valence[u]++;
                state.valence[v]++;
            }
            return true;
        });
    assert(count == s.faces * 3 / 2);
    state.sphere_edges = count;
    std::sort(state.lengths, state.lengths + count);
    // The dome: the same slots, the triangles with no corner below y = 0.
    surface::patchwork dome = s;
    dome.what = surface::extent::dome;
    std::uint64_t sides = 0;
    surface::visit_triangles<geometry::walk::places>(
        dome, [&](int f, const corner& a, const corner& b, const corner& c) {
            const std::uint32_t n[3] = {surface::number_of(s, f, a), surface::number_of(s, f, b),
                                        surface::number_of(s, f, c)};
            for (int k = 0; k < 3; k++) state.dome_edges[sides++] = edge_of(n[k], n[(k + 1) % 3]);
            state.dome_faces++;
            return true;
        });
    std::sort(state.dome_edges, state.dome_edges + sides, [](const edge& p, const edge& q) {
        return p.low != q.low ? p.low < q.low : p.high < q.high;
    });
    const edge* end = std::unique(
        state.dome_edges, state.dome_edges + sides,
        [](const edge& p, const edge& q) { return p.low == q.low && p.high == q.high; });
    state.dome_edge_count = static_cast<std::uint64_t>(end - state.dome_edges);
    for (std::uint64_t k = 0; k < state.dome_edge_count; k++) {
        const edge& e = state.dome_edges[k];
        state.dome_valence[e.low]++;
        state.dome_valence[e.high]++;
        state.dome_lengths[k] = distance(state.points[e.low], state.points[e.high]);
        state.lowest =
            std::min(state.lowest, std::min(state.points[e.low].y, state.points[e.high].y));
    }
    std::sort(state.dome_lengths, state.dome_lengths + state.dome_edge_count);
}

void put_line(const char* format, ...) __attribute__((format(printf, 1, 2)));

void put_line(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text::put(line);
}

// The letter of length class k: A to Z, then AA, AB, ...
void letter_of(std::uint64_t k, char (&name)[16]) {
    char reversed[16];
    int n = 0;
    for (std::uint64_t v = k + 1; v > 0; v = (v - 1) / 26) {
        reversed[n++] = static_cast<char>('A' + (v - 1) % 26);
    }
    for (int i = 0; i < n; i++) name[i] = reversed[n - 1 - i];
    name[n] = '\0';
}

}  // namespace

bool open_struts(const geometry::polyhedron& base, const surface::split& how) {
    close_struts();
    state.kind = base.kind;
    state.how = how;
    state.sphere = surface::open_patchwork(base, how, surface::extent::sphere, 0);
    bool ok = state.sphere.index != nullptr;
    const std::uint64_t n = surface::sides_of(how);
    const std::uint64_t vertices = state.sphere.slots;
    const std::uint64_t faces = static_cast<std::uint64_t>(base.face_count) * n * n;
    if (ok) {
        state.points = static_cast<vertex*>(geometry::new_table(vertices, sizeof(vertex)));
        state.lengths = static_cast<double*>(geometry::new_table(faces * 3 / 2, sizeof(double)));
        state.dome_edges = static_cast<edge*>(geometry::new_table(faces * 3, sizeof(edge)));
        state.dome_lengths =
            static_cast<double*>(geometry::new_table(faces * 3 / 2, sizeof(double)));
        state.valence = static_cast<std::uint8_t*>(geometry::new_table(vertices, 1));
        state.dome_valence = static_cast<std::uint8_t*>(geometry::new_table(vertices, 1));
        ok = state.points != nullptr && state.lengths != nullptr && state.dome_edges != nullptr &&
             state.dome_lengths != nullptr && state.valence != nullptr &&
             state.dome_valence != nullptr;
    }
    if (!ok) {
        close_struts();
        return false;
    }
    work_out();
    return true;
}

void write_struts() {
    const char* base = geometry::base_name(state.kind);
    if (state.how.depth != 0) {
        put_line("# The %s split %d level%s deep: the struts of the sphere and of\n", base,
                 state.how.depth, state.how.depth == 1 ? "" : "s");
    } else {
        put_line("# The %s at frequency %llu: the struts of the sphere and of\n", base,
                 static_cast<unsigned long long>(state.how.frequency));
    }
    text::put(
        "# its dome, the triangles with no corner below y = 0. Chord factors are\n"
        "# lengths on a sphere of radius 1: multiply them by the radius.\n"
        "#\n"
        "# strut  letter     chord      dome    sphere\n");
    // Each run of lengths closer than same_length one to the next is one
    // length, written as its shortest. The dome's lengths are some of the
    // sphere's, worked out alike, so each falls in its run.
    std::uint64_t classes = 0;
    std::uint64_t d = 0;
    for (std::uint64_t k = 0; k < state.sphere_edges && !text::output_failed();) {
        std::uint64_t end = k + 1;
        while (end < state.sphere_edges &&
               state.lengths[end] - state.lengths[end - 1] <= same_length) {
            end++;
        }
        const std::uint64_t first = d;
        while (d < state.dome_edge_count && state.dome_lengths[d] <= state.lengths[end - 1]) d++;
        char letter[16];
        letter_of(classes++, letter);
        put_line("strut    %-6s %10.6f %9llu %9llu\n", letter, state.lengths[k],
                 static_cast<unsigned long long>(d - first),
                 static_cast<unsigned long long>(end - k));
        k = end;
    }
    assert(text::output_failed() || d == state.dome_edge_count);
    text::put(
        "#\n"
        "# hub    struts                dome    sphere\n");
    std::uint64_t hubs[max_hub + 1] = {}, dome_hubs[max_hub + 1] = {};
    for (std::uint64_t v = 0; v < state.sphere.vertices; v++) {
        hubs[std::min<int>(state.valence[v], max_hub)]++;
        dome_hubs[std::min<int>(state.dome_valence[v], max_hub)]++;
    }
    for (int k = 1; k <= max_hub; k++) {
        if (hubs[k] == 0 && dome_hubs[k] == 0) continue;
        put_line("hub      %-6d %10s %9llu %9llu\n", k, "",
                 static_cast<unsigned long long>(dome_hubs[k]),
                 static_cast<unsigned long long>(hubs[k]));
    }
    put_line(
        "#\n"
        "# triangles                    dome    sphere\n"
        "triangles %17s %9llu %9llu\n"
        "#\n"
        "# The dome's height, from its top to its lowest corner, as a part of the\n"
        "# sphere's diameter.\n"
        "height   %18.6f\n",
        "", static_cast<unsigned long long>(state.dome_faces),
        static_cast<unsigned long long>(state.sphere.faces), (1 - state.lowest) / 2);
}

void close_struts() {
    surface::close_patchwork(state.sphere);
    std::free(state.points);
    std::free(state.lengths);
    std::free(state.dome_edges);
    std::free(state.dome_lengths);
    std::free(state.valence);
    std::free(state.dome_valence);
    state = {};
}

}  // namespace brevane::struts
