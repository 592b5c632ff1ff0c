// The dome as POV-Ray 3.5+ mesh2 text, made from one of three bases.
//
// The octahedron split recursively is brevane's dome: brevane_eighth is one
// mesh2 of the eighth's leaf triangles, brevane_hemisphere and brevane are
// unions of turned copies of it, so that POV-Ray keeps one copy of the data;
// or, when closed, brevane is one closed mesh2 of the whole sphere, a solid.
// Every vertex is one of brevane's points at the same depth, with the same
// ten-decimal text, listed once, in the order first met: leaf by leaf in
// brevane's order, corners a, b, c. The faces are brevane's leaves in its
// order and corner order. The closed sphere is the eighth turned as brevane
// turns it, into all eight octants, a seam vertex listed once; turns are
// exact swaps and sign changes, and zero is written without a sign.
//
// Every other base or split (surface/patchwork.h) declares the base's face
// as a unit (face_unit_name()), brevane_hemisphere, the dome: the triangles
// with no corner below y = 0, and brevane, the sphere: the face unit placed
// on every face by a matrix, or, when closed, one closed mesh2. The
// octahedron's dome and sphere are brevane's unions of turns; the other
// bases' dome is the face unit placed on every face above the cut and, on
// every face the cut crosses, brevane_hemisphere_part_K, the part of such a
// face the dome keeps, placed likewise.
//
// Closed, every object is a solid, one closed mesh2 with an inside_vector:
// the sphere as above; the face unit closed by flat sides to the centre;
// the dome by a flat base over its lowest corners, and walls where its rim
// rises above them. With uv, every mesh2 has uv_vectors as POV-Ray's
// spherical map puts an image on a sphere, and the sphere and the dome are
// one mesh2 each (brevane's own dome takes the other bases' way).
#pragma once

#include <cstdint>

#include "geometry/base.h"

namespace brevane::mesh2 {

// The deepest splits of the octahedron whose counts and indices fit
// POV-Ray's 32-bit integers: 4^15 faces for the eighth, 8 * 4^13 for the
// closed sphere.
inline constexpr int max_mesh2_depth = 15;
inline constexpr int max_closed_depth = 13;

struct scene_options {
    int depth = 3;                // levels of the recursive split, when frequency is 0
    std::uint64_t frequency = 0;  // or the class I grid of this frequency
    geometry::base_kind base = geometry::base_kind::octahedron;
    bool smooth = false;      // every mesh2 has normal_vectors, one per vertex, equal to it
    bool closed = false;      // every object one closed mesh2 with an inside_vector
    bool uv = false;          // every mesh2 has uv_vectors, and brevane and the dome are one each
    bool frame = false;       // every object a frame of tubes and balls
    double strut_radius = 0;  // the frame's; 0: default_strut_part of the shortest strut
    double hub_radius = 0;    // likewise, default_hub_part
};

// The frame's radii by default, as parts of the shortest strut: the balls'
// diameter is a fifth of it and the tubes' a twelfth, so that no two balls
// touch and every triangle of the frame stays open, at every split.
inline constexpr double default_strut_part = 1.0 / 24;
inline constexpr double default_hub_part = 0.1;

// The largest radius a frame takes: its blobs are written with radii a
// little larger, which must stay numbers.
inline constexpr double largest_radius = 1e300;

// The deepest split and the highest frequency of base whose every mesh2
// has its counts and indices within POV-Ray's 32-bit integers, 2^31 - 1:
// n^2 faces in the face unit, and when closed F n^2 in the sphere, with
// F faces in the base.
int deepest_split(geometry::base_kind base, bool closed);
std::uint64_t highest_frequency(geometry::base_kind base, bool closed);

// The name the face unit is declared with: brevane_eighth, brevane_twentieth
// or brevane_quarter, the part of the sphere it makes.
const char* face_unit_name(geometry::base_kind base);

// Takes and touches all the memory the scene needs, before any text, so
// that a scene too large for the machine costs no partial text. For the
// octahedron's recursive split: 4 bytes for each vertex of the eighth and,
// when closed, 4 more, and 8 for each vertex of the sphere, and when smooth
// or closed 36 bytes of text for each vertex of the eighth. Otherwise 4
// bytes for each place of a face and of each dome part, when closed or with
// uv 8 for each vertex of the sphere, and with uv 20 more. Returns false,
// with nothing held, when the memory cannot be had. Requires a split within
// the limits above, those of a closed sphere when closed or with uv.
bool open_tables(const scene_options& options);

// Writes the whole scene for the tables opened: the header, the face unit,
// brevane_hemisphere and brevane. Stops computing once the output has
// failed. Requires open tables; may be called once per opening.
void write_scene();

// Releases what open_tables() took.
void close_tables();

}  // namespace brevane::mesh2
