// The dome's rim: the loop of its edges that lie in one of its triangles
// alone, found on the closed sphere that the dome is cut from, and what
// closes the dome into a solid: walls and a flat base.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/patchwork.h"

namespace brevane::surface {

// A rim corner: its number in the dome, its point, and whether it is one of
// the dome's lowest corners.
struct rim_corner {
    std::uint32_t number;
    geometry::vertex point;
    bool lowest;
};

// A rim edge as the dome's triangle runs it, from its corner to the next,
// in the dome's numbers, with its first corner's face and place.
struct rim_edge {
    std::uint32_t from;
    std::uint32_t to;
    int face;
    geometry::lattice_point place;
};

// The rim in the dome's own direction (each rim edge from corner k to k + 1
// runs as in its dome triangle), started at a lowest corner. The lowest
// corners are those within same_height (surface/cut.h) of the lowest of all; they are the
// base's corners, and all are written at that one height.
class rim {
  public:
    // Takes the rim's tables for the dome, before any text: 72 bytes for
    // each of 8 F n + 64 entries, with F faces in the base, and a bit for
    // each slot. ready() is false when they cannot be had.
    explicit rim(const patchwork& dome);
    rim(const rim&) = delete;
    rim& operator=(const rim&) = delete;

    bool ready() const { return !marks_.empty(); }
    // The memory its tables hold.
    std::uint64_t table_bytes() const {
        return corners_.bytes() + keys_.bytes() + edges_.bytes() + marks_.bytes();
    }

    // Finds the rim of the dome, numbered, on the sphere it is cut from.
    // Returns false where the rim is not one loop (an empty dome has none)
    // or the tables are too small for it.
    bool find(const patchwork& dome);

    std::uint64_t count() const { return count_; }
    const rim_corner& corner(std::uint64_t k) const { return corners_[k]; }
    double lowest() const { return lowest_; }
    std::uint64_t lowest_count() const { return lowest_count_; }

    // Whether the rim runs from u to v, as a dome triangle runs it. Requires
    // the rim found.
    bool runs(std::uint32_t u, std::uint32_t v) const;

    // Whether the dome's vertex number lies on the rim at its lowest height:
    // a lowest corner, which the solid writes at that one height.
    bool is_lowest(std::uint32_t number) const;

  private:
    geometry::table<rim_corner> corners_;
    std::uint64_t count_ = 0;
    double lowest_ = 0;
    std::uint64_t lowest_count_ = 0;
    // Scratch, capacity entries each: the directed edges that the dome
    // leaves out beside the cut, and the rim's edges before they are linked;
    // once found, the rim's own edges as keys, sorted.
    geometry::table<std::uint64_t> keys_;
    geometry::table<rim_edge> edges_;
    std::uint64_t capacity_ = 0;
    // A bit for each slot of the sphere: set where a key starts or ends.
    geometry::table<std::uint64_t> marks_;
};

// A corner of the closing triangles: a rim corner or the base's centre.
struct closing_corner {
    std::uint32_t number;
    geometry::vertex point;
};

// Hands the triangles that close the dome inside its rim to
// close(a, b, c), each a corner of the rim or base_centre (number
// centre_number, the centre of the base polygon on the y axis at the
// lowest height): first the walls, a fan from each lowest corner over the
// corners above the base up to the next lowest corner, then the base, a fan
// from the centre over the lowest corners. Each is wound so that with the
// dome's triangles every edge is used once each way. Returns the number of
// triangles. Stops early where close returns false. The corners carry the
// dome's numbers, or number_of(k) for rim corner k where given.
template <class Close, class Number>
std::uint64_t close_dome(const rim& r, std::uint32_t centre_number, Close&& close,
                         Number&& number_of) {
    const closing_corner centre = {centre_number, {0, r.lowest(), 0}};
    auto at = [&](std::uint64_t k) {
        const rim_corner& c = r.corner(k % r.count());
        geometry::vertex p = c.point;
        if (c.lowest) p.y = r.lowest();
        return closing_corner{number_of(k % r.count()), p};
    };
    std::uint64_t triangles = 0;
    // The walls: from each lowest corner over the rim's corners up to the
    // next lowest one, whose edges they share with the rim and the base.
    std::uint64_t start = 0;
    for (std::uint64_t k = 1; k <= r.count(); k++) {
        if (!r.corner(k % r.count()).lowest) continue;
        for (std::uint64_t m = start + 1; m < k; m++) {
            if (!close(at(start), at(m + 1), at(m))) return triangles;
            triangles++;
        }
        start = k;
    }
    // The base: the lowest corners in the rim's order.
    std::uint64_t previous = 0;
    for (std::uint64_t k = 1; k <= r.count(); k++) {
        if (!r.corner(k % r.count()).lowest) continue;
        if (!close(centre, at(k), at(previous))) return triangles;
        triangles++;
        previous = k;
    }
    return triangles;
}

template <class Close>
std::uint64_t close_dome(const rim& r, std::uint32_t centre_number, Close&& close) {
    return close_dome(r, centre_number, close,
                      [&r](std::uint64_t k) { return r.corner(k).number; });
}

}  // namespace brevane::surface
