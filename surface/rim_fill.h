// What the dome's pieces, each closed to the sphere's centre
// (surface/boundary.h), leave between the cone from the centre over the
// rim and the dome's own walls and base: solids of a handful of points,
// listed in full, placed beside the pieces or taken away from them.
//
// Over each triangle T of the walls and the base, the tetrahedron from the
// centre to T fills the space between the cone and T: it belongs to the
// dome where T faces away from the centre and not where T faces it. So
// - a base below the centre: everything under the rim's cone, down to the
//   walls and the base, is added; its faces are a fan from the centre over
//   each rim edge (the pieces' own fans, wound the other way), then the
//   walls and the base (surface/rim.h);
// - a base through the centre or above it (the pieces cut by the base's
//   plane, which removes the base's own tetrahedra): where the rim runs up
//   from one lowest corner over corners above the base and down to the
//   next, the wedge from the centre to the wall between them is added
//   where the wall faces away from the centre, and taken away where it
//   faces it; each wedge on points of its own, its faces the fans over its
//   rim edges, its wall and the triangle from the centre to its two lowest
//   corners. A wedge taken away is made from an apex below the centre
//   instead: what it takes beyond the wedge lies under the rim's cone,
//   outside the dome, and its fans do not lie on the pieces' own, where
//   POV-Ray could not tell which side of the two it is on.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/rim.h"

namespace brevane::surface {

class rim_fill {
  public:
    enum class kind {
        under_rim,      // a base below the centre: all under the rim's cone
        added_wedges,   // the wedges whose walls face away from the centre
        removed_wedges  // those whose walls face it, wound outward
    };

    // Whether the wall triangle (a, b, c), as the dome is closed, faces away
    // from the centre (1), towards it (-1), or lies in a plane through it.
    static int facing(const geometry::vertex& a, const geometry::vertex& b,
                      const geometry::vertex& c);

    // The apex of the wedges taken away.
    static constexpr geometry::vertex removed_apex = {0, -0.25, 0};

    // How the walls of the rim's stretches from lowest corner to lowest
    // corner face: whether some stretch's all face away from the centre,
    // some stretch's all face it, and some stretch's face both ways (its
    // wedge no solid). Walls in planes through the centre face neither.
    // Requires r found.
    struct walls {
        bool away = false;
        bool towards = false;
        bool mixed = false;
    };
    static walls walls_of(const rim& r);

    // Takes its tables for the rim r, found, before any text: 24 bytes for
    // each of up to twice its corners and 12 for each of its triangles.
    // ready() is false where the memory cannot be had.
    rim_fill(const rim& r, kind what);
    rim_fill(const rim_fill&) = delete;
    rim_fill& operator=(const rim_fill&) = delete;

    bool ready() const { return ready_; }
    // The memory its tables hold.
    std::uint64_t table_bytes() const { return points_.bytes() + faces_.bytes(); }

    std::uint64_t vertex_count() const { return vertex_count_; }
    const geometry::vertex& vertex(std::uint64_t k) const { return points_[k]; }

    // Each triangle as its corners' numbers, wound outward; none where no
    // wall faces that way.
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
