// The pipe mesh: the distinct corners (joints) and sides (edges) of the leaf
// triangles, each kept once, in first-seen order, and written as spheres and
// cones.
//
// Identity and order use a vertex's stored form: x, y, z as little-endian
// IEEE-754 doubles, 24 bytes. Two vertices are the same joint exactly when all
// 24 bytes are equal; one comes before another when its byte is smaller at the
// first byte where they differ. That is not numeric order: the lowest byte of
// x's mantissa decides first.
#pragma once

#include "geometry/vertex.h"

namespace brevane::mesh {

struct joint {
    geometry::vertex v;
    joint* next;
};

// a precedes b in stored form.
struct edge {
    geometry::vertex a;
    geometry::vertex b;
    edge* next;
};

// Heads of the two lists, in first-seen order, with no two equal entries.
// Each node is one heap block owned by its list.
extern joint* first_joint;
extern edge* first_edge;

// Appends v unless an equal joint is listed. Returns 0 when v was appended or
// was there already, 1 after writing "Out of memory\n" to standard error when
// no room could be had; v is then left out.
int add_joint(const geometry::vertex& v);

// Appends the side between a and b, in either order, unless it is listed.
// Returns 0 when appended or already there, 1 after "Out of memory\n".
int add_edge(const geometry::vertex& a, const geometry::vertex& b);

// Adds the corners a, b, c, then the sides a-b, b-c, c-a. Returns 0 when all
// six succeed, -1 at the first that fails; the rest of t is then skipped.
int add_triangle(const geometry::triangle& t);

// Writes "//\tjoints" and a sphere per joint, then "\n//\tedges" and a cone
// per edge, with the current radii, releasing each node once it is written.
// Both lists are empty afterwards.
void write_mesh();

// Sizes the indexes for the joints and edges of a dome of the given depth,
// so that they need not grow during the run. Best effort: where the memory
// cannot be had, they grow as usual.
void reserve_for_depth(int depth);

// Releases every node without writing it; both lists are empty afterwards.
void release_lists();

}  // namespace brevane::mesh
