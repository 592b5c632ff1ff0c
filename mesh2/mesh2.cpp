#include "mesh2/mesh2.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "geometry/geometry.h"
#include "geometry/lattice.h"
#include "mesh/table.h"
#include "scene/format.h"
#include "scene/output.h"
#include "scene/point_text.h"
#include "scene/scene.h"

namespace brevane::mesh2 {

namespace {

using geometry::corner;
using geometry::midpoints;
using geometry::patch;
using geometry::vertex;

// A turn of the eighth into an octant: coordinate k of the turned point is
// coordinate axis[k] of the point, negated where flip[k]. These are the
// turns of brevane's text, as POV-Ray applies them: rotate <0, 90, 0> takes
// (x, y, z) to (z, y, -x), and rotate <180, 0, 0> takes it to (x, -y, -z).
struct turn {
    int axis[3];
    bool flip[3];
};

// brevane_hemisphere's four copies of the eighth, turned 0, 90, 180 and 270
// degrees about y, then the same four turned 180 degrees about x.
constexpr turn turns[8] = {
    {{0, 1, 2}, {false, false, false}}, {{2, 1, 0}, {false, false, true}},
    {{0, 1, 2}, {true, false, true}},   {{2, 1, 0}, {true, false, false}},
    {{0, 1, 2}, {false, true, true}},   {{2, 1, 0}, {false, true, false}},
    {{0, 1, 2}, {true, true, false}},   {{2, 1, 0}, {true, true, true}},
};

// Where the vertices of a mesh2 sit and what numbers them: the eighth alone,
// or all eight octants. index[k] is 1 + the vertex's place in the list of
// slot k, 0 while it is not listed.
struct surface {
    int octants;  // 1: the eighth; 8: the closed sphere
    std::uint64_t vertices;
    std::uint64_t faces;
    std::uint32_t* index;
};

scene_options chosen{};
std::uint64_t sides = 0;  // n = 2^depth: 0 while no tables are open
surface eighth{};
surface sphere{};

// -x, but 0 for 0: 0.0 - x is +0 where -x would be -0, which printf writes
// with a sign.
double negated(double x) {
    return 0.0 - x;
}

vertex turned(const vertex& v, const turn& t) {
    const double c[3] = {v.x, v.y, v.z};
    auto part = [&](int k) { return t.flip[k] ? negated(c[t.axis[k]]) : c[t.axis[k]]; };
    return {part(0), part(1), part(2)};
}

// The places of the closed sphere are the integer points with
// |X| + |Y| + |Z| = n; a corner at (i, j) of the eighth is (j, n - i - j, i),
// whose coordinates vanish where the vertex's do, turned as its vertex.
// Those with Z >= 0 are numbered first, by (X, Y) in the diamond
// |X| + |Y| <= n, then those with Z < 0, in the diamond |X| + |Y| <= n - 1:
// 4n^2 + 2 in all.
std::uint64_t diamond_size(std::uint64_t m) {
    return 2 * m * m + 2 * m + 1;
}

// Rows Y = -m .. m hold 2 (m - |Y|) + 1 points each; those below Y hold
// (Y + m)^2 for Y <= 0, and (m + 1)^2 + (Y - 1)(2m + 1) - (Y - 1) Y above.
std::uint64_t diamond_index(std::int64_t x, std::int64_t y, std::int64_t m) {
    std::int64_t before =
        y <= 0 ? (y + m) * (y + m) : (m + 1) * (m + 1) + (y - 1) * (2 * m + 1) - (y - 1) * y;
    std::int64_t row_start = m - (y < 0 ? -y : y);
    return static_cast<std::uint64_t>(before + x + row_start);
}

std::uint64_t sphere_slot(const corner& c, const turn& t) {
    const auto n = static_cast<std::int64_t>(sides);
    const auto i = static_cast<std::int64_t>(c.place.i), j = static_cast<std::int64_t>(c.place.j);
    const std::int64_t p[3] = {j, n - i - j, i};
    auto part = [&](int k) { return t.flip[k] ? -p[t.axis[k]] : p[t.axis[k]]; };
    const std::int64_t x = part(0), y = part(1), z = part(2);
    if (z >= 0) return diamond_index(x, y, n);
    return diamond_size(sides) + diamond_index(x, y, n - 1);
}

std::uint64_t slot(const surface& s, const corner& c, const turn& t) {
    if (s.octants == 1) return geometry::triangle_index(c.place.i, c.place.j, sides);
    return sphere_slot(c, t);
}

// "\tNAME {\n\t\tCOUNT": the entries follow, each after ",\n\t\t".
void open_list(const char* name, std::uint64_t count) {
    scene::put("\t");
    scene::put(name);
    scene::put(" {\n\t\t");
    char* p = scene::room();
    scene::commit(scene::format_integer(p, count));
}

void close_list() {
    scene::put("\n\t}\n");
}

void put_vertex(const vertex& v) {
    char* p = scene::room();
    *p++ = ',';
    *p++ = '\n';
    *p++ = '\t';
    *p++ = '\t';
    scene::commit(scene::format_point(p, v));
}

// The vertices of s in the order first met: a, ab, ac, b, cb and c of each
// last split are its leaves' corners a, b, c in order, each once. The first
// pass numbers them; a later one (the normals) lists the same again.
void list_vertices(surface& s, bool numbering) {
    std::uint32_t listed = 0;
    for (int o = 0; o < s.octants; o++) {
        const turn& t = turns[o];
        auto list = [&](const corner& c) {
            std::uint32_t& index = s.index[slot(s, c, t)];
            if (numbering ? index == 0 : index == listed + 1) {
                index = ++listed;
                put_vertex(turned(c.v, t));
            }
        };
        geometry::divide_eighth(chosen.depth, [&](const patch& p, const midpoints& m) {
            list(p.a);
            list(m.ab);
            list(m.ac);
            list(p.b);
            list(m.cb);
            list(p.c);
            return !scene::output_failed();
        });
        if (scene::output_failed()) return;
    }
    assert(listed == s.vertices);
}

// ",\n\t\t<a, b, c>" for a face whose corners have the index texts a, b, c.
char* put_face(char* p, const scene::number_text& a, const scene::number_text& b,
               const scene::number_text& c) {
    std::memcpy(p, ",\n\t\t<", 5);
    p = scene::put_number(p + 5, a);
    std::memcpy(p, ", ", 2);
    p = scene::put_number(p + 2, b);
    std::memcpy(p, ", ", 2);
    p = scene::put_number(p + 2, c);
    *p++ = '>';
    return p;
}

// The texts of recent indices. A vertex is a corner of about three last
// splits, mostly close together in the walk, and its index is listed in
// each: the kept text saves working it out again. Direct-mapped by the
// index's low bits; 0 marks an empty entry, and 1 + the index a full one.
struct kept_index {
    std::uint32_t key;
    scene::number_text text;
};
constexpr int kept_bits = 12;
kept_index kept[1 << kept_bits];

scene::number_text index_text(std::uint32_t index) {
    kept_index& entry = kept[index & ((1u << kept_bits) - 1)];
    if (entry.key != index + 1) entry = {index + 1, scene::number_text_of(index)};
    return entry.text;
}

// The faces of s: the four leaves of every last split, in brevane's order
// and corner order. The split's six corners are looked up once each and
// their texts used by all four.
void list_faces(const surface& s) {
    std::memset(kept, 0, sizeof kept);
    for (int o = 0; o < s.octants; o++) {
        const turn& t = turns[o];
        auto text = [&](const corner& c) { return index_text(s.index[slot(s, c, t)] - 1); };
        // The faces need the corners' places alone: no coordinates.
        geometry::divide_eighth<geometry::walk::places>(
            chosen.depth, [&](const patch& p, const midpoints& m) {
                const scene::number_text a = text(p.a), b = text(p.b), c = text(p.c),
                                         ab = text(m.ab), ac = text(m.ac), cb = text(m.cb);
                char* q = scene::room();
                q = put_face(q, a, ab, ac);
                q = put_face(q, ab, b, cb);
                q = put_face(q, ac, cb, c);
                q = put_face(q, cb, ac, ab);
                scene::commit(q);
                return !scene::output_failed();
            });
        if (scene::output_failed()) return;
    }
}

// "mesh2 { ... }" for s, with its closing brace and line end.
void write_mesh2(surface& s) {
    scene::put("mesh2 {\n");
    open_list("vertex_vectors", s.vertices);
    list_vertices(s, true);
    close_list();
    if (chosen.smooth) {
        // On the unit sphere the normal at a point is the point itself.
        open_list("normal_vectors", s.vertices);
        list_vertices(s, false);
        close_list();
    }
    open_list("face_indices", s.faces);
    list_faces(s);
    close_list();
    // Inside a closed mesh, a ray from a point in this direction crosses
    // the surface an odd number of times. Skew to the axes and the seams, so
    // that the ray from a point on them does not run along an edge.
    if (s.octants == 8) scene::put("\tinside_vector <0.1234, 0.3456, 0.9321>\n");
    scene::put("}\n");
}

std::uint32_t* new_index(std::uint64_t count) {
    return static_cast<std::uint32_t*>(mesh::new_table(count, sizeof(std::uint32_t)));
}

}  // namespace

bool open_tables(const scene_options& options) {
    assert(options.depth >= 1 && options.depth <= (options.closed ? max_closed_depth : max_depth));
    close_tables();
    const std::uint64_t n = std::uint64_t{1} << options.depth;
    const auto eighth_vertices = static_cast<std::uint64_t>(geometry::triangle_size(n));
    eighth = {1, eighth_vertices, std::uint64_t{1} << (2 * options.depth),
              new_index(eighth_vertices)};
    if (options.closed) {
        sphere = {8, 4 * n * n + 2, 8 * eighth.faces, new_index(4 * n * n + 2)};
    }
    if (eighth.index == nullptr || (options.closed && sphere.index == nullptr)) {
        close_tables();
        return false;
    }
    chosen = options;
    sides = n;
    return true;
}

void write_scene() {
    assert(sides != 0);
    scene::write_header("brevane-mesh2");
    scene::put("#declare brevane_eighth =\n");
    write_mesh2(eighth);
    scene::write_hemisphere();
    if (chosen.closed) {
        scene::put("\n\n#declare brevane = \n");
        write_mesh2(sphere);
    } else {
        scene::write_dome();
    }
}

void close_tables() {
    std::free(eighth.index);
    std::free(sphere.index);
    eighth = {};
    sphere = {};
    sides = 0;
}

}  // namespace brevane::mesh2
