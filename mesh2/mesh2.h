// The dome as POV-Ray 3.5+ mesh2 text: brevane_eighth is one mesh2 of the
// eighth's leaf triangles, brevane_hemisphere and brevane are unions of
// turned copies of it, so that POV-Ray keeps one copy of the data; or, when
// closed, brevane is one closed mesh2 of the whole sphere, a solid.
//
// Every vertex is one of brevane's points at the same depth, with the same
// ten-decimal text, listed once, in the order first met: leaf by leaf in
// brevane's order, corners a, b, c. The faces are brevane's leaves in its
// order and corner order. The closed sphere is the eighth turned as brevane
// turns it, into all eight octants, a seam vertex listed once; turns are
// exact swaps and sign changes, and zero is written without a sign.
#pragma once

namespace brevane::mesh2 {

// The deepest splits whose counts and indices fit POV-Ray's 32-bit integers:
// 4^15 faces for the eighth, 8 * 4^13 for the closed sphere.
inline constexpr int max_mesh2_depth = 15;
inline constexpr int max_closed_depth = 13;

struct scene_options {
    int depth = 3;        // 1 to max_mesh2_depth, or max_closed_depth when closed
    bool smooth = false;  // every mesh2 has normal_vectors, one per vertex, equal to it
    bool closed = false;  // brevane is one closed mesh2 with an inside_vector
};

// Takes and touches all the memory the scene needs, before any text, so
// that a scene too large for the machine costs no partial text: 4 bytes for
// each vertex of the eighth and, when closed, 4 for each of the sphere, and
// when smooth or closed 36 bytes of text for each vertex of the eighth.
// Returns false, with nothing held, when the memory cannot be had.
bool open_tables(const scene_options& options);

// Writes the whole scene for the tables opened: the header, brevane_eighth,
// brevane_hemisphere and brevane. Stops computing once the output has failed.
// Requires open tables; may be called once per opening.
void write_scene();

// Releases what open_tables() took.
void close_tables();

}  // namespace brevane::mesh2
