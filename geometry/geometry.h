// Sphere subdivision: projected midpoints and the recursive four-way split.
#pragma once

#include "geometry/vertex.h"

namespace brevane::geometry {

// Returns the point on the dome sphere above the midpoint of v1 and v2.
// Symmetric to the bit: average(v1, v2) and average(v2, v1) are identical,
// so a midpoint shared by two triangles has the same bits in both.
// Requires that v1 and v2 are not opposite (their midpoint is not the origin).
vertex average(const vertex& v1, const vertex& v2);

// Splits t into four at its edge midpoints, depth levels deep, and hands the
// 4^depth leaf triangles, depth first and corner triangles before the middle
// one, to the leaf action of the mode: in triangle mode each is written as a
// triangle item at once, in mesh mode it goes to mesh::add_triangle.
// Stops early once the scene output has failed. Requires depth >= 1.
void divide_triangle(const triangle& t, int depth);

}  // namespace brevane::geometry
