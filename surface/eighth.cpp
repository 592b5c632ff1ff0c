#include "surface/eighth.h"

namespace brevane::surface {

namespace {

// The count of vertices of the eighth, of the upper hemisphere or of the
// whole sphere at depth: (n + 1)(n + 2)/2, 2n^2 + 2n + 1 or 4n^2 + 2, with
// n = 2^depth.
std::uint64_t vertex_count(int depth, int octants) {
    const std::uint64_t n = std::uint64_t{1} << depth;
    if (octants == 1) return static_cast<std::uint64_t>(geometry::triangle_size(n));
    if (octants == 4) return 2 * n * n + 2 * n + 1;
    return 4 * n * n + 2;
}

}  // namespace

numbered::numbered(int depth, int octants)
    : depth(depth),
      octants(octants),
      sides(std::uint64_t{1} << depth),
      vertices(vertex_count(depth, octants)),
      faces(static_cast<std::uint64_t>(octants) << (2 * depth)) {
    assert(depth >= 1 && (octants == 1 || octants == 4 || octants == 8));
    assert(vertices < (std::uint64_t{1} << 32));
    index = geometry::table<std::uint32_t>(vertices);
}

bool numbered::keep_places() {
    assert(octants == 1 && depth <= 15 && !listed);
    if (places.empty()) places = geometry::table<std::uint32_t>(vertices);
    if (splits.empty()) splits = geometry::table<std::uint32_t>(faces / 4 * 6);
    if (octant_numbers.empty()) octant_numbers = geometry::table<std::uint32_t>(vertices);
    return !places.empty() && !splits.empty() && !octant_numbers.empty();
}

}  // namespace brevane::surface
