// What lies under the cone from the sphere's centre over a dome's rim, down
// to the dome's walls and base, where the base lies below the centre: the
// solid that, beside the dome's pieces each closed to the centre
// (surface/boundary.h), makes up the closed dome. Its faces: a fan from the
// centre over each rim edge (the pieces' own fans, wound the other way),
// then the dome's walls and base (surface/rim.h). A handful of points,
// listed in full.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/rim.h"

namespace brevane::surface {

class rim_fill {
  public:
    // Takes its tables for the rim r, found, before any text: 24 bytes for
    // each of its corners and 12 for each of its triangles. ready() is
    // false where the memory cannot be had.
    explicit rim_fill(const rim& r);
    rim_fill(const rim_fill&) = delete;
    rim_fill& operator=(const rim_fill&) = delete;

    bool ready() const { return ready_; }

    // The rim's corners (the lowest at the base's height), the centre and
    // the base's centre.
    std::uint64_t vertex_count() const { return vertex_count_; }
    const geometry::vertex& vertex(std::uint64_t k) const { return points_[k]; }

    // Each triangle as its corners' numbers, wound outward.
    std::uint64_t face_count() const { return face_count_; }
    const std::uint32_t* face(std::uint64_t k) const { return faces_[k].n; }

  private:
    struct triangle {
        std::uint32_t n[3];
    };
    geometry::table<geometry::vertex> points_;
    geometry::table<triangle> faces_;
    std::uint64_t vertex_count_ = 0;
    std::uint64_t face_count_ = 0;
    bool ready_ = false;
};

}  // namespace brevane::surface
