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
    // each, before any text: a uv entry names the vertex it is at. Without
    // uv, for a mesh whose vertices are moves of kept points (kept_points of
    // them, else 0), a table of the kept points' floats, 12 bytes a point:
    // each point is worked out and rounded once, and its moves are swaps and
    // sign bits of the floats, which round as the moved point does. Where
    // normals are written the normal is the point, so the table serves at
    // radius 1 alone: pass 0 for any other. ready() is false when a table
    // cannot be had.
    ply_writer(std::uint64_t vertices, bool uv, std::uint64_t kept_points);
    ply_writer(const ply_writer&) = delete;
    ply_writer& operator=(const ply_writer&) = delete;

    bool ready() const { return (!uv_ || !points_.empty()) && (kept_ == 0 || !floats_.empty()); }
    // The memory its tables hold.
    std::uint64_t table_bytes() const { return points_.bytes() + floats_.bytes(); }

    // Writes m, which has no closing faces where normals are written. Stops
    // working once the output has failed.
    void write(text::sink& out, surface::mesh& m, const text::mesh_style& style);

  private:
    // The bits of a point's three floats.
    struct point_floats {
        std::uint32_t at[3];
    };
    // Writes m's vertices from the kept points' floats.
    void put_moved_vertices(text::sink& out, surface::mesh& m, const text::mesh_style& style);

    bool uv_;
    std::uint64_t kept_;
    geometry::table<geometry::vertex> points_;
    geometry::table<point_floats> floats_;
};

}  // namespace brevane::ply
