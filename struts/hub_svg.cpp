/*
 * Draws a circular plate in SVG for the kinds of hub the dome has, its rays placed by the angles
 * between the struts. write_hub_templates first counts the templates and steps through their rows
 * without drawing, because the sheet's height is needed before the document is opened. It then
 * writes the heading and a scale bar, and steps through the rows again to hand each template's
 * centre to put_template. Both passes have to break pages by the same rule, or the last rows would
 * not fit the sheet's height. Sizes given in the list's unit are turned into millimetres before
 * anything is drawn.
 */
#include "struts/hub_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/angle.h"
#include "struts/svg.h"
#include "text/letters.h"

namespace brevane::struts {

namespace {

constexpr double margin = 12;
constexpr double header = 44;  // above the first template

double radians(double degrees) {
    return degrees * (geometry::pi / 180);
}

// The name of a hub kind: its struts' letters.
void name_of(char* p, const hub_kind& h) {
    // Letters are run together while every kind is below 26, since such a kind has one letter. One
    // kind from 26 on puts a "." between all of them, as the joined letters could otherwise be
    // split in more than one way.
    bool single = true;
    for (int i = 0; i < h.count; i++) single = single && h.struts[i] < 26;
    for (int i = 0; i < h.count; i++) {
        // Each strut is given 16 bytes with its mark, so p needs 16 times h.count; put_template's
        // buffer has that for eight struts.
        p += std::snprintf(p, 16, "%s%s", i == 0 || single ? "" : ".",
                           text::letters_of(h.struts[i]).text);
    }
}

// The scale bar's length in the unit: a round length near half the plate.
double bar_length(double plate_mm, const unit* u) {
    const double unit_mm = u != nullptr ? u->millimetres : 1;
    const double half = plate_mm / 2 / unit_mm;
    // Finds the power of ten at or below half. A plate of 75 mm without a unit has half = 37.5, so
    // step becomes 10; 50 is too long, 20 fits, and the bar is 20 long. The bound of 1e-9 ends the
    // second loop when half is zero.
    double step = 1;
    while (step * 10 <= half) step *= 10;
    while (step > half && step > 1e-9) step /= 10;
    // The larger multiple is tried first, so the bar is the longest of 1, 2 or 5 steps that fits.
    for (double m : {5.0, 2.0}) {
        if (step * m <= half) return step * m;
    }
    return step;
}

// One template, centred at (cx, cy), of radius plate_mm.
void put_template(text::sink& out, const cut_list& list, const hub_kind& h, bool rim,
                  std::uint64_t count, double cx, double cy, double plate_mm) {
    const strut_table& t = list.table;
    char name[8 * 16];
    name_of(name, h);
    svg::put(out, "<g class=\"template\" id=\"%s_%s\" data-name=\"%s\" data-rim=\"%s\">\n",
             rim ? "rim_hub" : "hub", name, name, rim ? "yes" : "no");
    svg::put(out,
             "<text x=\"%m\" y=\"%m\" font-size=\"3.6\" font-weight=\"bold\">%s %s</text>"
             "<text x=\"%m\" y=\"%m\" font-size=\"2.8\">%llu in the dome; seen from outside, "
             "along the hub's axis</text>\n",
             cx - plate_mm, cy - plate_mm - 8, rim ? "Rim hub" : "Hub", name, cx - plate_mm,
             cy - plate_mm - 4, static_cast<unsigned long long>(count));
    // The plate and its centre.
    svg::put(out,
             "<circle cx=\"%m\" cy=\"%m\" r=\"%m\" fill=\"none\" stroke=\"#000000\" "
             "stroke-width=\"0.25\"/>"
             "<path d=\"M %m %m h 6 M %m %m v 6\" stroke=\"#000000\" stroke-width=\"0.2\"/>"
             "<circle cx=\"%m\" cy=\"%m\" r=\"0.6\" fill=\"#000000\"/>\n",
             cx, cy, plate_mm, cx - 3, cy, cx, cy - 3, cx, cy);
    // The rays: the first to the right, each next counterclockwise by the
    // angle between them (up the page, as seen from outside).
    double at = 0;
    // In proportion to the plate between two limits: a radius of 75 mm would give 4.17 and is held
    // at 4.0, and below 43.2 mm the size stays at 2.4 so that it can still be read.
    const double label_size = std::clamp(plate_mm / 18, 2.4, 4.0);
    for (int i = 0; i < h.count; i++) {
        const geometry::direction d = geometry::direction_of(radians(at));
        // SVG's y grows down the page, so the sine is subtracted; with a plus the rays would run
        // clockwise and the template would be the hub's mirror image.
        const double ex = cx + plate_mm * d.cos, ey = cy - plate_mm * d.sin;
        const std::uint32_t kind = h.struts[i];
        const svg::stroke s = svg::stroke_of(kind);
        svg::put(out,
                 "<line class=\"ray\" x1=\"%m\" y1=\"%m\" x2=\"%m\" y2=\"%m\" stroke=\"%s\" "
                 "stroke-width=\"0.35\"/>\n",
                 cx, cy, ex, ey, s.colour);
        // The chord is measured on a sphere of radius 1, so half of it is the sine of the bend and
        // the square root is its cosine. A chord of 1 gives 0.5 and a bend of 30 degrees.
        const double half = t.strut(kind).chord / 2;
        const double bend =
            geometry::angle_of(half, std::sqrt(1 - half * half)) * (180 / geometry::pi);
        // Beside the ray, a little counterclockwise of it, clear of the line.
        const double off = label_size * 0.8;
        // The shift is along the ray's normal on its counterclockwise side. For the first ray,
        // which points right, it moves the label straight up by off.
        const double lx = cx + plate_mm * 0.78 * d.cos - off * d.sin;
        const double ly = cy - plate_mm * 0.78 * d.sin - off * d.cos;
        svg::put(out,
                 "<text class=\"halo\" x=\"%m\" y=\"%m\" font-size=\"%m\" text-anchor=\"middle\" "
                 "dominant-baseline=\"central\"><tspan font-weight=\"bold\">%s</tspan> bend "
                 "%.2f\xc2\xb0</text>\n",
                 lx, ly, label_size, text::letters_of(kind).text, bend);
        // A hub may have fewer angles than struts, as where the dome leaves a side open; the last
        // ray then gets no arc. Where the counts are equal, the last arc leads back to the first
        // ray.
        if (i < h.angles) {
            // The angle to the next ray, on an arc, written at its middle.
            const double next = at + h.between[i];
            const double arc = plate_mm * 0.3;
            const geometry::direction e = geometry::direction_of(radians(next));
            const geometry::direction m = geometry::direction_of(radians(at + h.between[i] / 2));
            // The large-arc flag has to be 1 above 180 degrees, or SVG would join the same two
            // ends by the shorter arc about another centre. The sweep flag 0 runs the arc
            // counterclockwise on the page, as the rays go.
            svg::put(out,
                     "<path d=\"M %m %m A %m %m 0 %d 0 %m %m\" fill=\"none\" stroke=\"#000000\" "
                     "stroke-width=\"0.2\"/>"
                     "<text class=\"halo\" x=\"%m\" y=\"%m\" font-size=\"%m\" "
                     "text-anchor=\"middle\" dominant-baseline=\"central\">%.2f\xc2\xb0</text>\n",
                     cx + arc * d.cos, cy - arc * d.sin, arc, arc, h.between[i] > 180 ? 1 : 0,
                     cx + arc * e.cos, cy - arc * e.sin, cx + plate_mm * 0.48 * m.cos,
                     cy - plate_mm * 0.48 * m.sin, label_size * 0.9, h.between[i]);
            at = next;
        }
    }
    out.put("</g>\n");
}

}  // namespace

double default_plate(const unit* units) {
    if (units == nullptr) return 75;
    // The result is in the unit, so the millimetres are divided by the unit's size: a unit of 1000
    // mm gives 0.075. write_hub_templates multiplies by the same size to come back to millimetres.
    return units->feet_inches ? 3 * 25.4 / units->millimetres : 75 / units->millimetres;
}

void write_hub_templates(text::sink& out, const cut_list& list, double plate) {
    const strut_table& t = list.table;
    const unit* u = list.units;
    const double unit_mm = u != nullptr ? u->millimetres : 1;
    const double plate_mm = plate * unit_mm;
    // The templates in rows, as many to a row as A4's width holds; a page
    // as wide as one where it is wider.
    const double cell_width = 2 * plate_mm + 16;
    // The 22 mm beyond the plate are 14 above it, for the two lines of text, and 8 below it; the
    // 14 is the one place adds to row_top.
    const double cell_height = 2 * plate_mm + 22;
    const double width = std::max(svg::a4_width, cell_width + 2 * margin);
    // A plate of 30 mm makes cells 76 wide, and two of them fit in the 186 mm between A4's
    // margins. The lower bound of 1 keeps the divisions by across valid if rounding brings the
    // quotient just under 1.
    const auto across =
        static_cast<std::uint64_t>(std::max(1.0, std::floor((width - 2 * margin) / cell_width)));
    // The rim's kinds all count, but a hub kind may belong to the sphere alone and is then passed
    // over. The drawing loops at the end have to choose by the same test.
    std::uint64_t templates = t.rim_hub_kinds();
    for (std::uint64_t k = 0; k < t.hub_kinds(); k++) templates += t.hub(k).number.dome != 0;
    const std::uint64_t rows = (templates + across - 1) / across;
    double bottom = header;
    // A rehearsal of the steps place takes. With plates of 75 mm a cell is 172 high: the first row
    // starts at 44, the second would start at 216 and end at 388, past the first page's end at
    // 297, so it moves to 309.
    for (std::uint64_t k = 1; k < rows; k++) {
        bottom += cell_height;
        const double page_end = std::ceil(bottom / svg::a4_height) * svg::a4_height;
        // A cell too tall for a page between its margins is not moved, since it would cross an
        // edge from any start.
        if (bottom + cell_height > page_end - margin && cell_height < svg::a4_height - 2 * margin) {
            bottom = page_end + margin;
        }
    }
    // Rounded up to whole A4 pages, so that the sheet divides evenly when printed page by page.
    const double height =
        std::max(svg::a4_height,
                 std::ceil((bottom + cell_height + margin) / svg::a4_height) * svg::a4_height);
    char title[300];
    const surface::shape& chosen = t.shape();
    char split[80];
    put_split_words(split, sizeof split, chosen);
    std::snprintf(title, sizeof title, "Hub templates: the %s %s, cut at y = %.10g",
                  geometry::base_name(chosen.base), split, chosen.cut);
    svg::open_document(out, width, height, title);
    svg::put(out, "<text x=\"%m\" y=\"%m\" font-size=\"4.2\" font-weight=\"bold\">", margin, 16.0);
    svg::put_escaped(out, title);
    out.put("</text>\n");
    char plate_text[64];
    std::snprintf(plate_text, sizeof plate_text, "%.10g %s", plate, u != nullptr ? u->name : "mm");
    svg::put(out,
             "<text x=\"%m\" y=\"%m\" font-size=\"2.8\">True size: print at 100%%, not fitted to "
             "the page, and check the scale bar. Plates of radius %s.</text>\n"
             "<text x=\"%m\" y=\"%m\" font-size=\"2.8\">Each strut's direction seen along the "
             "hub's axis from outside, its letter and its bend (the angle between the strut "
             "and the plate),</text>\n"
             "<text x=\"%m\" y=\"%m\" font-size=\"2.8\">and the angle between neighbouring "
             "struts; a rim hub's struts are those in the dome.</text>\n",
             margin, 22.0, plate_text, margin, 26.0, margin, 30.0);
    // The scale bar.
    const double bar = bar_length(plate_mm, u);
    // The line is drawn with the length in millimetres, while the text and data-length give it in
    // the unit.
    const double bar_mm = bar * unit_mm;
    char bar_text[64];
    std::snprintf(bar_text, sizeof bar_text, "%.10g %s", bar, u != nullptr ? u->name : "mm");
    svg::put(out,
             "<g id=\"scale\" data-length=\"%.10g\" data-unit=\"%s\">"
             "<line class=\"scale_bar\" x1=\"%m\" y1=\"%m\" x2=\"%m\" y2=\"%m\" stroke=\"#000000\" "
             "stroke-width=\"0.5\"/>"
             "<path d=\"M %m %m v 3 M %m %m v 3\" stroke=\"#000000\" stroke-width=\"0.3\"/>"
             "<text x=\"%m\" y=\"%m\" font-size=\"2.8\">%s</text></g>\n",
             bar, u != nullptr ? u->name : "mm", margin, 37.0, margin + bar_mm, 37.0, margin, 35.5,
             margin + bar_mm, 35.5, margin + bar_mm + 2, 38.0, bar_text);
    // Rows of templates down the sheet, none across an A4 page's edge, so
    // that the sheet printed page by page keeps each template whole.
    std::uint64_t n = 0;
    double row_top = header;
    // Keeps its position in n and row_top between calls, so the rim's templates carry on in the
    // row where the others ended. A new row starts when n reaches a multiple of across, except at
    // the very first template, which stands at the header.
    auto place = [&](const hub_kind& h, bool rim) {
        if (n % across == 0 && n != 0) {
            row_top += cell_height;
            const double page_end = std::ceil(row_top / svg::a4_height) * svg::a4_height;
            if (row_top + cell_height > page_end - margin &&
                cell_height < svg::a4_height - 2 * margin) {
                row_top = page_end + margin;
            }
        }
        const double cx = margin + cell_width * static_cast<double>(n % across) + cell_width / 2;
        const double cy = row_top + 14 + plate_mm;
        put_template(out, list, h, rim, h.number.dome, cx, cy, plate_mm);
        n++;
    };
    // The output is tested before each template, so a failed one costs at most the template in
    // hand.
    for (std::uint64_t k = 0; k < t.hub_kinds() && !out.failed(); k++) {
        if (t.hub(k).number.dome != 0) place(t.hub(k), false);
    }
    for (std::uint64_t k = 0; k < t.rim_hub_kinds() && !out.failed(); k++) {
        place(t.rim_hub(k), true);
    }
    svg::close_document(out);
}

}  // namespace brevane::struts
