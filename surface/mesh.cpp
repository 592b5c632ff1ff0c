#include "surface/mesh.h"

namespace brevane::surface {

bool mesh::whole() const {
    if (solids_ != nullptr) return true;
    if (shell_ != nullptr) return shell_->whole();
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

bool mesh::work_out_uv() {
    assert(has_uv());
    if (!whole()) return false;
    uv_->start(vertex_count());
    std::uint32_t number = 0;
    each_vertex([&](const geometry::vertex& p) {
        uv_->note(number++, p);
        return true;
    });
    uv_->count([&](auto&& visit) { return each_face(visit); });
    return true;
}

}  // namespace brevane::surface
