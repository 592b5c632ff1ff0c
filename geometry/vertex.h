// Points and triangles of the dome.
#pragma once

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

}  // namespace brevane::geometry
