#include <cmath>

#include "geometry/geometry.h"

namespace brevane::geometry {

namespace {

// The square is written as a product, not as pow(x, 2.0): the product is the
// correctly rounded square, which is what optimising compilers turn
// pow(x, 2.0) into, while the C library's pow, called at -O0, misses it by one
// ulp for about one value in a thousand. The product gives every build and
// every compiler the same bits.
double square(double x) {
    return x * x;
}

}  // namespace

vertex average(const vertex& v1, const vertex& v2) {
    vertex m;
    m.x = (v1.x + v2.x) / 2.0;
    m.y = (v1.y + v2.y) / 2.0;
    m.z = (v1.z + v2.z) / 2.0;
    // The grouping is fixed: x and y squares first, then the z square.
    double hypot = std::sqrt((square(m.x) + square(m.y)) + square(m.z));
    double ratio = brevane_radius / hypot;
    m.x = m.x * ratio;
    m.y = m.y * ratio;
    m.z = m.z * ratio;
    return m;
}

}  // namespace brevane::geometry
