/*
 * Picks the unit a split repeats, separately for scenes and for solids, and works out the turns
 * that carry it from face 0 over the base.
 */
#include "surface/unit.h"

namespace brevane::surface {

geometry::unit_kind scene_unit(const split& how) {
    // The test of is_pattern() comes first, so pattern_of() is called for patterns alone.
    return is_pattern(how) && geometry::has_third(pattern_of(how)) ? geometry::unit_kind::third
                                                                   : geometry::unit_kind::face;
}

geometry::unit_kind solid_unit(const split& how) {
    return is_pattern(how) && how.frequency == 1 && how.c == 1 ? geometry::unit_kind::third
                                                               : geometry::unit_kind::face;
}

unit_placements placements_of(const geometry::polyhedron& base, geometry::unit_kind u) {
    unit_placements p;
    const int turns = u == geometry::unit_kind::third ? 3 : 1;
    geometry::vertex from[3];
    for (int k = 0; k < 3; k++) from[k] = base.corners[base.faces[0][k]];
    for (int f = 0; f < base.face_count; f++) {
        for (int k = 0; k < turns; k++) {
            if (f == 0 && k == 0) {
                p.at[p.count++] = {};
                continue;
            }
            geometry::vertex to[3];
            // Stepping the corners cyclically keeps their winding, so each map is a rotation, not
            // a mirroring: k = 1 sends corners 0, 1, 2 to f's 1, 2, 0.
            for (int m = 0; m < 3; m++) to[m] = base.corners[base.faces[f][(k + m) % 3]];
            p.at[p.count++] = map_between(from, to);
        }
    }
    return p;
}

}  // namespace brevane::surface
