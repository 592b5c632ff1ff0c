// Plain vector arithmetic of the tests' own on points as their readers read
// them (tests/support/mesh_reader.h's vec3), sharing nothing with the
// program's geometry.
#pragma once

#include <cmath>
#include <vector>

#include "tests/support/mesh_reader.h"

namespace brevane::test {

inline vec3 minus(const vec3& a, const vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline vec3 cross(const vec3& a, const vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double dot(const vec3& a, const vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline double norm(const vec3& a) {
    return std::sqrt(dot(a, a));
}
// The mean of the points, each over their count as it is added.
inline vec3 mean_of(const std::vector<vec3>& points) {
    vec3 m{};
    for (const vec3& p : points) {
        for (int k = 0; k < 3; k++) m[k] += p[k] / static_cast<double>(points.size());
    }
    return m;
}

}  // namespace brevane::test
