// The scene text: a POV-Ray 2 include declaring brevane_eighth,
// brevane_hemisphere and brevane. Every writer appends to standard output
// through one block buffer; call finish_output() at the end.
#pragma once

#include "geometry/vertex.h"
#include "scene/output.h"

namespace brevane::scene {

// The creation and attribution comments, an empty line, and the opening of
// the brevane_eighth union.
void write_opening();

// One triangle item with the corners a, b, c in order, whose places on the
// dome's lattice are l (they name the points; see put_point).
void write_triangle(const geometry::triangle& t, const geometry::lattice_triangle& l);

// "//\tjoints" and one sphere item with the given radius.
void write_joints_heading();
void write_sphere(const geometry::vertex& v, double joint_radius);

// An empty line, "//\tedges", and one cone item of constant radius from a,
// at place la on the lattice, to b, at lb.
void write_edges_heading();
void write_cone(const geometry::vertex& a, const geometry::lattice_point& la,
                const geometry::vertex& b, const geometry::lattice_point& lb, double pipe_radius);

// The closing brace of brevane_eighth and the brevane_hemisphere and brevane
// unions; the text ends with their "}\n".
void write_closing();

// Writes out all buffered text. Returns 0, or the errno of the first write
// that failed anywhere in the run.
inline int finish_output() {
    return flush_output();
}

}  // namespace brevane::scene
