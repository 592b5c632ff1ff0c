// The box that bounds points, axis by axis.
#pragma once

#include "geometry/vertex.h"

namespace brevane::geometry {

// Starts inside out, low above high, so that the first point within those bounds becomes both
// corners.
struct box {
    vertex low{1e300, 1e300, 1e300};
    vertex high{-1e300, -1e300, -1e300};

    bool empty() const { return low.x > high.x; }

    void extend(const vertex& p) {
        low = {p.x < low.x ? p.x : low.x, p.y < low.y ? p.y : low.y, p.z < low.z ? p.z : low.z};
        high = {p.x > high.x ? p.x : high.x, p.y > high.y ? p.y : high.y,
                p.z > high.z ? p.z : high.z};
    }
    void extend(const box& b) {
        // An empty box's corners are the 1e300 sentinels; taking them in would stretch this box to
        // both extremes.
        if (b.empty()) return;
        extend(b.low);
        extend(b.high);
    }
};

}  // namespace brevane::geometry
