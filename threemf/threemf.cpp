#include "threemf/threemf.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "text/format.h"
#include "text/index_text.h"
#include "text/point_lines.h"

namespace brevane::threemf {

namespace {

constexpr char content_types[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
    "<Default Extension=\"model\" "
    "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>\n"
    "</Types>\n";

constexpr char relationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    "<Relationship Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
    "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>\n"
    "</Relationships>\n";

constexpr char model_head[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<model unit=\"millimeter\" xml:lang=\"en-US\" "
    "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
    "<metadata name=\"Application\">brevane-mesh2 1.1</metadata>\n"
    "<resources>\n";

// The lines' fixed parts: of a vertex, 25 bytes besides its coordinates;
// of a triangle, 30 besides its three numbers.
constexpr std::uint64_t vertex_line = 25;
constexpr std::uint64_t triangle_line = 30;

template <std::size_t N>
char* put_text(char* p, const char (&text)[N]) {
    std::memcpy(p, text, N - 1);
    return p + N - 1;
}

// The most bytes the model part can take: every coordinate at most as long
// as the radius's text and a sign, every number of at most ten digits (3MF
// counts in 31 bits), and the rest less than a kilobyte with the name.
std::uint64_t most_model_bytes(const surface::mesh& m, double radius) {
    char text[text::max_coordinate_text + 2];
    const std::uint64_t coordinate =
        static_cast<std::uint64_t>(text::format_coordinate(text, radius) - text) + 1;
    return 1024 + m.vertex_count() * (vertex_line + 3 * coordinate) +
           m.face_count() * (triangle_line + 3 * 10);
}

}  // namespace

void threemf_writer::write(text::sink& out, surface::mesh& m, const text::mesh_style& style) {
    zip_.start(out);
    zip_.add("[Content_Types].xml", content_types, sizeof content_types - 1);
    zip_.add("_rels/.rels", relationships, sizeof relationships - 1);
    text::sink& model =
        zip_.begin("3D/3dmodel.model", most_model_bytes(m, style.radius) >= 0xFFFFFFFF);
    model.put(model_head);
    model.put("<object id=\"1\" type=\"model\" name=\"");
    model.put(style.name);
    model.put("\">\n<mesh>\n<vertices>\n");
    const geometry::box box = text::put_point_lines<true>(
        model, m, texts_, style.radius, "<vertex x=\"", "\" y=\"", "\" z=\"", "\"/>\n");
    model.put("</vertices>\n<triangles>\n");
    // Each corner's number's text once for the faces of a group.
    text::index_texts numbers;
    if (!model.failed()) {
        m.each_face_group([&](const auto& g) {
            text::number_text t[std::remove_cvref_t<decltype(g)>::corners];
            for (int k = 0; k < g.corners; k++) t[k] = numbers.of(g.numbers[k]);
            char* p = model.room();
            for (int f = 0; f < g.count; f++) {
                const int* corner = g.faces[f];
                p = put_text(p, "<triangle v1=\"");
                p = text::put_number(p, t[corner[0]]);
                p = put_text(p, "\" v2=\"");
                p = text::put_number(p, t[corner[1]]);
                p = put_text(p, "\" v3=\"");
                p = text::put_number(p, t[corner[2]]);
                p = put_text(p, "\"/>\n");
            }
            model.commit(p);
            return !model.failed();
        });
    }
    // Moved by whole translation into the positive octant.
    const geometry::vertex low = box.empty() ? geometry::vertex{0, 0, 0} : box.low;
    char* p = put_text(model.room(), "</triangles>\n</mesh>\n</object>\n</resources>\n<build>\n");
    p = put_text(p, "<item objectid=\"1\" transform=\"1 0 0 0 1 0 0 0 1 ");
    p = text::format_signless_zero(p, -low.x);
    *p++ = ' ';
    p = text::format_signless_zero(p, -low.y);
    *p++ = ' ';
    p = text::format_signless_zero(p, -low.z);
    p = put_text(p, "\"/>\n</build>\n</model>\n");
    model.commit(p);
    zip_.end();
    zip_.finish();
}

}  // namespace brevane::threemf
