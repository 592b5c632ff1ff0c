// One mesh of the surface (surface/mesh.h) as POV-Ray 3.5+ mesh2 text:
//
//   mesh2 {
//   	vertex_vectors { COUNT, <x, y, z>, ... }
//   	normal_vectors { ... }    smooth: the vertices' own, then flat ones
//   	uv_vectors { ... }        with uv
//   	face_indices { ... }
//   	normal_indices { ... }    smooth, where the closing faces are flat
//   	uv_indices { ... }        with uv
//   	inside_vector <...>       a solid
//   }
//
// each entry on a line of its own, ten decimals to every coordinate.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "mesh2/lists.h"
#include "surface/mesh.h"
#include "surface/rim_fill.h"
#include "text/coordinate_texts.h"
#include "text/index_text.h"
#include "text/sink.h"

namespace brevane::mesh2 {

// What a scene's mesh2 writer keeps from one list to the next: the texts
// of recent indices, and for a mesh of kept points (surface/mesh.h) the
// texts of their coordinates by number, from which its normals, and the
// vertices moved from them, are written without working out or formatting
// a point again.
struct mesh2_texts {
    // Takes the table of the kept points' texts, 36 bytes for each of
    // kept_points points (none for 0), before any text.
    explicit mesh2_texts(std::uint64_t kept_points) : points(kept_points) {}

    bool ready() const { return points.ready(); }
    std::uint64_t table_bytes() const { return points.table_bytes(); }

    text::coordinate_texts points;
    text::index_texts indices;
};

// Writes "mesh2 { ... }\n" of m, with its normals where smooth, every
// coordinate times radius (the normals as they are). Stops working once
// the output has failed. The kept points' texts are kept only at radius 1.
void write_mesh2(text::sink& out, surface::mesh& m, bool smooth, mesh2_texts& texts,
                 double radius = 1);

// Writes "mesh2 { ... }\n" of a placed dome's fill: its vertices, its
// faces and an inside_vector, with no normals (every face is flat), every
// coordinate times radius.
void write_fill(text::sink& out, const surface::rim_fill& p, mesh2_texts& texts, double radius = 1);

}  // namespace brevane::mesh2
