#include "mesh2/polyhedral.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "geometry/angle.h"
#include "geometry/table.h"
#include "geometry/vector.h"
#include "mesh2/frame.h"
#include "mesh2/lists.h"
#include "scene/scene.h"
#include "surface/patchwork.h"
#include "surface/rim.h"
#include "text/format.h"
#include "text/output.h"
#include "text/point_text.h"

namespace brevane::mesh2::polyhedral {

namespace {

using geometry::corner;
using surface::extent;
using surface::patchwork;

// The most parts of a face that the dome keeps, one for each kind of face
// the cut crosses (the icosahedron's two).
constexpr int max_parts = 4;

// Everything the module holds between calls: close_polyhedral() frees what
// it points to, and one assignment of polyhedral_state{} forgets the rest.
struct polyhedral_state {
    scene_options chosen;
    geometry::polyhedron base{};
    patchwork face;              // the face unit, face 0 whole
    patchwork parts[max_parts];  // the dome's part of each kind of face it cuts
    int part_count = 0;
    int part_of_face[geometry::max_base_faces] = {};  // its part, or whole_face
    patchwork sphere;                                 // closed or with uv: the sphere as one mesh2
    patchwork dome;                                   // closed or with uv: the dome as one mesh2
    surface::rim rim;  // closed: the dome's rim, which its base closes
    // With uv: each vertex's u and v by number, and its shifted uv's place.
    double* us = nullptr;
    double* vs = nullptr;
    std::uint32_t* shifted = nullptr;
    frame::shape shape{};      // with a frame
    frame::classes classes{};  // with a frame: its struts' classes, by hub number
    index_texts kept;
};
polyhedral_state state;

constexpr int whole_face = -1;  // a face the dome keeps whole

bool same_heights(const geometry::polyhedron& b, int f, int g) {
    for (int k = 0; k < 3; k++) {
        const geometry::exact_height& p = b.heights[b.faces[f][k]];
        const geometry::exact_height& q = b.heights[b.faces[g][k]];
        if (p.p != q.p || p.q != q.q) return false;
    }
    return true;
}

// Sorts the faces for the dome: a face with no corner below the cut is
// kept whole; every other face is cut, and faces with the same heights,
// corner by corner, are cut alike (a turn about y takes one onto the
// other), so that they share one part.
void sort_faces() {
    const geometry::polyhedron& b = state.base;
    for (int f = 0; f < b.face_count; f++) {
        state.part_of_face[f] = whole_face;
        if (surface::dome_keeps(b, f) == 1) continue;
        int part = 0;
        while (part < state.part_count && !same_heights(b, f, state.parts[part].face)) part++;
        if (part == state.part_count) {
            assert(part < max_parts);
            state.parts[part].face = f;
            state.part_count++;
        }
        state.part_of_face[f] = part;
    }
}

void put_indices(std::uint32_t a, std::uint32_t b, std::uint32_t c);

// Where a pole's u is kept: it has none of its own.
constexpr double no_u = -1;

// The uv of the point v, number number, as POV-Ray's spherical map puts
// an image on a sphere about the origin (map_type 1): u = a / 2 pi, with a
// the angle from +x towards +z in 0 .. 2 pi, the image's left and right
// edges meeting at +x; v = 0.5 + latitude / pi, its top at +y. A point on
// the y axis has a u for each face it is a corner of, and the centre
// v = 0.5.
void note_uv(std::uint32_t number, const geometry::vertex& v) {
    if (!state.chosen.uv) return;
    const double across = std::sqrt(v.x * v.x + v.z * v.z);
    double u = geometry::angle_of(v.z, v.x) / (2 * geometry::pi);
    if (u < 0) u = u + 1;
    state.us[number] = across == 0 ? no_u : u;
    state.vs[number] =
        across == 0 && v.y == 0 ? 0.5 : 0.5 + geometry::angle_of(v.y, across) / geometry::pi;
}

// ",\n\t\t<x, y, z>" for every vertex of p, in the order of their numbers;
// a face not yet numbered is numbered as it is listed.
void list_vertices(patchwork& p) {
    auto put = [&](int f, const corner& c, std::uint32_t number) {
        const geometry::vertex v = surface::point_of(p, f, c);
        note_uv(number, v);
        put_point(v);
        return !text::output_failed();
    };
    if (!p.numbered) {
        surface::number_face(p, put);
    } else {
        surface::visit_vertices(p, put);
    }
}

// The uv of a face's corners: a face across the image's seam has 1 added
// to the u of its corners left of the middle, and a pole takes the mean u
// of the face's other corners.
struct face_uv {
    double u[3];
    bool shifted[3];
    bool pole[3];
};

face_uv uv_of_face(const std::uint32_t n[3]) {
    face_uv f{};
    double low = 2, high = -1, sum = 0;
    int counted = 0;
    for (int k = 0; k < 3; k++) {
        f.u[k] = state.us[n[k]];
        f.pole[k] = f.u[k] == no_u;
        if (f.pole[k]) continue;
        low = f.u[k] < low ? f.u[k] : low;
        high = f.u[k] > high ? f.u[k] : high;
    }
    for (int k = 0; k < 3; k++) {
        if (f.pole[k]) continue;
        f.shifted[k] = high - low > 0.5 && f.u[k] < 0.5;
        if (f.shifted[k]) f.u[k] = f.u[k] + 1;
        sum = sum + f.u[k];
        counted++;
    }
    for (int k = 0; k < 3; k++) {
        if (f.pole[k]) f.u[k] = counted != 0 ? sum / counted : 0.5;
    }
    return f;
}

void put_uv(double u, double v) {
    char* q = text::room();
    std::memcpy(q, ",\n\t\t<", 5);
    q = text::format_signless_zero(q + 5, u);
    std::memcpy(q, ", ", 2);
    q = text::format_signless_zero(q + 2, v);
    *q++ = '>';
    text::commit(q);
}

// "uv_vectors", for a mesh of vertices vertices whose faces faces(visit)
// hands to visit(n), three numbers each: every vertex's uv, then the
// shifted uv of the vertices that a face across the seam needs, then a uv
// for each face a pole is a corner of.
template <class Faces>
void write_uv_vectors(std::uint64_t vertices, Faces&& faces) {
    std::memset(state.shifted, 0, vertices * sizeof(std::uint32_t));
    std::uint64_t poles = 0;
    faces([&](const std::uint32_t n[3]) {
        const face_uv f = uv_of_face(n);
        for (int k = 0; k < 3; k++) {
            if (f.shifted[k]) state.shifted[n[k]] = 1;
            poles += f.pole[k];
        }
    });
    std::uint32_t count = 0;
    for (std::uint64_t k = 0; k < vertices; k++) {
        if (state.shifted[k] != 0) state.shifted[k] = ++count;
    }
    open_list("uv_vectors", vertices + count + poles);
    for (std::uint64_t k = 0; k < vertices && !text::output_failed(); k++) {
        put_uv(state.us[k] == no_u ? 0.5 : state.us[k], state.vs[k]);
    }
    for (std::uint64_t k = 0; k < vertices && !text::output_failed(); k++) {
        if (state.shifted[k] != 0) put_uv(state.us[k] + 1, state.vs[k]);
    }
    faces([&](const std::uint32_t n[3]) {
        const face_uv f = uv_of_face(n);
        for (int k = 0; k < 3; k++) {
            if (f.pole[k]) put_uv(f.u[k], state.vs[n[k]]);
        }
    });
    close_list();
}

// "uv_indices" for the same faces, in the order of write_uv_vectors().
template <class Faces>
void write_uv_indices(std::uint64_t vertices, std::uint64_t face_count, Faces&& faces) {
    std::uint64_t shifted = 0;
    for (std::uint64_t k = 0; k < vertices; k++) shifted += state.shifted[k] != 0;
    auto pole = static_cast<std::uint32_t>(vertices + shifted);
    state.kept.clear();
    open_list("uv_indices", face_count);
    faces([&](const std::uint32_t n[3]) {
        const face_uv f = uv_of_face(n);
        std::uint32_t t[3];
        for (int k = 0; k < 3; k++) {
            t[k] = f.pole[k]      ? pole++
                   : f.shifted[k] ? static_cast<std::uint32_t>(vertices) + state.shifted[n[k]] - 1
                                  : n[k];
        }
        put_indices(t[0], t[1], t[2]);
    });
    close_list();
}

// Hands the faces of p to visit(n), as numbers.
auto faces_of(const patchwork& p) {
    return [&p](auto&& visit) {
        // Once the output has failed, a face listed as it was numbered may
        // have corners without numbers: stop before them.
        surface::visit_triangles<geometry::walk::places>(p, [&](int f, const corner& a,
                                                                const corner& b, const corner& c) {
            if (text::output_failed()) return false;
            const std::uint32_t n[3] = {surface::number_of(p, f, a), surface::number_of(p, f, b),
                                        surface::number_of(p, f, c)};
            visit(n);
            return true;
        });
    };
}

void list_faces(const patchwork& p) {
    state.kept.clear();
    surface::visit_triangles<geometry::walk::places>(
        p, [&](int f, const corner& a, const corner& b, const corner& c) {
            const text::number_text ta = state.kept.of(surface::number_of(p, f, a));
            const text::number_text tb = state.kept.of(surface::number_of(p, f, b));
            const text::number_text tc = state.kept.of(surface::number_of(p, f, c));
            text::commit(put_face(text::room(), ta, tb, tc));
            return !text::output_failed();
        });
}

// "mesh2 { ... }" of p, numbered, with its closing brace and line end.
void write_mesh2(patchwork& p) {
    text::put("mesh2 {\n");
    open_list("vertex_vectors", p.vertices);
    list_vertices(p);
    close_list();
    if (state.chosen.smooth) {
        // On the unit sphere the normal at a point is the point itself.
        open_list("normal_vectors", p.vertices);
        list_vertices(p);
        close_list();
    }
    if (state.chosen.uv) write_uv_vectors(p.vertices, faces_of(p));
    open_list("face_indices", p.faces);
    list_faces(p);
    close_list();
    if (state.chosen.uv) write_uv_indices(p.vertices, p.faces, faces_of(p));
    if (p.what == extent::sphere && state.chosen.closed) text::put(inside_vector_line);
    text::put("}\n");
}

// ",\n\t\t<a, b, c>" of three indices.
void put_indices(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    text::commit(put_face(text::room(), state.kept.of(a), state.kept.of(b), state.kept.of(c)));
}

geometry::vertex unit_normal(const geometry::vertex& p, const geometry::vertex& q,
                             const geometry::vertex& r) {
    return geometry::unit(geometry::cross(geometry::difference(q, p), geometry::difference(r, p)));
}

// The face unit as a solid: the face's triangles and, from the centre of
// the sphere, a fan over each side, each in the plane of the side's great
// circle. With normals, the face's vertices have their own and each fan
// its plane's, listed after them.
void write_solid_face(patchwork& p) {
    const std::uint64_t n = p.sides;
    const std::uint32_t centre = static_cast<std::uint32_t>(p.vertices);
    // The places along side k, from corner k to corner k + 1, at t = 0 .. n.
    auto along = [&](int k, std::uint64_t t) {
        geometry::corner c{};
        if (k == 0) c.place = {t, 0};
        if (k == 1) c.place = {n - t, t};
        if (k == 2) c.place = {0, n - t};
        return number_of(p, p.face, c);
    };
    const geometry::triangle t = geometry::face_triangle(p.base, p.face);
    const geometry::vertex corners[3] = {t.a, t.b, t.c};
    text::put("mesh2 {\n");
    open_list("vertex_vectors", p.vertices + 1);
    list_vertices(p);
    put_point({0, 0, 0});
    note_uv(centre, {0, 0, 0});
    close_list();
    if (state.chosen.smooth) {
        open_list("normal_vectors", p.vertices + 3);
        list_vertices(p);
        // Side k's plane holds the centre and corners k and k + 1; its
        // normal points away from the third corner.
        for (int k = 0; k < 3; k++) {
            put_point(unit_normal({0, 0, 0}, corners[(k + 1) % 3], corners[k]));
        }
        close_list();
    }
    auto faces = [&](auto&& visit) {
        faces_of(p)(visit);
        if (text::output_failed()) return;
        for (int k = 0; k < 3; k++) {
            for (std::uint64_t s = 0; s < n; s++) {
                const std::uint32_t f[3] = {centre, along(k, s + 1), along(k, s)};
                visit(f);
            }
        }
    };
    if (state.chosen.uv) write_uv_vectors(p.vertices + 1, faces);
    state.kept.clear();
    open_list("face_indices", p.faces + 3 * n);
    list_faces(p);
    for (int k = 0; k < 3; k++) {
        for (std::uint64_t s = 0; s < n; s++) put_indices(centre, along(k, s + 1), along(k, s));
    }
    close_list();
    if (state.chosen.smooth) {
        open_list("normal_indices", p.faces + 3 * n);
        list_faces(p);
        for (std::uint32_t k = 0; k < 3; k++) {
            const std::uint32_t side = centre + k;
            for (std::uint64_t s = 0; s < n; s++) put_indices(side, side, side);
        }
        close_list();
    }
    if (state.chosen.uv) write_uv_indices(p.vertices + 1, p.faces + 3 * n, faces);
    text::put(inside_vector_line);
    text::put("}\n");
}

// The dome as a solid: its triangles, and the walls and flat base that
// close its rim (surface/rim.h). Its lowest corners are written at the
// base's one height. With normals, the dome's vertices have their own, the
// base its plane's, and each wall triangle its own, listed after them.
void write_solid_dome(const patchwork& d, const surface::rim& r) {
    const std::uint32_t centre = static_cast<std::uint32_t>(d.vertices);
    const std::uint64_t closing = surface::close_dome(r, centre, [](auto&&...) {});
    const std::uint64_t walls = closing - r.lowest_count;
    text::put("mesh2 {\n");
    open_list("vertex_vectors", d.vertices + 1);
    auto lowest = [&](std::uint32_t number) {
        for (std::uint64_t k = 0; k < r.count; k++) {
            if (r.corners[k].number == number) return r.corners[k].lowest;
        }
        return false;
    };
    auto list = [&] {
        surface::visit_vertices(d, [&](int f, const corner& c, std::uint32_t number) {
            geometry::vertex v = surface::point_of(d, f, c);
            if (v.y - r.lowest <= surface::same_height && lowest(number)) v.y = r.lowest;
            note_uv(number, v);
            put_point(v);
            return !text::output_failed();
        });
    };
    list();
    put_point({0, r.lowest, 0});
    note_uv(centre, {0, r.lowest, 0});
    close_list();
    if (state.chosen.smooth) {
        open_list("normal_vectors", d.vertices + 1 + walls);
        list();
        put_point({0, -1, 0});
        surface::close_dome(r, centre, [&](const auto& a, const auto& b, const auto& c) {
            if (a.number == centre) return;
            put_point(unit_normal(a.point, b.point, c.point));
        });
        close_list();
    }
    auto faces = [&](auto&& visit) {
        faces_of(d)(visit);
        if (text::output_failed()) return;
        surface::close_dome(r, centre, [&](const auto& a, const auto& b, const auto& c) {
            const std::uint32_t f[3] = {a.number, b.number, c.number};
            visit(f);
        });
    };
    if (state.chosen.uv) write_uv_vectors(d.vertices + 1, faces);
    state.kept.clear();
    open_list("face_indices", d.faces + closing);
    list_faces(d);
    surface::close_dome(r, centre, [&](const auto& a, const auto& b, const auto& c) {
        put_indices(a.number, b.number, c.number);
    });
    close_list();
    if (state.chosen.smooth) {
        open_list("normal_indices", d.faces + closing);
        list_faces(d);
        std::uint32_t wall = centre + 1;
        surface::close_dome(r, centre, [&](const auto& a, const auto&, const auto&) {
            const std::uint32_t k = a.number == centre ? centre : wall++;
            put_indices(k, k, k);
        });
        close_list();
    }
    if (state.chosen.uv) write_uv_indices(d.vertices + 1, d.faces + closing, faces);
    text::put(inside_vector_line);
    text::put("}\n");
}

geometry::vertex column(const geometry::polyhedron& b, int f, int k) {
    return b.corners[b.faces[f][k]];
}

// " matrix <...>", the linear map that takes the three vectors from onto
// to: R = T F^-1, with F and T the matrices whose columns they are, written
// as POV-Ray's matrix, whose rows are R's columns.
void put_matrix_between(const geometry::vertex from[3], const geometry::vertex to[3]) {
    double f[3][3], t[3][3];
    for (int k = 0; k < 3; k++) {
        const geometry::vertex u = from[k];
        const geometry::vertex v = to[k];
        f[0][k] = u.x, f[1][k] = u.y, f[2][k] = u.z;
        t[0][k] = v.x, t[1][k] = v.y, t[2][k] = v.z;
    }
    // F^-1 as its adjugate over its determinant.
    double inverse[3][3];
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inverse[r][c] = f[r1][c1] * f[r2][c2] - f[r1][c2] * f[r2][c1];
        }
    }
    const double determinant =
        (f[0][0] * inverse[0][0] + f[0][1] * inverse[1][0]) + f[0][2] * inverse[2][0];
    char line[16 * 12 + 32];
    char* p = line;
    std::memcpy(p, " matrix <", 9);
    p += 9;
    for (int c = 0; c < 3; c++) {
        for (int r = 0; r < 3; r++) {
            const double value =
                ((t[r][0] * inverse[0][c] + t[r][1] * inverse[1][c]) + t[r][2] * inverse[2][c]) /
                determinant;
            p = text::format_signless_zero(p, value);
            std::memcpy(p, ", ", 2);
            p += 2;
        }
    }
    std::memcpy(p, "0, 0, 0>", 9);
    text::put(line);
}

