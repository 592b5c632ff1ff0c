#include "scene/scene.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "geometry/geometry.h"
#include "text/format.h"
#include "text/output.h"
#include "text/point_text.h"

namespace brevane::scene {

namespace {

using text::commit;
using text::format_point;
using text::max_coordinate_text;
using text::max_item_text;
using text::put;
using text::put_point;
using text::room;

// The longest items, every number at its longest, fit the room that room()
// guarantees; so do the fixed-size copies of kept texts, which may run up to
// 16 bytes past a radius and 48 past a point.
constexpr std::size_t max_point_text = 3 * max_coordinate_text + 6;
constexpr std::size_t max_end_text = sizeof "\t\t" + max_point_text + 1 + max_coordinate_text + 16;
static_assert(sizeof "\ttriangle {\n\t\t" + 3 * max_point_text + 48 + 2 * sizeof "\n\t\t" +
                  sizeof "\n\t}\n" <=
              max_item_text);
static_assert(sizeof "\tcone {\n" + 2 * (max_end_text + 48) + sizeof "\t}\n" <= max_item_text);
static_assert(sizeof "\tsphere { " + max_point_text + 1 + max_coordinate_text + 16 +
                  sizeof " }\n" <=
              max_item_text);

// A radius as "%5.4f", formatted once and reused while the value stays the
// same: every sphere and every cone of a run shares one of two radii, and
// snprintf takes some twenty times as long as a coordinate of ours
// (bench/format_bench).
struct radius_text {
    std::uint64_t bits;
    bool filled;
    int length;
    char text[max_coordinate_text + 16];  // zeros after the text
};

// The radii's texts, the scene writer's only state: one assignment of
// radius_texts{} forgets them.
struct radius_texts {
    radius_text joint;
    radius_text pipe;
};
radius_texts kept;

const radius_text& text_of(radius_text& cache, double radius) {
    auto bits = std::bit_cast<std::uint64_t>(radius);
    if (!cache.filled || cache.bits != bits) {
        cache = {};
        cache.length = std::snprintf(cache.text, max_coordinate_text, "%5.4f", radius);
        cache.bits = bits;
        cache.filled = true;
    }
    return cache;
}

char* put_text(char* p, const char* text, std::size_t n) {
    std::memcpy(p, text, n);
    return p + n;
}

template <std::size_t N>
char* put_text(char* p, const char (&text)[N]) {
    return put_text(p, text, N - 1);
}

// " radius": a radius is nearly always short, and a copy of fixed size is
// cheaper than one of the exact length.
char* put_radius(char* p, const radius_text& radius) {
    *p++ = ' ';
    auto n = static_cast<std::size_t>(radius.length);
    if (n <= 16) {
        std::memcpy(p, radius.text, 16);
    } else {
        std::memcpy(p, radius.text, n);
    }
    return p + n;
}

// One cone end: "\t\t<x, y, z> radius\n".
char* put_cone_end(char* p, const geometry::corner& c, const radius_text& radius) {
    p = put_text(p, "\t\t");
    p = put_point(p, c);
    p = put_radius(p, radius);
    *p++ = '\n';
    return p;
}

}  // namespace

void write_header(const char* program) {
    char line[120];
    std::snprintf(line, sizeof line, "/* model data created by %.40s V%d.%d  */\n", program, 1, 1);
    put(line);
    put("/* by the brevane authors, <brevane@example.org>  */\n\n");
}

void write_opening() {
    write_header("brevane");
    put("#declare brevane_eighth =\nunion {\n");
}

void write_triangle(const geometry::patch& t) {
    char* p = room();
    p = put_text(p, "\ttriangle {\n\t\t");
    p = put_point(p, t.a);
    p = put_text(p, "\n\t\t");
    p = put_point(p, t.b);
    p = put_text(p, "\n\t\t");
    p = put_point(p, t.c);
    p = put_text(p, "\n\t}\n");
    commit(p);
}

void write_triangles(int depth) {
    geometry::divide_eighth(depth, [](const geometry::patch& t, const geometry::midpoints& m) {
        for (const geometry::patch& leaf : geometry::quarters_of(t, m).at) write_triangle(leaf);
        return !text::output_failed();
    });
}

void write_joints_heading() {
    put("//\tjoints\n");
}

void write_sphere(const geometry::vertex& v, double joint_radius) {
    const radius_text& radius = text_of(kept.joint, joint_radius);
    char* p = room();
    p = put_text(p, "\tsphere { ");
    p = format_point(p, v);
    p = put_radius(p, radius);
    p = put_text(p, " }\n");
    commit(p);
}

void write_edges_heading() {
    put("\n//\tedges\n");
}

void write_cone(const geometry::corner& a, const geometry::corner& b, double pipe_radius) {
    const radius_text& radius = text_of(kept.pipe, pipe_radius);
    char* p = room();
    p = put_text(p, "\tcone {\n");
    p = put_cone_end(p, a, radius);
    p = put_cone_end(p, b, radius);
    p = put_text(p, "\t}\n");
    commit(p);
}

void write_closing() {
    put("}\n");
    write_hemisphere();
    write_whole_sphere();
}

void write_hemisphere() {
    put("\n\n#declare brevane_hemisphere = \nunion {\n");
    put("\tobject { brevane_eighth }\n");
    put("\tobject { brevane_eighth rotate <0, 90, 0> }\n");
    put("\tobject { brevane_eighth rotate <0, 180, 0> }\n");
    put("\tobject { brevane_eighth rotate <0, 270, 0> }\n");
    put("}\n");
}

void write_whole_sphere() {
    put("\n\n#declare brevane = \nunion {\n");
    put("\tobject { brevane_hemisphere }\n");
    put("\tobject { brevane_hemisphere rotate <180, 0, 0> }\n");
    put("}\n");
}

void forget_radii() {
    kept = {};
}

}  // namespace brevane::scene
