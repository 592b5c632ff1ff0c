#include "mesh/mesh.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "geometry/geometry.h"
#include "geometry/lattice.h"
#include "geometry/table.h"
#include "mesh/stored_form.h"
#include "scene/scene.h"
#include "text/output.h"

namespace brevane::mesh {

namespace {

using geometry::corner;
using geometry::lattice_point;
using geometry::triangle_index;
using geometry::triangle_size;

// A set of the whole numbers below its size, one bit each.
struct bit_set {
    std::uint64_t* words = nullptr;
    std::uint64_t size = 0;
};

// Which joints and which edges have been written, by their lattice positions.
//
// This stands in for comparing vertices by their stored bytes, and that is
// sound in both directions. Equal positions always come with equal bits: a
// corner at a given position is made by average() from the same two ends in
// every triangle that shares the side, and average() is symmetric to the bit.
// Distinct positions never come with equal bits: neighbouring corners lie
// about 2^-depth apart on the sphere, far above the rounding error of the
// arithmetic at every depth up to 32.
// What an open mesh holds: one assignment of mesh_state{} closes it (after
// its sets are freed).
struct mesh_state {
    bit_set joints_written;
    bit_set edges_written;
    int depth = 0;                 // 0: no mesh open
    std::uint64_t sides = 0;       // n: leaf sides along each side of the eighth
    std::uint64_t edge_block = 0;  // edges of one kind: n (n + 1) / 2
};
mesh_state state;

// True the first time it is asked for k. Requires k < s.size.
bool first_time(bit_set& s, std::uint64_t k) {
    assert(k < s.size);
    std::uint64_t& word = s.words[k / 64];
    std::uint64_t bit = std::uint64_t{1} << (k % 64);
    bool first = (word & bit) == 0;
    word |= bit;
    return first;
}

std::uint64_t joint_index(const lattice_point& p) {
    return triangle_index(p.i, p.j, state.sides);
}

// A leaf side joins neighbouring positions: along i, along j, or from
// (i + 1, j) to (i, j + 1). Each kind is numbered by the side's lowest i and
// j, which satisfy i + j <= n - 1, in a block of its own.
std::uint64_t edge_index(const lattice_point& p, const lattice_point& q) {
    // Worked out without branches: which way a side runs is as good as random.
    std::uint64_t along_j = p.j != q.j;
    std::uint64_t kind = along_j + (along_j & (p.i != q.i));
    return kind * state.edge_block +
           triangle_index(std::min(p.i, q.i), std::min(p.j, q.j), state.sides - 1);
}

// A zeroed set for size numbers, its pages all there (new_table), or an
// empty one when the memory cannot be had. Sets of 2^62 bits (2^59 bytes)
// and more, which no machine holds, are refused at once, so that every index
// into a set fits 62 bits.
bit_set new_bit_set(uint128 size) {
    if (size >= uint128{1} << 62) return {};
    auto words = static_cast<std::size_t>((size + 63) / 64);
    auto* memory = static_cast<std::uint64_t*>(geometry::new_table(words, sizeof(std::uint64_t)));
    if (memory == nullptr) return {};
    return {memory, static_cast<std::uint64_t>(size)};
}

// The radii of a run's items.
struct radii {
    double joint;
    double pipe;
};

void write_joint(const corner& c, const radii& r) {
    if (first_time(state.joints_written, joint_index(c.place))) scene::write_sphere(c.v, r.joint);
}

// From the end that comes first in stored form.
void write_edge(const corner& a, const corner& b, const radii& r) {
    if (!first_time(state.edges_written, edge_index(a.place, b.place))) return;
    if (precedes(a.v, b.v)) {
        scene::write_cone(a, b, r.pipe);
    } else {
        scene::write_cone(b, a, r.pipe);
    }
}

// The leaves' corners in the order they meet them, each once.
bool write_split_joints(const geometry::patch& t, const geometry::midpoints& m, const radii& r) {
    for (const corner* c : geometry::corners_of(t, m).at) write_joint(*c, r);
    return !text::output_failed();
}

// The sides a-b, b-c, c-a of the three corner leaves in order. The middle
// leaf's corners and sides all belong to the other three: it never adds a
// joint or an edge, so it is passed over.
bool write_split_edges(const geometry::patch& t, const geometry::midpoints& m, const radii& r) {
    const geometry::split_corners c = geometry::corners_of(t, m);
    for (int k = 0; k < 3; k++) {
        const int* leaf = geometry::leaf_corners[k];
        write_edge(*c.at[leaf[0]], *c.at[leaf[1]], r);
        write_edge(*c.at[leaf[1]], *c.at[leaf[2]], r);
        write_edge(*c.at[leaf[2]], *c.at[leaf[0]], r);
    }
    return !text::output_failed();
}

}  // namespace

bool open_mesh(int depth) {
    assert(depth >= 1 && depth <= max_lattice_depth);
    close_mesh();
    const std::uint64_t n = std::uint64_t{1} << depth;
    state.joints_written = new_bit_set(triangle_size(n));
    state.edges_written = new_bit_set(3 * triangle_size(n - 1));
    if (state.joints_written.words == nullptr || state.edges_written.words == nullptr) {
        close_mesh();
        return false;
    }
    state.depth = depth;
    state.sides = n;
    state.edge_block = static_cast<std::uint64_t>(triangle_size(n - 1));
    return true;
}

void write_mesh(double joint_radius, double pipe_radius) {
    assert(state.depth != 0);
    const radii r{joint_radius, pipe_radius};
    scene::write_joints_heading();
    // Lambdas, not function names: each has a type of its own, so the call
    // in the recursion is direct and inlined.
    geometry::divide_eighth(
        state.depth, [&r](const auto& t, const auto& m) { return write_split_joints(t, m, r); });
    scene::write_edges_heading();
    geometry::divide_eighth(
        state.depth, [&r](const auto& t, const auto& m) { return write_split_edges(t, m, r); });
}

void close_mesh() {
    std::free(state.joints_written.words);
    std::free(state.edges_written.words);
    state = {};
}

}  // namespace brevane::mesh
