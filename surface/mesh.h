// A mesh of the surface, as a writer reads it: numbered vertices, each with
// its point; the faces as the numbers of their corners; and for a solid the
// faces that close it, with normals of their own where they are flat. Each
// list comes in order, through a visit that may stop it; a writer lists
// vertices first, and everything else after.
//
// A mesh is a view of tables that the surface owns (surface/surface.h): one
// of a patchwork (the face unit, a part of the dome, the dome, the sphere,
// of any base and split), of the octahedron's eighth turned into its
// octants, or of a dual (surface/dual.h, its polygons fanned into
// triangles, which closes itself where it is a solid), each perhaps closed
// into a solid:
// - the face unit closed by a fan from the centre of the sphere over each
//   of its sides, in the plane of the side's great circle;
// - a part of the dome closed by a fan from the centre over each edge that
//   lies in one of its triangles alone (surface/boundary.h);
// - the dome closed by walls and a flat base over its rim (surface/rim.h),
//   its lowest corners all at one height;
// - the eighth's upper hemisphere closed by the disc in y = 0, a fan from
//   the centre over the equator.
// The closing vertex (the centre) comes after the others, and so do the
// closing faces, their normals and their normal faces.
//
// Or a mesh of solids made of the surface, with no closing faces, normals
// of their own or uv: a frame's closed struts and hubs
// (surface/frame_solids.h), or a hollow shell (surface/shell.h).
//
// With uv, a triangle that the y axis crosses inside, with no vertex on the
// axis (the tetrahedron's bottom face at a split that puts no vertex at its
// centre), would take a uv triangle of no area: all its corners at one
// latitude, the picture's polar cap nowhere. It is split instead at the
// point where the axis crosses it, in its plane, into three triangles about
// that vertex, which follows the producer's: the same surface, one vertex
// and two faces more.
//
// A mesh is made in POV-Ray's frame, and presented in a format's frame
// (geometry/frame.h) once set_frame() chooses one: every visit below hands
// out points and normals in it, and faces with their corners in reverse
// order where it reflects.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "geometry/box.h"
#include "geometry/frame.h"
#include "geometry/vector.h"
#include "geometry/vertex.h"
#include "surface/boundary.h"
#include "surface/dual.h"
#include "surface/eighth.h"
#include "surface/face_group.h"
#include "surface/frame_solids.h"
#include "surface/patchwork.h"
#include "surface/point_move.h"
#include "surface/rim.h"
#include "surface/shell.h"
#include "surface/uv.h"

namespace brevane::surface {

class mesh {
  public:
    // What closes the mesh into a solid, if anything.
    enum class closing { none, face_fans, rim, equator, part_fans };

    // A mesh of a patchwork, closed by closing (none, face_fans for a face,
    // rim for a dome with its rim found); solid() where closed, or for a
    // closed sphere. uv, where given, is worked out for it on asking.
    mesh(patchwork& p, closing c, bool solid, const rim* r = nullptr, uv_map* uv = nullptr)
        : patch_(&p), closing_(c), solid_(solid), rim_(r), uv_(uv) {
        if (uv != nullptr) find_axis_face();
    }

    // A part of the dome, or a pattern's unit, closed to the centre over its
    // boundary b, a solid; uv, where given, as above.
    mesh(patchwork& p, const boundary& b, uv_map* uv = nullptr)
        : patch_(&p), closing_(closing::part_fans), solid_(true), uv_(uv), boundary_(&b) {
        if (uv != nullptr) find_axis_face();
    }

    // A mesh of the eighth's octants (the eighth itself, the upper
    // hemisphere closed by its equator, or the closed sphere), whose points
    // are those of source, the eighth alone, turned.
    mesh(numbered& e, numbered& source, closing c, bool solid)
        : eighth_(&e), source_(&source), closing_(c), solid_(solid) {}

    // A mesh of a dual, a solid where it is closed; uv, where given, is
    // worked out for it on asking.
    explicit mesh(const dual& d, uv_map* uv = nullptr)
        : dual_(&d), closing_(closing::none), solid_(d.closed()), uv_(uv) {}
    // A frame's closed struts and hubs, or a hollow shell: each a solid.
    explicit mesh(const frame_solids& f) : solid_(true), solids_(&f) {}
    explicit mesh(const shell& s) : solid_(true), shell_(&s) {}

    mesh(const mesh&) = delete;
    mesh& operator=(const mesh&) = delete;

