// A mesh of the surface, as a writer reads it: numbered vertices, each with
// its point; the faces as the numbers of their corners; and for a solid the
// faces that close it, with normals of their own where they are flat. Each
// list comes in order, through a visit that may stop it; a writer lists
// vertices first, and everything else after.
//
// A mesh is a view of tables that the surface owns (surface/surface.h): one
// of a patchwork (the face unit, a part of the dome, the dome, the sphere,
// of any base and split), or of the octahedron's eighth turned into its
// octants, each perhaps closed into a solid:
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
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>

#include "geometry/vector.h"
#include "geometry/vertex.h"
#include "surface/boundary.h"
#include "surface/eighth.h"
#include "surface/face_group.h"
#include "surface/frame_solids.h"
#include "surface/patchwork.h"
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
        : patch_(&p), closing_(c), solid_(solid), rim_(r), uv_(uv) {}

    // A part of the dome closed to the centre over its boundary b, a solid.
    mesh(patchwork& p, const boundary& b)
        : patch_(&p), closing_(closing::part_fans), solid_(true), boundary_(&b) {}

    // A mesh of the eighth's octants (the eighth itself, the upper
    // hemisphere closed by its equator, or the closed sphere), whose points
    // are those of source, the eighth alone, turned.
    mesh(numbered& e, numbered& source, closing c, bool solid)
        : eighth_(&e), source_(&source), closing_(c), solid_(solid) {}

    // A frame's closed struts and hubs, or a hollow shell: each a solid.
    explicit mesh(const frame_solids& f) : solid_(true), solids_(&f) {}
    explicit mesh(const shell& s) : solid_(true), shell_(&s) {}

    mesh(const mesh&) = delete;
    mesh& operator=(const mesh&) = delete;

    std::uint64_t vertex_count() const { return produced_vertices() + (closed() ? 1 : 0); }
    std::uint64_t face_count() const { return produced_faces() + closing_faces(); }

    // Normals: one for each vertex of the producer (on the unit sphere, its
    // point: the same numbers and texts), then those of the closing faces
    // that are flat.
    std::uint64_t normal_count() const { return produced_vertices() + extra_normal_count(); }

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

    // The producer's vertices alone (each_vertex() without the closing
    // one), whose points are their normals on the unit sphere.
    template <class Visit>
    bool each_vertex_normal(Visit&& visit) {
        return each_produced_vertex(visit);
    }

    // The triangles' sides along each side of a face; 0 for solids made of
    // the surface.
    std::uint64_t sides() const {
        return patch_ != nullptr ? patch_->sides() : eighth_ != nullptr ? eighth_->sides : 0;
    }

    // The number of the eighth's vertices whose points the vertices are
    // turns of, or are; 0 for a patchwork's.
    std::uint64_t source_vertices() const { return source_ != nullptr ? source_->vertices : 0; }

    // Whether the vertices are turns of the eighth's points, so that a
    // writer may keep the texts of the eighth's points (source_points()) and
    // write these by moving them (each_turned_vertex()).
    bool turns_eighth() const { return eighth_ != nullptr && eighth_->octants != 1; }

    // Whether the vertices are the eighth's own, numbered on their first
    // listing: a writer that lists them more than once keeps their texts.
    bool is_eighth() const { return eighth_ != nullptr && eighth_->octants == 1; }

    // The eighth's points, numbered in the order first met, to
    // visit(number, p) in that order; for the eighth's octants. Requires
    // that nothing has numbered the eighth yet.
    template <class Visit>
    bool source_points(Visit&& visit) {
        return number_vertices<geometry::walk::points>(
            *source_, [&](const geometry::corner& c, int, std::uint32_t number) {
                return visit(number, c.v);
            });
    }

    // The faces of the eighth's octants without their own numbers: for each
    // octant in order, visit(g, octant) with every face group g of the
    // eighth, numbered in the eighth (as source_points() numbers it), to be
    // turned into the octant: the same faces in the same order as
    // each_face_group(), for a writer that needs their points alone.
    // Requires turns_eighth(), no closing faces, and the eighth numbered.
    template <class Visit>
    bool each_octant_face_group(Visit&& visit) const {
        assert(turns_eighth() && closing_ == closing::none && source_->whole);
        for (int octant = 0; octant < eighth_->octants; octant++) {
            const bool listed = visit_faces(*source_, [&](const split_numbers& s) {
                return visit(face_group<6, 4>{s.at, geometry::leaf_corners}, octant);
            });
            if (!listed) return false;
        }
        return true;
    }

    // Whether the mesh has faces that close it.
    bool has_closing() const { return closed(); }

    // Hands every producer vertex of the eighth's octants to visit(c,
    // octant, eighth_number): the eighth's vertex at place c (c.v is not
    // worked out), numbered eighth_number in the eighth, turned into octant
    // (turns[octant]). Requires turns_eighth() and the source numbered.
    template <class Visit>
    bool each_turned_vertex(Visit&& visit);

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

    // Works out the uv of every vertex and face (surface/uv.h). Requires
    // has_uv() and the vertices numbered; returns false where they are not
    // whole.
    bool work_out_uv();

    // After work_out_uv(): the uv entries' count, each entry as visit(u, v)
    // (or visit(u, v, vertex), with the number of the vertex it is at), and
    // each face's uv numbers as visit(t).
    std::uint64_t uv_count() const { return uv_->size(); }
    template <class Visit>
    bool each_uv(Visit&& visit) const {
        return uv_->each_uv([&](auto&& v) { return each_face(v); }, visit);
    }
    template <class Visit>
    bool each_uv_vertex(Visit&& visit) const {
        return uv_->each_uv_vertex([&](auto&& v) { return each_face(v); }, visit);
    }
    template <class Visit>
    bool each_uv_face(Visit&& visit) const {
        return uv_->each_face([&](auto&& v) { return each_face(v); }, visit);
    }

  private:
    template <class Visit>
    bool each_produced_vertex(Visit&& visit);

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

    // The closing faces, in order, to visit(n, normals): their corners'
    // numbers and their flat normals' numbers.
    template <class Visit>
    bool each_closing_face(Visit&& visit) const;

    bool closed() const { return closing_ != closing::none; }
    std::uint64_t produced_vertices() const {
        if (solids_ != nullptr) return solids_->vertex_count();
        if (shell_ != nullptr) return shell_->vertex_count();
        return patch_ != nullptr ? patch_->vertex_count() : eighth_->vertices;
    }
    std::uint64_t produced_faces() const {
        if (solids_ != nullptr) return solids_->face_count();
        if (shell_ != nullptr) return shell_->face_count();
        return patch_ != nullptr ? patch_->face_count() : eighth_->faces;
    }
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
    numbered* source_ = nullptr;
    closing closing_ = closing::none;
    bool solid_ = false;
    const rim* rim_ = nullptr;
    uv_map* uv_ = nullptr;
    const boundary* boundary_ = nullptr;
    const frame_solids* solids_ = nullptr;
    const shell* shell_ = nullptr;
};

