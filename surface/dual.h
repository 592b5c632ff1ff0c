// The dual of a geodesic sphere or of its dome: a face for every vertex, a
// corner for every triangle, and an edge across every edge. On the
// icosahedron these are the Goldberg polyhedra, the hexagon-and-pentagon
// domes: 12 faces of five sides, 6 of four on the octahedron, 4 of three on
// the tetrahedron, at the base's corners, and every other face a hexagon.
// Every corner has three faces and three edges.
//
// Two forms:
// - flat, the polar reciprocal about the unit sphere: the corner of a
//   triangle is the pole of its plane, the point p with p . a = p . b =
//   p . c = 1, so that the face of vertex v lies in the sphere's tangent
//   plane at v (p . v = 1), flat, its corners outside the sphere: for
//   panels and solids;
// - sphere, each corner pushed onto the sphere along the same line (the
//   centre of the circle through the triangle's corners on the sphere), so
//   that every hub lies on the sphere and every strut is a chord: for
//   frames. Its faces are not flat.
//
// A face's corners are its vertex's triangles' counterclockwise seen from
// outside, from the triangle numbered lowest. The corners are numbered in
// the order of their triangles' numbers on the sphere. Polygons where a
// format has them: the flat form's faces; the sphere form's faces fanned
// from their centres. Triangles: each polygon fanned from its first corner,
// (c0, ck, ck + 1), a polygon of k corners making k - 2 triangles; the
// sphere form's faces are fanned from an added centre, the vertex itself on
// the sphere, k triangles for k corners, the centres numbered after the
// corners in the order of their faces; so, with uv, are the flat form's
// faces centred on the y axis (below).
//
// The dome: the faces of the vertices at or above the dome's cut, each
// whole (those of the sphere's vertices its cut does not mark below it);
// its rim zig-zags round them. Closed, it is the dual sphere's solid cut by
// the plane of the dome's lowest corner: its faces, the faces below its rim
// cut off at that plane as far as they reach above it (new corners where
// the plane crosses an edge, numbered after the others), and the base in
// that plane, a polygon wound downwards (for the flat form the section of a
// convex solid, convex), fanned from its centre on the y axis (numbered
// last) everywhere. The closed sphere is its own faces.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/patchwork.h"

namespace brevane::surface {

enum class dual_form { flat, sphere };

// The most corners of a dual's polygon: a face's six, or a hexagon cut by
// the closed dome's plane, seven.
inline constexpr int most_dual_corners = 8;

class dual {
  public:
    // Takes every table, and works the dual out, before any text: from the
    // sphere, numbered (extent::sphere), with its cut marked (mark_cut())
    // where dome: about 170 bytes for each of the sphere's triangles while
    // it is worked out, 80 of them kept, and as much again closed. ready()
    // is false, with nothing held, when the memory cannot be had, or where
    // a closed dome's base is not one loop.
    // With uv, the flat form's faces centred on the y axis (at a base's
    // corner, or the tetrahedron's bottom face's centre where it is a
    // vertex) are fanned from their centres as the sphere form's are, whose
    // fans from a corner would put every corner at one latitude, a uv of
    // no area: one vertex and two triangles more each.
    dual(const patchwork& sphere, dual_form form, bool dome, bool closed, bool uv = false);
    dual(const dual&) = delete;
    dual& operator=(const dual&) = delete;

    bool ready() const { return ready_; }
    dual_form form() const { return form_; }
    // Whether the object is a solid, as asked: the sphere, or the dome closed
    // (not a dome of no height, whose faces lie in one plane: the
    // octahedron's (1, 0) cut above 0 keeps one square).

    // Whether two neighbouring corners coincide (within 1e-9): where two
    // triangles beside each other lie in one plane, as the tetrahedron's
    // (1, 1) and (6, 1) do (the first one a cube's corners), whose poles are
    // one point. Such a dual has edges of no length.
    bool degenerate() const { return degenerate_; }
    // Whether the sphere is not convex at some edge, the far corner of one
    // triangle beside it outside the other's plane (by more than 1e-12 of
    // the radius): the tetrahedron's but for small patterns (in class I
    // from frequency 4, in class II from (10, 10)). There the two triangles' poles lie the
    // wrong way round along the dual's edge, which runs backwards, and the
    // faces on either side of it fold over it.
    bool folded() const { return folded_; }
    bool closed() const { return closed_; }

    // The faces of the dual (those of the dome's vertices), each as its
    // corners' numbers, and the corners' points.
    std::uint64_t face_count() const { return faces_; }
    std::uint64_t corner_count() const { return corners_; }
    std::uint64_t edge_count() const { return edges_; }

    // Hands every face to visit(n, k, centre): its k corners' numbers in
    // order, and its vertex's point on the sphere. Stops, and returns
    // false, as soon as visit does.
    template <class Visit>
    bool each_face(Visit&& visit) const;

    // The point of corner k, a vertex of the object (each_vertex()).
    const geometry::vertex& corner(std::uint64_t k) const { return points_[k]; }

    // Whether the edge between corners u and v lies between two faces of
    // the dual, not on its rim. Requires an edge of its faces.
    bool inner(std::uint32_t u, std::uint32_t v) const;

    // The length of its shortest edge.
    double shortest_edge() const { return shortest_; }

    // The object as a writer reads it: its vertices (the corners, then the
    // sphere form's centres, the closed dome's new corners and its base's
    // centre), its polygons (the faces, or the sphere form's fans, then the
    // closed dome's cut faces and base), and its triangles by the fan rule.
    std::uint64_t vertex_count() const { return vertices_; }
    // Whether the object has the closed dome's base, and the number of the
    // base's centre, the last vertex, whose uv is the bottom pole's.
    bool has_base() const { return base_polygon_ != UINT64_MAX; }
    std::uint32_t base_centre() const { return static_cast<std::uint32_t>(vertices_ - 1); }
    std::uint64_t polygon_count() const { return written_polygons_; }
    std::uint64_t triangle_count() const { return triangles_; }
    // The most corners of a polygon that each_polygon() hands out: a face's
    // six, a cut face's eight at most.
    std::uint64_t most_polygon_corners() const { return most_corners_; }