    // Presents the mesh in the frame f: every point and normal that a visit
    // hands out is f's map of it, and every face's corners (and their
    // normals' and uv's numbers) come in reverse order where f reflects, so
    // that a face wound outwards by the right-hand rule stays so. The
    // numbers, the order of the lists and the uv stay as they are: uv is
    // worked out in POV-Ray's frame, the same for a vertex in every frame.
    // POV-Ray's own frame until set.
    void set_frame(const geometry::frame& f);
    const geometry::frame& frame() const { return frame_; }

    std::uint64_t vertex_count() const { return made_vertices() + (closed() ? 1 : 0); }
    std::uint64_t face_count() const {
        return produced_faces() + (axis_ ? 2 : 0) + closing_faces();
    }

    // Normals: one for each vertex of the producer (on the unit sphere, its
    // point: the same numbers and texts) and the axis's, then those of the
    // closing faces that are flat.
    std::uint64_t normal_count() const { return made_vertices() + extra_normal_count(); }

    // Whether a triangle the y axis crosses is split at a vertex on the
    // axis (above).
    bool splits_at_axis() const { return axis_; }

    // Whether a normal list needs faces of its own (normal_indices): where
    // the closing faces have normals of their own.
    bool has_normal_faces() const { return closed(); }

    // Whether the mesh is a solid, with an inside (POV-Ray's inside_vector).
    bool solid() const { return solid_; }

    // Whether the mesh has uv to work out.
    bool has_uv() const { return uv_ != nullptr; }

    // Hands every vertex to visit(p) in the order of the numbers, with the
    // point to write: the producer's, then the closing one. A face or the
    // sphere of a patchwork, and the eighth or its octants, are numbered as
    // their vertices are listed the first time. Stops, and returns false, as soon as visit does; a
    // mesh whose numbering stopped halfway visits nothing more.
    template <class Visit>
    bool each_vertex(Visit&& visit);

    // The closing vertex alone, where there is one (each_vertex() without
    // the producer's).
    template <class Visit>
    bool each_closing_vertex(Visit&& visit) const;

    // The normals of the producer's vertices, which are their points on
    // the unit sphere, and of the vertex on the axis, the axis's direction:
    // each_vertex() without the closing vertex, and the axis vertex's normal
    // for its point.
    template <class Visit>
    bool each_vertex_normal(Visit&& visit) {
        auto framed = in_frame_of(visit);
        return each_framed_produced_vertex(visit) && (!axis_ || framed(axis_normal()));
    }

    // The normal of vertex number, whose point in the mesh's frame is p, as
    // each_vertex_normal() gives it: p, or for the vertex on the axis the
    // axis's direction. Requires a vertex of the producer or the axis's.
    geometry::vertex normal_at(std::uint32_t number, const geometry::vertex& p) const {
        if (!axis_ || number != produced_vertices()) [[likely]]
            return p;
        return framed_axis_normal();
    }

    // The triangles' sides along each side of a face; 0 for solids made of
    // the surface.
    std::uint64_t sides() const {
        return patch_ != nullptr ? patch_->sides() : eighth_ != nullptr ? eighth_->sides : 0;
    }

    // Whether the mesh has flat polygons of more than three corners that a
    // format may keep as they are (a flat dual's faces), and the polygons,
    // each to visit(n, k) as its k corners' numbers, in the order of the
    // faces that fan them, in reverse order after the first where the frame
    // reflects, as the faces'.
    bool has_polygons() const { return dual_ != nullptr && dual_->form() == dual_form::flat; }
    std::uint64_t polygon_count() const { return dual_->polygon_count(); }
    template <class Visit>
    bool each_polygon(Visit&& visit) const {
        if (!reversed_) return dual_->each_polygon(visit);
        return dual_->each_polygon([&](const std::uint32_t* n, int k) {
            std::uint32_t r[most_dual_corners];
            assert(k <= most_dual_corners);
            r[0] = n[0];
            for (int m = 1; m < k; m++) r[m] = n[k - m];
            return visit(static_cast<const std::uint32_t*>(r), k);
        });
    }

    // Kept points. A mesh may make its vertices as exact moves
    // (surface/point_move.h) of fewer points, every coordinate of which
    // lies in [0, 1]: a writer that works out what it writes of a point
    // (its text, its floats) may work it out once for each kept point and
    // move it for each vertex. The number of kept points, 0 where the
    // vertices are not made so.
    std::uint64_t kept_point_count() const { return moves_kept() ? source_->vertices : 0; }

    // Whether the vertices are kept points themselves, unmoved and numbered
    // as they are first listed, and worked out again on every listing after
    // it: a writer that lists them more than once (as points, then as
    // normals) may keep what it makes of them the first time.
    bool vertices_are_kept_points() const { return eighth_ != nullptr && eighth_->octants == 1; }

