// The dome's cut: the dome is every triangle of the sphere with no corner
// below the plane y = Y, Y = 0 unless chosen (-1 < Y < 1). At Y = 0, which
// corners lie below is decided exactly wherever their places decide it, and
// by their worked-out heights where they cannot; at any other Y, by their
// worked-out heights, a corner within same_height of the plane lying on it.
#pragma once

#include <cstdint>

#include "geometry/base.h"
#include "geometry/pattern.h"
#include "geometry/vertex.h"
#include "surface/split.h"

namespace brevane::surface {

// Heights closer than this are one height: a corner this close to the cut
// lies on it, and the lowest corners of a dome are at one height but for
// rounding, every other corner far from it.
inline constexpr double same_height = 1e-9;

// Whether the cut through the faces of base split as how needs the points'
// worked-out heights: for the tetrahedron's recursive split alone.
// Everywhere else it is decided exactly, from the places: every class I grid
// point, and every point of a pattern on the face that holds it, is a whole
// combination of its face's corners (geometry::height_sign(),
// geometry::weights_height_sign()), and the octahedron's and icosahedron's recursive splits
// meet the plane y = 0 exactly along lines of their places (the
// octahedron's equator is made of edges; the icosahedron's runs along the
// first split's midlines). So does the tetrahedron's where its plane
// crosses the middle triangle of a side's first split, whose corners are
// the heights +-1/sqrt(3); but it crosses the first split's two lower corner
// triangles along no line of places, and no point of them lies on it (a
// point of the side's edge would have to be a dyadic part of the arc from
// the top, which never is: arccos(-1/3) is no rational part of pi). There
// the sign of the worked-out height decides; the tests check that these
// points keep well clear of the plane. A cut at any other height than 0 is
// decided by the points.
bool cut_by_points(const geometry::polyhedron& base, const split& how, double cut);

// What the dome cut at y = cut keeps of face f of the base: every triangle
// (1), where no corner of the face is below the cut, nor below y = 0; none
// (0), where every corner is below the cut, and below y = 0 too; or those
// with no corner below it (-1). A point of the face is its corners'
// combination with weights of one sign, pushed out onto the sphere, which
// takes its height away from 0: above a plane at or above y = 0 where its
// corners are, below a plane at or below it where they are.
int dome_keeps(const geometry::polyhedron& base, int f, double cut);

// The same for the unit of a pattern on face f, whose triangles reach into
// the faces across its sides (n): every triangle (1) where dome_keeps()
// keeps every triangle of f and of those faces, none (0) where it keeps
// none of them, else those with no corner below the cut (-1).
int unit_keeps(const geometry::polyhedron& base, const geometry::neighbours& n, int f, double cut);

// The sign of the height of a corner, and whether it is exact.
struct height {
    int sign;
    bool exact;
};

// The sign of the height of the corner at c on face f of base split as how
// above the cut at y = cut, decided from c's place alone where
// cut_by_points() is false, else from its place or its worked-out point
// c.v. A pattern's place is the face's (surface/patchwork.h).
height height_of(const geometry::polyhedron& base, const split& how, int f,
                 const geometry::corner& c, double cut);

// The same for a pattern's corner, with the base's faces across each side
// at hand.
height pattern_height_of(const geometry::polyhedron& base, const geometry::neighbours& n,
                         geometry::pattern p, int f, const geometry::corner& c, double cut);

// The most kinds of face the cut crosses or leaves out (the icosahedron's
// three: the upper and lower middle rings, and the bottom).
inline constexpr int max_parts = 4;

// The faces sorted for a dome made of placed copies: a face with no corner
// below the cut is kept whole; every other face is cut, and faces with the
// same heights, corner by corner, are cut alike (a turn about y takes one
// onto the other, and the faces across their sides onto each other's), so
// that they share one part: the dome's part of the first such face, placed
// on the others. For a pattern, a face's unit is kept whole as
// unit_keeps() keeps it.
struct dome_faces {
    static constexpr int whole = -1;
    int part_count = 0;
    int part_face[max_parts] = {};                    // the face each part is made on
    int part_of_face[geometry::max_base_faces] = {};  // each face's part, or whole
};

dome_faces sort_faces(const geometry::polyhedron& base, double cut, const split& how = {});

}  // namespace brevane::surface
