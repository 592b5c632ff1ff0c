// The dome's rim: the loop of its edges that lie in one of its triangles
// alone, found on the closed sphere that the dome is cut from, and what
// closes the dome into a solid: walls and a flat base.
#pragma once

#include <cstdint>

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
// corners are those within same_height of the lowest of all; they are the
// base's corners, and all are written at that one height.
struct rim {
    rim_corner* corners = nullptr;
    std::uint64_t count = 0;
    double lowest = 0;
    std::uint64_t lowest_count = 0;
    // Scratch, capacity entries each: the directed edges that the dome
    // leaves out beside the cut, and the rim's edges before they are linked.
    std::uint64_t* keys = nullptr;
    rim_edge* edges = nullptr;
    std::uint64_t capacity = 0;
    // A bit for each slot of the sphere: set where a key starts or ends.
    std::uint64_t* marks = nullptr;
};

// Heights closer than this are one height: the lowest corners of a dome are
// at one height but for rounding, and every other corner is far above it.
inline constexpr double same_height = 1e-9;

// Takes the rim's tables for the dome of sphere, before any text: 72 bytes
// for each of 8 F n + 64 entries, with F faces in the base. Returns false when they cannot be had.
bool open_rim(rim& r, const patchwork& sphere);

void close_rim(rim& r);

// Finds the rim of the dome, numbered, on the sphere it is cut from.
// Returns false where the rim is not one loop (an empty dome has none) or
// the tables are too small for it.
bool find_rim(rim& r, const patchwork& dome);

// Hands the triangles that close the dome inside its rim to
// close(a, b, c), each a corner of the rim or base_centre (number
// centre_number, the centre of the base polygon on the y axis at the
// lowest height): first the walls, a fan from each lowest corner over the
// corners above the base up to the next lowest corner, then the base, a fan
// from the centre over the lowest corners. Each is wound so that with the
// dome's triangles every edge is used once each way. Returns the number of
// triangles.
struct closing_corner {
    std::uint32_t number;
    geometry::vertex point;
};
template <class Close>
std::uint64_t close_dome(const rim& r, std::uint32_t centre_number, Close&& close) {
    const closing_corner centre = {centre_number, {0, r.lowest, 0}};
    auto at = [&](std::uint64_t k) {
        const rim_corner& c = r.corners[k % r.count];
        geometry::vertex p = c.point;
        if (c.lowest) p.y = r.lowest;
        return closing_corner{c.number, p};
    };
    std::uint64_t triangles = 0;
    // The walls: from each lowest corner over the rim's corners up to the
    // next lowest one, whose edges they share with the rim and the base.
    std::uint64_t start = 0;
    for (std::uint64_t k = 1; k <= r.count; k++) {
        if (!r.corners[k % r.count].lowest) continue;
        for (std::uint64_t m = start + 1; m < k; m++) {
            close(at(start), at(m + 1), at(m));
            triangles++;
        }
        start = k;
    }
    // The base: the lowest corners in the rim's order.
    std::uint64_t previous = 0;
    for (std::uint64_t k = 1; k <= r.count; k++) {
        if (!r.corners[k % r.count].lowest) continue;
        close(centre, at(k), at(previous));
        triangles++;
        previous = k;
    }
    return triangles;
}

}  // namespace brevane::surface
