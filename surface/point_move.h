// A move of a point by swapping its coordinates and changing their signs:
// exact, so that a point made by a move has the very bits of the point it
// moves. A mesh whose vertices are moves of fewer points (surface/mesh.h)
// hands them out so, for a writer that works out what it writes of each
// point once.
#pragma once

#include "geometry/vertex.h"

namespace brevane::surface {

// Coordinate k of the moved point is coordinate axis[k] of the point,
// negated where negate[k].
struct point_move {
    int axis[3];
    bool negate[3];
};

// The point p moved by m. A zero negated stays 0, not -0, so that a point
// that two moves make has the same bits from either.
inline geometry::vertex moved(const geometry::vertex& p, const point_move& m) {
    const double q[3] = {p.x, p.y, p.z};
    double r[3];
    for (int k = 0; k < 3; k++) r[k] = (m.negate[k] ? -q[m.axis[k]] : q[m.axis[k]]) + 0.0;
    return {r[0], r[1], r[2]};
}

}  // namespace brevane::surface
