#include "stl/stl.h"

#include <cassert>
#include <cstring>
#include <type_traits>

#include "geometry/vector.h"
#include "text/binary.h"

namespace brevane::stl {

void stl_writer::write(text::sink& out, surface::mesh& m, const text::mesh_style& style) {
    // Each point's floats worked out once: where the mesh's vertices are
    // moves of fewer points, those points alone, moved for each face.
    assert(m.point_count() <= points_.size() && m.face_count() < (std::uint64_t{1} << 32));
    m.each_point([&](std::uint32_t number, const geometry::vertex& p) {
        points_[number] = p;
        return true;
    });
    char* p = out.room();
    std::memset(p, 0, 80);
    const char lead[] = "binary STL of ";
    std::memcpy(p, lead, sizeof lead - 1);
    const std::size_t room = 80 - (sizeof lead - 1);
    const std::size_t name = std::min(std::strlen(style.name), room);
    std::memcpy(p + sizeof lead - 1, style.name, name);
    out.commit(text::put_u32(p + 80, static_cast<std::uint32_t>(m.face_count())));
    const double r = style.radius;
    auto scaled = [r](const geometry::vertex& v) {
        return geometry::vertex{v.x * r, v.y * r, v.z * r};
    };
    // In the groups that share corners, each corner's floats once.
    auto group = [&](const auto& g, const surface::point_move* move) {
        geometry::vertex at[std::remove_cvref_t<decltype(g)>::corners];
        char floats[std::remove_cvref_t<decltype(g)>::corners][12];
        for (int k = 0; k < g.corners; k++) {
            at[k] = points_[g.numbers[k]];
            if (move != nullptr) at[k] = surface::moved(at[k], *move);
            text::put_point_f32(floats[k], scaled(at[k]));
        }
        char* q = out.room();
        for (int f = 0; f < g.count; f++) {
            const int* corner = g.faces[f];
            const geometry::vertex& a = at[corner[0]];
            const geometry::vertex n = geometry::cross(geometry::difference(at[corner[1]], a),
                                                       geometry::difference(at[corner[2]], a));
            // One division for the three: the normal is written as floats.
            const double scale = 1 / geometry::length_of(n);
            q = text::put_point_f32(q, {n.x * scale, n.y * scale, n.z * scale});
            for (int k = 0; k < 3; k++) {
                std::memcpy(q, floats[corner[k]], 12);
                q += 12;
            }
            q = text::put_u16(q, 0);
        }
        out.commit(q);
        return !out.failed();
    };
    m.each_face_group_of_points(group);
}

}  // namespace brevane::stl