    // Hands every vertex to visit(p), in order.
    template <class Visit>
    bool each_vertex(Visit&& visit) const;

    // Hands every polygon to visit(n, k), its k corners' numbers in order,
    // wound outwards: the base, which may have any number of corners, as
    // the triangles of its fan.
    template <class Visit>
    bool each_polygon(Visit&& visit) const;

    // Hands every triangle to visit(n), by the fan rule, in the order of
    // the polygons.
    template <class Visit>
    bool each_triangle(Visit&& visit) const;

    // The lowest height of the object's corners: the base's, closed.
    double lowest() const { return lowest_; }

    // The bytes of the tables it keeps, and the most it held at once while
    // it was worked out.
    std::uint64_t table_bytes() const {
        return face_starts_.bytes() + face_corners_.bytes() + centres_.bytes() + points_.bytes() +
               polygon_starts_.bytes() + polygon_corners_.bytes() + edge_keys_.bytes();
    }
    std::uint64_t peak_bytes() const { return peak_; }

  private:
    // A table of count entries, counted in the bytes held (live_) and
    // their most (peak_); and one let go.
    template <class T>
    bool take(geometry::table<T>& t, std::uint64_t count) {
        t = geometry::table<T>(count != 0 ? count : 1);
        live_ += t.bytes();
        peak_ = live_ > peak_ ? live_ : peak_;
        return !t.empty();
    }
    template <class T>
    void let_go(geometry::table<T>& t) {
        live_ -= t.bytes();
        t = {};
    }
    bool build(const patchwork& sphere, bool dome, bool cut);
    // Cuts the polygons made by the plane y = lowest_, and adds the base.
    bool cut_at_lowest();

    dual_form form_;
    bool closed_ = false;
    bool ready_ = false;
    bool degenerate_ = false;
    bool folded_ = false;
    bool axis_fans_ = false;
    std::uint64_t faces_ = 0, corners_ = 0, edges_ = 0;
    std::uint64_t vertices_ = 0, polygons_ = 0, triangles_ = 0, most_corners_ = 0;
    std::uint64_t written_polygons_ = 0;
    std::uint64_t live_ = 0, peak_ = 0;
    double lowest_ = 0;
    double shortest_ = 0;
    // The faces' edges, each once, the smaller corner first, sorted, with
    // the faces at it in the lowest bit (0: one, the rim's; 1: two).
    geometry::table<std::uint64_t> edge_keys_;
    // The faces: each one's first entry in face_corners_, and its vertex's
    // point.
    geometry::table<std::uint64_t> face_starts_;
    geometry::table<std::uint32_t> face_corners_;
    geometry::table<geometry::vertex> centres_;
    // Every vertex's point, and the polygons past the faces (the sphere
    // form's fans, the closed dome's cut faces and base), as their first
    // entries and their corners; the base's centre fans the base.
    geometry::table<geometry::vertex> points_;
    geometry::table<std::uint64_t> polygon_starts_;
    geometry::table<std::uint32_t> polygon_corners_;
    std::uint64_t base_polygon_ = UINT64_MAX;  // the base's number among the polygons
};

template <class Visit>
bool dual::each_face(Visit&& visit) const {
    for (std::uint64_t f = 0; f < faces_; f++) {
        const std::uint64_t first = face_starts_[f];
        const auto k = static_cast<int>(face_starts_[f + 1] - first);
        if (!visit(&face_corners_[first], k, centres_[f])) return false;
    }
    return true;
}

template <class Visit>
bool dual::each_vertex(Visit&& visit) const {
    for (std::uint64_t k = 0; k < vertices_; k++) {
        if (!visit(points_[k])) return false;
    }
    return true;
}

template <class Visit>
bool dual::each_polygon(Visit&& visit) const {
    const auto centre = static_cast<std::uint32_t>(vertices_ - 1);
    for (std::uint64_t p = 0; p < polygons_; p++) {
        const std::uint64_t first = polygon_starts_[p];
        const std::uint64_t k = polygon_starts_[p + 1] - first;
        const std::uint32_t* n = &polygon_corners_[first];
        if (p != base_polygon_) {
            if (!visit(n, static_cast<int>(k))) return false;
            continue;
        }
        for (std::uint64_t m = 0; m < k; m++) {
            const std::uint32_t t[3] = {centre, n[m], n[(m + 1) % k]};
            if (!visit(t, 3)) return false;
        }
    }
    return true;
}

template <class Visit>
bool dual::each_triangle(Visit&& visit) const {
    const auto centre = static_cast<std::uint32_t>(vertices_ - 1);
    for (std::uint64_t p = 0; p < polygons_; p++) {
        const std::uint32_t* n = &polygon_corners_[polygon_starts_[p]];
        const std::uint64_t k = polygon_starts_[p + 1] - polygon_starts_[p];
        if (p == base_polygon_) {
            // The base, from its centre.
            for (std::uint64_t m = 0; m < k; m++) {
                const std::uint32_t t[3] = {centre, n[m], n[(m + 1) % k]};
                if (!visit(t)) return false;
            }
            continue;
        }
        for (std::uint64_t m = 1; m + 1 < k; m++) {
            const std::uint32_t t[3] = {n[0], n[m], n[m + 1]};
            if (!visit(t)) return false;
        }
    }
    return true;
}

}  // namespace brevane::surface
