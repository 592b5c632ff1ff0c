// A vertex's 24-byte stored form, as three keys that compare like the bytes.
#pragma once

#include <bit>
#include <cstdint>

#include "geometry/vertex.h"

namespace brevane::mesh {

// The little-endian bytes of one double, read as a big-endian number: first
// byte most significant. Unsigned comparison of keys is then byte-wise
// comparison of the stored bytes, on any host.
inline std::uint64_t stored_key(double d) {
    return __builtin_bswap64(std::bit_cast<std::uint64_t>(d));  // GCC and Clang: one instruction
}

// True when p's stored form comes strictly before q's. The x bytes nearly
// always decide.
inline bool precedes(const geometry::vertex& p, const geometry::vertex& q) {
    auto px = std::bit_cast<std::uint64_t>(p.x), qx = std::bit_cast<std::uint64_t>(q.x);
    if (px != qx) return stored_key(p.x) < stored_key(q.x);
    auto py = std::bit_cast<std::uint64_t>(p.y), qy = std::bit_cast<std::uint64_t>(q.y);
    if (py != qy) return stored_key(p.y) < stored_key(q.y);
    return stored_key(p.z) < stored_key(q.z);
}

}  // namespace brevane::mesh