    // The kept points to visit(number, p), in the order of their numbers,
    // as they are made (each_vertex_moved() says how each vertex moves one
    // into the mesh's frame). Requires kept_point_count() and that nothing
    // has listed them yet.
    template <class Visit>
    bool each_kept_point(Visit&& visit) {
        assert(moves_kept());
        return number_vertices<geometry::walk::points>(
            *source_, [&](const geometry::corner& c, int, std::uint32_t number) {
                return visit(number, c.v);
            });
    }

    // Hands every producer vertex to visit(move, kept), in the order of the
    // numbers: the vertex is kept point number kept moved by move, in the
    // mesh's frame, a zero never negated (for texts: no "-" before it).
    // The closing vertex, where there is one, is each_closing_vertex()'s.
    // Requires kept_point_count() and the kept points listed.
    template <class Visit>
    bool each_vertex_moved(Visit&& visit);

    // The box of the points of each_vertex_moved() and of the closing
    // vertex, in the mesh's frame, from the box of the kept points (as
    // each_kept_point() hands them out). Requires kept_point_count().
    geometry::box moved_box(const geometry::box& kept) const;

    // For a writer that needs the points of each face alone, not their
    // numbers: the points the faces are made of, to visit(number, p) in the
    // order of their numbers, point_count() of them, and every face in the
    // groups of each_face_group(), to visit(g, move), g's numbers those of
    // these points, each moved by *move into the mesh's frame where move is
    // not nullptr (else the point is in it). Without closing faces, a mesh
    // of kept points lists its kept points alone; else the vertices, in the
    // mesh's frame. each_point() first, once.
    std::uint64_t point_count() const { return points_kept() ? source_->vertices : vertex_count(); }
    template <class Visit>
    bool each_point(Visit&& visit) {
        if (points_kept()) return each_kept_point(visit);
        std::uint32_t number = 0;
        return each_vertex([&](const geometry::vertex& p) { return visit(number++, p); });
    }
    template <class Visit>
    bool each_face_group_of_points(Visit&& visit) const {
        if (!points_kept()) {
            return each_face_group([&](const auto& g) { return visit(g, nullptr); });
        }
        assert(source_->whole);
        for (int octant = 0; octant < eighth_->octants; octant++) {
            const point_move move = move_of(turns_[static_cast<std::size_t>(octant)]);
            auto split = [&](const split_numbers& s) {
                return in_order(face_group<6, 4>{s.at, geometry::leaf_corners},
                                [&](const auto& g) { return visit(g, &move); });
            };
            const bool listed = source_->splits.empty() ? visit_faces(*source_, split)
                                                        : visit_kept_splits(*source_, split);
            if (!listed) return false;
        }
        return true;
    }

    // Hands the normals of the closing faces to visit(n), after those of the
    // vertices, whose texts are the vertices' own.
    template <class Visit>
    bool each_extra_normal(Visit&& visit) const;

    // Hands every face to visit(n), n the numbers of its corners, in order:
    // the producer's, then the closing ones.
    template <class Visit>
    bool each_face(Visit&& visit) const {
        return each_face_group(groups_of_one(visit));
    }

    // Hands every face's normal numbers to visit(n): the producer's faces'
    // are their corners', the closing faces' those of their flat normals.
    template <class Visit>
    bool each_normal_face(Visit&& visit) const {
        return each_normal_face_group(groups_of_one(visit));
    }

    // The same faces in the groups a walk meets them in: visit(g) for each
    // group g (surface/face_group.h): the patchwork's and the eighth's in
    // groups that share corners, the closing faces one by one, with their
    // flat normals' numbers.
    template <class Visit>
    bool each_face_group(Visit&& visit) const;
    template <class Visit>
    bool each_normal_face_group(Visit&& visit) const;

    // Every face at once with its normals' and its uv's numbers, for a
    // format that lists them together: visit(n, normals, uvs), normals the
    // numbers each_normal_face() gives, uvs those each_uv_face() gives after
    // work_out_uv() (and n without uv).
    template <class Visit>
    bool each_face_with_indices(Visit&& visit) const;

    // Works out the uv of every vertex and face (surface/uv.h), to be
    // listed as list says. Requires has_uv() and the vertices numbered;
    // returns false where they are not whole.
    bool work_out_uv(uv_list list);

