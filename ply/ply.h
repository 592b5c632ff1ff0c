// One mesh of the surface (surface/mesh.h) as a binary little-endian PLY
// file:
//
//   ply
//   format binary_little_endian 1.0
//   comment model data created by brevane-mesh2 V1.1
//   obj_info NAME
//   element vertex N
//   property float x, y, z
//   property float nx, ny, nz   with normals: the vertex's, on the sphere
//   property float s, t         with uv
//   element face F
//   property list uchar int vertex_indices
//   end_header
//
// then the vertices and the faces, every number little-endian, the floats
// single precision, the points times the radius. PLY has one normal and one
// uv to a vertex: with uv a vertex on the seam is written again with its
// second uv, and a corner on the y axis once for each face it is a corner
// of, so that the mesh is cut open along the seam. A solid's flat faces
// would need a second normal at their corners, and its seam a second uv at
// its vertices, which PLY cannot give: -s or -u with -c is refused. (Per-face
// texture coordinates would keep it closed, but assimp merges them into one
// uv a vertex and Blender reads none.)
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/mesh.h"
#include "text/mesh_style.h"
#include "text/sink.h"

namespace brevane::ply {

class ply_writer {
  public:
    // With uv takes a table of the points of vertices vertices, 24 bytes
    // each, before any text: a uv entry names the vertex it is at. ready() is
    // false when it cannot be had.
    ply_writer(std::uint64_t vertices, bool uv);
    ply_writer(const ply_writer&) = delete;
    ply_writer& operator=(const ply_writer&) = delete;

    bool ready() const { return !uv_ || !points_.empty(); }
    // The memory its table holds.
    std::uint64_t table_bytes() const { return points_.bytes(); }

    // Writes m, which has no closing faces where normals are written. Stops
    // working once the output has failed.
    void write(text::sink& out, surface::mesh& m, const text::mesh_style& style);

  private:
    bool uv_;
    geometry::table<geometry::vertex> points_;
};

}  // namespace brevane::ply