template <class Visit>
bool mesh::each_vertex(Visit&& visit) {
    return each_produced_vertex(visit) && each_closing_vertex(visit);
}

template <class Visit>
bool mesh::each_produced_vertex(Visit&& visit) {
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
    return !closed() || visit(centre());
}

template <class Visit>
bool mesh::each_turned_vertex(Visit&& visit) {
    assert(turns_eighth() && source_->whole);
    auto turned = [&](const geometry::corner& c, int octant, std::uint32_t) {
        return visit(c, octant, number_in_eighth(*source_, c));
    };
    if (!eighth_->listed) return number_vertices<geometry::walk::places>(*eighth_, turned);
    return eighth_->whole && revisit_vertices(*eighth_, turned);
}

template <class Visit>
bool mesh::each_extra_normal(Visit&& visit) const {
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
            const auto centre_number = static_cast<std::uint32_t>(produced_vertices());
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
bool mesh::each_produced_group(Visit&& visit) const {
    if (solids_ != nullptr) return solids_->each_face_group(visit);
    if (shell_ != nullptr) return shell_->each_face_group(visit);
    if (patch_ != nullptr) return patch_->each_face_group(visit);
    return visit_faces(*eighth_, [&](const split_numbers& s) {
        return visit(face_group<6, 4>{s.at, geometry::leaf_corners});
    });
}

template <class Visit>
bool mesh::each_closing_face(Visit&& visit) const {
    const auto centre_number = static_cast<std::uint32_t>(produced_vertices());
    auto one = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t normal) {
        const std::uint32_t n[3] = {a, b, c};
        const std::uint32_t flat[3] = {normal, normal, normal};
        return visit(n, flat);
    };
    switch (closing_) {
        case closing::none:
            return true;
        case closing::face_fans:
            // Side k's fan, with the normal of side k's plane.
            for (std::uint32_t k = 0; k < 3; k++) {
                for (std::uint64_t s = 0; s < patch_->sides(); s++) {
                    if (!one(centre_number, along_side(static_cast<int>(k), s + 1),
                             along_side(static_cast<int>(k), s), centre_number + k)) {
                        return false;
                    }
                }
            }
            return true;
        case closing::rim: {
            // The walls, each with a normal of its own after the base's,
            // then the base, with the base's, which follows the vertices'.
            std::uint32_t wall = centre_number + 1;
            bool going = true;
            close_dome(*rim_, centre_number, [&](const auto& a, const auto& b, const auto& c) {
                const std::uint32_t normal = a.number == centre_number ? centre_number : wall++;
                return going = one(a.number, b.number, c.number, normal);
            });
            return going;
        }
        case closing::equator:
            for (int o = 0; o < 4; o++) {
                for (std::uint64_t t = 0; t < eighth_->sides; t++) {
                    if (!one(centre_number, on_equator(o, t + 1), on_equator(o, t),
                             centre_number)) {
                        return false;
                    }
                }
            }
            return true;
        case closing::part_fans:
            // Each edge's fan, with a normal of its own.
            for (std::uint64_t k = 0; k < boundary_->count(); k++) {
                const boundary_edge& e = boundary_->edge(k);
                if (!one(centre_number, e.to, e.from,
                         centre_number + static_cast<std::uint32_t>(k))) {
                    return false;
                }
            }
            return true;
    }
    return true;
}

template <class Visit>
bool mesh::each_face_group(Visit&& visit) const {
    return whole() && each_produced_group(visit) &&
           each_closing_face([&](const std::uint32_t n[3], const std::uint32_t normals[3]) {
               return visit(single_face(n, normals));
           });
}

template <class Visit>
bool mesh::each_normal_face_group(Visit&& visit) const {
    return whole() && each_produced_group(visit) &&
           each_closing_face([&](const std::uint32_t*, const std::uint32_t normals[3]) {
               return visit(single_face(normals));
           });
}

template <class Visit>
bool mesh::each_face_with_indices(Visit&& visit) const {
    if (!whole()) return false;
    std::optional<uv_map::indexer> uv;
    if (uv_ != nullptr) uv.emplace(*uv_);
    auto with_uv = [&](const std::uint32_t n[3], const std::uint32_t normals[3]) {
        if (!uv) return visit(n, normals, n);
        std::uint32_t t[3];
        uv->next(n, t);
        return visit(n, normals, t);
    };
    auto produced = [&](const std::uint32_t n[3]) { return with_uv(n, n); };
    return each_produced_group(groups_of_one(produced)) && each_closing_face(with_uv);
}

}  // namespace brevane::surface
