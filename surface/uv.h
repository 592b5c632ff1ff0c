// The uv of a mesh, as POV-Ray's spherical map (map_type 1) puts an image
// on a sphere about the origin: u = a / 2 pi, with a the angle from +x
// towards +z in 0 .. 2 pi, the image's left and right edges meeting at +x;
// v = 0.5 + latitude / pi, its top at +y. Angles come from the four
// operations and square roots (geometry/angle.h), the same on every host.
// It is worked out in POV-Ray's frame, whatever frame a format writes the
// points in, so that a vertex has the same uv in every format.
//
// A face across the image's seam has 1 added to the u of its corners left
// of the middle, which thus need a second uv. A point on the y axis has no
// u of its own, and takes a uv for each face it is a corner of: a pole, and
// the vertex that a triangle the axis crosses is split at (surface/mesh.h),
// the latitude of its point and the mean u of the face's other corners; the
// centre of a solid, the uv of the direction its face faces (the face's
// outward normal): a side of the face unit closed to the centre takes the
// point of the sphere its plane faces, a fan over an edge of a pattern's
// unit the point beside the edge that it faces (surface/boundary.h), the
// base of a closed dome the bottom pole. A wall under a dome's uneven rim, a fan from a corner on
// the base over the rim's corners above it, takes at that corner its latitude and the mean u of the
// two others, as if it hung straight down from them. So no face's uv triangle is a line, and every
// face wound outwards has its uv triangle wound as the picture is seen from outside.
//
// The uv list is every vertex's uv, then the shifted uv of the vertices
// that a face across the seam needs, in the order of their numbers, then a
// uv for each face corner on the axis, in the order of the faces. A list of
// referenced entries leaves out the own uv of the vertices on the axis,
// which no face uses, and gives a vertex whose faces all use its shifted uv
// (one on the seam, all of whose faces lie across it, as a pattern's
// zig-zag rim may leave it) that uv as its own; a list of every vertex
// keeps each own uv, those on the axis at 0.5 and the point's latitude, so
// that a vertex's own uv has its number.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"

namespace brevane::surface {

// How a face that closes a solid takes its uv (above).
struct closing_uv {
    const geometry::vertex* facing = nullptr;  // a face with the centre: where it faces
    bool wall = false;                         // a wall: corner 0 on the base, below the others
};

// The uv of a face's corners.
struct face_uv {
    double u[3];
    double v[3];
    bool shifted[3];  // the corner's shifted uv
    bool apart[3];    // a uv of the face's own: a corner on the axis
};

// Which uv entries a list holds.
enum class uv_list {
    every_vertex,  // each vertex's own uv at its number, those on the axis too
    referenced     // only those a face uses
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
    // counted, listed as list says; centre is the number of the centre of a
    // solid (its closing vertex), or vertices for none.
    void start(std::uint64_t vertices, std::uint64_t centre, uv_list list);

    // The uv of vertex number from its point p, as written.
    void note(std::uint32_t number, const geometry::vertex& p);

    // Counts what the mesh's faces need: faces(visit) hands every face to
    // visit(n, closing), its corners' numbers and, for a face that closes a
    // solid, how it takes its uv (else nullptr), in order. Requires every
    // vertex noted.
    template <class Faces>
    void count(Faces&& faces);

    // The number of uv entries, after count().
    std::uint64_t size() const { return own_count() + shifted_count_ + apart_; }

    // The uv of a face's corners, whose numbers are n, closing as count()
    // takes it.
    face_uv of_face(const std::uint32_t n[3], const closing_uv* closing) const {
        return closing == nullptr ? of_surface_face(n) : of_closing_face(n, *closing);
    }

    // Hands every uv entry to visit(u, v), in order: those of the vertices,
    // the shifted ones, then the axis corners' of each face (faces as
    // count() takes them). Stops, and returns false, as soon as visit does.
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
    // count()'s faces: next(n, closing, t) gives face n's.
    class indexer {
      public:
        explicit indexer(const uv_map& uv)
            : uv_(uv), apart_(static_cast<std::uint32_t>(uv.own_count() + uv.shifted_count_)) {}
        void next(const std::uint32_t n[3], const closing_uv* closing, std::uint32_t t[3]) {
            const face_uv f = uv_.of_face(n, closing);
            const auto first_shifted = static_cast<std::uint32_t>(uv_.own_count());
            for (int k = 0; k < 3; k++) {
                const std::uint32_t s = uv_.shifted_[n[k]];
                t[k] = f.apart[k]                         ? apart_++
                       : f.shifted[k] && s != own_shifted ? first_shifted + s - 1
                                                          : uv_.own_entry(n[k]);
            }
        }

      private:
        const uv_map& uv_;
        std::uint32_t apart_;
    };

