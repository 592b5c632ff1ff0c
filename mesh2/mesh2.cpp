#include "mesh2/mesh2.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "geometry/geometry.h"
#include "geometry/table.h"
#include "mesh2/lists.h"
#include "mesh2/polyhedral.h"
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

// Everything the module holds between calls: close_tables() frees what it
// points to, and one assignment of mesh2_state{} forgets the rest.
struct mesh2_state {
    scene_options chosen;
    surface::numbered eighth;
    surface::numbered sphere;
    surface::numbered dome;        // closed: the upper hemisphere
    point_texts* texts = nullptr;  // the eighth's, by number, when smooth or closed
    index_texts kept;
};
mesh2_state state;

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

// Keeps the coordinates' texts of the eighth's vertex number from its text
// "<x, y, z>" at point, which ends at end: twelve characters each, after
// "<" and ", ".
void keep_point_text(std::uint32_t number, const char* point, const char* end) {
    assert(end - point == 3 * coordinate_text + 6);
    (void)end;
    point_texts& kept = state.texts[number];
    for (int k = 0; k < 3; k++) {
        std::memcpy(kept.at[k], point + 1 + k * (coordinate_text + 2), coordinate_text);
    }
}

// The eighth's vertices, numbered as they are met and written as they are
// numbered; their coordinates' texts kept where the scene needs them again.
void list_eighth_vertices() {
    surface::number_vertices<walk::points>(state.eighth,
                                           [](const corner& c, int, std::uint32_t number) {
                                               char* p = text::room();
                                               std::memcpy(p, ",\n\t\t", 4);
                                               char* point = p + 4;
                                               char* end = text::format_point(point, c.v);
                                               if (state.texts != nullptr)
                                                   keep_point_text(number, point, end);
                                               text::commit(end);
                                               return !text::output_failed();
                                           });
}

