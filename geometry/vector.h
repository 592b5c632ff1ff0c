// The arithmetic of points as vectors, written once, each with its
// grouping fixed: sums of squares are (x^2 + y^2) + z^2, as everywhere.
#pragma once

#include <cmath>

#include "geometry/vertex.h"

namespace brevane::geometry {

inline vertex difference(const vertex& p, const vertex& q) {
    return {p.x - q.x, p.y - q.y, p.z - q.z};
}

inline vertex cross(const vertex& u, const vertex& v) {
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

inline double dot(const vertex& u, const vertex& v) {
    return (u.x * v.x + u.y * v.y) + u.z * v.z;
}

inline double length_of(const vertex& v) {
    return std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
}

// v divided by its length. Requires v not zero.
inline vertex unit(const vertex& v) {
    const double length = length_of(v);
    return {v.x / length, v.y / length, v.z / length};
}

inline double distance(const vertex& p, const vertex& q) {
    return length_of(difference(p, q));
}

}  // namespace brevane::geometry