// " matrix <...>", the turn that takes face from onto face to, corner by
// corner: R = T F^-1, with F and T the matrices whose columns are the
// faces' corners, written as POV-Ray's matrix, whose rows are R's columns.
void put_matrix(int from, int to) {
    const geometry::polyhedron& b = state.base;
    geometry::vertex f[3], t[3];
    for (int k = 0; k < 3; k++) {
        f[k] = column(b, from, k);
        t[k] = column(b, to, k);
    }
    put_matrix_between(f, t);
}

// "\tobject { NAME }" or "\tobject { NAME matrix <...> }" for the object
// made on face from, placed on face to.
void put_object(const char* name, int from, int to) {
    text::put("\tobject { ");
    text::put(name);
    if (from != to) put_matrix(from, to);
    text::put(" }\n");
}

// The name of dome part k: brevane_hemisphere_part_1, _2, ...
void part_name(int k, char (&name)[40]) {
    std::snprintf(name, sizeof name, "brevane_hemisphere_part_%d", k + 1);
}

}  // namespace

bool open_face_unit(const scene_options& options) {
    close_polyhedral();
    state.chosen = options;
    state.base = geometry::make_base(options.base);
    surface::split how;
    if (options.frequency != 0) {
        how.frequency = options.frequency;
    } else {
        how.depth = options.depth;
    }
    state.face = surface::open_patchwork(state.base, how, extent::face, 0);
    return state.face.index != nullptr;
}

