#include "scene/point_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "scene/format.h"

namespace brevane::scene {

namespace {

// Long enough for three coordinates below 10 in magnitude, brackets included.
constexpr std::size_t cached_text = 48;

struct cached_point {
    std::uint64_t x, y, z;  // bit patterns of the coordinates
    std::uint32_t length;   // of text; 0 while the entry is empty
    char text[cached_text];
};

// Direct-mapped: a few thousand recent points fit in the second-level cache.
constexpr int cache_bits = 11;
cached_point cache[1 << cache_bits];

char* format_point(char* p, const geometry::vertex& v) {
    *p++ = '<';
    p = format_coordinate(p, v.x);
    *p++ = ',';
    *p++ = ' ';
    p = format_coordinate(p, v.y);
    *p++ = ',';
    *p++ = ' ';
    p = format_coordinate(p, v.z);
    *p++ = '>';
    return p;
}

}  // namespace

char* put_point(char* p, const geometry::vertex& v) {
    auto x = std::bit_cast<std::uint64_t>(v.x);
    auto y = std::bit_cast<std::uint64_t>(v.y);
    auto z = std::bit_cast<std::uint64_t>(v.z);
    std::uint64_t h = (x ^ std::rotl(y, 21) ^ std::rotl(z, 42)) * 0x9e3779b97f4a7c15;
    cached_point& entry = cache[h >> (64 - cache_bits)];
    if (entry.length != 0 && entry.x == x && entry.y == y && entry.z == z) {
        // A fixed-size copy is cheaper than one of the exact length; the
        // caller's room holds far more than cached_text.
        std::memcpy(p, entry.text, cached_text);
        return p + entry.length;
    }
    char* end = format_point(p, v);
    auto length = static_cast<std::size_t>(end - p);
    if (length <= cached_text) {
        entry = {x, y, z, static_cast<std::uint32_t>(length), {}};
        std::memcpy(entry.text, p, length);
    }
    return end;
}

}  // namespace brevane::scene
