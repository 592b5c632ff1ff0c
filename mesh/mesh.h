// The pipe mesh: a sphere at every distinct corner (joint) and a cone along
// every distinct side (edge) of the leaf triangles, each written once, in the
// order first met. Two passes over the subdivision write them: the first the
// joints, the second the edges, and nothing is kept but one bit per joint and
// one per edge that says it has been written.
//
// An edge is written from the end whose stored form comes first: x, y, z as
// little-endian IEEE-754 doubles, 24 bytes, compared byte by byte as unsigned
// values. That is not numeric order: the lowest byte of x's mantissa decides
// first.
#pragma once

#include "geometry/vertex.h"

namespace brevane::mesh {

// Makes room for the joints and edges of a dome depth levels deep and keeps
// the radii for their items; every joint and edge counts as not yet written.
// Returns false, with nothing held, when the memory cannot be had.
// Requires 1 <= depth <= 32.
bool open_mesh(int depth, double joint_radius, double pipe_radius);

// Writes a sphere item for the joint v at place p on the lattice, unless it
// has been written since open_mesh().
void write_joint(const geometry::vertex& v, const geometry::lattice_point& p);

// Writes a cone item for the side between a (at pa) and b (at pb), in either
// order, from its earlier end in stored form, unless it has been written
// since open_mesh().
void write_edge(const geometry::vertex& a, const geometry::lattice_point& pa,
                const geometry::vertex& b, const geometry::lattice_point& pb);

// Releases what open_mesh() took.
void close_mesh();

}  // namespace brevane::mesh
