// Angles from the four operations and square roots alone, so that every
// host works out the same bits: the C library's atan2 differs between
// hosts in the last bit.
#pragma once

namespace brevane::geometry {

inline constexpr double pi = 3.141592653589793;

// The angle of the point (x, y) from the positive x axis, in -pi .. pi,
// as atan2(y, x), to within a few units in the last place. atan2(0, 0) is 0.
double angle_of(double y, double x);

// The cosine and sine of angle (in radians, within -8 pi .. 8 pi), to
// within a few units in the last place: for drawings that set lines at
// angles alike on every host.
struct direction {
    double cos, sin;
};
direction direction_of(double angle);

}  // namespace brevane::geometry
