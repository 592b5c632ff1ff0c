// One mesh of the surface (surface/mesh.h) as a binary STL file: an 80-byte
// header naming the object (never starting with "solid", which readers take
// for the text form), the number of triangles, and each triangle as its
// unit normal, worked out from the double points and pointing out of the
// solid by the mesh's winding, its three corners, and two zero bytes; every
// number little-endian, the floats single precision. STL keeps no vertex
// normals and no uv, and has a corner's point for every triangle it is in.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/mesh.h"
#include "text/mesh_style.h"
#include "text/sink.h"

namespace brevane::stl {

class stl_writer {
  public:
    // Takes a table of the points of vertices vertices, 24 bytes each, before
    // any text: the triangles come after the vertices and name them by
    // number; the octahedron's sphere needs the eighth's points alone.
    // ready() is false when it cannot be had.
    explicit stl_writer(std::uint64_t vertices) : points_(vertices) {}
    stl_writer(const stl_writer&) = delete;
    stl_writer& operator=(const stl_writer&) = delete;

    bool ready() const { return !points_.empty(); }
    // The memory its table holds.
    std::uint64_t table_bytes() const { return points_.bytes(); }

    // Writes m, of at most the vertices the table holds and 2^32 - 1
    // triangles. Stops working once the output has failed.
    void write(text::sink& out, surface::mesh& m, const text::mesh_style& style);

  private:
    geometry::table<geometry::vertex> points_;
};

}  // namespace brevane::stl
