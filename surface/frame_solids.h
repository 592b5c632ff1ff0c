// A frame as closed solids, for a printer or a modeller: a prism along
// every strut from the centre of one hub to the other's, and a ball at
// every hub, each a closed shell of its own wound outward, the prisms'
// ends inside the balls where the balls are the thicker. The shells overlap
// where they meet, and a slicer takes overlapping closed shells as their
// union, so that the frame prints as one piece.
//
// The struts and hubs are the frame's own (surface/framework.h), its groups
// placed as the POV-Ray text places them: the same struts and hubs as the
// frame's blobs and as the cut list's, each once.
//
// A strut is a prism of prism_sides sides with its corners on the circle of
// the strut's radius about its axis: 2 prism_sides vertices, each side two
// triangles and each end a fan of prism_sides - 2. A hub is the icosahedron
// at frequency 3 on the sphere of the hub's radius: 92 vertices and 180
// triangles. Each lies within 3.5% of its radius inside the round tube or
// ball: twelve sides come within 1 - cos 15 degrees (3.4%), the ball's
// faces within 2.9%. A prism's corners lie at 7.5 + 30 k degrees from the
// sphere's tangent across the strut: two struts that mirror each other
// about a plane through their hub (the sphere's planes of symmetry hold
// many) would share the corners on that plane at a whole multiple of 30
// degrees, or at 15 more, and a reader that joins points by position (STL
// has nothing else) would join their shells there; at 7.5 they share none.
//
// The vertices are numbered strut by strut, in the order of the struts,
// each strut's corners around its first end and then around its second;
// then hub by hub. Nothing is kept for the struts or hubs: their points are
// worked out from the frame's groups as they are listed.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "geometry/vector.h"
#include "geometry/vertex.h"
#include "surface/face_group.h"
#include "surface/framework.h"
#include "surface/placement.h"

namespace brevane::surface {

class surface;
struct declared_object;

// The sides of a strut's prism.
inline constexpr int prism_sides = 12;
inline constexpr int prism_vertices = 2 * prism_sides;
inline constexpr int prism_faces = 2 * prism_sides + 2 * (prism_sides - 2);

// The most pieces a frame is placed from: a group on each of the
// icosahedron's 20 faces and 30 edges, and a ball at each of its 12 corners.
inline constexpr int max_frame_pieces = 64;

// The hub's ball: the icosahedron at frequency 3, its 20 faces' ten places
// and nine triangles each.
inline constexpr int ball_frequency = 3;
inline constexpr int ball_vertices = 92;
inline constexpr int ball_faces = 180;
inline constexpr int ball_places = (ball_frequency + 1) * (ball_frequency + 2) / 2;
inline constexpr int ball_triangles = ball_frequency * ball_frequency;

// The axes a strut's prism is laid on, from a to b: across along the
// sphere's tangent across the strut, at right angles to it and to the
// radius through its middle, a + b (a chord's ends lie alike far from the
// centre, so a + b is across the chord too), and up along that radius,
// both of unit length; along from a to b, of the strut's length. across x
// up is along's direction, and every strut's prism is turned alike about
// its own axis, on every face.
struct strut_axes {
    geometry::vertex across;
    geometry::vertex up;
    geometry::vertex along;
};
strut_axes axes_of(const geometry::vertex& a, const geometry::vertex& b);

class frame_solids {
  public:
    // The frame of the object o of s, made for a frame (purpose::frame),
    // with struts of radius strut_radius and hubs of hub_radius, both on
    // the unit sphere and above 0. ready() is false where the memory for
    // making the ball cannot be had.
    frame_solids(const surface& s, const declared_object& o, double strut_radius,
                 double hub_radius);
    frame_solids(const frame_solids&) = delete;
    frame_solids& operator=(const frame_solids&) = delete;

    bool ready() const { return ready_; }

    std::uint64_t strut_count() const { return struts_; }
    std::uint64_t hub_count() const { return hubs_; }
    std::uint64_t vertex_count() const { return struts_ * prism_vertices + hubs_ * ball_vertices; }
    std::uint64_t face_count() const { return struts_ * prism_faces + hubs_ * ball_faces; }

    // Hands every strut to strut(a, b), from the centre of one hub to the
    // other's, in the order of the numbers.
    template <class Strut>
    bool each_strut(Strut&& strut) const;

    // Hands every hub's centre to hub(p), in the order of the numbers.
    template <class Hub>
    bool each_hub(Hub&& hub) const;

    // Hands every vertex to visit(p) in the order of the numbers. Stops,
    // and returns false, as soon as visit does.
    template <class Visit>
    bool each_vertex(Visit&& visit) const;

    // Hands the faces to visit(g) in groups (surface/face_group.h): a
    // strut's prism a group, then for each hub its ball's 20 faces' nine
    // triangles a group each.
    template <class Visit>
    bool each_face_group(Visit&& visit) const;

