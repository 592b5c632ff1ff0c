#include "surface/surface.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "geometry/vector.h"

namespace brevane::surface {

namespace {

// The turn that takes base edge 0, face 0's side from its corner 0 to 1,
// onto edge e from its first corner to its second, with the normal of the
// plane of each edge's great circle: none where e is edge 0.
transform edge_turn(const patchwork& face, int e) {
    const geometry::polyhedron& b = face.base();
    const int a = face.edge_end(e, 0), z = face.edge_end(e, 1);
    if (a == b.faces[0][0] && z == b.faces[0][1]) return {};
    const geometry::vertex a0 = b.corners[b.faces[0][0]], b0 = b.corners[b.faces[0][1]];
    const geometry::vertex ae = b.corners[a], be = b.corners[z];
    const geometry::vertex from[3] = {a0, b0, geometry::cross(a0, b0)};
    const geometry::vertex to[3] = {ae, be, geometry::cross(ae, be)};
    return map_between(from, to);
}

}  // namespace

surface::surface(const shape& chosen, purpose what)
    : chosen_(chosen), base_(geometry::make_base(chosen.base)) {
    const bool eighth =
        chosen.base == geometry::base_kind::octahedron && chosen.how.depth != 0 && !chosen.uv;
    if (chosen.dual) {
        make_dual(what);
        return;
    }
    switch (what) {
        case purpose::scene:
            if (chosen.wall > 0) {
                make_shells();
            } else if (chosen.closed && chosen.placed) {
                make_placed();
            } else if (eighth) {
                make_eighth_scene();
            } else {
                make_scene();
            }
            break;
        case purpose::frame:
            make_frame();
            break;
        case purpose::whole:
            if (chosen.wall > 0) {
                make_shells();
            } else {
                make_whole();
            }
            break;
        case purpose::table:
            make_table();
            break;
    }
}

std::uint64_t surface::table_bytes() const {
    std::uint64_t bytes = 0;
    auto add = [&bytes](const auto& held) {
        if (held) bytes += held->table_bytes();
    };
    add(face_);
    for (const auto& p : parts_) add(p);
    add(dome_);
    add(sphere_);
    add(rim_);
    add(uv_);
    add(eighth_);
    add(eighth_dome_);
    add(eighth_sphere_);
    for (const auto& b : boundaries_) add(b);
    add(fill_);
    add(trim_);
    if (unit_boundary_) bytes += unit_boundary_->peak_bytes();
    // The duals' kept tables, and the more that one of them held while it
    // was worked out, each in turn.
    add(dual_dome_);
    add(dual_sphere_);
    std::uint64_t passing = 0;
    for (const dual* d : {dual_dome(), dual_sphere()}) {
        if (d != nullptr) passing = std::max(passing, d->peak_bytes() - d->table_bytes());
    }
    return bytes + passing;
}

bool surface::wants(object_kind kind) const {
    switch (chosen_.object) {
        case chosen_object::all:
            return true;
        case chosen_object::sphere:
            return kind == object_kind::sphere;
        case chosen_object::dome:
            return kind == object_kind::dome;
        case chosen_object::face:
            return kind == object_kind::face_unit;
    }
    return true;
}

declared_object& surface::declare(object_kind kind, declared_object::form form, int part) {
    assert(object_count_ < static_cast<int>(sizeof objects_ / sizeof objects_[0]));
    declared_object& o = objects_[object_count_++];
    o.name = {kind, part};
    o.made_as = form;
    return o;
}

void surface::place(declared_object& union_of, object_kind of, const transform& how, int part) {
    assert(union_of.copy_count < max_copies);
    union_of.copies[union_of.copy_count++] = {{of, part}, how};
}

bool surface::turned_octants() const {
    return chosen_.base == geometry::base_kind::octahedron && chosen_.cut == 0 &&
           !is_pattern(chosen_.how);
}

bool surface::make_unit(bool closed) {
    unit_ = closed ? solid_unit(chosen_.how) : scene_unit(chosen_.how);
    const bool third = unit_ == geometry::unit_kind::third;
    face_.emplace(base_, chosen_.how, third ? extent::third : extent::face, 0);
    if (!face_->ready()) return false;
    if (closed && is_pattern(chosen_.how)) {
        // A pattern's unit, whose sides zig-zag, closed over its edges.
        face_->number();
        unit_boundary_.emplace(*face_);
        if (!unit_boundary_->ready()) return false;
        face_mesh_.emplace(*face_, *unit_boundary_);
    } else {
        face_mesh_.emplace(*face_, closed ? mesh::closing::face_fans : mesh::closing::none, closed);
    }
    declared_object& unit = declare(object_kind::face_unit, declared_object::form::mesh);
    unit.whole = &*face_mesh_;
    unit.name.third = third;
    return true;
}

void surface::place_unit_on(declared_object& union_of, int f) {
    if (unit_ == geometry::unit_kind::face) {
        place(union_of, object_kind::face_unit, face_turn(base_, 0, f));
        return;
    }
    const unit_placements copies = placements_of(base_, geometry::unit_kind::third);
    for (int k = 0; k < 3; k++) {
        place(union_of, object_kind::face_unit, copies.at[3 * f + k]);
        union_of.copies[union_of.copy_count - 1].of.third = true;
    }
}

void surface::declare_turns() {
    // brevane's own: the face unit turned about y into the dome, and the
    // dome and the dome turned over into the sphere.
    if (wants(object_kind::dome) || wants(object_kind::sphere)) {
        declared_object& dome = declare(object_kind::dome, declared_object::form::copies);
        for (int turn = 0; turn < 4; turn++) {
            place(dome, object_kind::face_unit,
                  turn == 0 ? transform{} : rotation(0, 90 * turn, 0));
        }
    }
    if (wants(object_kind::sphere)) {
        declared_object& sphere = declare(object_kind::sphere, declared_object::form::copies);
        place(sphere, object_kind::dome, {});
        place(sphere, object_kind::dome, rotation(180, 0, 0));
    }
}

// brevane's own dome: the eighth and its turns, or closed, the eighth's
// octants for the dome and the sphere, and a face unit closed like any
// other base's.
void surface::make_eighth_scene() {
    const int depth = chosen_.how.depth;
    const bool equator = chosen_.cut == 0;
    eighth_.emplace(depth, 1);
    if (!eighth_->ready()) return;
    if (!chosen_.closed) {
        face_mesh_.emplace(*eighth_, *eighth_, mesh::closing::none, false);
        declare(object_kind::face_unit, declared_object::form::mesh).whole = &*face_mesh_;
        if (equator) {
            declare_turns();
        } else if (!declare_placed()) {
            return;
        }
        ready_ = true;
        return;
    }
    if (wants(object_kind::face_unit) && !make_unit(true)) return;
    if (wants(object_kind::dome) && equator) {
        eighth_dome_.emplace(depth, 4);
        if (!eighth_dome_->ready() || !eighth_->keep_places()) return;
        dome_mesh_.emplace(*eighth_dome_, *eighth_, mesh::closing::equator, true);
        declare(object_kind::dome, declared_object::form::mesh).whole = &*dome_mesh_;
    } else if (wants(object_kind::dome)) {
        dome_.emplace(base_, chosen_.how, extent::dome, 0, chosen_.cut);
        if (!dome_->ready()) return;
        rim_.emplace(*dome_);
        if (!rim_->ready()) return;
        declare_dome_mesh(true, false, nullptr);
    }
    if (wants(object_kind::sphere)) {
        eighth_sphere_.emplace(depth, 8);
        if (!eighth_sphere_->ready() || !eighth_->keep_places()) return;
        sphere_mesh_.emplace(*eighth_sphere_, *eighth_, mesh::closing::none, true);
        declare(object_kind::sphere, declared_object::form::mesh).whole = &*sphere_mesh_;
    }
    ready_ = true;
}

bool surface::dome_is_sphere() const {
    return dome_->face_count() ==
           static_cast<std::uint64_t>(base_.face_count) * triangles_per_face(chosen_.how);
}

std::uint64_t surface::dome_triangles() const {
    if (chosen_.dual) return dual_dome_ ? dual_dome_->triangle_count() : 0;
    if (dome_ && dome_->numbered()) return dome_->face_count();
    const std::uint64_t per_face = triangles_per_face(chosen_.how);
    if (turned_octants()) return 4 * per_face;
    // Placed: the face unit on the faces above the cut, a part on the others.
    const dome_faces sorted = sort_faces(base_, chosen_.cut, chosen_.how);
    std::uint64_t triangles = 0;
    for (int f = 0; f < base_.face_count; f++) {
        const int part = sorted.part_of_face[f];
        triangles += part == dome_faces::whole ? per_face : parts_[part]->face_count();
    }
    return triangles;
}

double surface::base_height() const {
    bool declared = false;
    for (int k = 0; k < object_count_; k++) {
        declared = declared || objects_[k].name.kind == object_kind::dome;
    }
    if (!declared) return std::nan("");
    if (chosen_.dual) return dual_dome_->lowest();
    double low = 2;
    auto lowest_of = [&low](const patchwork& p) {
        p.each_vertex([&](int f, const geometry::corner& c, std::uint32_t) {
            low = std::min(low, p.point_of(f, c).y);
            return true;
        });
    };
    // A shell's lowest point is its surface's lowest, or its copy's there,
    // which lies lower where that is above the centre.
    if (dome_shell_) {
        if (dome_rim_ != nullptr) {
            low = dome_rim_->lowest();
        } else {
            lowest_of(*dome_);
        }
        return std::min(low, dome_shell_->scale() * low);
    }
    // The lowest corners of a dome with its rim found lie on the rim.
    if (dome_rim_ != nullptr) return dome_rim_->lowest();
    if (dome_ && dome_->numbered()) {
        lowest_of(*dome_);
        return low;
    }
    if (turned_octants()) return 0;
    // Placed: a face kept whole is lowest at a corner, every point of it a
    // combination of its corners pushed out onto the sphere, away from y = 0;
    // a part, at its own corners, placed by turns about y. A pattern's
    // unit reaches into the faces beside its own, and no corner of its face
    // need be its own: its vertices are worked out on its face, once for
    // each height of its corners (a turn about y takes the face onto the
    // others of the same heights).
    const dome_faces sorted = sort_faces(base_, chosen_.cut, chosen_.how);
    bool done[geometry::max_base_faces] = {};
    for (int f = 0; f < base_.face_count; f++) {
        const int part = sorted.part_of_face[f];
        if (part != dome_faces::whole) {
            if (parts_[part]->face_count() != 0) low = std::min(low, parts_[part]->lowest_height());
        } else if (!is_pattern(chosen_.how)) {
            for (int k = 0; k < 3; k++) low = std::min(low, base_.corners[base_.faces[f][k]].y);
        } else if (!done[f]) {
            for (int g = f; g < base_.face_count; g++) {
                bool same = true;
                for (int k = 0; k < 3; k++) {
                    same = same &&
                           base_.corners[base_.faces[g][k]].y == base_.corners[base_.faces[f][k]].y;
                }
                done[g] = done[g] || same;
            }
            patchwork unit(base_, chosen_.how, extent::face, f);
            if (!unit.ready()) return low;
            unit.number();
            unit.each_vertex([&](int, const geometry::corner& c, std::uint32_t) {
                low = std::min(low, unit.point_of(f, c).y);
                return true;
            });
        }
    }
    return low;
}

void surface::declare_dome_mesh(bool closed, bool one_mesh, uv_map* uv) {
    if (!dome_->numbered()) dome_->number();
    if (dome_->face_count() == 0 && one_mesh) {
        dome_mesh_.emplace(*dome_, mesh::closing::none, false);
        declare(object_kind::dome, declared_object::form::mesh).whole = &*dome_mesh_;
        return;
    }
    // A dome with no triangle is not declared: nothing a scene could show.
    if (dome_->face_count() == 0) return;
    // A solid closed by walls and a base over its rim; cut below every
    // corner, the closed sphere, which has no rim.
    mesh::closing closing = mesh::closing::none;
    if (closed && !dome_is_sphere()) {
        if (dome_rim_ == nullptr) {
            const bool found = rim_->find(*dome_);
            assert(found);
            (void)found;
            dome_rim_ = &*rim_;
        }
        closing = mesh::closing::rim;
    }
    dome_mesh_.emplace(*dome_, closing, closed, dome_rim_, uv);
    declare(object_kind::dome, declared_object::form::mesh).whole = &*dome_mesh_;
}

bool surface::make_whole_meshes(bool solid_sphere, bool one_mesh) {
    const split& how = chosen_.how;
    const bool closed = chosen_.closed;
    // The largest mesh of those made takes the uv's tables: its places, the
    // vertex on the axis where a triangle is split there, and the centre.
    std::uint64_t most = 0;
    unit_ = closed ? solid_unit(how) : scene_unit(how);
    if (wants(object_kind::face_unit)) {
        face_.emplace(base_, how,
                      unit_ == geometry::unit_kind::third ? extent::third : extent::face, 0);
        if (!face_->ready()) return false;
        most = face_->slots() + 2;
    }
    if (wants(object_kind::dome)) {
        dome_.emplace(base_, how, extent::dome, 0, chosen_.cut);
        if (!dome_->ready()) return false;
        if (closed) {
            rim_.emplace(*dome_);
            if (!rim_->ready()) return false;
        }
        most = dome_->slots() + 2;
    }
    if (wants(object_kind::sphere)) {
        sphere_.emplace(base_, how, extent::sphere, 0);
        if (!sphere_->ready()) return false;
        most = sphere_->slots() + 2;
    }
    if (chosen_.uv) {
        uv_.emplace(most);
        if (!uv_->ready()) return false;
    }
    uv_map* uv = chosen_.uv ? &*uv_ : nullptr;
    if (wants(object_kind::face_unit) && closed && is_pattern(how)) {
        // A pattern's unit, whose sides zig-zag, closed over its edges.
        face_->number();
        unit_boundary_.emplace(*face_);
        if (!unit_boundary_->ready()) return false;
        face_mesh_.emplace(*face_, *unit_boundary_, uv);
    } else if (wants(object_kind::face_unit)) {
        face_mesh_.emplace(*face_, closed ? mesh::closing::face_fans : mesh::closing::none, closed,
                           nullptr, uv);
    }
    if (wants(object_kind::face_unit)) {
        declared_object& unit = declare(object_kind::face_unit, declared_object::form::mesh);
        unit.whole = &*face_mesh_;
        unit.name.third = unit_ == geometry::unit_kind::third;
    }
    // The dome in one piece: a solid, or with the sphere's uv.
    if (wants(object_kind::dome)) declare_dome_mesh(closed, one_mesh, uv);
    if (wants(object_kind::sphere)) {
        sphere_mesh_.emplace(*sphere_, mesh::closing::none, solid_sphere, nullptr, uv);
        declare(object_kind::sphere, declared_object::form::mesh).whole = &*sphere_mesh_;
    }
    return true;
}

void surface::make_scene() {
    if (chosen_.closed || chosen_.uv) {
        ready_ = make_whole_meshes(chosen_.closed, false);
        return;
    }
    if (!make_unit(false)) return;
    if (turned_octants()) {
        declare_turns();
    } else if (!declare_placed()) {
        return;
    }
    ready_ = true;
}

bool surface::declare_placed(bool closed) {
    const split& how = chosen_.how;
    // The dome of placed copies: the face unit on the faces above the cut,
    // and the part of each kind of face it crosses on the faces of that
    // kind; a part with no triangle is neither declared nor placed. Closed,
    // each part is closed to the centre.
    const placed_dome closing =
        closed && wants(object_kind::dome) ? close_placed_dome() : placed_dome::open;
    if (closing == placed_dome::failed) return false;
    if (closing == placed_dome::whole) declare_dome_mesh(true, false, nullptr);
    if (wants(object_kind::dome) && closing != placed_dome::whole) {
        const dome_faces sorted = sort_faces(base_, chosen_.cut, how);
        for (int k = 0; k < sorted.part_count; k++) {
            parts_[k].emplace(base_, how, extent::dome_part, sorted.part_face[k], chosen_.cut);
            if (!parts_[k]->ready()) return false;
        }
        for (int k = 0; k < sorted.part_count; k++) {
            parts_[k]->number();
            if (parts_[k]->face_count() == 0) continue;
            if (closed) {
                boundaries_[k].emplace(*parts_[k]);
                if (!boundaries_[k]->ready()) return false;
                part_meshes_[k].emplace(*parts_[k], *boundaries_[k]);
            } else {
                part_meshes_[k].emplace(*parts_[k], mesh::closing::none, false);
            }
            declare(object_kind::part, declared_object::form::mesh, k).whole = &*part_meshes_[k];
        }
        if (fill_) {
            declare(object_kind::fill, declared_object::form::fill).below = &*fill_;
        }
        if (trim_) {
            declare(object_kind::trim, declared_object::form::fill).below = &*trim_;
        }
        declared_object& dome = declare(object_kind::dome, declared_object::form::copies);
        if (closing == placed_dome::cut_at_base) {
            dome.cut_at_base = true;
            dome.base = rim_->lowest();
        }
        if (fill_) place(dome, object_kind::fill, {});
        dome.trimmed = trim_.has_value();
        for (int f = 0; f < base_.face_count; f++) {
            const int part = sorted.part_of_face[f];
            if (part == dome_faces::whole) {
                place_unit_on(dome, f);
            } else if (parts_[part]->face_count() != 0) {
                place(dome, object_kind::part, face_turn(base_, sorted.part_face[part], f), part);
            }
        }
        // A dome with no triangle is not declared.
        if (dome.copy_count == 0) object_count_--;
    }
    if (wants(object_kind::sphere)) {
        declared_object& sphere = declare(object_kind::sphere, declared_object::form::copies);
        const unit_placements copies = placements_of(base_, unit_);
        for (int k = 0; k < copies.count; k++) {
            place(sphere, object_kind::face_unit, copies.at[k]);
            sphere.copies[k].of.third = unit_ == geometry::unit_kind::third;
        }
    }
    return true;
}

surface::placed_dome surface::close_placed_dome() {
    dome_.emplace(base_, chosen_.how, extent::dome, 0, chosen_.cut);
    if (!dome_->ready()) return placed_dome::failed;
    dome_->number();
    // An empty dome is not declared; a dome cut below every corner is the
    // sphere, with no rim.
    if (dome_->face_count() == 0 || dome_is_sphere()) return placed_dome::closed;
    rim_.emplace(*dome_);
    if (!rim_->ready()) return placed_dome::failed;
    const bool found = rim_->find(*dome_);
    assert(found);
    (void)found;
    dome_rim_ = &*rim_;
    // The pieces fill the cone from the centre over the dome; the dome's
    // fills add or take away what lies between the rim's cone and the
    // walls and base (surface/rim_fill.h). A base below the centre: all
    // under the rim's cone added, where every wall faces away from the
    // centre. A base through or above it: the pieces cut by the base's
    // plane, and the wedges under the rim's stretches above the base added
    // or taken away as their walls face. Where a stretch's walls face both
    // ways, the dome is made whole.
    const double base = rim_->lowest();
    const rim_fill::walls walls = rim_fill::walls_of(*rim_);
    if (walls.mixed) return placed_dome::whole;
    if (base < -same_height) {
        if (walls.towards) return placed_dome::whole;
        fill_.emplace(*rim_, rim_fill::kind::under_rim);
        if (!fill_->ready()) return placed_dome::failed;
        return placed_dome::closed;
    }
    if (walls.away) {
        fill_.emplace(*rim_, rim_fill::kind::added_wedges);
        if (!fill_->ready()) return placed_dome::failed;
    }
    if (walls.towards) {
        trim_.emplace(*rim_, rim_fill::kind::removed_wedges);
        if (!trim_->ready()) return placed_dome::failed;
    }
    return base > same_height ? placed_dome::cut_at_base : placed_dome::closed;
}

// Every object a union of closed pieces: brevane's turns of the closed face
// unit for the octahedron cut at y = 0, else the face unit and the dome's
// parts placed on the base's faces.
void surface::make_placed() {
    if (!make_unit(true)) return;
    if (turned_octants()) {
        declare_turns();
    } else if (!declare_placed(true)) {
        return;
    }
    ready_ = true;
}

// The chosen object as one mesh: brevane's own eighth and its octants where
// the scene is made of them, so that the points are the scene's to the bit;
// else the patchwork's.
void surface::make_whole() {
    assert(chosen_.object != chosen_object::all);
    const bool eighth =
        chosen_.base == geometry::base_kind::octahedron && chosen_.how.depth != 0 && !chosen_.uv;
    if (!eighth || (chosen_.closed && wants(object_kind::face_unit)) ||
        (chosen_.cut != 0 && wants(object_kind::dome))) {
        ready_ = make_whole_meshes(true, true);
        return;
    }
    const int depth = chosen_.how.depth;
    eighth_.emplace(depth, 1);
    if (!eighth_->ready()) return;
    if (wants(object_kind::face_unit)) {
        face_mesh_.emplace(*eighth_, *eighth_, mesh::closing::none, false);
        declare(object_kind::face_unit, declared_object::form::mesh).whole = &*face_mesh_;
    } else if (wants(object_kind::dome)) {
        eighth_dome_.emplace(depth, 4);
        if (!eighth_dome_->ready() || !eighth_->keep_places()) return;
        dome_mesh_.emplace(*eighth_dome_, *eighth_,
                           chosen_.closed ? mesh::closing::equator : mesh::closing::none,
                           chosen_.closed);
        declare(object_kind::dome, declared_object::form::mesh).whole = &*dome_mesh_;
    } else {
        eighth_sphere_.emplace(depth, 8);
        if (!eighth_sphere_->ready() || !eighth_->keep_places()) return;
        sphere_mesh_.emplace(*eighth_sphere_, *eighth_, mesh::closing::none, true);
        declare(object_kind::sphere, declared_object::form::mesh).whole = &*sphere_mesh_;
    }
    ready_ = true;
}

// The duals of the dome and the sphere, each made from the sphere with its
// cut marked, declared as one mesh each or as a frame's group each.
void surface::make_dual(purpose what) {
    const bool table = what == purpose::table;
    const bool frame = what == purpose::frame;
    sphere_.emplace(base_, chosen_.how, extent::sphere, 0, chosen_.cut);
    if (!sphere_->ready()) return;
    sphere_->mark_cut();
    sphere_->number();
    const bool closed = chosen_.closed && !table && !frame;
    const bool axis_fans = chosen_.uv && !table && !frame;
    if (table || wants(object_kind::dome)) {
        dual_dome_.emplace(*sphere_, chosen_.dual_shape, true, closed, axis_fans);
        if (!dual_dome_->ready()) return;
    }
    if (table || frame || wants(object_kind::sphere)) {
        dual_sphere_.emplace(*sphere_, chosen_.dual_shape, false, closed, axis_fans);
        if (!dual_sphere_->ready()) return;
    }
    if (table) {
        ready_ = true;
        return;
    }
    if (chosen_.uv) {
        std::uint64_t most = 1;
        for (const dual* d : {dual_dome(), dual_sphere()}) {
            if (d != nullptr) most = std::max(most, d->vertex_count() + 1);
        }
        uv_.emplace(most);
        if (!uv_->ready()) return;
    }
    uv_map* uv = chosen_.uv ? &*uv_ : nullptr;
    // A dome with no face is not declared, but as the one mesh of a writer
    // of one.
    const bool one_mesh = what == purpose::whole;
    if (dual_dome_ && (dual_dome_->face_count() != 0 || one_mesh)) {
        if (frame) {
            groups_[2].emplace(*dual_dome_);
            declare(object_kind::dome, declared_object::form::group).group = &*groups_[2];
        } else {
            dome_mesh_.emplace(*dual_dome_, uv);
            declare(object_kind::dome, declared_object::form::mesh).whole = &*dome_mesh_;
        }
    }
    if (wants(object_kind::sphere)) {
        if (frame) {
            groups_[1].emplace(*dual_sphere_);
            declare(object_kind::sphere, declared_object::form::group).group = &*groups_[1];
        } else {
            sphere_mesh_.emplace(*dual_sphere_, uv);
            declare(object_kind::sphere, declared_object::form::mesh).whole = &*sphere_mesh_;
        }
    }
    ready_ = true;
}

// A pattern's frame: its unit, its dome and its sphere each one group of
// its own struts and hubs.
void surface::make_pattern_frame() {
    const split& how = chosen_.how;
    face_.emplace(base_, how,
                  scene_unit(how) == geometry::unit_kind::third ? extent::third : extent::face, 0);
    if (!face_->ready()) return;
    if (wants(object_kind::face_unit)) {
        face_->number();
        unit_boundary_.emplace(*face_);
        if (!unit_boundary_->ready()) return;
        groups_[0].emplace(framework::kind::dome, *face_, nullptr, &*unit_boundary_);
        declared_object& unit = declare(object_kind::face_unit, declared_object::form::group);
        unit.group = &*groups_[0];
        unit.name.third = scene_unit(how) == geometry::unit_kind::third;
    }
    if (wants(object_kind::dome)) {
        dome_.emplace(base_, how, extent::dome, 0, chosen_.cut);
        if (!dome_->ready()) return;
        rim_.emplace(*dome_);
        if (!rim_->ready()) return;
        declare_dome_group();
    }
    if (wants(object_kind::sphere)) {
        sphere_.emplace(base_, how, extent::sphere, 0);
        if (!sphere_->ready()) return;
        sphere_->number();
        groups_[1].emplace(framework::kind::dome, *sphere_);
        declare(object_kind::sphere, declared_object::form::group).group = &*groups_[1];
    }
    ready_ = true;
}

void surface::make_frame() {
    if (is_pattern(chosen_.how)) {
        make_pattern_frame();
        return;
    }
    // The groups placed on faces, edges and corners make the face unit, the
    // octahedron's dome cut at y = 0 and the sphere; any other dome is a
    // group of its own.
    const bool dome_group = chosen_.base != geometry::base_kind::octahedron || chosen_.cut != 0;
    const bool placed = wants(object_kind::face_unit) || wants(object_kind::sphere) ||
                        (wants(object_kind::dome) && !dome_group);
    // The face, for the groups placed and for the shortest strut, which
    // sizes every frame's default radii alike, whatever objects it holds.
    face_.emplace(base_, chosen_.how, extent::face, 0);
    if (!face_->ready()) return;
    if (dome_group && wants(object_kind::dome)) {
        dome_.emplace(base_, chosen_.how, extent::dome, 0, chosen_.cut);
        if (!dome_->ready()) return;
        rim_.emplace(*dome_);
        if (!rim_->ready()) return;
    }
    if (placed) {
        face_->number();
        groups_[0].emplace(framework::kind::edge, *face_);
        groups_[1].emplace(framework::kind::inside, *face_);
        declare(object_kind::hub, declared_object::form::ball);
        declare(object_kind::edge_group, declared_object::form::group).group = &*groups_[0];
        if (has_inside(*face_)) {
            declare(object_kind::face_group, declared_object::form::group).group = &*groups_[1];
        }
    }
    // The union of the groups on the faces, edges and corners of the faces
    // from first to last - 1, each once.
    auto frame_of = [&](declared_object& o, int first, int last) {
        bool faces[geometry::max_base_faces] = {};
        bool edges[geometry::max_base_faces * 3 / 2] = {};
        bool corners[geometry::max_base_corners] = {};
        for (int f = first; f < last; f++) {
            faces[f] = true;
            for (int k = 0; k < 3; k++) {
                edges[face_->side_edge(f, k)] = true;
                corners[base_.faces[f][k]] = true;
            }
        }
        for (int f = 0; f < base_.face_count; f++) {
            if (faces[f] && has_inside(*face_)) {
                place(o, object_kind::face_group, face_turn(base_, 0, f));
            }
        }
        for (int e = 0; e < base_.edge_count; e++) {
            if (edges[e]) place(o, object_kind::edge_group, edge_turn(*face_, e));
        }
        for (int c = 0; c < base_.corner_count; c++) {
            if (corners[c]) place(o, object_kind::hub, move_to(base_.corners[c]));
        }
    };
    if (wants(object_kind::face_unit)) {
        frame_of(declare(object_kind::face_unit, declared_object::form::copies), 0, 1);
    }
    // The dome: the octahedron's four upper faces whole; on any other base,
    // one group of the dome's struts and hubs. A dome with no triangle is not
    // declared.
    if (wants(object_kind::dome)) {
        if (!dome_group) {
            frame_of(declare(object_kind::dome, declared_object::form::copies), 0, 4);
        } else {
            declare_dome_group();
        }
    }
    if (wants(object_kind::sphere)) {
        frame_of(declare(object_kind::sphere, declared_object::form::copies), 0, base_.face_count);
    }
    ready_ = true;
}

// Every object wanted a hollow shell of its patchwork, numbered: the dome's
// closed along its rim, where it has one. A dome with no triangle is, as
// elsewhere, an empty mesh for a writer of one mesh, and not declared in a
// scene.
void surface::declare_dome_group() {
    dome_->number();
    // A dome cut below every corner has no rim, and every strut in two of
    // its triangles.
    const bool sphere = dome_->face_count() != 0 && dome_is_sphere();
    if (dome_->face_count() != 0 && (sphere || rim_->find(*dome_))) {
        if (!sphere) dome_rim_ = &*rim_;
        groups_[2].emplace(framework::kind::dome, *dome_, dome_rim_);
        declare(object_kind::dome, declared_object::form::group).group = &*groups_[2];
    }
}

void surface::make_shells() {
    const split& how = chosen_.how;
    const double wall = chosen_.wall;
    double nearest = 1;
    if (wants(object_kind::face_unit)) {
        face_.emplace(base_, how, extent::face, 0);
        if (!face_->ready()) return;
        face_->number();
        face_shell_.emplace(*face_, wall);
        face_mesh_.emplace(*face_shell_);
        declare(object_kind::face_unit, declared_object::form::mesh).whole = &*face_mesh_;
        nearest = std::min(nearest, nearest_plane(*face_));
    }
    if (wants(object_kind::dome)) {
        dome_.emplace(base_, how, extent::dome, 0, chosen_.cut);
        if (!dome_->ready()) return;
        rim_.emplace(*dome_);
        if (!rim_->ready()) return;
        dome_->number();
        if (dome_->face_count() == 0) {
            if (chosen_.object == chosen_object::dome) {
                dome_mesh_.emplace(*dome_, mesh::closing::none, false);
                declare(object_kind::dome, declared_object::form::mesh).whole = &*dome_mesh_;
            }
        } else {
            if (!dome_is_sphere()) {
                const bool found = rim_->find(*dome_);
                assert(found);
                (void)found;
                dome_rim_ = &*rim_;
            }
            dome_shell_.emplace(*dome_, wall, dome_rim_);
            dome_mesh_.emplace(*dome_shell_);
            declare(object_kind::dome, declared_object::form::mesh).whole = &*dome_mesh_;
            nearest = std::min(nearest, nearest_plane(*dome_));
            dome_height_ = height_of(*dome_);
        }
    }
    if (wants(object_kind::sphere)) {
        sphere_.emplace(base_, how, extent::sphere, 0);
        if (!sphere_->ready()) return;
        sphere_->number();
        sphere_shell_.emplace(*sphere_, wall);
        sphere_mesh_.emplace(*sphere_shell_);
        declare(object_kind::sphere, declared_object::form::mesh).whole = &*sphere_mesh_;
        nearest = std::min(nearest, nearest_plane(*sphere_));
    }
    nearest_plane_ = nearest;
    ready_ = true;
}

wall_limit surface::thickest_wall(double least_copy) const {
    const double copy = nearest_plane_ * (1 - std::max(least_copy, smallest_copy));
    return dome_height_ < copy ? wall_limit{dome_height_, true} : wall_limit{copy, false};
}

void surface::make_table() {
    sphere_.emplace(base_, chosen_.how, extent::sphere, 0, chosen_.cut);
    if (!sphere_->ready()) return;
    dome_.emplace(base_, chosen_.how, extent::dome, 0, chosen_.cut);
    if (!dome_->ready()) return;
    rim_.emplace(*dome_);
    if (!rim_->ready()) return;
    sphere_->mark_cut();
    sphere_->number();
    dome_->number();
    if (dome_->face_count() != 0 && !dome_is_sphere()) {
        if (!rim_->find(*dome_)) return;
        dome_rim_ = &*rim_;
    }
    ready_ = true;
}

}  // namespace brevane::surface
