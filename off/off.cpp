#include "off/off.h"

#include <cstring>
#include <type_traits>

#include "text/format.h"
#include "text/index_text.h"
#include "text/point_lines.h"

namespace brevane::off {

void off_writer::write(text::sink& out, surface::mesh& m, const text::mesh_style& style) {
    char* p = out.room();
    std::memcpy(p, "OFF\n", 4);
    p = text::format_integer(p + 4, m.vertex_count());
    *p++ = ' ';
    // Flat polygons as they are.
    const bool polygons = m.has_polygons();
    p = text::format_integer(p, polygons ? m.polygon_count() : m.face_count());
    std::memcpy(p, " 0\n", 3);
    out.commit(p + 3);
    text::put_point_lines<false>(out, m, texts_, style.radius, "", " ", " ", "\n");
    if (out.failed()) return;
    text::index_texts texts;
    if (polygons) {
        m.each_polygon([&](const std::uint32_t* n, int k) {
            char* q = text::format_integer(out.room(), static_cast<std::uint64_t>(k));
            for (int c = 0; c < k; c++) {
                *q++ = ' ';
                q = text::put_number(q, texts.of(n[c]));
            }
            *q++ = '\n';
            out.commit(q);
            return !out.failed();
        });
        return;
    }
    // In the groups that share corners, each corner's text once: "3 a b c".
    m.each_face_group([&](const auto& g) {
        text::number_text t[std::remove_cvref_t<decltype(g)>::corners];
        for (int k = 0; k < g.corners; k++) t[k] = texts.of(g.numbers[k]);
        char* q = out.room();
        for (int f = 0; f < g.count; f++) {
            const int* corner = g.faces[f];
            *q++ = '3';
            *q++ = ' ';
            q = text::put_number(q, t[corner[0]]);
            *q++ = ' ';
            q = text::put_number(q, t[corner[1]]);
            *q++ = ' ';
            q = text::put_number(q, t[corner[2]]);
            *q++ = '\n';
        }
        out.commit(q);
        return !out.failed();
    });
}

}  // namespace brevane::off