// The sphere's vertices in the order first met, from the eighth's texts: the
// walk needs no coordinates. The first pass numbers them; the normals visit
// the same again.
void list_sphere_vertices(surface::numbered& sphere, bool numbering) {
    auto put = [](const corner& c, int octant, std::uint32_t) {
        const point_texts& t = state.texts[surface::number_in_eighth(state.eighth, c)];
        char* p = text::room();
        text::commit(put_turned(p, t, surface::turns[octant], c));
        return !text::output_failed();
    };
    if (numbering) {
        surface::number_vertices<walk::places>(sphere, put);
    } else {
        surface::revisit_vertices(sphere, put);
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

// The faces of s: the four leaves of every last split, in brevane's order
// and corner order. The split's six corners are looked up once each and
// their texts used by all four.
void list_faces(const surface::numbered& s) {
    state.kept.clear();
    surface::visit_faces(s, [](const surface::split_numbers& n) {
        text::number_text t[6];
        for (int k = 0; k < 6; k++) t[k] = state.kept.of(n.at[k]);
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
void write_mesh2(surface::numbered& s) {
    const bool eighth = s.octants == 1;
    text::put("mesh2 {\n");
    open_list("vertex_vectors", s.vertices);
    if (eighth) {
        list_eighth_vertices();
    } else {
        list_sphere_vertices(s, true);
    }
    close_list();
    if (state.chosen.smooth) {
        open_list("normal_vectors", s.vertices);
        if (eighth) {
            list_eighth_normals();
        } else {
            list_sphere_vertices(s, false);
        }
        close_list();
    }
    open_list("face_indices", s.faces);
    list_faces(s);
    close_list();
    if (!eighth) text::put(inside_vector_line);
    text::put("}\n");
}

bool open_eighth_tables(const scene_options& options) {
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
        state.dome = surface::open_surface(options.depth, 4);
        ok = state.sphere.index != nullptr && state.dome.index != nullptr;
    }
    // Closed, the face unit is a solid, written as for any base.
    if (ok && options.closed) ok = polyhedral::open_face_unit(options);
    return ok;
}

// The eighth's vertices numbered in the order first met, and their texts
// kept, as list_eighth_vertices() keeps them, without writing them.
void keep_eighth_texts() {
    surface::number_vertices<walk::points>(
        state.eighth, [](const corner& c, int, std::uint32_t number) {
            char point[3 * text::max_coordinate_text + 6];
            keep_point_text(number, point, text::format_point(point, c.v));
            return true;
        });
}

// The dome as a solid: the first four octants of the sphere, each seam
// vertex once, written from the eighth's texts as the sphere is, closed by
// the disc in y = 0, a fan from the centre over the equator, which every
// octant's eighth meets along its side from b to c, places (n - t, t).
void write_solid_dome() {
    surface::numbered& d = state.dome;
    const auto centre = static_cast<std::uint32_t>(d.vertices);
    const std::uint64_t n = d.sides;
    const std::uint64_t base = 4 * n;
    text::put("mesh2 {\n");
    open_list("vertex_vectors", d.vertices + 1);
    list_sphere_vertices(d, true);
    text::put(",\n\t\t<0.0000000000, 0.0000000000, 0.0000000000>");
    close_list();
    if (state.chosen.smooth) {
        open_list("normal_vectors", d.vertices + 1);
        list_sphere_vertices(d, false);
        text::put(",\n\t\t<0.0000000000, -1.0000000000, 0.0000000000>");
        close_list();
    }
    auto equator = [&](int octant, std::uint64_t t) {
        corner c{};
        c.place = {n - t, t};
        return surface::number_in_octant(d, octant, c);
    };
    auto put_base = [&](bool normals) {
        for (int o = 0; o < 4 && !text::output_failed(); o++) {
            for (std::uint64_t t = 0; t < n; t++) {
                const std::uint32_t a = normals ? centre : equator(o, t + 1);
                const std::uint32_t b = normals ? centre : equator(o, t);
                char* q = text::room();
                text::commit(
                    put_face(q, state.kept.of(centre), state.kept.of(a), state.kept.of(b)));
            }
        }
    };
    open_list("face_indices", d.faces + base);
    list_faces(d);
    put_base(false);
    close_list();
    if (state.chosen.smooth) {
        open_list("normal_indices", d.faces + base);
        list_faces(d);
        put_base(true);
        close_list();
    }
    text::put(inside_vector_line);
    text::put("}\n");
}

void write_eighth_scene() {
    assert(state.eighth.index != nullptr);
    scene::write_header("brevane-mesh2");
    if (state.chosen.closed) {
        polyhedral::write_face_unit();
        if (text::output_failed()) return;
        keep_eighth_texts();
        text::put("\n\n#declare brevane_hemisphere = \n");
        write_solid_dome();
        text::put("\n\n#declare brevane = \n");
        write_mesh2(state.sphere);
        return;
    }
    text::put("#declare brevane_eighth =\n");
    write_mesh2(state.eighth);
    scene::write_hemisphere();
    scene::write_whole_sphere();
}

// Whether the scene is brevane's own dome, the octahedron split recursively.
bool eighth_scene(const scene_options& options) {
    return options.base == geometry::base_kind::octahedron && options.frequency == 0 &&
           !options.uv && !options.frame;
}

// The most faces a mesh2 of the scene may have.
constexpr std::uint64_t most_faces = (std::uint64_t{1} << 31) - 1;

std::uint64_t faces_in_largest(geometry::base_kind base, bool closed) {
    return closed ? static_cast<std::uint64_t>(geometry::make_base(base).face_count) : 1;
}

}  // namespace

int deepest_split(geometry::base_kind base, bool closed) {
    const std::uint64_t f = faces_in_largest(base, closed);
    int depth = 1;
    while (f << (2 * (depth + 1)) <= most_faces) depth++;
    return depth;
}

std::uint64_t highest_frequency(geometry::base_kind base, bool closed) {
    const std::uint64_t f = faces_in_largest(base, closed);
    std::uint64_t n = 1;
    while (f * (n + 1) * (n + 1) <= most_faces) n++;
    return n;
}

const char* face_unit_name(geometry::base_kind base) {
    switch (base) {
        case geometry::base_kind::icosahedron:
            return "brevane_twentieth";
        case geometry::base_kind::tetrahedron:
            return "brevane_quarter";
        case geometry::base_kind::octahedron:
            break;
    }
    return "brevane_eighth";
}

bool open_tables(const scene_options& options) {
    const bool whole = options.closed || options.uv;
    assert(options.frequency == 0
               ? options.depth >= 1 && options.depth <= deepest_split(options.base, whole)
               : options.frequency <= highest_frequency(options.base, whole));
    (void)whole;
    close_tables();
    state.chosen = options;
    const bool ok =
        eighth_scene(options) ? open_eighth_tables(options) : polyhedral::open_polyhedral(options);
    if (!ok) close_tables();
    return ok;
}

void write_scene() {
    if (eighth_scene(state.chosen)) {
        write_eighth_scene();
    } else {
        polyhedral::write_polyhedral();
    }
}

void close_tables() {
    surface::close_surface(state.eighth);
    surface::close_surface(state.sphere);
    surface::close_surface(state.dome);
    std::free(state.texts);
    polyhedral::close_polyhedral();
    state = {};
}

}  // namespace brevane::mesh2
