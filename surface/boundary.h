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
// pointing out of the piece; and the point of the sphere beside the edge
// outside the piece, its chord's middle moved out along the normal by the
// chord's length, whose uv the fan's centre takes (surface/uv.h): the
// point its plane faces lies a quarter round the sphere, and seen from
// there a fan near a pole could take a uv wound the wrong way.
struct boundary_edge {
    std::uint32_t from;
    std::uint32_t to;
    geometry::vertex normal;
    geometry::vertex beside;
};

class boundary {
  public:
    // Finds the edges of the numbered patchwork p, before any text: 24
    // bytes for each of its triangles and vertices while finding them, and
    // 56 for each edge found. ready() is false where the memory cannot be
    // had.
    explicit boundary(const patchwork& p);
    boundary(const boundary&) = delete;
    boundary& operator=(const boundary&) = delete;

    bool ready() const { return ready_; }
    // The memory its table holds.
    std::uint64_t table_bytes() const { return edges_.bytes(); }
    // The most it held at once, while it found the edges.
    std::uint64_t peak_bytes() const { return peak_; }
    std::uint64_t count() const { return count_; }
    const boundary_edge& edge(std::uint64_t k) const { return edges_[k]; }

    // Whether the edge from u to v is one of them, as its triangle runs it.
    bool has(std::uint32_t u, std::uint32_t v) const;

    // Whether no vertex starts two of them: the piece's edges run round it
    // passing no corner twice, so that closed to the centre it is a solid of
    // one piece, every edge in two triangles.
    bool simple() const;

  private:
    geometry::table<boundary_edge> edges_;
    std::uint64_t count_ = 0;
    std::uint64_t peak_ = 0;
    bool ready_ = false;
};

}  // namespace brevane::surface
