#include <cassert>

#include "geometry/geometry.h"
#include "mesh/mesh.h"
#include "scene/scene.h"

namespace brevane::geometry {

namespace {

lattice_point middle(const lattice_point& p, const lattice_point& q) {
    return {(p.i + q.i) / 2, (p.j + q.j) / 2};
}

// The leaves of a last split in mesh mode, from the corners of t and its
// midpoints ab, ac, cb. The leaves are (a, ab, ac), (ab, b, cb), (ac, cb, c)
// and the middle one (cb, ac, ab), whose corners and sides all belong to the
// other three: it never adds a joint or an edge.
void write_mesh_leaves(const triangle& t, const lattice_triangle& l, const vertex& ab,
                       const lattice_point& lab, const vertex& ac, const lattice_point& lac,
                       const vertex& cb, const lattice_point& lcb, leaf_action action) {
    if (action == leaf_action::write_joints) {
        // The leaves' corners in order, each once: a, ab, ac of the first, b
        // and cb of the second (ab was in the first), c of the third.
        mesh::write_joint(t.a, l.a);
        mesh::write_joint(ab, lab);
        mesh::write_joint(ac, lac);
        mesh::write_joint(t.b, l.b);
        mesh::write_joint(cb, lcb);
        mesh::write_joint(t.c, l.c);
        return;
    }
    // The leaves' sides a-b, b-c, c-a in order.
    mesh::write_edge(t.a, l.a, ab, lab);
    mesh::write_edge(ab, lab, ac, lac);
    mesh::write_edge(ac, lac, t.a, l.a);
    mesh::write_edge(ab, lab, t.b, l.b);
    mesh::write_edge(t.b, l.b, cb, lcb);
    mesh::write_edge(cb, lcb, ab, lab);
    mesh::write_edge(ac, lac, cb, lcb);
    mesh::write_edge(cb, lcb, t.c, l.c);
    mesh::write_edge(t.c, l.c, ac, lac);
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

    // The midpoints are computed in this order and with the arguments in this
    // order; each is shared by three of the four sub-triangles.
    const vertex ac = average(t.a, t.c);
    const vertex ab = average(t.a, t.b);
    const vertex cb = average(t.c, t.b);
    // The same split on the lattice.
    const lattice_point lac = middle(l.a, l.c), lab = middle(l.a, l.b), lcb = middle(l.c, l.b);

    depth = depth - 1;
    if (depth == 0 && action != leaf_action::write_triangle) {
        write_mesh_leaves(t, l, ab, lab, ac, lac, cb, lcb, action);
        return;
    }
    // Sub-triangles 0 to 2 are the corner triangles at a, b and c, 3 the
    // middle one; all four keep the parent's sense of rotation.
    const triangle new_t[4] = {{t.a, ab, ac}, {ab, t.b, cb}, {ac, cb, t.c}, {cb, ac, ab}};
    const lattice_triangle new_l[4] = {
        {l.a, lab, lac}, {lab, l.b, lcb}, {lac, lcb, l.c}, {lcb, lac, lab}};
    for (int subt = 0; subt < 4; subt++) {
        if (depth != 0) {
            divide_triangle(new_t[subt], new_l[subt], depth, action);
        } else {
            scene::write_triangle(new_t[subt], new_l[subt]);
        }
    }
}

}  // namespace brevane::geometry
