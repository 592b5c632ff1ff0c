// Numbering the places of the dome's lattice: the places (i, j) with
// i + j <= m, row by row (j), each row by i, from 0.
#pragma once

#include <cstdint>

#include "geometry/uint128.h"
#include "geometry/vertex.h"

namespace brevane::geometry {

// Returns the number of places (i, j) with i + j <= m before (i, j): the j
// rows below hold (m + 1) + m + ... + (m + 2 - j) = j (2m + 3 - j) / 2.
// Requires i + j <= m, and (m + 1) (m + 2) below 2^64 (any table that memory
// can hold).
inline std::uint64_t triangle_index(std::uint64_t i, std::uint64_t j, std::uint64_t m) {
    return j * (2 * m + 3 - j) / 2 + i;
}

// Returns the number of places with i + j <= m, exactly for any m below 2^64.
inline uint128 triangle_size(std::uint64_t m) {
    return static_cast<uint128>(m + 1) * (m + 2) / 2;
}

}  // namespace brevane::geometry
