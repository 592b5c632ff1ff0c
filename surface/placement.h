// Where copies go: the turns that place a copy of a face's object on
// another face, an edge's on another edge, a corner's at another corner.
// A writer that places copies (POV-Ray's object { } of a declared object,
// glTF's nodes) writes them; the surface says which copy goes where.
#pragma once

#include "geometry/base.h"
#include "geometry/vertex.h"

namespace brevane::surface {

// How a copy is placed, in one form: the point p goes to M p + shift, M the
// linear map whose columns are matrix's entries, three by three (POV-Ray's
// matrix, whose first nine entries are the columns, one after another). A
// turn by whole quarter turns about x, then y, then z keeps its degrees
// beside the map, the spelling POV-Ray's rotate gives it, and its exact
// swaps and negations (moved()).
struct transform {
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    geometry::vertex shift = {};
    bool in_degrees = false;
    int degrees[3] = {};
};

// Whether t's linear map is the identity (t moves a point by its shift
// alone, if at all).
bool keeps_axes(const transform& t);

// Whether t places a copy as it is.
bool is_identity(const transform& t);

// The point p placed by t. A turn in whole degrees is applied by its
// quarter turns, swaps and negations, a zero negated staying 0.
geometry::vertex moved(const transform& t, const geometry::vertex& p);

// The linear map that takes the three vectors from onto to: R = T F^-1,
// with F and T the matrices whose columns they are, F^-1 as its adjugate
// over its determinant.
transform map_between(const geometry::vertex from[3], const geometry::vertex to[3]);

// The turn that takes face from of base onto face to, corner by corner;
// none where they are one face.
transform face_turn(const geometry::polyhedron& base, int from, int to);

// A turn by whole quarter turns about x, then y, then z: degrees each a
// multiple of 90. Its map's entries are 0 and 1, with their signs.
transform rotation(int x, int y, int z);

// A move to the point p.
transform move_to(const geometry::vertex& p);

}  // namespace brevane::surface
