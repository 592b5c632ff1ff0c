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
    auto bits = std::bit_cast<std::uint64_t>(d);
    std::uint64_t key = 0;
    for (int i = 0; i < 8; i++) {
        key = key << 8 | (bits & 0xff);
        bits >>= 8;
    }
    return key;
}

// True when the two stored forms are equal, byte for byte.
inline bool same_stored_form(const geometry::vertex& p, const geometry::vertex& q) {
    return std::bit_cast<std::uint64_t>(p.x) == std::bit_cast<std::uint64_t>(q.x) &&
           std::bit_cast<std::uint64_t>(p.y) == std::bit_cast<std::uint64_t>(q.y) &&
           std::bit_cast<std::uint64_t>(p.z) == std::bit_cast<std::uint64_t>(q.z);
}

// True when p's stored form comes strictly before q's.
inline bool precedes(const geometry::vertex& p, const geometry::vertex& q) {
    const double pd[3] = {p.x, p.y, p.z};
    const double qd[3] = {q.x, q.y, q.z};
    for (int i = 0; i < 3; i++) {
        if (std::bit_cast<std::uint64_t>(pd[i]) != std::bit_cast<std::uint64_t>(qd[i])) {
            return stored_key(pd[i]) < stored_key(qd[i]);
        }
    }
    return false;
}

}  // namespace brevane::mesh
