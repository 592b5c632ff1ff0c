// The scene text: a POV-Ray 2 include declaring brevane_eighth,
// brevane_hemisphere and brevane. Every writer appends to standard output
// through the text layer's block buffer (text/output.h), which the caller
// closes at the end.
#pragma once

#include "geometry/vertex.h"

namespace brevane::scene {

// The creation and attribution comments, an empty line, and the opening of
// the brevane_eighth union.
void write_opening();

// The creation comment for the named program (at most 40 characters), the
// attribution comment and an empty line: the start of write_opening().
void write_header(const char* program);

// One triangle item with the corners a, b, c of t in order.
void write_triangle(const geometry::patch& t);

// The body of triangle mode: one triangle item for each leaf of the eighth
// split depth levels deep, in the order of the subdivision. Stops computing
// once the output has failed. Requires 1 <= depth <= max_lattice_depth.
void write_triangles(int depth);

// "//\tjoints" and one sphere item with the given radius.
void write_joints_heading();
void write_sphere(const geometry::vertex& v, double joint_radius);

// An empty line, "//\tedges", and one cone item of constant radius from a
// to b.
void write_edges_heading();
void write_cone(const geometry::corner& a, const geometry::corner& b, double pipe_radius);

// The closing brace of brevane_eighth and the brevane_hemisphere and brevane
// unions; the text ends with their "}\n".
void write_closing();

// The parts of the closing after the eighth's brace, each after two empty
// lines: brevane_hemisphere, the union of four copies of brevane_eighth
// turned about y, and brevane, the whole sphere: the union of the hemisphere
// and a copy turned 180 degrees about x.
void write_hemisphere();
void write_whole_sphere();

// Forgets the radius texts kept from earlier items, as in a fresh process.
void forget_radii();

}  // namespace brevane::scene