    // After work_out_uv(): the uv entries' count, each entry as visit(u, v)
    // (or visit(u, v, vertex), with the number of the vertex it is at), and
    // each face's uv numbers as visit(t).
    std::uint64_t uv_count() const { return uv_->size(); }
    template <class Visit>
    bool each_uv(Visit&& visit) const {
        return uv_->each_uv([&](auto&& v) { return each_face_facing(v); }, visit);
    }
    template <class Visit>
    bool each_uv_vertex(Visit&& visit) const {
        return uv_->each_uv_vertex([&](auto&& v) { return each_face_facing(v); }, visit);
    }
    template <class Visit>
    bool each_uv_face(Visit&& visit) const {
        return uv_->each_face([&](auto&& v) { return each_face_facing(v); }, visit);
    }

  private:
    // The producer's vertices in POV-Ray's frame, as made.
    template <class Visit>
    bool each_produced_vertex(Visit&& visit);
    // The same in the mesh's frame.
    template <class Visit>
    bool each_framed_produced_vertex(Visit& visit);

    // Every face, in the order of each_face(), to visit(n, closing): how a
    // face that closes the solid takes its uv (surface/uv.h), in POV-Ray's
    // frame, else nullptr; the uv's visit.
    template <class Visit>
    bool each_face_facing(Visit&& visit) const;

    // Finds the triangle the axis crosses, where uv asks for it.
    void find_axis_face();
    geometry::vertex axis_normal() const { return {0, axis_point_.y < 0 ? -1.0 : 1.0, 0}; }
    // The same in the mesh's frame; out of the writers' loops, which meet
    // it once.
    [[gnu::cold, gnu::noinline]] geometry::vertex framed_axis_normal() const;

    static constexpr int reversed_leaf_corners[4][3] = {
        {geometry::leaf_corners[0][0], geometry::leaf_corners[0][2], geometry::leaf_corners[0][1]},
        {geometry::leaf_corners[1][0], geometry::leaf_corners[1][2], geometry::leaf_corners[1][1]},
        {geometry::leaf_corners[2][0], geometry::leaf_corners[2][2], geometry::leaf_corners[2][1]},
        {geometry::leaf_corners[3][0], geometry::leaf_corners[3][2], geometry::leaf_corners[3][1]}};

    // visit(g) with the face group g, its faces' corners reversed where the
    // frame reflects.
    template <class Group, class Visit>
    [[gnu::always_inline]] bool in_order(const Group& g, Visit&& visit) const {
        // One call of visit, so that it is inlined as it was without the
        // frame.
        Group r = g;
        int faces[Group::count][3];
        if (reversed_) {
            // A split's leaves, the most faces, by a constant layout.
            bool leaves = false;
            if constexpr (Group::count == 4) leaves = g.faces == geometry::leaf_corners;
            if (leaves) {
                r.faces = reversed_leaf_corners;
            } else {
                for (int f = 0; f < Group::count; f++) {
                    faces[f][0] = g.faces[f][0];
                    faces[f][1] = g.faces[f][2];
                    faces[f][2] = g.faces[f][1];
                }
                r.faces = faces;
            }
        }
        return visit(r);
    }

    // Whether the mesh's frame is f.
    bool frame_is(const geometry::frame& f) const {
        for (int k = 0; k < 3; k++) {
            if (frame_.axis[k] != f.axis[k] || frame_.negate[k] != f.negate[k]) return false;
        }
        return true;
    }

    // body(v), v the visit of points that hands each to visit in the
    // mesh's frame: visit itself in POV-Ray's, so that its walk is compiled
    // as it was before frames, and for the formats' frames a move known as
    // it is compiled (a swap or a negation), each with its own copy of the
    // walk.
    template <class Visit, class Body>
    [[gnu::always_inline]] bool through_frame(Visit& visit, Body&& body) const {
        if (!moved_) return body(visit);
        if (frame_is(geometry::y_up_frame)) return body_in<geometry::y_up_frame>(visit, body);
        if (frame_is(geometry::z_up_frame)) return body_in<geometry::z_up_frame>(visit, body);
        auto framed = [ this, &visit ](const geometry::vertex& p) __attribute__((always_inline)) {
            return visit(geometry::in_frame(frame_, p));
        };
        return body(framed);
    }
    template <const geometry::frame& F, class Visit, class Body>
    [[gnu::always_inline]] static bool body_in(Visit& visit, Body& body) {
        auto framed = [&visit](const geometry::vertex& p) __attribute__((always_inline)) {
            return visit(geometry::in_frame(F, p));
        };
        return body(framed);
    }

    // A visit of points that hands each to visit in the mesh's frame.
    template <class Visit>
    auto in_frame_of(Visit& visit) const {
        return [ this, &visit ](const geometry::vertex& p) __attribute__((always_inline)) {
            return visit(moved_ ? geometry::in_frame(frame_, p) : p);
        };
    }

