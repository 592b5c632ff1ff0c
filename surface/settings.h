// What a run chose that every format writes alike: the surface's shape,
// the radius, the names' prefix, the normals, a frame and its radii, and a
// shell's wall. Each writer reads what it keeps of them; the formats' own
// rules (names, number ranges) stay with each.
#pragma once

#include "surface/names.h"
#include "surface/surface.h"

namespace brevane::surface {

struct run_settings {
    brevane::surface::shape shape;
    bool smooth = false;      // every mesh with a normal at each vertex
    bool frame = false;       // every object a frame of struts and hubs
    double strut_radius = 0;  // the frame's; 0: default_strut_part of the shortest strut
    double hub_radius = 0;    // likewise, default_hub_part
    double radius = 1;        // every coordinate times this, and the default radii too
    const char* prefix = default_prefix;  // every name's start (surface/names.h)
    // Every object a hollow shell of this wall, in the radius's unit
    // (shape.wall, on the unit sphere, is it over the radius); 0 for none.
    double shell = 0;
};

// The frame's radii by default, as parts of the shortest strut: the hubs'
// diameter is a fifth of it and the struts' a twelfth, so that no two hubs
// touch and every triangle of the frame stays open, at every split.
inline constexpr double default_strut_part = 1.0 / 24;
inline constexpr double default_hub_part = 0.1;

// The range of a frame's radii and of a shell's wall, in the radius's unit.
// The POV-Ray text writes every number with ten decimals: a radius of at
// least 1e-10 is written as a number above 0 (and so is the slightly larger
// radius of its blob's component), and one of at most 1e243 in at most 255
// characters, which POV-Ray reads as one number.
inline constexpr double smallest_radius = 1e-10;
inline constexpr double largest_radius = 1e243;

// A frame's radii at the radius: those chosen, or else the default parts of
// the shortest strut of s, a surface made for a frame.
struct frame_radii {
    double strut_radius;
    double hub_radius;
};
frame_radii frame_radii_of(const surface& s, const run_settings& settings);

}  // namespace brevane::surface
