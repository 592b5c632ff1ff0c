// The edges of a piece of the surface that lie in one of its triangles
// alone, and the fans that close the piece to the sphere's centre over
// them: a part of the dome made a solid of its own. Placed beside the face
// units, each closed to the centre the same way, the pieces fill the cone
// from the centre over the dome, each fan along a face's side meeting its
// neighbour's in the plane of that side's great circle.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/patchwork.h"

namespace brevane::surface {

// One edge in one triangle alone, as that triangle runs it, and the unit
// normal of the fan (centre, to, from) that closes the piece over it,
// pointing out of the piece.
struct boundary_edge {
    std::uint32_t from;
    std::uint32_t to;
    geometry::vertex normal;
};

class boundary {
  public:
    // Finds the edges of the numbered patchwork p, before any text: 24
    // bytes for each of its triangles and vertices while finding them, and
    // 32 for each edge found. ready() is false where the memory cannot be
    // had.
    explicit boundary(const patchwork& p);
    boundary(const boundary&) = delete;
    boundary& operator=(const boundary&) = delete;

    bool ready() const { return ready_; }
    // The memory its table holds.
    std::uint64_t table_bytes() const { return edges_.bytes(); }
    std::uint64_t count() const { return count_; }
    const boundary_edge& edge(std::uint64_t k) const { return edges_[k]; }

  private:
    geometry::table<boundary_edge> edges_;
    std::uint64_t count_ = 0;
    bool ready_ = false;
};

}  // namespace brevane::surface
