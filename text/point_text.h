// The text "<x, y, z>" of a point, each coordinate as "%.10f".
#pragma once

#include "geometry/vertex.h"

namespace brevane::text {

// Writes "<x, y, z>" at p and returns its end; needs 3 * max_coordinate_text
// + 6 bytes.
char* format_point(char* p, const geometry::vertex& v);

// The same, but with every coordinate that rounds to zero written without a
// sign (format_signless_zero()).
char* format_point_signless_zero(char* p, const geometry::vertex& v);

// The same as format_point() for a corner of the split, whose place on the lattice names its
// point: equal places, equal points. Every point of the dome is written about
// six times, by its neighbouring triangles or edges, mostly close together in
// the text, so the texts of recent points are kept and copied instead of
// formatted again: without them, depth 10 takes about three times as long in
// triangle mode and twice as long in mesh mode.
char* put_point(char* p, const geometry::corner& c);

// Forgets the kept texts. Places name points only within one split of one
// depth: a run at another depth, or of other points, starts here.
void forget_points();

}  // namespace brevane::text
