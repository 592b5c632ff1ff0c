#include "surface/patchwork.h"

#include <cassert>
#include <cstdlib>
#include <initializer_list>

#include "geometry/table.h"

namespace brevane::surface {

bool cut_by_points(const geometry::polyhedron& base, const split& how) {
    return base.kind == geometry::base_kind::tetrahedron && how.depth != 0;
}

std::uint64_t slot_count(const geometry::polyhedron& base, const split& how, extent what) {
    const std::uint64_t n = sides_of(how);
    if (what == extent::face || what == extent::dome_part) {
        return static_cast<std::uint64_t>(geometry::triangle_size(n));
    }
    return static_cast<std::uint64_t>(base.corner_count) +
           static_cast<std::uint64_t>(base.edge_count) * (n - 1) +
           static_cast<std::uint64_t>(base.face_count) * ((n - 1) * (n - 2) / 2);
}

patchwork open_patchwork(const geometry::polyhedron& base, const split& how, extent what,
                         int face) {
    assert((how.depth != 0) != (how.frequency != 0));
    assert(face >= 0 && face < base.face_count);
    patchwork p;
    p.base = base;
    p.how = how;
    p.what = what;
    p.face = face;
    p.sides = sides_of(how);
    p.slots = slot_count(base, how, what);
    assert(p.slots < (std::uint64_t{1} << 32));
    if (what == extent::face) {
        // Every place of a face is a vertex, and every triangle a face.
        p.vertices = p.slots;
        p.faces = p.sides * p.sides;
    }
    // Each edge once, in the order the faces' sides first meet it, run from
    // the corner it is first met at.
    int(&ends)[geometry::max_base_faces * 3 / 2][2] = p.edge_ends;
    int edges = 0;
    for (int f = 0; f < base.face_count; f++) {
        for (int k = 0; k < 3; k++) {
            const int from = base.faces[f][k];
            const int to = base.faces[f][(k + 1) % 3];
            int e = 0;
            while (e < edges && !(ends[e][0] == to && ends[e][1] == from)) e++;
            p.side_reversed[f][k] = e < edges;
            if (e == edges) {
                assert(edges < base.edge_count);
                ends[edges][0] = from;
                ends[edges][1] = to;
                edges++;
            }
            p.side_edge[f][k] = e;
        }
    }
    assert(edges == base.edge_count);
    p.index = static_cast<std::uint32_t*>(geometry::new_table(p.slots, sizeof(std::uint32_t)));
    if (p.index != nullptr && how.depth == 0) {
        p.rows = static_cast<geometry::corner*>(
            geometry::new_table(2 * (p.sides + 1), sizeof(geometry::corner)));
        if (p.rows == nullptr) close_patchwork(p);
    }
    return p;
}

void close_patchwork(patchwork& p) {
    std::free(p.index);
    std::free(p.rows);
    p = {};
}

void number_patchwork(patchwork& p) {
    std::uint32_t listed = 0;
    std::uint64_t faces = 0;
    visit_triangles<geometry::walk::places>(
        p, [&](int f, const geometry::corner& a, const geometry::corner& b,
               const geometry::corner& c) {
            const geometry::corner* corners[3] = {&a, &b, &c};
            for (const geometry::corner* k : corners) {
                std::uint32_t& index = p.index[detail::slot(p, f, *k)];
                if (index == 0) index = ++listed;
            }
            faces++;
            return true;
        });
    p.vertices = listed;
    p.faces = faces;
    p.numbered = true;
}

namespace {

// Whether place q lies in the triangle of places a, b, c, on its sides
// included: the same side of each of its sides, or on it.
bool contains(const geometry::patch& t, geometry::lattice_point q) {
    auto side = [](geometry::lattice_point u, geometry::lattice_point v,
                   geometry::lattice_point w) {
        const auto ux = static_cast<std::int64_t>(u.i), uy = static_cast<std::int64_t>(u.j);
        const auto vx = static_cast<std::int64_t>(v.i), vy = static_cast<std::int64_t>(v.j);
        const auto wx = static_cast<std::int64_t>(w.i), wy = static_cast<std::int64_t>(w.j);
        const std::int64_t cross = (vx - ux) * (wy - uy) - (vy - uy) * (wx - ux);
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    };
    const int s1 = side(t.a.place, t.b.place, q);
    const int s2 = side(t.b.place, t.c.place, q);
    const int s3 = side(t.c.place, t.a.place, q);
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

bool same_place(geometry::lattice_point u, geometry::lattice_point v) {
    return u.i == v.i && u.j == v.j;
}

}  // namespace

geometry::corner corner_at(const patchwork& p, int f, geometry::lattice_point place) {
    const geometry::triangle face = geometry::face_triangle(p.base, f);
    if (p.how.depth == 0) return {geometry::grid_point(face, place.i, place.j, p.sides), place};
    geometry::patch t = geometry::face_patch(face, p.how.depth);
    for (;;) {
        for (const geometry::corner* c : {&t.a, &t.b, &t.c}) {
            if (same_place(c->place, place)) return *c;
        }
        const geometry::quarters q = geometry::quarters_of(t, geometry::split(t));
        int k = 0;
        while (k < 3 && !contains(q.at[k], place)) k++;
        t = q.at[k];
    }
}

geometry::vertex point_of(const patchwork& p, int f, const geometry::corner& c) {
    geometry::vertex v = c.v;
    const detail::height h = detail::height_of(p, f, c);
    if (h.exact && h.sign == 0) v.y = 0;
    return v;
}

}  // namespace brevane::surface