    // The turns of the eighth into its octants, then the frame.
    // with(t) with t the turns into the mesh's frame: one of the constant
    // tables (surface/eighth.h) where the frame is one of theirs, so that
    // where the walk's octant is a constant too each vertex's moves are
    // worked out as the program is compiled.
    template <class With>
    [[gnu::always_inline]] bool with_turns(With&& with) const {
        if (!moved_) return with(pov_turns);
        if (frame_is(geometry::y_up_frame)) return with(y_up_turns);
        if (frame_is(geometry::z_up_frame)) return with(z_up_turns);
        return with(turns_);
    }

    // A visit of groups that hands each face of a group to visit(n).
    template <class Visit>
    static auto groups_of_one(Visit& visit) {
        return [&visit](const auto& g) {
            for (int k = 0; k < g.count; k++) {
                const std::uint32_t n[3] = {g.numbers[g.faces[k][0]], g.numbers[g.faces[k][1]],
                                            g.numbers[g.faces[k][2]]};
                if (!visit(n)) return false;
            }
            return true;
        };
    }

    // The producer's faces, in groups.
    template <class Visit>
    bool each_produced_group(Visit&& visit) const;

    // The patchwork's faces in groups, the triangle the axis crosses split
    // at the axis.
    template <class Visit>
    bool each_group_split_at_axis(Visit&& visit) const;

    // The closing faces, in order, to visit(n, normals, closing): their
    // corners' numbers, their flat normals' numbers, and how they take their
    // uv (surface/uv.h).
    template <class Visit>
    bool each_closing_face(Visit&& visit) const;

    bool closed() const { return closing_ != closing::none; }
    // Whether the vertices are moves of kept points: the eighth's octants,
    // turns of the eighth's points.
    bool moves_kept() const { return eighth_ != nullptr && eighth_->octants != 1; }
    // Whether each_point() lists the kept points alone: faces made of
    // kept points only, with no closing vertex.
    bool points_kept() const { return moves_kept() && !closed(); }
    // The closing vertex in POV-Ray's frame, as made.
    template <class Visit>
    bool each_made_closing_vertex(Visit&& visit) const {
        return !closed() || visit(centre());
    }
    std::uint64_t produced_vertices() const {
        if (solids_ != nullptr) return solids_->vertex_count();
        if (shell_ != nullptr) return shell_->vertex_count();
        if (dual_ != nullptr) return dual_->vertex_count();
        return patch_ != nullptr ? patch_->vertex_count() : eighth_->vertices;
    }
    std::uint64_t produced_faces() const {
        if (solids_ != nullptr) return solids_->face_count();
        if (shell_ != nullptr) return shell_->face_count();
        if (dual_ != nullptr) return dual_->triangle_count();
        return patch_ != nullptr ? patch_->face_count() : eighth_->faces;
    }
    // The producer's vertices and the one on the axis.
    std::uint64_t made_vertices() const { return produced_vertices() + (axis_ ? 1 : 0); }
    std::uint64_t closing_faces() const;
    std::uint64_t extra_normal_count() const;
    bool whole() const;

    // The point of the closing vertex.
    geometry::vertex centre() const {
        return {0, closing_ == closing::rim ? rim_->lowest() : 0, 0};
    }

    // The number of the face unit's vertex at t along its side k, from
    // corner k to corner k + 1, t = 0 .. n.
    std::uint32_t along_side(int k, std::uint64_t t) const;

    // The number of the upper hemisphere's vertex at t along octant o's
    // equator, the eighth's side from b to c: places (n - t, t).
    std::uint32_t on_equator(int octant, std::uint64_t t) const;

