#include "text/point_text.h"

#include <cstdint>
#include <cstring>

#include "text/format.h"

namespace brevane::text {

namespace {

// Long enough for three coordinates below 10 in magnitude, brackets included.
constexpr std::size_t cached_text = 48;

struct cached_point {
    geometry::lattice_point place;  // names the point
    std::uint32_t length;           // of text; 0 while the entry is empty
    char text[cached_text];
};

// Direct-mapped: a few thousand recent points fit in the second-level cache.
// The module's only state: one assignment of kept_points{} forgets them.
constexpr int cache_bits = 11;
struct kept_points {
    cached_point at[1 << cache_bits];
};
kept_points kept;

}  // namespace

char* format_point_signless_zero(char* p, const geometry::vertex& v) {
    *p++ = '<';
    p = format_signless_zero(p, v.x);
    *p++ = ',';
    *p++ = ' ';
    p = format_signless_zero(p, v.y);
    *p++ = ',';
    *p++ = ' ';
    p = format_signless_zero(p, v.z);
    *p++ = '>';
    return p;
}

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

namespace {

// A point not among the kept ones: formatted, and kept in place of the entry.
// Out of line, so that a hit costs no saved registers.
[[gnu::noinline]] char* put_new_point(char* p, const geometry::corner& c, cached_point& entry) {
    char* end = format_point(p, c.v);
    auto length = static_cast<std::size_t>(end - p);
    if (length <= cached_text) {
        entry.place = c.place;
        entry.length = static_cast<std::uint32_t>(length);
        std::memcpy(entry.text, p, cached_text);
    }
    return end;
}

}  // namespace

char* put_point(char* p, const geometry::corner& c) {
    // Two integers name the point: cheaper to hash and compare than the
    // three coordinates.
    const geometry::lattice_point& place = c.place;
    std::uint64_t h = (place.i * 0x9e3779b97f4a7c15 ^ place.j) * 0xff51afd7ed558ccd;
    cached_point& entry = kept.at[h >> (64 - cache_bits)];
    if (entry.length == 0 || entry.place.i != place.i || entry.place.j != place.j) {
        return put_new_point(p, c, entry);
    }
    // A fixed-size copy is cheaper than one of the exact length; the caller's
    // room holds far more than cached_text.
    std::memcpy(p, entry.text, cached_text);
    return p + entry.length;
}

void forget_points() {
    kept = {};
}

}  // namespace brevane::text
