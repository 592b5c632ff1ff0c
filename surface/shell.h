// A hollow shell of the surface: the surface itself, and inside it a copy
// of it scaled towards the centre, so that the solid between them is a wall
// with a hollow inside; the dome and the face unit, open surfaces, have a
// band along their edge from the surface to its copy, and stay open
// beneath; the sphere is two closed surfaces, the outer wound outward and
// the copy inward (towards the centre, out of the wall).
//
// Every vertex of the surface lies on the sphere, so the copy scaled by s
// about the centre has every face parallel to its own face: a face whose
// plane lies d from the centre has its copy's plane s d from it, and the
// wall between them is (1 - s) d, the same across the whole face. The
// scale is chosen so that the thinnest wall, that of the face nearest the
// centre (the largest), is the wall asked for, T: s = 1 - T / d_min, and
// every face's wall is T d / d_min, from T up to T d_max / d_min, at most a
// few parts in a thousand above T at the usual splits. The band lies on the
// cone from the centre over the edge: for a dome whose rim lies in y = 0,
// a flat ring in the plane of its base.
//
// The shell keeps no table of its own: the copy's points are the surface's
// scaled as they are listed.
#pragma once

#include <cstdint>
#include <type_traits>

#include "geometry/vertex.h"
#include "surface/face_group.h"
#include "surface/patchwork.h"
#include "surface/rim.h"

namespace brevane::surface {

// The distance from the centre to the nearest plane of a triangle of p:
// that of its largest triangle, below 1. Requires p with a triangle.
double nearest_plane(const patchwork& p);

// The thinnest wall and the smallest copy that the formats' numbers keep
// apart from the surface, on the unit sphere: a wall of a millionth of the
// radius is some 16 steps of a single float's precision, and 10^4 steps of
// ten decimals at radius 1; a copy of a thousandth keeps the finest split's
// triangles 10^-7 wide in ten decimals at radius 1.
inline constexpr double thinnest_wall = 1e-6;
inline constexpr double smallest_copy = 1e-3;

// The height of p, numbered, from its lowest vertex to its highest.
double height_of(const patchwork& p);

class shell {
  public:
    // The shell of p, numbered, with the wall wall on the unit sphere
    // (from thinnest_wall, and below nearest_plane(p) (1 - smallest_copy)):
    // a dome closed along its rim r, found
    // (nullptr where the dome is cut below every corner, the whole
    // sphere), a face along its sides, the sphere along nothing.
    shell(const patchwork& p, double wall, const rim* r = nullptr);
    shell(const shell&) = delete;
    shell& operator=(const shell&) = delete;

    // The copy's scale, s.
    double scale() const { return scale_; }

    // The surface's vertices, then its copy's, each numbered as the
    // surface's plus its count.
    std::uint64_t vertex_count() const { return 2 * p_.vertex_count(); }

    // The surface's faces, its copy's, and the band's two over each edge
    // of the open surface.
    std::uint64_t face_count() const { return 2 * p_.face_count() + 2 * edges(); }

    // Whether every vertex of the surface is numbered.
    bool whole() const { return p_.complete(); }

    // Hands every vertex to visit(p) in the order of the numbers: the
    // surface's points, then the copy's. Stops, and returns false, as soon
    // as visit does.
    template <class Visit>
    bool each_vertex(Visit&& visit) const;

    // Hands the faces to visit(g) in groups (surface/face_group.h): the
    // surface's, wound outward, then the copy's, each in reverse order, then
    // the band's, two a group, each a rim edge's or a side's as the surface
    // runs it, (from, to): (to, from, from') and (to, from', to'), the
    // copy's vertex primed.
    template <class Visit>
    bool each_face_group(Visit&& visit) const;

  private:
    // The edges of the open surface: the rim's, or the face's three sides'.
    std::uint64_t edges() const;

    // Hands every edge of the open surface to visit(from, to) as the
    // surface's triangle runs it, in order along its edge.
    template <class Visit>
    bool each_edge(Visit&& visit) const;

    // The number of the face's vertex at t along its side k, from corner k
    // to corner k + 1.
    std::uint32_t along_side(int k, std::uint64_t t) const;

    const patchwork& p_;
    const rim* rim_;
    double scale_;
};

template <class Visit>
bool shell::each_vertex(Visit&& visit) const {
    auto outer = [&](int f, const geometry::corner& c, std::uint32_t) {
        return visit(p_.point_of(f, c));
    };
    auto inner = [&](int f, const geometry::corner& c, std::uint32_t) {
        const geometry::vertex v = p_.point_of(f, c);
        return visit(geometry::vertex{scale_ * v.x, scale_ * v.y, scale_ * v.z});
    };
    return p_.each_vertex(outer) && p_.each_vertex(inner);
}

template <class Visit>
bool shell::each_face_group(Visit&& visit) const {
    if (!p_.each_face_group(visit)) return false;
    const auto copy = static_cast<std::uint32_t>(p_.vertex_count());
    auto inner = [&](const auto& g) {
        constexpr int corners = std::remove_cvref_t<decltype(g)>::corners;
        constexpr int count = std::remove_cvref_t<decltype(g)>::count;
        std::uint32_t numbers[corners];
        int faces[count][3];
        for (int k = 0; k < corners; k++) numbers[k] = g.numbers[k] + copy;
        for (int f = 0; f < count; f++) {
            faces[f][0] = g.faces[f][0];
            faces[f][1] = g.faces[f][2];
            faces[f][2] = g.faces[f][1];
        }
        return visit(face_group<corners, count>{numbers, faces});
    };
    if (!p_.each_face_group(inner)) return false;
    // Corners from, to, from', to'.
    static constexpr int band[2][3] = {{1, 0, 2}, {1, 2, 3}};
    return each_edge([&](std::uint32_t from, std::uint32_t to) {
        const std::uint32_t n[4] = {from, to, from + copy, to + copy};
        return visit(face_group<4, 2>{n, band});
    });
}

template <class Visit>
bool shell::each_edge(Visit&& visit) const {
    if (p_.what() == extent::face) {
        const std::uint64_t n = p_.sides();
        for (int k = 0; k < 3; k++) {
            for (std::uint64_t t = 0; t < n; t++) {
                if (!visit(along_side(k, t), along_side(k, t + 1))) return false;
            }
        }
        return true;
    }
    if (rim_ == nullptr) return true;
    const std::uint64_t n = rim_->count();
    for (std::uint64_t k = 0; k < n; k++) {
        if (!visit(rim_->corner(k).number, rim_->corner((k + 1) % n).number)) return false;
    }
    return true;
}

}  // namespace brevane::surface