    // The prism and the ball as meshes of their own, for a format that
    // places one mesh many times. Corner k of a strut's prism (its vertex
    // first + k) lies at end + radius (c across + s up), with (c, s) its
    // place around the unit circle, at a for k below prism_sides and at b
    // beyond; the faces are prism_faces_layout()'s. Hub vertex k lies at
    // the hub's centre + radius ball_vertex(k), and the ball's faces are
    // ball_face(f)'s for f below ball_faces, numbered as the ball's.
    const double* around(int k) const { return around_[k % prism_sides]; }
    const geometry::vertex& ball_vertex(int k) const { return ball_[k]; }
    const std::uint32_t* ball_face(int f) const { return ball_faces_[f]; }
    double strut_radius() const { return strut_radius_; }
    double hub_radius() const { return hub_radius_; }

  private:
    // A group placed, or a ball at a point (group null).
    struct piece {
        const framework* group;
        transform how;
    };

    // Hands the 24 corners of the strut from a to b to put(p).
    template <class Put>
    bool prism(const geometry::vertex& a, const geometry::vertex& b, Put&& put) const;

    piece pieces_[max_frame_pieces] = {};
    int piece_count_ = 0;
    std::uint64_t struts_ = 0;
    std::uint64_t hubs_ = 0;
    double strut_radius_;
    double hub_radius_;
    // Around the circle of radius 1: cos and sin of 7.5 + 30 k degrees.
    double around_[prism_sides][2] = {};
    geometry::vertex ball_[ball_vertices] = {};
    std::uint32_t ball_numbers_[20][ball_places] = {};
    int ball_layout_[20][ball_triangles][3] = {};
    std::uint32_t ball_faces_[ball_faces][3] = {};
    bool ready_ = false;
};

// A strut's faces, by the corners' places in its group: each side from
// corner k to k + 1 around the first end and back along the second, then
// the first end's fan, which faces away from the second, and the second's.
struct prism_layout {
    int faces[prism_faces][3];
};
const prism_layout& prism_faces_layout();

template <class Put>
bool frame_solids::prism(const geometry::vertex& a, const geometry::vertex& b, Put&& put) const {
    const strut_axes axes = axes_of(a, b);
    const geometry::vertex &u = axes.across, &v = axes.up;
    const double r = strut_radius_;
    for (const geometry::vertex& end : {a, b}) {
        for (int k = 0; k < prism_sides; k++) {
            const double c = r * around_[k][0], s = r * around_[k][1];
            const geometry::vertex p = {end.x + (c * u.x + s * v.x), end.y + (c * u.y + s * v.y),
                                        end.z + (c * u.z + s * v.z)};
            if (!put(p)) return false;
        }
    }
    return true;
}

template <class Strut>
bool frame_solids::each_strut(Strut&& strut) const {
    for (int k = 0; k < piece_count_; k++) {
        const piece& q = pieces_[k];
        if (q.group == nullptr) continue;
        const bool going = q.group->each_strut(
            [&](const geometry::vertex& a, const geometry::vertex& b, std::uint32_t,
                std::uint32_t) { return strut(moved(q.how, a), moved(q.how, b)); });
        if (!going) return false;
    }
    return true;
}

template <class Hub>
bool frame_solids::each_hub(Hub&& hub) const {
    for (int k = 0; k < piece_count_; k++) {
        const piece& q = pieces_[k];
        const bool going = q.group == nullptr ? hub(q.how.shift)
                                              : q.group->each_hub([&](const geometry::vertex& p) {
                                                    return hub(moved(q.how, p));
                                                });
        if (!going) return false;
    }
    return true;
}

template <class Visit>
bool frame_solids::each_vertex(Visit&& visit) const {
    const bool struts = each_strut(
        [&](const geometry::vertex& a, const geometry::vertex& b) { return prism(a, b, visit); });
    if (!struts) return false;
    const double r = hub_radius_;
    return each_hub([&](const geometry::vertex& c) {
        for (const geometry::vertex& q : ball_) {
            if (!visit(geometry::vertex{c.x + r * q.x, c.y + r * q.y, c.z + r * q.z})) return false;
        }
        return true;
    });
}

template <class Visit>
bool frame_solids::each_face_group(Visit&& visit) const {
    const prism_layout& layout = prism_faces_layout();
    std::uint32_t numbers[prism_vertices];
    std::uint32_t first = 0;
    for (std::uint64_t k = 0; k < struts_; k++, first += prism_vertices) {
        for (int c = 0; c < prism_vertices; c++) numbers[c] = first + static_cast<std::uint32_t>(c);
        if (!visit(face_group<prism_vertices, prism_faces>{numbers, layout.faces})) return false;
    }
    std::uint32_t places[ball_places];
    for (std::uint64_t k = 0; k < hubs_; k++, first += ball_vertices) {
        for (int f = 0; f < 20; f++) {
            for (int c = 0; c < ball_places; c++) places[c] = first + ball_numbers_[f][c];
            if (!visit(face_group<ball_places, ball_triangles>{places, ball_layout_[f]})) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace brevane::surface
