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

namespace brevane::mesh {

// Takes and touches the memory for the joints and edges of a dome depth
// levels deep, so that no later page can fail the run halfway through its
// text. Returns false, with nothing held, when the memory cannot be had.
// Requires 1 <= depth <= max_lattice_depth.
bool open_mesh(int depth);

// The body of mesh mode for the open mesh: "//\tjoints", a sphere of
// joint_radius for each joint, "\n//\tedges", a cone of pipe_radius for each
// edge. Stops computing once the output has failed. Requires an open mesh;
// may be called once per opening.
void write_mesh(double joint_radius, double pipe_radius);

// Releases what open_mesh() took; nothing is open afterwards.
void close_mesh();

}  // namespace brevane::mesh
