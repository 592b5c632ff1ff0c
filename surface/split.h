// How each face of the base is split: recursively, into a class I grid, or
// by a pattern (b, c) of any class (geometry/pattern.h).
#pragma once

#include <cstdint>

#include "geometry/pattern.h"

namespace brevane::surface {

// Exactly one of depth and frequency is set: depth levels of the recursive
// split, or the pattern (frequency, c), which is the class I grid of that
// frequency where c is 0.
struct split {
    int depth = 0;
    std::uint64_t frequency = 0;
    std::uint64_t c = 0;
};

// Whether the split is a pattern whose triangles cross the base's edges
// (class II or III), drawn on the lattice rather than the grid.
inline bool is_pattern(const split& s) {
    return s.c != 0;
}

inline geometry::pattern pattern_of(const split& s) {
    return {s.frequency, s.c};
}

// n, the triangles' sides along each side of a face: 2^depth or the
// frequency; for a pattern, the lattice steps b + c that bound a face's rows.
inline std::uint64_t sides_of(const split& s) {
    return s.depth != 0 ? std::uint64_t{1} << s.depth : s.frequency + s.c;
}

// The triangles of the sphere in each face's area: n^2, or T for a pattern.
inline std::uint64_t triangles_per_face(const split& s) {
    if (is_pattern(s)) return geometry::triangles_per_face(pattern_of(s));
    const std::uint64_t n = sides_of(s);
    return n * n;
}

}  // namespace brevane::surface
