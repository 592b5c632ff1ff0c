#include <cassert>

#include "geometry/geometry.h"
#include "mesh/mesh.h"
#include "scene/scene.h"

namespace brevane::geometry {

namespace {

lattice_point middle(const lattice_point& p, const lattice_point& q) {
    return {(p.i + q.i) / 2, (p.j + q.j) / 2};
}

}  // namespace

triangle starting_triangle() {
    constexpr double r = brevane_radius;
    return {{0, r, 0}, {0, 0, r}, {r, 0, 0}};
}

lattice_triangle starting_lattice(int depth) {
    assert(depth >= 1 && depth <= 32);
    const std::uint64_t n = std::uint64_t{1} << depth;
    return {{0, 0}, {n, 0}, {0, n}};
}

void divide_triangle(const triangle& t, const lattice_triangle& l, int depth, leaf_action action) {
    assert(depth >= 1);
    // Once standard output has failed, nothing more can reach the reader.
    if (scene::output_failed()) return;

    triangle new_t[4];
    new_t[0].a = t.a;
    new_t[1].b = t.b;
    new_t[2].c = t.c;

    // The midpoints are computed in this order and with the arguments in this
    // order; each is shared by three of the four sub-triangles.
    vertex ac = average(t.a, t.c);
    new_t[3].b = new_t[2].a = new_t[0].c = ac;
    vertex ab = average(t.a, t.b);
    new_t[3].c = new_t[1].a = new_t[0].b = ab;
    vertex cb = average(t.c, t.b);
    new_t[3].a = new_t[2].b = new_t[1].c = cb;

    // The same split on the lattice.
    lattice_point lac = middle(l.a, l.c), lab = middle(l.a, l.b), lcb = middle(l.c, l.b);
    const lattice_triangle new_l[4] = {
        {l.a, lab, lac}, {lab, l.b, lcb}, {lac, lcb, l.c}, {lcb, lac, lab}};

    depth = depth - 1;
    // At the last level the middle leaf, which comes after the other three,
    // has only their corners and sides: in mesh mode it has nothing new.
    const int leaves = depth == 0 && action != leaf_action::write_triangle ? 3 : 4;
    for (int subt = 0; subt < leaves; subt++) {
        if (depth != 0) {
            divide_triangle(new_t[subt], new_l[subt], depth, action);
            continue;
        }
        switch (action) {
            case leaf_action::write_triangle:
                scene::write_triangle(new_t[subt], new_l[subt]);
                break;
            case leaf_action::write_joints:
                mesh::write_new_joints(new_t[subt], new_l[subt]);
                break;
            case leaf_action::write_edges:
                mesh::write_new_edges(new_t[subt], new_l[subt]);
                break;
        }
    }
}

}  // namespace brevane::geometry
