// The uv of a mesh, as POV-Ray's spherical map (map_type 1) puts an image
// on a sphere about the origin: u = a / 2 pi, with a the angle from +x
// towards +z in 0 .. 2 pi, the image's left and right edges meeting at +x;
// v = 0.5 + latitude / pi, its top at +y. Angles come from the four
// operations and square roots (geometry/angle.h), the same on every host.
//
// A face across the image's seam has 1 added to the u of its corners left
// of the middle, which thus need a second uv; a point on the y axis (a
// pole, and the centre of a solid) has no u of its own, and takes the mean
// u of each face's other corners, a uv for each face it is a corner of. The
// uv list is every vertex's uv, then the shifted uv of the vertices that a
// face across the seam needs, in the order of their numbers, then a uv for
// each face corner that is a pole, in the order of the faces.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"

namespace brevane::surface {

// The uv of a face's corners.
struct face_uv {
    double u[3];
    double v[3];
    bool shifted[3];
    bool pole[3];
};

class uv_map {
  public:
    // Takes the tables for a mesh of up to vertices vertices, before any
    // text: 20 bytes a vertex. ready() is false when they cannot be had.
    explicit uv_map(std::uint64_t vertices);
    uv_map(const uv_map&) = delete;
    uv_map& operator=(const uv_map&) = delete;

    bool ready() const { return !shifted_.empty(); }
    // The memory its tables hold.
    std::uint64_t table_bytes() const { return us_.bytes() + vs_.bytes() + shifted_.bytes(); }

    // Starts a mesh of vertices vertices, each to be noted, then its faces
    // counted.
    void start(std::uint64_t vertices);

    // The uv of vertex number from its point p, as written.
    void note(std::uint32_t number, const geometry::vertex& p);

    // Counts what the mesh's faces need: faces(visit) hands every face to
    // visit(n), its corners' numbers, in order. Requires every vertex noted.
    template <class Faces>
    void count(Faces&& faces);

    // The number of uv entries, after count().
    std::uint64_t size() const { return vertices_ + shifted_count_ + poles_; }

    // The uv of a face's corners, whose numbers are n.
    face_uv of_face(const std::uint32_t n[3]) const;

    // Hands every uv entry to visit(u, v), in order: those of the vertices,
    // the shifted ones, then the poles' of each face (faces as count()
    // takes them). Stops, and returns false, as soon as visit does.
    template <class Faces, class Visit>
    bool each_uv(Faces&& faces, Visit&& visit) const;

    // The same entries as each_uv() to visit(u, v, vertex), each with the
    // number of the vertex whose point it is at: for a format with one uv
    // to a vertex, which gives each entry a vertex of its own.
    template <class Faces, class Visit>
    bool each_uv_vertex(Faces&& faces, Visit&& visit) const;

    // Hands every face's uv indices to visit(t), in the order of faces.
    template <class Faces, class Visit>
    bool each_face(Faces&& faces, Visit&& visit) const;

    // The uv numbers of the faces one after another, in the order of
    // count()'s faces: next(n, t) gives face n's.
    class indexer {
      public:
        explicit indexer(const uv_map& uv)
            : uv_(uv), pole_(static_cast<std::uint32_t>(uv.vertices_ + uv.shifted_count_)) {}
        void next(const std::uint32_t n[3], std::uint32_t t[3]) {
            const face_uv f = uv_.of_face(n);
            const auto first_shifted = static_cast<std::uint32_t>(uv_.vertices_);
            for (int k = 0; k < 3; k++) {
                t[k] = f.pole[k]      ? pole_++
                       : f.shifted[k] ? first_shifted + uv_.shifted_[n[k]] - 1
                                      : n[k];
            }
        }

      private:
        const uv_map& uv_;
        std::uint32_t pole_;
    };

  private:
    // Where a pole's u is kept: it has none of its own.
    static constexpr double no_u = -1;

    std::uint64_t vertices_ = 0;
    std::uint64_t shifted_count_ = 0;
    std::uint64_t poles_ = 0;
    geometry::table<double> us_;
    geometry::table<double> vs_;
    // Each vertex's shifted uv: 0 where it has none, else 1 + its place
    // among the shifted ones.
    geometry::table<std::uint32_t> shifted_;
};

template <class Faces>
void uv_map::count(Faces&& faces) {
    shifted_.clear(vertices_);
    poles_ = 0;
    faces([&](const std::uint32_t n[3]) {
        const face_uv f = of_face(n);
        for (int k = 0; k < 3; k++) {
            if (f.shifted[k]) shifted_[n[k]] = 1;
            poles_ += f.pole[k];
        }
        return true;
    });
    std::uint32_t count = 0;
    for (std::uint64_t k = 0; k < vertices_; k++) {
        if (shifted_[k] != 0) shifted_[k] = ++count;
    }
    shifted_count_ = count;
}

template <class Faces, class Visit>
bool uv_map::each_uv(Faces&& faces, Visit&& visit) const {
    for (std::uint64_t k = 0; k < vertices_; k++) {
        if (!visit(us_[k] == no_u ? 0.5 : us_[k], vs_[k])) return false;
    }
    for (std::uint64_t k = 0; k < vertices_; k++) {
        if (shifted_[k] != 0 && !visit(us_[k] + 1, vs_[k])) return false;
    }
    return faces([&](const std::uint32_t n[3]) {
        const face_uv f = of_face(n);
        for (int k = 0; k < 3; k++) {
            if (f.pole[k] && !visit(f.u[k], f.v[k])) return false;
        }
        return true;
    });
}

template <class Faces, class Visit>
bool uv_map::each_uv_vertex(Faces&& faces, Visit&& visit) const {
    for (std::uint64_t k = 0; k < vertices_; k++) {
        if (!visit(us_[k] == no_u ? 0.5 : us_[k], vs_[k], static_cast<std::uint32_t>(k))) {
            return false;
        }
    }
    for (std::uint64_t k = 0; k < vertices_; k++) {
        if (shifted_[k] != 0 && !visit(us_[k] + 1, vs_[k], static_cast<std::uint32_t>(k))) {
            return false;
        }
    }
    return faces([&](const std::uint32_t n[3]) {
        const face_uv f = of_face(n);
        for (int k = 0; k < 3; k++) {
            if (f.pole[k] && !visit(f.u[k], f.v[k], n[k])) return false;
        }
        return true;
    });
}

template <class Faces, class Visit>
bool uv_map::each_face(Faces&& faces, Visit&& visit) const {
    indexer uv(*this);
    return faces([&](const std::uint32_t n[3]) {
        std::uint32_t t[3];
        uv.next(n, t);
        return visit(t);
    });
}

}  // namespace brevane::surface