    patchwork* patch_ = nullptr;
    numbered* eighth_ = nullptr;
    const dual* dual_ = nullptr;
    numbered* source_ = nullptr;
    closing closing_ = closing::none;
    bool solid_ = false;
    const rim* rim_ = nullptr;
    uv_map* uv_ = nullptr;
    const boundary* boundary_ = nullptr;
    const frame_solids* solids_ = nullptr;
    const shell* shell_ = nullptr;
    geometry::frame frame_ = geometry::pov_frame;
    bool moved_ = false;     // frame_ is not POV-Ray's own
    bool reversed_ = false;  // and reflects
    std::array<turn, 8> turns_ = framed_turns(geometry::pov_frame);
    // The triangle the axis crosses: on face axis_face_, its corners'
    // places in the walk's order, and where the axis crosses it.
    bool axis_ = false;
    int axis_face_ = 0;
    geometry::lattice_point axis_places_[3] = {};
    geometry::vertex axis_point_{};
};

template <class Visit>
bool mesh::each_vertex(Visit&& visit) {
    auto framed = in_frame_of(visit);
    return each_framed_produced_vertex(visit) && (!axis_ || framed(axis_point_)) &&
           each_made_closing_vertex(framed);
}

template <class Visit>
bool mesh::each_framed_produced_vertex(Visit& visit) {
    if (eighth_ == nullptr) {
        return through_frame(visit, [&](auto& in_frame) { return each_produced_vertex(in_frame); });
    }
    // In POV-Ray's frame, the walk as made.
    if (!moved_) return each_produced_vertex(visit);
    // Else the eighth's octants by the turns that hold the frame too: one
    // move of each point, and where the turns are one of the constant
    // tables and the walk's octant a constant, a move worked out as it is
    // compiled.
    auto walk = [&](const std::array<turn, 8>& into) __attribute__((always_inline)) {
        auto turn = [&](const geometry::corner& c, int octant, std::uint32_t)
            __attribute__((always_inline)) {
            return visit(turned(c.v, into[static_cast<std::size_t>(octant)]));
        };
        if (!eighth_->listed) return number_vertices<geometry::walk::points>(*eighth_, turn);
        return eighth_->whole &&
               revisit_vertices<decltype(turn)&, geometry::walk::points>(*eighth_, turn);
    };
    if (frame_is(geometry::y_up_frame)) return walk(y_up_turns);
    if (frame_is(geometry::z_up_frame)) return walk(z_up_turns);
    return walk(turns_);
}

template <class Visit>
bool mesh::each_produced_vertex(Visit&& visit) {
    if (dual_ != nullptr) return dual_->each_vertex(visit);
    if (solids_ != nullptr) return solids_->each_vertex(visit);
    if (shell_ != nullptr) return shell_->each_vertex(visit);
    if (eighth_ != nullptr) {
        auto turn = [&](const geometry::corner& c, int octant, std::uint32_t) {
            return visit(turned(c.v, octant));
        };
        if (!eighth_->listed) return number_vertices<geometry::walk::points>(*eighth_, turn);
        return eighth_->whole &&
               revisit_vertices<decltype(turn)&, geometry::walk::points>(*eighth_, turn);
    }
    auto put = [&](int f, const geometry::corner& c, std::uint32_t number) {
        geometry::vertex v = patch_->point_of(f, c);
        // The solid dome's lowest corners, all at the base's one height.
        if (closing_ == closing::rim && v.y - rim_->lowest() <= same_height &&
            rim_->is_lowest(number)) {
            v.y = rim_->lowest();
        }
        return visit(v);
    };
    return patch_->numbered() ? patch_->each_vertex(put) : patch_->number_listing(put);
}

template <class Visit>
bool mesh::each_closing_vertex(Visit&& visit) const {
    return through_frame(visit, [&](auto& in_frame) { return each_made_closing_vertex(in_frame); });
}

template <class Visit>
bool mesh::each_vertex_moved(Visit&& visit) {
    assert(moves_kept() && source_->whole);
    const std::uint64_t sides = eighth_->sides;
    return with_turns([&](const std::array<turn, 8>& into) {
        auto turned = [&](const geometry::corner& c, int octant, std::uint32_t kept)
            __attribute__((always_inline)) {
            return visit(moves_of(c, sides, into[static_cast<std::size_t>(octant)]), kept);
        };
        if (!source_->places.empty()) return each_vertex_of_places(*eighth_, *source_, turned);
        auto walked = [&](const geometry::corner& c, int octant, std::uint32_t)
            __attribute__((always_inline)) {
            return turned(c, octant, number_in_eighth(*source_, c));
        };
        if (!eighth_->listed) return number_vertices<geometry::walk::places>(*eighth_, walked);
        return eighth_->whole && revisit_vertices(*eighth_, walked);
    });
}

template <class Visit>
bool mesh::each_extra_normal(Visit&& given) const {
    auto visit = in_frame_of(given);
    switch (closing_) {
        case closing::none:
            return true;
        case closing::face_fans: {
            // Side k's plane holds the centre and corners k and k + 1; its
            // normal points away from the third corner.
            const geometry::triangle t = geometry::face_triangle(patch_->base(), patch_->face());
            const geometry::vertex corners[3] = {t.a, t.b, t.c};
            for (int k = 0; k < 3; k++) {
                const geometry::vertex n =
                    geometry::unit(geometry::cross(corners[(k + 1) % 3], corners[k]));
                if (!visit(n)) return false;
            }
            return true;
        }
        case closing::rim: {
            if (!visit(geometry::vertex{0, -1, 0})) return false;
            const auto centre_number = static_cast<std::uint32_t>(made_vertices());
            bool going = true;
            close_dome(*rim_, centre_number, [&](const auto& a, const auto& b, const auto& c) {
                if (a.number == centre_number) return true;
                const geometry::vertex n =
                    geometry::unit(geometry::cross(geometry::difference(b.point, a.point),
                                                   geometry::difference(c.point, a.point)));
                return going = visit(n);
            });
            return going;
        }
        case closing::equator:
            return visit(geometry::vertex{0, -1, 0});
        case closing::part_fans:
            for (std::uint64_t k = 0; k < boundary_->count(); k++) {
                if (!visit(boundary_->edge(k).normal)) return false;
            }
            return true;
    }
    return true;
}

template <class Visit>
bool mesh::each_group_split_at_axis(Visit&& visit) const {
    // The triangle the axis crosses, (a, b, c) as the walk meets it, as
    // (a, b, p), (b, c, p), (c, a, p) about the vertex p on the axis.
    std::uint32_t at[3];
    for (int k = 0; k < 3; k++) {
        geometry::corner c{};
        c.place = axis_places_[k];
        at[k] = patch_->number_of(axis_face_, c);
    }
    const auto p = static_cast<std::uint32_t>(produced_vertices());
    auto is_axis_face = [&](const std::uint32_t n[3]) {
        for (int k = 0; k < 3; k++) {
            if (n[k] != at[0] && n[k] != at[1] && n[k] != at[2]) return false;
        }
        return true;
    };
    return patch_->each_face_group([&](const auto& g) {
        bool holds = false;
        for (int f = 0; f < g.count; f++) {
            const std::uint32_t n[3] = {g.numbers[g.faces[f][0]], g.numbers[g.faces[f][1]],
                                        g.numbers[g.faces[f][2]]};
            holds = holds || is_axis_face(n);
        }
        if (!holds) return visit(g);
        for (int f = 0; f < g.count; f++) {
            const std::uint32_t n[3] = {g.numbers[g.faces[f][0]], g.numbers[g.faces[f][1]],
                                        g.numbers[g.faces[f][2]]};
            if (!is_axis_face(n)) {
                if (!visit(single_face(n))) return false;
                continue;
            }
            for (int k = 0; k < 3; k++) {
                const std::uint32_t part[3] = {n[k], n[(k + 1) % 3], p};
                if (!visit(single_face(part))) return false;
            }
        }
        return true;
    });
}

template <class Visit>
bool mesh::each_produced_group(Visit&& visit) const {
    if (solids_ != nullptr) return solids_->each_face_group(visit);
    if (shell_ != nullptr) return shell_->each_face_group(visit);
    if (patch_ != nullptr && axis_) return each_group_split_at_axis(visit);
    if (patch_ != nullptr) return patch_->each_face_group(visit);
    if (dual_ != nullptr) {
        return dual_->each_triangle(
            [&](const std::uint32_t n[3]) { return visit(single_face(n)); });
    }
    auto split = [&](const split_numbers& s) {
        return visit(face_group<6, 4>{s.at, geometry::leaf_corners});
    };
    if (!source_->splits.empty() && source_->whole) {
        return visit_faces_of_splits(*eighth_, *source_, split);
    }
    return visit_faces(*eighth_, split);
}

template <class Visit>
bool mesh::each_closing_face(Visit&& visit) const {
    const auto centre_number = static_cast<std::uint32_t>(made_vertices());
    auto one = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t normal,
                   const closing_uv& uv) {
        const std::uint32_t n[3] = {a, b, c};
        const std::uint32_t flat[3] = {normal, normal, normal};
        return visit(n, flat, &uv);
    };
    static constexpr geometry::vertex down = {0, -1, 0};
    switch (closing_) {
        case closing::none:
            return true;
        case closing::face_fans: {
            // Side k's fan, with the normal of side k's plane.
            const geometry::triangle t = geometry::face_triangle(patch_->base(), patch_->face());
            const geometry::vertex corners[3] = {t.a, t.b, t.c};
            for (std::uint32_t k = 0; k < 3; k++) {
                const geometry::vertex facing =
                    geometry::unit(geometry::cross(corners[(k + 1) % 3], corners[k]));
                const closing_uv uv{&facing};
                for (std::uint64_t s = 0; s < patch_->sides(); s++) {
                    if (!one(centre_number, along_side(static_cast<int>(k), s + 1),
                             along_side(static_cast<int>(k), s), centre_number + k, uv)) {
                        return false;
                    }
                }
            }
            return true;
        }
        case closing::rim: {
            // The walls, each with a normal of its own after the base's,
            // then the base, with the base's, which follows the vertices'.
            std::uint32_t wall = centre_number + 1;
            bool going = true;
            close_dome(*rim_, centre_number, [&](const auto& a, const auto& b, const auto& c) {
                const bool base = a.number == centre_number;
                const std::uint32_t normal = base ? centre_number : wall++;
                return going = one(a.number, b.number, c.number, normal,
                                   base ? closing_uv{&down} : closing_uv{nullptr, true});
            });
            return going;
        }
        case closing::equator:
            for (int o = 0; o < 4; o++) {
                for (std::uint64_t t = 0; t < eighth_->sides; t++) {
                    if (!one(centre_number, on_equator(o, t + 1), on_equator(o, t), centre_number,
                             closing_uv{&down})) {
                        return false;
                    }
                }
            }
            return true;
        case closing::part_fans:
            // Each edge's fan, with a normal of its own.
            for (std::uint64_t k = 0; k < boundary_->count(); k++) {
                const boundary_edge& e = boundary_->edge(k);
                if (!one(centre_number, e.to, e.from, centre_number + static_cast<std::uint32_t>(k),
                         closing_uv{&e.beside})) {
                    return false;
                }
            }
            return true;
    }
    return true;
}

