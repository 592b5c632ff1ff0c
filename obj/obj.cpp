#include "obj/obj.h"

#include <cstring>
#include <type_traits>

#include "text/format.h"
#include "text/index_text.h"
#include "text/point_lines.h"

namespace brevane::obj {

namespace {

char* put_text(char* p, const char* text, std::size_t n) {
    std::memcpy(p, text, n);
    return p + n;
}

// "KEY x y z\n" of a point, every coordinate that rounds to zero without a
// sign.
void put_line(text::sink& out, const char* key, std::size_t length, double x, double y, double z) {
    char* p = put_text(out.room(), key, length);
    p = text::format_signless_zero(p, x);
    *p++ = ' ';
    p = text::format_signless_zero(p, y);
    *p++ = ' ';
    p = text::format_signless_zero(p, z);
    *p++ = '\n';
    out.commit(p);
}

}  // namespace

void obj_writer::write(text::sink& out, surface::mesh& m, const text::mesh_style& style) {
    out.put("# model data created by brevane-mesh2 V1.1\no ");
    out.put(style.name);
    out.put("\n");
    text::put_point_lines<false>(out, m, texts_, style.radius, "v ", " ", " ", "\n");
    auto normal = [&](const geometry::vertex& n) {
        put_line(out, "vn ", 3, n.x, n.y, n.z);
        return !out.failed();
    };
    if (style.normals && !out.failed() && m.each_vertex_normal(normal)) {
        m.each_extra_normal(normal);
    }
    const bool uv = m.has_uv() && !out.failed() && m.work_out_uv(surface::uv_list::referenced);
    if (uv) {
        m.each_uv([&](double u, double v) {
            char* p = put_text(out.room(), "vt ", 3);
            p = text::format_signless_zero(p, u);
            *p++ = ' ';
            p = text::format_signless_zero(p, v);
            *p++ = '\n';
            out.commit(p);
            return !out.failed();
        });
    }
    if (out.failed()) return;
    // Numbers from 1, each number's text kept for the faces that share it.
    text::index_texts texts;
    auto put_index = [&](char* p, std::uint32_t k) { return text::put_number(p, texts.of(k + 1)); };
    if (!uv && !style.normals && m.has_polygons()) {
        // Flat polygons as they are: "f a b c d ...".
        m.each_polygon([&](const std::uint32_t* n, int k) {
            char* p = out.room();
            *p++ = 'f';
            for (int c = 0; c < k; c++) {
                *p++ = ' ';
                p = put_index(p, n[c]);
            }
            *p++ = '\n';
            out.commit(p);
            return !out.failed();
        });
        return;
    }
    if (!uv && !style.normals) {
        // In the groups that share corners, each corner's text once: "f a b
        // c".
        m.each_face_group([&](const auto& g) {
            text::number_text t[std::remove_cvref_t<decltype(g)>::corners];
            for (int k = 0; k < g.corners; k++) t[k] = texts.of(g.numbers[k] + 1);
            char* p = out.room();
            for (int f = 0; f < g.count; f++) {
                const int* corner = g.faces[f];
                *p++ = 'f';
                *p++ = ' ';
                p = text::put_number(p, t[corner[0]]);
                *p++ = ' ';
                p = text::put_number(p, t[corner[1]]);
                *p++ = ' ';
                p = text::put_number(p, t[corner[2]]);
                *p++ = '\n';
            }
            out.commit(p);
            return !out.failed();
        });
        return;
    }
    if (!uv) {
        // With normals, "f a//a b//b c//c", a closing face's with its flat
        // normal.
        m.each_face_group([&](const auto& g) {
            text::number_text t[std::remove_cvref_t<decltype(g)>::corners];
            for (int k = 0; k < g.corners; k++) t[k] = texts.of(g.numbers[k] + 1);
            char* p = out.room();
            for (int f = 0; f < g.count; f++) {
                *p++ = 'f';
                for (int k = 0; k < 3; k++) {
                    const int corner = g.faces[f][k];
                    *p++ = ' ';
                    p = text::put_number(p, t[corner]);
                    *p++ = '/';
                    *p++ = '/';
                    p = g.normals != nullptr ? put_index(p, g.normals[corner])
                                             : text::put_number(p, t[corner]);
                }
                *p++ = '\n';
            }
            out.commit(p);
            return !out.failed();
        });
        return;
    }
    m.each_face_with_indices(
        [&](const std::uint32_t n[3], const std::uint32_t normals[3], const std::uint32_t t[3]) {
            char* p = put_text(out.room(), "f", 1);
            for (int k = 0; k < 3; k++) {
                *p++ = ' ';
                p = put_index(p, n[k]);
                if (uv || style.normals) *p++ = '/';
                if (uv) p = put_index(p, t[k]);
                if (style.normals) {
                    *p++ = '/';
                    p = put_index(p, normals[k]);
                }
            }
            *p++ = '\n';
            out.commit(p);
            return !out.failed();
        });
}

}  // namespace brevane::obj
