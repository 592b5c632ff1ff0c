// A frame as mesh2 text: a smooth tube along each strut and a smooth ball
// at each hub, one mesh2 for a group of them, so that POV-Ray keeps one copy
// of the data for every placed copy of the group.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "geometry/vertex.h"

namespace brevane::mesh2::frame {

// The tubes' sides, and the balls' vertices and triangles: each ball is the
// octahedron at frequency ball_frequency, pushed onto its sphere.
inline constexpr int tube_sides = 16;
inline constexpr int ball_frequency = 4;
inline constexpr int ball_vertices = 4 * ball_frequency * ball_frequency + 2;
inline constexpr int ball_faces = 8 * ball_frequency * ball_frequency;

struct shape {
    double strut_radius;
    double hub_radius;
};

// How many struts and hubs a group has. write_group() has them handed out
// by each(strut, hub): strut(a, b) for a strut from a to b and hub(c) for a
// hub at c, each once, in the same order at every call.
struct counts {
    std::uint64_t struts = 0;
    std::uint64_t hubs = 0;
};

// Works out the ball once; before write_group().
void prepare_ball();

// One strut's or hub's vertices (or, with normals, their normals), and its
// faces, whose vertices follow the group's first ones.
void put_strut_points(const geometry::vertex& a, const geometry::vertex& b, double radius,
                      bool normals);
void put_hub_points(const geometry::vertex& c, double radius, bool normals);
void put_strut_faces(std::uint64_t first);
void put_hub_faces(std::uint64_t first);

// "mesh2 { ... }" of a group: vertex_vectors, normal_vectors (the tubes'
// and balls' own, so that they shade smoothly) and face_indices.
template <class Each>
void write_group(const shape& s, const counts& n, Each&& each);

}  // namespace brevane::mesh2::frame

#include "mesh2/lists.h"
#include "text/output.h"

namespace brevane::mesh2::frame {

template <class Each>
void write_group(const shape& s, const counts& n, Each&& each) {
    const std::uint64_t vertices = n.struts * 2 * tube_sides + n.hubs * ball_vertices;
    const std::uint64_t faces = n.struts * 2 * tube_sides + n.hubs * ball_faces;
    text::put("mesh2 {\n");
    for (const bool normals : {false, true}) {
        open_list(normals ? "normal_vectors" : "vertex_vectors", vertices);
        each([&](const geometry::vertex& a,
                 const geometry::vertex& b) { put_strut_points(a, b, s.strut_radius, normals); },
             [&](const geometry::vertex& c) { put_hub_points(c, s.hub_radius, normals); });
        close_list();
    }
    open_list("face_indices", faces);
    std::uint64_t first = 0;
    each(
        [&](const geometry::vertex&, const geometry::vertex&) {
            put_strut_faces(first);
            first += 2 * tube_sides;
        },
        [&](const geometry::vertex&) {
            put_hub_faces(first);
            first += ball_vertices;
        });
    close_list();
    text::put("}\n");
}

}  // namespace brevane::mesh2::frame
