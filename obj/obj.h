// One mesh of the surface (surface/mesh.h) as a Wavefront OBJ file:
//
//   # model data created by brevane-mesh2 V1.1
//   o NAME
//   v x y z         each vertex, in the order of the numbers
//   vn x y z        with normals: each vertex's, then a solid's flat ones
//   vt u v          with uv: every uv entry (surface/uv.h)
//   f a/t/n ...     each face, numbered from 1, with the slashes it needs
//
// Every coordinate with ten decimals, as the POV-Ray text writes it, times
// the radius; a normal or a uv as it is. Each vertex once: a vertex on the
// uv's seam has a second vt, not a second v.
#pragma once

#include "surface/mesh.h"
#include "text/coordinate_texts.h"
#include "text/mesh_style.h"
#include "text/sink.h"

namespace brevane::obj {

class obj_writer {
  public:
    // Takes, for a mesh whose vertices are moves of kept points
    // (kept_points of them, 0 for any other), the table of the kept points'
    // coordinates' texts, 36 bytes a point, before any text: the vertices
    // are written from them as swaps and signs, formatted once. ready() is
    // false when it cannot be had.
    explicit obj_writer(std::uint64_t kept_points) : texts_(kept_points) {}
    obj_writer(const obj_writer&) = delete;
    obj_writer& operator=(const obj_writer&) = delete;

    bool ready() const { return texts_.ready(); }
    // The memory its table holds.
    std::uint64_t table_bytes() const { return texts_.table_bytes(); }

    // Writes m. Stops working once the output has failed.
    void write(text::sink& out, surface::mesh& m, const text::mesh_style& style);

  private:
    text::coordinate_texts texts_;
};

}  // namespace brevane::obj
