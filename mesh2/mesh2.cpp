#include "mesh2/mesh2.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "geometry/geometry.h"
#include "geometry/table.h"
#include "scene/scene.h"
#include "surface/surface.h"
#include "text/format.h"
#include "text/output.h"
#include "text/point_text.h"

namespace brevane::mesh2 {

namespace {

using geometry::corner;
using geometry::walk;

// The text of one coordinate of the eighth: every one lies in [0, 1] and is
// never negative, so "%.10f" writes exactly twelve characters.
constexpr std::size_t coordinate_text = 12;

// The texts of one vertex of the eighth, x, y, z, kept by its number. From
// them the closed sphere's vertices are written as swaps and signs, and the
// normals as copies, without working out or formatting a point again.
struct point_texts {
    char at[3][coordinate_text];
};

// The texts of recent indices. A vertex is a corner of about three last
// splits, mostly close together in the walk, and its index is listed in
// each: the kept text saves working it out again. Direct-mapped by the
// index's low bits; 0 marks an empty entry, and 1 + the index a full one.
struct kept_index {
    std::uint32_t key;
    text::number_text text;
};
constexpr int kept_bits = 12;

// Everything the module holds between calls: close_tables() frees what it
// points to, and one assignment of mesh2_state{} forgets the rest.
struct mesh2_state {
    scene_options chosen;
    surface::numbered eighth;
    surface::numbered sphere;
    point_texts* texts = nullptr;  // the eighth's, by number, when smooth or closed
    kept_index kept[1 << kept_bits] = {};
};
mesh2_state state;

// "\tNAME {\n\t\tCOUNT": the entries follow, each after ",\n\t\t".
void open_list(const char* name, std::uint64_t count) {
    text::put("\t");
    text::put(name);
    text::put(" {\n\t\t");
    char* p = text::room();
    text::commit(text::format_integer(p, count));
}

void close_list() {
    text::put("\n\t}\n");
}

// ",\n\t\t<x, y, z>" of the eighth's vertex at c, whose texts are t, turned by
// r: the texts swapped, and "-" before each that is negated unless it is 0.
char* put_turned(char* p, const point_texts& t, const surface::turn& r, const corner& c) {
    std::memcpy(p, ",\n\t\t<", 5);
    p += 5;
    for (int k = 0; k < 3; k++) {
        const int from = r.axis[k];
        if (r.flip[k] && !surface::zero_coordinate(c, state.eighth.sides, from)) *p++ = '-';
        std::memcpy(p, t.at[from], coordinate_text);
        p += coordinate_text;
        std::memcpy(p, ", ", 2);
        p += 2;
    }
    p[-2] = '>';
    return p - 1;
}

// The eighth's vertices, numbered as they are met and written as they are
// numbered; their coordinates' texts kept where the scene needs them again.
void list_eighth_vertices() {
    surface::number_vertices<walk::points>(
        state.eighth, [](const corner& c, int, std::uint32_t number) {
            char* p = text::room();
            std::memcpy(p, ",\n\t\t", 4);
            char* point = p + 4;
            char* end = text::format_point(point, c.v);
            if (state.texts != nullptr) {
                // "<x, y, z>": twelve characters each, after "<" and ", ".
                assert(end - point == 3 * coordinate_text + 6);
                point_texts& kept = state.texts[number];
                for (int k = 0; k < 3; k++) {
                    std::memcpy(kept.at[k], point + 1 + k * (coordinate_text + 2), coordinate_text);
                }
            }
            text::commit(end);
            return !text::output_failed();
        });
}

// The sphere's vertices in the order first met, from the eighth's texts: the
// walk needs no coordinates. The first pass numbers them; the normals visit
// the same again.
void list_sphere_vertices(bool numbering) {
    auto put = [](const corner& c, int octant, std::uint32_t) {
        const point_texts& t = state.texts[surface::number_in_eighth(state.eighth, c)];
        char* p = text::room();
        text::commit(put_turned(p, t, surface::turns[octant], c));
        return !text::output_failed();
    };
    if (numbering) {
        surface::number_vertices<walk::places>(state.sphere, put);
    } else {
        surface::revisit_vertices(state.sphere, put);
    }
}

// The eighth's normals: on the unit sphere the normal at a point is the
// point itself, so each is its vertex's kept text, unturned: 46 bytes each,
// as many as the writer's room holds at a time.
void list_eighth_normals() {
    constexpr std::size_t entry = 3 * coordinate_text + 10;
    constexpr std::uint64_t per_room = text::max_item_text / entry;
    for (std::uint64_t k = 0; k < state.eighth.vertices && !text::output_failed();) {
        const std::uint64_t end = std::min(state.eighth.vertices, k + per_room);
        char* p = text::room();
        for (; k < end; k++, p += entry) {
            const point_texts& t = state.texts[k];
            std::memcpy(p, ",\n\t\t<", 5);
            std::memcpy(p + 5, t.at[0], coordinate_text);
            std::memcpy(p + 17, ", ", 2);
            std::memcpy(p + 19, t.at[1], coordinate_text);
            std::memcpy(p + 31, ", ", 2);
            std::memcpy(p + 33, t.at[2], coordinate_text);
            p[45] = '>';
        }
        text::commit(p);
    }
}

// ",\n\t\t<a, b, c>" for a face whose corners have the index texts a, b, c.
char* put_face(char* p, const text::number_text& a, const text::number_text& b,
               const text::number_text& c) {
    std::memcpy(p, ",\n\t\t<", 5);
    p = text::put_number(p + 5, a);
    std::memcpy(p, ", ", 2);
    p = text::put_number(p + 2, b);
    std::memcpy(p, ", ", 2);
    p = text::put_number(p + 2, c);
    *p++ = '>';
    return p;
}

text::number_text index_text(std::uint32_t index) {
    kept_index& entry = state.kept[index & ((1u << kept_bits) - 1)];
    if (entry.key != index + 1) entry = {index + 1, text::number_text_of(index)};
    return entry.text;
}

// The faces of s: the four leaves of every last split, in brevane's order
// and corner order. The split's six corners are looked up once each and
// their texts used by all four.
void list_faces(const surface::numbered& s) {
    std::memset(state.kept, 0, sizeof state.kept);
    surface::visit_faces(s, [](const surface::split_numbers& n) {
        text::number_text t[6];
        for (int k = 0; k < 6; k++) t[k] = index_text(n.at[k]);
        char* q = text::room();
        for (const int* leaf : geometry::leaf_corners) {
            q = put_face(q, t[leaf[0]], t[leaf[1]], t[leaf[2]]);
        }
        text::commit(q);
        return !text::output_failed();
    });
}

// "mesh2 { ... }" for the eighth or the sphere, with its closing brace and
// line end.
void write_mesh2(const surface::numbered& s) {
    const bool eighth = s.octants == 1;
    text::put("mesh2 {\n");
    open_list("vertex_vectors", s.vertices);
    if (eighth) {
        list_eighth_vertices();
    } else {
        list_sphere_vertices(true);
    }
    close_list();
    if (state.chosen.smooth) {
        open_list("normal_vectors", s.vertices);
        if (eighth) {
            list_eighth_normals();
        } else {
            list_sphere_vertices(false);
        }
        close_list();
    }
    open_list("face_indices", s.faces);
    list_faces(s);
    close_list();
    // Inside a closed mesh, a ray from a point in this direction crosses
    // the surface an odd number of times. Skew to the axes and the seams, so
    // that the ray from a point on them does not run along an edge.
    if (!eighth) text::put("\tinside_vector <0.1234, 0.3456, 0.9321>\n");
    text::put("}\n");
}

}  // namespace

bool open_tables(const scene_options& options) {
    assert(options.depth >= 1 &&
           options.depth <= (options.closed ? max_closed_depth : max_mesh2_depth));
    close_tables();
    state.chosen = options;
    state.eighth = surface::open_surface(options.depth, 1);
    bool ok = state.eighth.index != nullptr;
    if (ok && (options.smooth || options.closed)) {
        state.texts = static_cast<point_texts*>(
            geometry::new_table(state.eighth.vertices, sizeof(point_texts)));
        ok = state.texts != nullptr;
    }
    if (ok && options.closed) {
        state.sphere = surface::open_surface(options.depth, 8);
        ok = state.sphere.index != nullptr;
    }
    if (!ok) close_tables();
    return ok;
}

void write_scene() {
    assert(state.eighth.index != nullptr);
    scene::write_header("brevane-mesh2");
    text::put("#declare brevane_eighth =\n");
    write_mesh2(state.eighth);
    scene::write_hemisphere();
    if (state.chosen.closed) {
        text::put("\n\n#declare brevane = \n");
        write_mesh2(state.sphere);
    } else {
        scene::write_whole_sphere();
    }
}

void close_tables() {
    surface::close_surface(state.eighth);
    surface::close_surface(state.sphere);
    std::free(state.texts);
    state = {};
}

}  // namespace brevane::mesh2
