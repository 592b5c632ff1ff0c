#include "geometry/angle.h"

#include <cmath>

namespace brevane::geometry {

namespace {

// atan(t) for |t| <= 1: three halvings of the angle, atan(t) =
// 2 atan(t / (1 + sqrt(1 + t^2))), bring t within tan(pi / 32) < 0.1, where
// the series t - t^3/3 + t^5/5 - ... has lost every digit by its twelfth
// term.
double atan_small(double t) {
    double scale = 1;
    for (int k = 0; k < 3; k++) {
        t = t / (1 + std::sqrt(1 + t * t));
        scale = scale * 2;
    }
    const double t2 = t * t;
    double sum = 0;
    for (int k = 23; k >= 1; k -= 2) sum = 1.0 / k - t2 * sum;
    return scale * (t * sum);
}

}  // namespace

double angle_of(double y, double x) {
    if (x == 0 && y == 0) return 0;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    // The angle in the first quadrant, then moved to the point's own.
    const double a = ay <= ax ? atan_small(ay / ax) : pi / 2 - atan_small(ax / ay);
    const double q = x < 0 ? pi - a : a;
    return y < 0 ? -q : q;
}

direction direction_of(double angle) {
    // The nearest quarter turn, then the series of what is left, within
    // pi / 4, where the eleventh terms are below the last place.
    const double quarter = pi / 2;
    const auto k = static_cast<long long>(std::llround(angle / quarter));
    const double r = angle - static_cast<double>(k) * quarter;
    const double r2 = r * r;
    double s = 0, c = 0;
    for (int n = 21; n >= 3; n -= 2) s = 1 - r2 / ((n - 1) * n) * s;
    for (int n = 20; n >= 2; n -= 2) c = 1 - r2 / ((n - 1) * n) * c;
    s = r * s;
    switch (((k % 4) + 4) % 4) {
        case 1:
            return {-s, c};
        case 2:
            return {-c, -s};
        case 3:
            return {s, -c};
        default:
            return {c, s};
    }
}

}  // namespace brevane::geometry
