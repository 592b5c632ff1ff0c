// A format's frame: the axes its readers take, as one change of
// coordinates from the frame the surface is made in, POV-Ray's (left-handed,
// y up, z into the picture). A frame is a signed permutation of the axes:
// coordinate k in the frame is coordinate axis[k], negated where negate[k].
// One that reflects (determinant -1) keeps the object as POV-Ray shows it,
// not its mirror image, only with every face's corners in reverse order, so
// that a face wound outwards stays so by the right-hand rule; normals go
// through the same map (it is orthogonal). Exact: swaps and negations alone.
#pragma once

#include "geometry/vertex.h"

namespace brevane::geometry {

struct frame {
    int axis[3];
    bool negate[3];
};

// POV-Ray's own frame, the surface's: nothing moves.
inline constexpr frame pov_frame = {{0, 1, 2}, {false, false, false}};

// Right-handed with z up, as printers and slicers take their files: POV-Ray's
// (x, y, z) to (x, z, y), its up to z, its depth into the picture to y, away
// from the viewer.
inline constexpr frame z_up_frame = {{0, 2, 1}, {false, false, false}};

// Right-handed with y up, as most viewers and modellers read OBJ: (x, y, z)
// to (x, y, -z), its depth into the picture towards the viewer.
inline constexpr frame y_up_frame = {{0, 1, 2}, {false, false, true}};

inline constexpr bool is_identity(const frame& f) {
    for (int k = 0; k < 3; k++) {
        if (f.axis[k] != k || f.negate[k]) return false;
    }
    return true;
}

// Whether f is a reflection, its determinant -1: the sign of its
// permutation times -1 for each negated axis.
inline constexpr bool reflects(const frame& f) {
    bool odd = false;
    for (int i = 0; i < 3; i++) {
        for (int j = i + 1; j < 3; j++) odd = odd != (f.axis[i] > f.axis[j]);
        odd = odd != f.negate[i];
    }
    return odd;
}

// Coordinate k of p: x, y or z.
inline constexpr double coordinate(const vertex& p, int k) {
    return k == 0 ? p.x : k == 1 ? p.y : p.z;
}

// p in the frame f. A negated zero stays 0, not -0, so that a point on an
// axis plane has the same bits however it is reached.
inline constexpr vertex in_frame(const frame& f, const vertex& p) {
    double r[3];
    for (int k = 0; k < 3; k++) {
        const double q = coordinate(p, f.axis[k]);
        r[k] = f.negate[k] ? 0.0 - q : q;
    }
    return {r[0], r[1], r[2]};
}

// The frame that maps p as first, then second: in_frame(then(first, second),
// p) is in_frame(second, in_frame(first, p)).
inline constexpr frame then(const frame& first, const frame& second) {
    frame r{};
    for (int k = 0; k < 3; k++) {
        r.axis[k] = first.axis[second.axis[k]];
        r.negate[k] = second.negate[k] != first.negate[second.axis[k]];
    }
    return r;
}

}  // namespace brevane::geometry