bool open_polyhedral(const scene_options& options) {
    if (!open_face_unit(options)) return false;
    const surface::split how = state.face.how;
    bool ok = true;
    // The frame of a dome the cut crosses faces of is one group of its
    // struts and hubs, each once: its rim's struts are in one triangle. The
    // struts' classes take a table by hub number, for the largest group.
    if (options.frame) {
        if (options.base != geometry::base_kind::octahedron) {
            state.dome = surface::open_patchwork(state.base, how, extent::dome, 0);
            if (state.dome.index == nullptr || !surface::open_rim(state.rim, state.dome))
                return false;
        }
        return frame::open_classes(state.classes, std::max(state.face.slots, state.dome.slots));
    }
    // Closed, or with uv, the sphere and the dome are one mesh2 each.
    if (options.closed || options.uv) {
        state.sphere = surface::open_patchwork(state.base, how, extent::sphere, 0);
        ok = state.sphere.index != nullptr;
        state.dome = surface::open_patchwork(state.base, how, extent::dome, 0);
        ok = ok && state.dome.index != nullptr;
        if (ok && options.closed) ok = surface::open_rim(state.rim, state.dome);
    }
    if (ok && options.uv) {
        // The largest mesh2 is the sphere, with one vertex more at most.
        const std::uint64_t most = state.sphere.slots + 1;
        state.us = static_cast<double*>(geometry::new_table(most, sizeof(double)));
        state.vs = static_cast<double*>(geometry::new_table(most, sizeof(double)));
        state.shifted =
            static_cast<std::uint32_t*>(geometry::new_table(most, sizeof(std::uint32_t)));
        ok = state.us != nullptr && state.vs != nullptr && state.shifted != nullptr;
    }
    if (!options.closed && !options.uv && options.base != geometry::base_kind::octahedron) {
        sort_faces();
        for (int k = 0; ok && k < state.part_count; k++) {
            state.parts[k] =
                surface::open_patchwork(state.base, how, extent::dome_part, state.parts[k].face);
            ok = state.parts[k].index != nullptr;
        }
    }
    return ok;
}

