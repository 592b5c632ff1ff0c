#include "surface/mesh.h"

namespace brevane::surface {

bool mesh::whole() const {
    if (solids_ != nullptr) return true;
    if (shell_ != nullptr) return shell_->whole();
    if (dual_ != nullptr) return true;
    return patch_ != nullptr ? patch_->complete() : eighth_->whole;
}

std::uint64_t mesh::closing_faces() const {
    switch (closing_) {
        case closing::none:
            return 0;
        case closing::face_fans:
            return 3 * patch_->sides();
        case closing::rim:
            return close_dome(*rim_, 0, [](auto&&...) { return true; });
        case closing::equator:
            return 4 * eighth_->sides;
        case closing::part_fans:
            return boundary_->count();
    }
    return 0;
}

std::uint64_t mesh::extra_normal_count() const {
    switch (closing_) {
        case closing::none:
            return 0;
        case closing::face_fans:
            return 3;
        case closing::rim:
            // The base's, and a wall triangle's each.
            return 1 + closing_faces() - rim_->lowest_count();
        case closing::equator:
            return 1;
        case closing::part_fans:
            return boundary_->count();
    }
    return 0;
}

std::uint32_t mesh::along_side(int k, std::uint64_t t) const {
    const std::uint64_t n = patch_->sides();
    geometry::corner c{};
    if (k == 0) c.place = {t, 0};
    if (k == 1) c.place = {n - t, t};
    if (k == 2) c.place = {0, n - t};
    return patch_->number_of(patch_->face(), c);
}

std::uint32_t mesh::on_equator(int octant, std::uint64_t t) const {
    geometry::corner c{};
    c.place = {eighth_->sides - t, t};
    return number_in_octant(*eighth_, octant, c);
}

geometry::box mesh::moved_box(const geometry::box& source) const {
    assert(moves_kept());
    geometry::box b;
    const double low[3] = {source.low.x, source.low.y, source.low.z};
    const double high[3] = {source.high.x, source.high.y, source.high.z};
    for (int o = 0; o < eighth_->octants; o++) {
        const turn& t = turns_[static_cast<std::size_t>(o)];
        double from[3], to[3];
        for (int k = 0; k < 3; k++) {
            const int a = t.axis[k];
            from[k] = t.flip[k] ? -high[a] : low[a];
            to[k] = t.flip[k] ? -low[a] : high[a];
        }
        b.extend(geometry::vertex{from[0], from[1], from[2]});
        b.extend(geometry::vertex{to[0], to[1], to[2]});
    }
    each_closing_vertex([&](const geometry::vertex& p) {
        b.extend(p);
        return true;
    });
    return b;
}

void mesh::set_frame(const geometry::frame& f) {
    frame_ = f;
    moved_ = !geometry::is_identity(f);
    reversed_ = geometry::reflects(f);
    turns_ = framed_turns(f);
}

geometry::vertex mesh::framed_axis_normal() const {
    return geometry::in_frame(frame_, axis_normal());
}

void mesh::find_axis_face() {
    const geometry::polyhedron& base = patch_->base();
    // Only a base face centred on the axis has a triangle the axis crosses
    // inside: the one about the face's centre, which lies at (d, e) / 3 of
    // its lattice, d = b - c and e = b + 2c (class I: b = n, c = 0), and is
    // a vertex where 3 divides d. By the face's symmetry about the axis the
    // axis crosses that triangle at its centre, inside, not on an edge.
    const split& how = patch_->how();
    const bool pattern = is_pattern(how);
    const std::int64_t b = static_cast<std::int64_t>(pattern ? how.frequency : patch_->sides());
    const std::int64_t c = pattern ? static_cast<std::int64_t>(how.c) : 0;
    const std::int64_t d = b - c, e = b + 2 * c;
    const std::int64_t rest = ((d % 3) + 3) % 3;
    if (rest == 0) return;
    const bool cut = patch_->what() == extent::dome || patch_->what() == extent::dome_part;
    for (int f = 0; f < base.face_count; f++) {
        const geometry::triangle t = geometry::face_triangle(base, f);
        if (t.a.x + t.b.x + t.c.x != 0 || t.a.z + t.b.z + t.c.z != 0) continue;
        if (patch_->what() == extent::face && patch_->face() != f) return;
        if (cut && patch_->keeps_of(f) == 0) return;
        // d = 3k + 1: the triangle up from (k, m), m = (e - 1) / 3; d = 3k +
        // 2: the one down beside it, as the walks meet their corners (the
        // class I grid's (k, k)). A pattern's places are signed, in the
        // lattice_point's bits.
        const std::int64_t k = (d - rest) / 3, m = (e - rest) / 3;
        geometry::place q[3];
        if (rest == 1) {
            q[0] = {k, m};
            q[1] = {k + 1, m};
            q[2] = {k, m + 1};
        } else {
            q[0] = {k + 1, m};
            q[1] = {k + 1, m + 1};
            q[2] = {k, m + 1};
        }
        for (int v = 0; v < 3; v++) axis_places_[v] = lattice_place(q[v]);
        geometry::vertex at[3];
        for (int v = 0; v < 3; v++) {
            const geometry::corner corner = patch_->corner_at(f, axis_places_[v]);
            // A dome keeps the triangle only with no corner below its cut,
            // which it marked when it was made.
            if (cut && (patch_->entry_of(f, corner) & below_cut) != 0) return;
            at[v] = patch_->point_of(f, corner);
        }
        // Where the axis meets the triangle's plane: n . (0, y, 0) = n . a.
        const geometry::vertex normal =
            geometry::cross(geometry::difference(at[1], at[0]), geometry::difference(at[2], at[0]));
        axis_point_ = {0, geometry::dot(normal, at[0]) / normal.y, 0};
        axis_face_ = f;
        axis_ = true;
        return;
    }
}

bool mesh::work_out_uv(uv_list list) {
    assert(has_uv());
    if (!whole()) return false;
    // The centre of a solid: the closing vertex, or a closed dual dome's
    // base's centre.
    const std::uint64_t centre = closed()                                ? made_vertices()
                                 : dual_ != nullptr && dual_->has_base() ? dual_->base_centre()
                                                                         : vertex_count();
    uv_->start(vertex_count(), centre, list);
    // In POV-Ray's frame, as the points were made: the uv of a vertex is
    // the same in every format.
    std::uint32_t number = 0;
    auto note = [&](const geometry::vertex& p) {
        uv_->note(number++, p);
        return true;
    };
    each_produced_vertex(note);
    if (axis_) note(axis_point_);
    each_made_closing_vertex(note);
    uv_->count([&](auto&& visit) { return each_face_facing(visit); });
    return true;
}

}  // namespace brevane::surface
