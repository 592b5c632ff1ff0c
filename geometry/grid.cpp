#include "geometry/grid.h"

#include <cassert>
#include <cmath>

namespace brevane::geometry {

vertex grid_point(const triangle& t, std::uint64_t i, std::uint64_t j, std::uint64_t n) {
    assert(i + j <= n && n <= max_grid_frequency);
    const double a = static_cast<double>(n - i - j);
    const double b = static_cast<double>(i);
    const double c = static_cast<double>(j);
    const double m = static_cast<double>(n);
    vertex p;
    p.x = ((a * t.a.x + b * t.b.x) + c * t.c.x) / m;
    p.y = ((a * t.a.y + b * t.b.y) + c * t.c.y) / m;
    p.z = ((a * t.a.z + b * t.b.z) + c * t.c.z) / m;
    const double length = std::sqrt((p.x * p.x + p.y * p.y) + p.z * p.z);
    const double ratio = brevane_radius / length;
    p.x = p.x * ratio;
    p.y = p.y * ratio;
    p.z = p.z * ratio;
    return p;
}

}  // namespace brevane::geometry