void write_face_unit() {
    text::put("#declare ");
    text::put(face_unit_name(state.chosen.base));
    text::put(" =\n");
    if (state.chosen.closed) {
        write_solid_face(state.face);
    } else {
        write_mesh2(state.face);
    }
}

namespace {

void write_dome() {
    const char* unit = face_unit_name(state.chosen.base);
    if (state.chosen.closed) {
        if (text::output_failed()) return;
        surface::number_patchwork(state.dome);
        text::put("\n\n#declare brevane_hemisphere = \n");
        if (state.dome.faces == 0) {
            text::put("union {\n}\n");
        } else {
            const bool found = surface::find_rim(state.rim, state.dome);
            assert(found);
            (void)found;
            write_solid_dome(state.dome, state.rim);
        }
        return;
    }
    if (state.chosen.uv) {
        // One piece, so that its uv is the sphere's.
        surface::number_patchwork(state.dome);
        text::put("\n\n#declare brevane_hemisphere = \n");
        if (state.dome.faces == 0) {
            text::put("union {\n}\n");
        } else {
            write_mesh2(state.dome);
        }
        return;
    }
    if (state.chosen.base == geometry::base_kind::octahedron) {
        scene::write_hemisphere();
        return;
    }
    char name[40];
    for (int k = 0; k < state.part_count; k++) {
        surface::number_patchwork(state.parts[k]);
        if (state.parts[k].faces == 0) continue;
        part_name(k, name);
        text::put("\n\n#declare ");
        text::put(name);
        text::put(" =\n");
        write_mesh2(state.parts[k]);
    }
    text::put("\n\n#declare brevane_hemisphere = \nunion {\n");
    for (int f = 0; f < state.base.face_count; f++) {
        const int part = state.part_of_face[f];
        if (part == whole_face) {
            put_object(unit, 0, f);
        } else if (state.parts[part].faces != 0) {
            part_name(part, name);
            put_object(name, state.parts[part].face, f);
        }
    }
    text::put("}\n");
}

}  // namespace

