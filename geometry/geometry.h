// Sphere subdivision: projected midpoints and the recursive four-way split.
#pragma once

#include "geometry/vertex.h"

namespace brevane::geometry {

// Returns the point on the dome sphere above the midpoint of v1 and v2.
// Symmetric to the bit: average(v1, v2) and average(v2, v1) are identical,
// so a midpoint shared by two triangles has the same bits in both.
// Requires that v1 and v2 are not opposite (their midpoint is not the origin).
vertex average(const vertex& v1, const vertex& v2);

// The eighth of the dome between the positive y, z and x axes, corners in
// that order, and their lattice positions for a split depth levels deep.
// Requires 1 <= depth <= 32.
triangle starting_triangle();
lattice_triangle starting_lattice(int depth);

// What divide_triangle does with the leaf triangles.
enum class leaf_action {
    write_triangle,  // a triangle item for each
    write_joints,    // a sphere for each corner not yet written (mesh::write_joint)
    write_edges,     // a cone for each side not yet written (mesh::write_edge)
};

// Splits t, whose corners sit at l, into four at its edge midpoints, depth
// levels deep, and hands the 4^depth leaf triangles, depth first and corner
// triangles before the middle one, to the leaf action, with their lattice
// places. The corners of the leaves come in the order a, b, c and their
// sides in the order a-b, b-c, c-a. Stops early once the scene output has
// failed. Requires depth >= 1, and for the mesh actions an open mesh
// (mesh::open_mesh).
void divide_triangle(const triangle& t, const lattice_triangle& l, int depth, leaf_action action);

}  // namespace brevane::geometry