template <class Visit>
bool mesh::each_face_group(Visit&& visit) const {
    auto ordered = [&](const auto& g) __attribute__((always_inline)) {
        return in_order(g, visit);
    };
    return whole() && each_produced_group(ordered) &&
           each_closing_face([&](const std::uint32_t n[3], const std::uint32_t normals[3],
                                 const closing_uv*) { return ordered(single_face(n, normals)); });
}

template <class Visit>
bool mesh::each_normal_face_group(Visit&& visit) const {
    auto ordered = [&](const auto& g) __attribute__((always_inline)) {
        return in_order(g, visit);
    };
    return whole() && each_produced_group(ordered) &&
           each_closing_face([&](const std::uint32_t*, const std::uint32_t normals[3],
                                 const closing_uv*) { return ordered(single_face(normals)); });
}

template <class Visit>
bool mesh::each_face_with_indices(Visit&& visit) const {
    if (!whole()) return false;
    std::optional<uv_map::indexer> uv;
    if (uv_ != nullptr) uv.emplace(*uv_);
    auto with_uv = [&](const std::uint32_t made[3], const std::uint32_t made_normals[3],
                       const closing_uv* closing) {
        const int second = reversed_ ? 2 : 1;
        const std::uint32_t n[3] = {made[0], made[second], made[3 - second]};
        const std::uint32_t normals[3] = {made_normals[0], made_normals[second],
                                          made_normals[3 - second]};
        if (!uv) return visit(n, normals, n);
        std::uint32_t t[3];
        uv->next(n, closing, t);
        return visit(n, normals, t);
    };
    auto produced = [&](const std::uint32_t n[3]) { return with_uv(n, n, nullptr); };
    return each_produced_group(groups_of_one(produced)) && each_closing_face(with_uv);
}