void write_frame_scene();

void write_polyhedral() {
    if (state.chosen.frame) {
        write_frame_scene();
        return;
    }
    scene::write_header("brevane-mesh2");
    write_face_unit();
    write_dome();
    if (state.chosen.closed || state.chosen.uv) {
        text::put("\n\n#declare brevane = \n");
        surface::number_patchwork(state.sphere);
        write_mesh2(state.sphere);
    } else if (state.chosen.base == geometry::base_kind::octahedron) {
        scene::write_whole_sphere();
    } else {
        text::put("\n\n#declare brevane = \nunion {\n");
        const char* unit = face_unit_name(state.chosen.base);
        for (int f = 0; f < state.base.face_count; f++) put_object(unit, 0, f);
        text::put("}\n");
    }
}

namespace {

// The frame's groups: a ball at the origin, placed at each base corner;
// the struts along base edge 0 (face 0's side from its corner 0 to 1) and
// the hubs between them, placed on each edge; and the struts and hubs
// inside face 0, placed on each face.
constexpr const char* hub_group = "brevane_frame_hub";
constexpr const char* edge_group = "brevane_frame_edge";
constexpr const char* face_group = "brevane_frame_face";

// Whether the place (i, j) lies on side k of a face of n sides.
bool on_side(const geometry::lattice_point& c, std::uint64_t n, int k) {
    if (k == 0) return c.j == 0;
    if (k == 1) return c.i + c.j == n;
    return c.i == 0;
}

// Whether face 0 has struts or hubs off its sides, and so a face group: a
// face of one triangle has none.
bool face_has_inside() {
    return state.face.sides > 1;
}

bool on_a_side(const geometry::lattice_point& c, std::uint64_t n) {
    return on_side(c, n, 0) || on_side(c, n, 1) || on_side(c, n, 2);
}

// The struts and hubs inside face 0: a strut of the face's split that lies
// on none of its sides (once, from the smaller number), a hub at each place
// off its sides.
template <class Strut, class Hub>
void each_inside(patchwork& p, Strut&& strut, Hub&& hub) {
    const std::uint64_t n = p.sides;
    surface::visit_triangles<geometry::walk::points>(
        p, [&](int f, const corner& a, const corner& b, const corner& c) {
            const corner* t[3] = {&a, &b, &c};
            for (int k = 0; k < 3; k++) {
                const corner& u = *t[k];
                const corner& v = *t[(k + 1) % 3];
                bool side = false;
                for (int s = 0; s < 3; s++)
                    side = side || (on_side(u.place, n, s) && on_side(v.place, n, s));
                const std::uint32_t nu = surface::number_of(p, f, u);
                const std::uint32_t nv = surface::number_of(p, f, v);
                if (side || nu > nv) continue;
                strut(surface::point_of(p, f, u), surface::point_of(p, f, v), nu, nv);
            }
            return !text::output_failed();
        });
    surface::visit_vertices(p, [&](int f, const corner& c, std::uint32_t) {
        if (!on_a_side(c.place, n)) hub(surface::point_of(p, f, c));
        return !text::output_failed();
    });
}

// The struts along face 0's side 0, from its corner 0 to 1, and the hubs
// between them, numbered along the side.
template <class Strut, class Hub>
void each_on_edge(patchwork& p, Strut&& strut, Hub&& hub) {
    auto at = [&](std::uint64_t t) {
        return surface::point_of(p, 0, surface::corner_at(p, 0, {t, 0}));
    };
    for (std::uint64_t t = 0; t < p.sides; t++) {
        strut(at(t), at(t + 1), static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(t + 1));
    }
    for (std::uint64_t t = 1; t < p.sides; t++) hub(at(t));
}

// "\tobject { brevane_frame_edge matrix <...> }", edge 0 turned onto base
// edge e, from its first corner to its second.
void put_edge(int e) {
    const geometry::polyhedron& b = state.base;
    const geometry::vertex a0 = b.corners[b.faces[0][0]], b0 = b.corners[b.faces[0][1]];
    const geometry::vertex ae = b.corners[state.face.edge_ends[e][0]];
    const geometry::vertex be = b.corners[state.face.edge_ends[e][1]];
    const geometry::vertex from[3] = {a0, b0, geometry::cross(a0, b0)};
    const geometry::vertex to[3] = {ae, be, geometry::cross(ae, be)};
    text::put("\tobject { ");
    text::put(edge_group);
    const bool same =
        state.face.edge_ends[e][0] == b.faces[0][0] && state.face.edge_ends[e][1] == b.faces[0][1];
    if (!same) put_matrix_between(from, to);
    text::put(" }\n");
}

void put_hub(int corner_number) {
    const geometry::vertex c = state.base.corners[corner_number];
    char line[200];
    char* p = line;
    p += std::snprintf(p, 40, "\tobject { %s translate ", hub_group);
    p = text::format_point_signless_zero(p, c);
    std::memcpy(p, " }\n", 4);
    text::put(line);
}

// The union of the groups on the faces, edges and corners marked in use,
// each once.
void put_frame_union(const bool faces[], const bool edges[], const bool corners[]) {
    text::put("union {\n");
    for (int f = 0; f < state.base.face_count; f++) {
        if (faces[f] && face_has_inside()) put_object(face_group, 0, f);
    }
    for (int e = 0; e < state.base.edge_count; e++) {
        if (edges[e]) put_edge(e);
    }
    for (int c = 0; c < state.base.corner_count; c++) {
        if (corners[c]) put_hub(c);
    }
    text::put("}\n");
}

// Marks face f, its sides' edges and its corners.
void mark_face(int f, bool faces[], bool edges[], bool corners[]) {
    faces[f] = true;
    for (int k = 0; k < 3; k++) {
        edges[state.face.side_edge[f][k]] = true;
        corners[state.base.faces[f][k]] = true;
    }
}

}  // namespace

