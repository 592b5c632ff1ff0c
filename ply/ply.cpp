#include "ply/ply.h"

#include <bit>
#include <cassert>
#include <cstdio>

#include "text/binary.h"
#include "text/format.h"

namespace brevane::ply {

ply_writer::ply_writer(std::uint64_t vertices, bool uv, std::uint64_t kept_points)
    : uv_(uv), kept_(uv ? 0 : kept_points) {
    if (uv) points_ = geometry::table<geometry::vertex>(vertices);
    if (kept_ != 0) floats_ = geometry::table<point_floats>(kept_);
}

void ply_writer::put_moved_vertices(text::sink& out, surface::mesh& m,
                                    const text::mesh_style& style) {
    const double r = style.radius;
    auto bits = [](double v) { return std::bit_cast<std::uint32_t>(static_cast<float>(v)); };
    m.each_kept_point([&](std::uint32_t number, const geometry::vertex& p) {
        floats_[number] = {{bits(p.x * r), bits(p.y * r), bits(p.z * r)}};
        return true;
    });
    // A move negates no zero coordinate, and rounding to the nearest float
    // is the same either side of zero: the moved point's floats are the
    // kept point's, swapped, their sign bits set where negated.
    m.each_vertex_moved([&](const surface::point_move& move,
                            std::uint32_t number) __attribute__((always_inline)) {
        const point_floats& f = floats_[number];
        char* p = out.room();
        std::uint32_t at[3];
        for (int k = 0; k < 3; k++) {
            at[k] = f.at[move.axis[k]] ^ (static_cast<std::uint32_t>(move.negate[k]) << 31);
        }
        for (int k = 0; k < 3; k++) p = text::put_u32(p, at[k]);
        if (style.normals) {
            for (int k = 0; k < 3; k++) p = text::put_u32(p, at[k]);
        }
        out.commit(p);
        return !out.failed();
    });
    if (out.failed()) return;
    m.each_closing_vertex([&](const geometry::vertex& v) {
        char* p = text::put_point_f32(out.room(), {v.x * r, v.y * r, v.z * r});
        if (style.normals) p = text::put_point_f32(p, v);
        out.commit(p);
        return !out.failed();
    });
}

void ply_writer::write(text::sink& out, surface::mesh& m, const text::mesh_style& style) {
    const bool uv = uv_ && m.has_uv();
    assert(!style.normals || !m.has_normal_faces());
    if (uv) {
        std::uint32_t number = 0;
        m.each_vertex([&](const geometry::vertex& p) {
            points_[number++] = p;
            return true;
        });
        if (!m.work_out_uv(surface::uv_list::referenced)) return;
    }
    const std::uint64_t vertices = uv ? m.uv_count() : m.vertex_count();
    char line[160];
    out.put(
        "ply\n"
        "format binary_little_endian 1.0\n"
        "comment model data created by brevane-mesh2 V1.1\n"
        "obj_info ");
    out.put(style.name);
    std::snprintf(line, sizeof line, "\nelement vertex %llu\n",
                  static_cast<unsigned long long>(vertices));
    out.put(line);
    out.put("property float x\nproperty float y\nproperty float z\n");
    if (style.normals) out.put("property float nx\nproperty float ny\nproperty float nz\n");
    if (uv) out.put("property float s\nproperty float t\n");
    // Flat polygons as they are, but with uv, whose indices are a
    // triangle's.
    const bool polygons = m.has_polygons() && !uv;
    std::snprintf(line, sizeof line, "element face %llu\n",
                  static_cast<unsigned long long>(polygons ? m.polygon_count() : m.face_count()));
    out.put(line);
    out.put("property list uchar int vertex_indices\nend_header\n");
    const double r = style.radius;
    auto put_vertex = [&](const geometry::vertex& v, const geometry::vertex& normal) {
        char* p = text::put_point_f32(out.room(), {v.x * r, v.y * r, v.z * r});
        if (style.normals) p = text::put_point_f32(p, normal);
        return p;
    };
    if (uv) {
        m.each_uv_vertex([&](double u, double v, std::uint32_t k) {
            char* p = put_vertex(points_[k], m.normal_at(k, points_[k]));
            out.commit(text::put_f32(text::put_f32(p, u), v));
            return !out.failed();
        });
    } else if (kept_ != 0 && m.kept_point_count() == kept_ && (!style.normals || r == 1)) {
        // Without uv no triangle is split at the axis: on the unit sphere
        // every vertex's normal is its point.
        assert(!m.splits_at_axis());
        put_moved_vertices(out, m, style);
    } else {
        // The same, every point worked out where it is listed. Inlined into
        // each copy of the walk (one for each frame).
        assert(!m.splits_at_axis());
        m.each_vertex([&](const geometry::vertex& v) __attribute__((always_inline)) {
            out.commit(put_vertex(v, v));
            return !out.failed();
        });
    }
    if (out.failed()) return;
    auto put_face = [&](const std::uint32_t n[3]) {
        char* p = out.room();
        *p++ = 3;
        for (int k = 0; k < 3; k++) p = text::put_u32(p, n[k]);
        out.commit(p);
        return !out.failed();
    };
    // A group's faces in one go, 13 bytes each.
    auto put_group = [&](const auto& g) {
        char* p = out.room();
        for (int f = 0; f < g.count; f++) {
            *p++ = 3;
            for (int k = 0; k < 3; k++) p = text::put_u32(p, g.numbers[g.faces[f][k]]);
        }
        out.commit(p);
        return !out.failed();
    };
    if (polygons) {
        m.each_polygon([&](const std::uint32_t* n, int k) {
            char* p = out.room();
            *p++ = static_cast<char>(k);
            for (int c = 0; c < k; c++) p = text::put_u32(p, n[c]);
            out.commit(p);
            return !out.failed();
        });
    } else if (uv) {
        m.each_uv_face(put_face);
    } else {
        m.each_face_group(put_group);
    }
}

}  // namespace brevane::ply