template <class Visit>
bool mesh::each_face_facing(Visit&& visit) const {
    auto one = [&](const std::uint32_t made[3], const closing_uv* closing) {
        const int second = reversed_ ? 2 : 1;
        const std::uint32_t n[3] = {made[0], made[second], made[3 - second]};
        return visit(n, closing);
    };
    auto produced = [&](const std::uint32_t n[3]) { return one(n, nullptr); };
    auto as_made = [&](const std::uint32_t n[3]) { return visit(n, nullptr); };
    if (!whole()) return false;
    if (dual_ != nullptr && dual_->has_base()) {
        // A closed dual dome's base, a fan from its centre, faces down.
        static constexpr geometry::vertex down = {0, -1, 0};
        static constexpr closing_uv base{&down};
        const std::uint32_t centre = dual_->base_centre();
        return dual_->each_triangle([&](const std::uint32_t n[3]) {
            const bool fan = n[0] == centre || n[1] == centre || n[2] == centre;
            return one(n, fan ? &base : nullptr);
        });
    }
    // In POV-Ray's frame, the faces as made, with nothing moved.
    const bool listed = reversed_ ? each_produced_group(groups_of_one(produced))
                                  : each_produced_group(groups_of_one(as_made));
    return listed && each_closing_face([&](const std::uint32_t n[3], const std::uint32_t*,
                                           const closing_uv* closing) { return one(n, closing); });
}

}  // namespace brevane::surface