void write_frame_scene() {
    patchwork& p = state.face;
    surface::number_patchwork(p);
    // The radii by default, from the shortest strut, the same on every face.
    double shortest = 4;
    surface::visit_triangles<geometry::walk::points>(
        p, [&](int f, const corner& a, const corner& b, const corner& c) {
            const corner* t[3] = {&a, &b, &c};
            for (int k = 0; k < 3; k++) {
                shortest = std::min(shortest,
                                    geometry::distance(surface::point_of(p, f, *t[k]),
                                                       surface::point_of(p, f, *t[(k + 1) % 3])));
            }
            return true;
        });
    state.shape.strut_radius =
        state.chosen.strut_radius != 0 ? state.chosen.strut_radius : default_strut_part * shortest;
    state.shape.hub_radius =
        state.chosen.hub_radius != 0 ? state.chosen.hub_radius : default_hub_part * shortest;

    scene::write_header("brevane-mesh2");
    text::put("#declare ");
    text::put(hub_group);
    text::put(" =\n");
    frame::write_ball(state.shape.hub_radius);
    text::put("\n\n#declare ");
    text::put(edge_group);
    text::put(" =\n");
    frame::write_group(state.shape, state.classes,
                       [&](auto&& strut, auto&& hub) { each_on_edge(p, strut, hub); });
    if (face_has_inside()) {
        text::put("\n\n#declare ");
        text::put(face_group);
        text::put(" =\n");
        frame::write_group(state.shape, state.classes,
                           [&](auto&& strut, auto&& hub) { each_inside(p, strut, hub); });
    }

    const int faces = state.base.face_count;
    bool face_used[geometry::max_base_faces] = {};
    bool edge_used[geometry::max_base_faces * 3 / 2] = {};
    bool corner_used[geometry::max_base_corners] = {};
    // The face unit: face 0, its three sides and corners.
    text::put("\n\n#declare ");
    text::put(face_unit_name(state.chosen.base));
    text::put(" =\n");
    mark_face(0, face_used, edge_used, corner_used);
    put_frame_union(face_used, edge_used, corner_used);
    // The dome: the octahedron's four upper faces whole; on any other base,
    // one group of the dome's struts and hubs.
    text::put("\n\n#declare brevane_hemisphere = \n");
    if (state.chosen.base == geometry::base_kind::octahedron) {
        bool f_used[geometry::max_base_faces] = {};
        bool e_used[geometry::max_base_faces * 3 / 2] = {};
        bool c_used[geometry::max_base_corners] = {};
        for (int f = 0; f < 4; f++) mark_face(f, f_used, e_used, c_used);
        put_frame_union(f_used, e_used, c_used);
    } else {
        patchwork& d = state.dome;
        surface::number_patchwork(d);
        if (d.faces == 0 || !surface::find_rim(state.rim, d)) {
            text::put("union {\n}\n");
        } else {
            // A strut once: from the smaller number, or along the rim, whose
            // struts are in one triangle alone, as the triangle runs it.
            surface::rim& r = state.rim;
            for (std::uint64_t k = 0; k < r.count; k++) {
                r.keys[k] = (std::uint64_t{r.corners[k].number} << 32) |
                            r.corners[(k + 1) % r.count].number;
            }
            std::sort(r.keys, r.keys + r.count);
            auto rim_strut = [&](std::uint32_t u, std::uint32_t v) {
                return std::binary_search(r.keys, r.keys + r.count, (std::uint64_t{u} << 32) | v);
            };
            auto each = [&](auto&& strut, auto&& hub) {
                surface::visit_triangles<geometry::walk::points>(
                    d, [&](int f, const corner& a, const corner& b, const corner& c) {
                        const corner* t[3] = {&a, &b, &c};
                        for (int k = 0; k < 3; k++) {
                            const std::uint32_t u = surface::number_of(d, f, *t[k]);
                            const std::uint32_t v = surface::number_of(d, f, *t[(k + 1) % 3]);
                            if (u < v || (u > v && rim_strut(u, v))) {
                                strut(surface::point_of(d, f, *t[k]),
                                      surface::point_of(d, f, *t[(k + 1) % 3]), u, v);
                            }
                        }
                        return !text::output_failed();
                    });
                surface::visit_vertices(d, [&](int f, const corner& c, std::uint32_t) {
                    hub(surface::point_of(d, f, c));
                    return !text::output_failed();
                });
            };
            frame::write_group(state.shape, state.classes, each);
        }
    }
    // The sphere: every face, edge and corner once.
    text::put("\n\n#declare brevane = \n");
    bool all_faces[geometry::max_base_faces] = {};
    bool all_edges[geometry::max_base_faces * 3 / 2] = {};
    bool all_corners[geometry::max_base_corners] = {};
    for (int f = 0; f < faces; f++) mark_face(f, all_faces, all_edges, all_corners);
    put_frame_union(all_faces, all_edges, all_corners);
}

void close_polyhedral() {
    surface::close_patchwork(state.face);
    for (patchwork& p : state.parts) surface::close_patchwork(p);
    surface::close_patchwork(state.sphere);
    surface::close_patchwork(state.dome);
    surface::close_rim(state.rim);
    frame::close_classes(state.classes);
    std::free(state.us);
    std::free(state.vs);
    std::free(state.shifted);
    state = {};
}

}  // namespace brevane::mesh2::polyhedral
