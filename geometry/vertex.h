// Points and triangles of the dome, where they sit on its lattice, and the
// corner that carries both.
#pragma once

#include <cstdint>

namespace brevane {

// Radius of the dome; no option sets it.
inline constexpr double brevane_radius = 1.0;

// The deepest split of the dome. Each level of depth is one frame of
// recursion and quadruples the text. Ten decimals tell neighbouring corners
// apart only to about depth 33, and depth 32 would already write some 10^21
// bytes, far beyond any disk. The lattice places below, 64-bit integers up
// to 2^depth, are laid out for this range.
inline constexpr int max_lattice_depth = 32;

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
// ends, and i + j <= n. Two corners of one split are the same point exactly
// when their places are equal. 64 bits hold n = 2^max_lattice_depth.
struct lattice_point {
    std::uint64_t i;
    std::uint64_t j;
};

// A corner of the subdivision: the point and its place on the lattice, which
// names it. They travel together so that neither can be paired with the
// other's neighbour.
struct corner {
    vertex v;
    lattice_point place;
};

// A triangle of the subdivision with its corners' places: corners a, b, c as
// in triangle.
struct patch {
    corner a;
    corner b;
    corner c;
};

}  // namespace brevane::geometry
