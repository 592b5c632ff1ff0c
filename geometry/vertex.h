// Points and triangles of the dome, and where they sit on its lattice.
#pragma once

#include <cstdint>

namespace brevane {

// Radius of the dome; no option sets it.
inline constexpr double brevane_radius = 1.0;

}  // namespace brevane

namespace brevane::geometry {

// A point in space; the coordinates come in this order everywhere.
struct vertex {
    double x;
    double y;
    double z;
};

// Three corners in order. The order decides where midpoints go and the order
// in which items are written, and all sub-triangles keep its sense of rotation.
struct triangle {
    vertex a;
    vertex b;
    vertex c;
};

// Where a corner sits on the triangular lattice of the last level: with
// n = 2^depth leaf sides along each side of the eighth, the starting corners
// are (0, 0), (n, 0) and (0, n), every midpoint is the exact average of its
// ends, and i + j <= n. Two corners are the same point exactly when their
// positions are equal. 64 bits hold n = 2^32.
struct lattice_point {
    std::uint64_t i;
    std::uint64_t j;
};

// The lattice positions of a triangle's corners a, b, c, kept beside it.
struct lattice_triangle {
    lattice_point a;
    lattice_point b;
    lattice_point c;
};

}  // namespace brevane::geometry
