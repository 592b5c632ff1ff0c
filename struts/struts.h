// The strut table of a geodesic sphere and its dome, for people who build
// one: each distinct strut length as a chord factor (its length on a sphere
// of radius 1) with how many of it the dome and the sphere need, the hubs by
// the number of struts that meet there, and the dome's triangles and height.
// Plain text a person reads and awk splits: every line of figures starts
// with its kind ("strut", "hub", "triangles", "height"), every other line
// with "#".
#pragma once

#include "geometry/base.h"
#include "surface/patchwork.h"

namespace brevane::struts {

// Lengths closer than this are one length.
inline constexpr double same_length = 1e-9;

// Works out the table of base split as how, taking all its memory first:
// 30 bytes for each vertex of the sphere and 48 for each of its triangles.
// Returns false, with nothing held, when the memory cannot be had. Requires
// a split whose sphere has fewer than 2^32 vertices.
bool open_struts(const geometry::polyhedron& base, const surface::split& how);

// Writes the table worked out, through the text layer's writer.
void write_struts();

// Releases what open_struts() took.
void close_struts();

}  // namespace brevane::struts