  private:
    // of_face() of a face of the sphere's surface, which closes no solid:
    // the faces but for a few.
    face_uv of_surface_face(const std::uint32_t n[3]) const;
    face_uv of_closing_face(const std::uint32_t n[3], const closing_uv& closing) const;

    // Where a point on the axis's u is kept: it has none of its own.
    static constexpr double no_u = -1;
    // The most vertices of a mesh on the y axis: its two poles, the vertex
    // a triangle the axis crosses is split at, and the centre.
    static constexpr int most_on_axis = 4;

    // The entries of the vertices' own uv.
    std::uint64_t own_count() const {
        return list_ == uv_list::every_vertex ? vertices_ : vertices_ - on_axis_count_;
    }
    // The entry of vertex number's own uv: its number, less the vertices on
    // the axis before it where those have none.
    std::uint32_t own_entry(std::uint32_t number) const {
        if (list_ == uv_list::every_vertex) return number;
        std::uint32_t before = 0;
        for (int k = 0; k < on_axis_count_; k++) before += on_axis_[k] < number;
        return number - before;
    }

    std::uint64_t vertices_ = 0;
    std::uint64_t centre_ = 0;
    uv_list list_ = uv_list::every_vertex;
    std::uint64_t shifted_count_ = 0;
    std::uint64_t apart_ = 0;
    std::uint32_t on_axis_[most_on_axis] = {};
    int on_axis_count_ = 0;
    geometry::table<double> us_;
    geometry::table<double> vs_;
    // Each vertex's shifted uv: 0 where it has none, else 1 + its place
    // among the shifted ones; or in a list of referenced entries
    // own_shifted, where only its shifted uv is used (a vertex on the seam
    // whose faces all lie left of it, as a pattern's zig-zag edge may
    // leave it), which is then its own entry. own_used marks a vertex's own
    // uv used while count() goes through the faces.
    static constexpr std::uint32_t own_used = std::uint32_t{1} << 31;
    static constexpr std::uint32_t own_shifted = std::uint32_t{1} << 30;
    geometry::table<std::uint32_t> shifted_;
};

template <class Faces>
void uv_map::count(Faces&& faces) {
    shifted_.clear(vertices_);
    apart_ = 0;
    faces([&](const std::uint32_t n[3], const closing_uv* closing) {
        const face_uv f = of_face(n, closing);
        for (int k = 0; k < 3; k++) {
            if (f.shifted[k]) {
                shifted_[n[k]] |= 1;
            } else if (!f.apart[k]) {
                shifted_[n[k]] |= own_used;
            }
            apart_ += f.apart[k];
        }
        return true;
    });
    std::uint32_t count = 0;
    for (std::uint64_t k = 0; k < vertices_; k++) {
        const std::uint32_t s = shifted_[k];
        if ((s & 1) != 0 && (s & own_used) == 0 && list_ == uv_list::referenced) {
            shifted_[k] = own_shifted;
        } else {
            shifted_[k] = (s & 1) != 0 ? ++count : 0;
        }
    }
    shifted_count_ = count;
}

template <class Faces, class Visit>
bool uv_map::each_uv_vertex(Faces&& faces, Visit&& visit) const {
    for (std::uint64_t k = 0; k < vertices_; k++) {
        if (us_[k] == no_u && list_ == uv_list::referenced) continue;
        const double u = us_[k] == no_u ? 0.5 : shifted_[k] == own_shifted ? us_[k] + 1 : us_[k];
        if (!visit(u, vs_[k], static_cast<std::uint32_t>(k))) return false;
    }
    for (std::uint64_t k = 0; k < vertices_; k++) {
        if (shifted_[k] != 0 && shifted_[k] != own_shifted &&
            !visit(us_[k] + 1, vs_[k], static_cast<std::uint32_t>(k))) {
            return false;
        }
    }
    return faces([&](const std::uint32_t n[3], const closing_uv* closing) {
        const face_uv f = of_face(n, closing);
        for (int k = 0; k < 3; k++) {
            if (f.apart[k] && !visit(f.u[k], f.v[k], n[k])) return false;
        }
        return true;
    });
}

template <class Faces, class Visit>
bool uv_map::each_uv(Faces&& faces, Visit&& visit) const {
    return each_uv_vertex(faces, [&](double u, double v, std::uint32_t) { return visit(u, v); });
}

template <class Faces, class Visit>
bool uv_map::each_face(Faces&& faces, Visit&& visit) const {
    indexer uv(*this);
    return faces([&](const std::uint32_t n[3], const closing_uv* closing) {
        std::uint32_t t[3];
        uv.next(n, closing, t);
        return visit(t);
    });
}

}  // namespace brevane::surface
