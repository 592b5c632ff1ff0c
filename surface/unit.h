// The repeating unit of a split, which a scene places copies of, and the
// turns that place them, each a rotation of the base's group as a 3x3
// matrix.
//
// By class:
// - class I, (n, 0) and the recursive split: the face unit, every triangle
//   inside face 0, placed on every face (F copies);
// - class II, (n, n), and class III with b = c modulo 3: the third, the
//   triangles centred in the third of face 0 at its side 0, placed by every
//   rotation of the base's group (3 F copies: 60 on the icosahedron);
// - the other class III patterns: the face unit, the triangles centred in
//   face 0, placed on every face (F copies); a triangle is centred on each
//   face's centre, and no smaller unit of whole triangles holds it.
// A unit of class III is chiral, as its pattern is: the mirror image of
// the unit of (c, b). A solid is made of the face unit, closed to the
// centre over its edges, since a third's edges may meet at a corner of it
// twice (one in five of the thirds up to (90, 90) does), which no solid of
// one piece has; but for (1, 1), whose face unit is three triangles that
// meet at the face's centre alone, and whose third is one triangle.
#pragma once

#include "geometry/base.h"
#include "geometry/pattern.h"
#include "surface/placement.h"
#include "surface/split.h"

namespace brevane::surface {

// The most copies of a unit: the icosahedron's 60 rotations.
inline constexpr int max_unit_copies = 3 * geometry::max_base_faces;

// The unit a scene places for the split how, and the unit its solids are
// made of.
geometry::unit_kind scene_unit(const split& how);
geometry::unit_kind solid_unit(const split& how);

// The copies of a unit, in order: for the face unit, the turn of face 0
// onto each face f in the base's order, corner by corner (face_turn());
// for the third, for each face f in order, the turns of face 0 onto f with
// its corners k = 0, 1, 2 places on (corner 0 onto f's corner k). The first
// is the unit as it is (the identity), every other a matrix.
struct unit_placements {
    int count = 0;
    transform at[max_unit_copies];
};

unit_placements placements_of(const geometry::polyhedron& base, geometry::unit_kind u);

}  // namespace brevane::surface
