// One mesh of the surface (surface/mesh.h) as an OFF file:
//
//   OFF
//   VERTICES FACES 0
//   x y z           each vertex, in the order of the numbers
//   3 a b c         each face, numbered from 0
//
// Every coordinate with ten decimals, as the POV-Ray text writes it, times
// the radius. OFF keeps no normals and no uv.
#pragma once

#include <cstdint>

#include "surface/mesh.h"
#include "text/coordinate_texts.h"
#include "text/mesh_style.h"
#include "text/sink.h"

namespace brevane::off {

class off_writer {
  public:
    // Takes, for a mesh whose vertices are moves of kept points
    // (kept_points of them, 0 for any other), the table of the kept points'
    // coordinates' texts, 36 bytes a point, before any text: the vertices
    // are written from them as swaps and signs, formatted once. ready() is
    // false when it cannot be had.
    explicit off_writer(std::uint64_t kept_points) : texts_(kept_points) {}
    off_writer(const off_writer&) = delete;
    off_writer& operator=(const off_writer&) = delete;

    bool ready() const { return texts_.ready(); }
    // The memory its table holds.
    std::uint64_t table_bytes() const { return texts_.table_bytes(); }

    // Writes m. Stops working once the output has failed.
    void write(text::sink& out, surface::mesh& m, const text::mesh_style& style);

  private:
    text::coordinate_texts texts_;
};

}  // namespace brevane::off
