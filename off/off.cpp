#include "off/off.h"

#include <cstring>

#include "text/format.h"
#include "text/index_text.h"

namespace brevane::off {

void write_off(text::sink& out, surface::mesh& m, const text::mesh_style& style) {
    char* p = out.room();
    std::memcpy(p, "OFF\n", 4);
    p = text::format_integer(p + 4, m.vertex_count());
    *p++ = ' ';
    // Flat polygons as they are.
    const bool polygons = m.has_polygons();
    p = text::format_integer(p, polygons ? m.polygon_count() : m.face_count());
    std::memcpy(p, " 0\n", 3);
    out.commit(p + 3);
    const double r = style.radius;
    m.each_vertex([&](const geometry::vertex& v) {
        char* q = text::format_signless_zero(out.room(), v.x * r);
        *q++ = ' ';
        q = text::format_signless_zero(q, v.y * r);
        *q++ = ' ';
        q = text::format_signless_zero(q, v.z * r);
        *q++ = '\n';
        out.commit(q);
        return !out.failed();
    });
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
    m.each_face([&](const std::uint32_t n[3]) {
        char* q = out.room();
        *q++ = '3';
        for (int k = 0; k < 3; k++) {
            *q++ = ' ';
            q = text::put_number(q, texts.of(n[k]));
        }
        *q++ = '\n';
        out.commit(q);
        return !out.failed();
    });
}

}  // namespace brevane::off
