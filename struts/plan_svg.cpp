/*
 * Draws the plan of a dome from above as one SVG page: heading, struts, hubs, rim numbers, then a
 * legend. Two walks of the dome come first, to find the projection's scale and then, through it,
 * the shortest strut on the page, since the sizes of all marks depend on that. The drawing walks
 * follow, in painting order, because later SVG elements cover earlier ones. The legend takes its
 * colours, letters and hub numbers from the same functions as the drawing, so the two agree.
 * Output goes to one sink, whose failed() ends the loops early.
 */
#include "struts/plan_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/angle.h"
#include "struts/svg.h"
#include "text/format.h"
#include "text/letters.h"

namespace brevane::struts {

namespace {

using geometry::vertex;

// The page: the plan's centre and radius, the margins, the legend's rows.
constexpr double margin = 12;
// The heading's last line is at 36, and the numbers outside the rim reach above this top by up to
// 5.6, to about 42, so a smaller value would run them into the heading.
constexpr double plan_top = 48;
constexpr double plan_radius = 82;
constexpr double row_height = 5.2;
// A double, for the column width. The legend's placing uses a plain 3 in n % 3 and n / 3, which
// must change together with this.
constexpr double legend_columns = 3;

// A position on the page in millimetres, y growing downwards as SVG has it.
struct place {
    double x, y;
};

// The projection: the angle from the top, times the scale, away from the
// centre in the point's direction seen from above.
struct projection {
    double centre_x, centre_y, scale;  // millimetres per radian
    place of(const vertex& p) const {
        const double across = std::sqrt(p.x * p.x + p.z * p.z);
        // The angle is measured from +y, so the horizontal distance goes first and the height
        // second. Distance on the page is proportional to that angle, not to the horizontal
        // distance, which keeps rings near the rim from crowding together.
        const double rho = geometry::angle_of(across, p.y) * scale;
        // A point on the vertical axis has no direction seen from above, and the division below
        // would be 0 / 0.
        if (across == 0) return {centre_x, centre_y};
        // z is subtracted because the page's y grows downwards. With the lowest hub at 90 degrees,
        // the point (0, 0, 1) has rho 82 and lands 82 straight above the centre, at y = 130 - 82 =
        // 48.
        return {centre_x + rho * (p.x / across), centre_y - rho * (p.z / across)};
    }
};

// The title's words for the split, the cut and the radius.
void describe(char* p, std::size_t size, const cut_list& list) {
    const surface::shape& chosen = list.table.shape();
    const char* base = geometry::base_name(chosen.base);
    char split[80];
    put_split_words(split, sizeof split, chosen);
    const char* unit = list.units != nullptr ? list.units->name : "";
    // With no unit named, both the space and the name are empty, so the text ends at the figure. A
    // radius of 4.5 with the unit m ends "at a radius of 4.5 m"; %.10g drops trailing zeros.
    std::snprintf(p, size, "The %s %s, cut at y = %.10g, at a radius of %.10g%s%s", base, split,
                  chosen.cut, list.table.options().radius, list.units != nullptr ? " " : "", unit);
}

// A hub kind's number in the plan: its place among the table's hub lines,
// from 1 (the kinds the dome lacks keep theirs, and are not drawn).
std::uint64_t hub_label(std::uint64_t kind) {
    return kind + 1;
}

// A length in the unit, with its builder's form in feet and inches.
void put_length(text::sink& out, double v, const unit* u) {
    // Room for the figure, the builder's form, and 24 bytes for the unit's name, the spaces, the
    // brackets and the closing null. snprintf returns the length it wanted, not what it wrote, so
    // p stays right only while each piece fits its limit: a unit's name may have at most 14
    // characters.
    char words[text::max_coordinate_text + max_feet_inches + 24];
    char* p = words;
    p += std::snprintf(p, text::max_coordinate_text, "%.6f", v);
    if (u != nullptr) {
        p += std::snprintf(p, 16, " %s", u->name);
        if (u->feet_inches) {
            *p++ = ' ';
            *p++ = '(';
            p = put_feet_inches(p, v, *u);
            *p++ = ')';
            *p = '\0';
        }
    }
    // Escaped as a whole, since the name and the feet and inches become XML text.
    svg::put_escaped(out, words);
}

}  // namespace

// Writes the whole page to out. Nothing is returned, so a caller learns of a failed write from
// out.failed(). The table is walked several times rather than copied, so no memory here grows with
// the dome.
void write_plan_svg(text::sink& out, const cut_list& list) {
    const strut_table& t = list.table;
    const double r = t.options().radius;
    // The projection's scale: the dome's lowest hub at the plan's radius.
    double widest = 0;
    t.each_dome_hub([&](const vertex& p, bool, std::uint32_t) {
        widest = std::max(widest, geometry::angle_of(std::sqrt(p.x * p.x + p.z * p.z), p.y));
        return true;
    });
    // With no hub away from the top the widest angle is 0; 1 keeps the scale finite.
    if (widest == 0) widest = 1;
    // The lowest hub falls on the circle of plan_radius, whatever the cut. For a hemisphere widest
    // is pi / 2 and the scale about 52.2 mm per radian.
    const projection plan{svg::a4_width / 2, plan_top + plan_radius, plan_radius / widest};
    // Marks as large as the shortest strut drawn leaves room for.
    double shortest = 1e300;
    t.each_dome_strut([&](const vertex& a, const vertex& b, std::uint32_t) {
        const place p = plan.of(a), q = plan.of(b);
        shortest = std::min(shortest, std::hypot(q.x - p.x, q.y - p.y));
        return true;
    });
    // A shortest strut of 10 mm gives letters of 3 and hubs of 1.7. The lower limits keep marks
    // from vanishing on fine splits; the upper ones hold for coarse splits, and when no strut was
    // seen and shortest is still 1e300.
    const double letter_size = std::clamp(0.3 * shortest, 1.0, 3.2);
    const double hub_size = std::clamp(0.17 * shortest, 0.6, 2.0);
    // The legend's rows: the strut kinds, the hub kinds and rim hub kinds
    // the dome has, in three columns.
    std::uint64_t strut_rows = 0, hub_rows = 0;
    // Adds 0 or 1 for each kind. These tests must match those of the legend's loops below, or the
    // page's height won't fit the rows written.
    for (std::uint64_t k = 0; k < t.strut_kinds(); k++) strut_rows += t.strut(k).number.dome != 0;
    for (std::uint64_t k = 0; k < t.hub_kinds(); k++) hub_rows += t.hub(k).number.dome != 0;
    hub_rows += t.rim_hub_kinds();
    const double legend_top = plan_top + 2 * plan_radius + 14;
    auto rows_of = [](std::uint64_t n) {
        return static_cast<double>((n + legend_columns - 1) / legend_columns);
    };
    // The page is A4 unless the legend needs more, and then only its height grows. The 4 extra
    // rows cover the two headings and the gap between the lists.
    const double height =
        std::max(svg::a4_height,
                 legend_top + row_height * (rows_of(strut_rows) + rows_of(hub_rows) + 4) + margin);
    char title[256];
    describe(title, sizeof title, list);
    char document_title[300];
    // Prefix and title need at most 6 + 255 characters and the null, so 300 bytes never cut it.
    std::snprintf(document_title, sizeof document_title, "Plan: %s", title);
    svg::open_document(out, svg::a4_width, height, document_title);
    // Records the projection, so that a program reading the drawing can turn page positions back
    // into angles. For a hemisphere it is 82 / 90, about 0.911 mm per degree. Each %m is matched
    // by a double, which is why constants below are written 16.0 and not 16.
    svg::put(out,
             "<metadata><plan xmlns=\"urn:brevane:plan\" centre-x=\"%m\" centre-y=\"%m\" "
             "mm-per-degree=\"%.9f\"/></metadata>\n",
             plan.centre_x, plan.centre_y, plan.scale * geometry::pi / 180);
    // The title and how to read the plan.
    svg::put(out, "<text x=\"%m\" y=\"%m\" font-size=\"5\" font-weight=\"bold\">Plan</text>\n",
             margin, 16.0);
    svg::put(out, "<text x=\"%m\" y=\"%m\" font-size=\"3.2\">", margin, 22.0);
    svg::put_escaped(out, title);
    out.put("</text>\n");
    svg::put(out,
             "<text x=\"%m\" y=\"%m\" font-size=\"2.6\">Seen from above, not mirrored: +x to the "
             "right, +z up the page; a hub's distance from the centre is its angle from the "
             "top.</text>\n"
             "<text x=\"%m\" y=\"%m\" font-size=\"2.6\">Struts lettered by length, A the "
             "shortest; hubs (circles) numbered by kind; rim hubs (squares) by rim kind, "
             "R1, R2, ...</text>\n"
             "<text x=\"%m\" y=\"%m\" font-size=\"2.6\">Outside the rim: each rim hub's number, "
             "1 the first counterclockwise from +x, numbered counterclockwise.</text>\n",
             margin, 28.0, margin, 32.0, margin, 36.0);
    // The axes, in a corner.
    const double ax = svg::a4_width - margin - 14, ay = plan_top + 6;
    // Both arrows start from the corner (ax, ay + 10). The second goes v -10, which is up the
    // page, as +z does in the projection.
    svg::put(out,
             "<g id=\"axes\" stroke=\"#000000\" stroke-width=\"0.3\" fill=\"none\">"
             "<path d=\"M %m %m h 10 m -1.5 -1 l 1.5 1 l -1.5 1\"/>"
             "<path d=\"M %m %m v -10 m -1 1.5 l 1 -1.5 l 1 1.5\"/></g>\n"
             "<text x=\"%m\" y=\"%m\" font-size=\"2.6\">+x</text>"
             "<text x=\"%m\" y=\"%m\" font-size=\"2.6\">+z</text>\n",
             ax, ay + 10, ax, ay + 10, ax + 11, ay + 11, ax - 1.5, ay - 1.5);
    // The struts, each line of class kind_L in its kind's colour: in one
    // walk of the dome, however many kinds it has.
    out.put("<g id=\"struts\" stroke-width=\"0.45\" stroke-linecap=\"round\">\n");
    t.each_dome_strut([&](const vertex& a, const vertex& b, std::uint32_t kind) {
        const place p = plan.of(a), q = plan.of(b);
        const svg::stroke s = svg::stroke_of(kind);
        svg::put(out,
                 "<line class=\"kind_%s\" x1=\"%m\" y1=\"%m\" x2=\"%m\" y2=\"%m\" stroke=\"%s\"",
                 text::letters_of(kind).text, p.x, p.y, q.x, q.y, s.colour);
        // A null dash means a solid line. The element is left open above so that this attribute
        // can still be added.
        if (s.dash != nullptr) svg::put(out, " stroke-dasharray=\"%s\"", s.dash);
        out.put("/>\n");
        return !out.failed();
    });
    out.put("</g>\n");
    // The struts' letters at their middles, each on a white disc that
    // takes the line away under it.
    svg::put(out, "<g id=\"letter_grounds\" fill=\"#ffffff\">\n");
    // A walk of its own, finished before any letter is written: with disc and letter written
    // together, a later strut's disc could cover an earlier letter.
    t.each_dome_strut([&](const vertex& a, const vertex& b, std::uint32_t) {
        const place p = plan.of(a), q = plan.of(b);
        svg::put(out, "<circle cx=\"%m\" cy=\"%m\" r=\"%m\"/>\n", (p.x + q.x) / 2, (p.y + q.y) / 2,
                 letter_size * 0.55);
        return !out.failed();
    });
    out.put("</g>\n");
    svg::put(out,
             "<g id=\"letters\" font-size=\"%m\" text-anchor=\"middle\" "
             "dominant-baseline=\"central\">\n",
             letter_size);
    t.each_dome_strut([&](const vertex& a, const vertex& b, std::uint32_t kind) {
        const place p = plan.of(a), q = plan.of(b);
        svg::put(out, "<text x=\"%m\" y=\"%m\">%s</text>\n", (p.x + q.x) / 2, (p.y + q.y) / 2,
                 text::letters_of(kind).text);
        return !out.failed();
    });
    out.put("</g>\n");
    // The hubs, and the rim's apart.
    svg::put(out,
             "<g id=\"hubs\" font-size=\"%m\" text-anchor=\"middle\" "
             "dominant-baseline=\"central\" stroke-width=\"0.25\">\n",
             hub_size * 1.05);
    // kind counts within the rim hub kinds when rim is true, and within the other hub kinds when
    // not, so equal numbers in the two branches mean different kinds. The R tells them apart on
    // the page.
    t.each_dome_hub([&](const vertex& v, bool rim, std::uint32_t kind) {
        const place p = plan.of(v);
        if (rim) {
            // The square is centred on the hub, its half side 1.25 hub sizes. White is given as a
            // style too, since a fill attribute alone yields to any stylesheet rule for text.
            svg::put(out,
                     "<rect class=\"rim_hub\" x=\"%m\" y=\"%m\" width=\"%m\" height=\"%m\" "
                     "fill=\"#000000\" stroke=\"#000000\"/>"
                     "<text x=\"%m\" y=\"%m\" fill=\"#ffffff\" style=\"fill: #ffffff\" "
                     "font-size=\"%m\">R%u</text>\n",
                     p.x - 1.25 * hub_size, p.y - 1.25 * hub_size, 2.5 * hub_size, 2.5 * hub_size,
                     p.x, p.y, hub_size * 0.95, static_cast<unsigned>(kind + 1));
        } else {
            svg::put(out,
                     "<circle class=\"hub\" cx=\"%m\" cy=\"%m\" r=\"%m\" fill=\"#ffffff\" "
                     "stroke=\"#000000\"/><text x=\"%m\" y=\"%m\">%llu</text>\n",
                     p.x, p.y, hub_size, p.x, p.y,
                     static_cast<unsigned long long>(hub_label(kind)));
        }
        return !out.failed();
    });
    out.put("</g>\n");
    // Each rim hub's number, outside the rim.
    svg::put(out,
             "<g id=\"rim_numbers\" class=\"halo\" font-size=\"%m\" text-anchor=\"middle\" "
             "dominant-baseline=\"central\">\n",
             std::max(letter_size, 1.8));
    for (std::uint64_t k = 0; k < t.rim_hubs() && !out.failed(); k++) {
        const place p = plan.of(t.rim_hub_at(k).point);
        const double dx = p.x - plan.centre_x, dy = p.y - plan.centre_y;
        // The floor avoids 0 / 0 for a hub at the plan's centre.
        const double d = std::max(std::hypot(dx, dy), 1e-9);
        // The square reaches 1.25 hub sizes to each side, so the number's middle clears its side
        // by a little over 3 mm. At the largest hub size, 2, this is 5.6.
        const double away = 1.3 * hub_size + 3;
        svg::put(out, "<text x=\"%m\" y=\"%m\">%llu</text>\n", p.x + dx / d * away,
                 p.y + dy / d * away, static_cast<unsigned long long>(k + 1));
    }
    out.put("</g>\n");
    // The legend: the struts with their counts and lengths, then the hubs.
    const double column_width = (svg::a4_width - 2 * margin) / legend_columns;
    double y = legend_top;
    svg::put(out,
             "<text x=\"%m\" y=\"%m\" font-size=\"3.4\" font-weight=\"bold\">Struts: %llu, "
             "lengths at the radius (cut lengths)</text>\n",
             margin, y, static_cast<unsigned long long>(t.dome().struts));
    y += row_height;
    // Counts the rows written, not the kinds visited, so kinds the dome lacks leave no gaps. Entry
    // 4 goes to column 4 % 3 = 1 of row 4 / 3 = 1, filling across before down.
    std::uint64_t n = 0;
    for (std::uint64_t k = 0; k < t.strut_kinds() && !out.failed(); k++) {
        const strut_kind& s = t.strut(k);
        if (s.number.dome == 0) continue;
        const double x = margin + column_width * static_cast<double>(n % 3);
        const double row_y = y + row_height * static_cast<double>(n / 3);
        const svg::stroke st = svg::stroke_of(k);
        svg::put(out,
                 "<line x1=\"%m\" y1=\"%m\" x2=\"%m\" y2=\"%m\" stroke=\"%s\" stroke-width=\"0.8\"",
                 x, row_y - 1, x + 7, row_y - 1, st.colour);
        if (st.dash != nullptr) svg::put(out, " stroke-dasharray=\"%s\"", st.dash);
        svg::put(out, "/><text x=\"%m\" y=\"%m\" font-size=\"2.8\">%s %llu \xc3\x97 ", x + 9, row_y,
                 text::letters_of(k).text, static_cast<unsigned long long>(s.number.dome));
        put_length(out, s.chord * r, list.units);
        out.put(" (");
        // The allowance comes off both ends. A chord of 0.5 at radius 4 is 2 long, and with an
        // allowance of 0.05 is cut to 1.9.
        put_length(out, s.chord * r - 2 * t.options().allowance, list.units);
        out.put(")</text>\n");
        n++;
    }
    y += row_height * rows_of(n) + 3;
    svg::put(out,
             "<text x=\"%m\" y=\"%m\" font-size=\"3.4\" font-weight=\"bold\">Hubs: %llu, by the "
             "struts round them, counterclockwise seen from outside</text>\n",
             margin, y, static_cast<unsigned long long>(t.dome().hubs));
    y += row_height;
    // Starts the grid again for the hubs. hub_row shares n and y by reference, so the rim kinds
    // carry on in the cell after the last hub kind.
    n = 0;
    auto hub_row = [&](const hub_kind& h, const char* label, bool rim) {
        const double x = margin + column_width * static_cast<double>(n % 3);
        const double row_y = y + row_height * static_cast<double>(n / 3);
        if (rim) {
            svg::put(out, "<rect x=\"%m\" y=\"%m\" width=\"3\" height=\"3\" fill=\"#000000\"/>", x,
                     row_y - 2.5);
        } else {
            svg::put(out,
                     "<circle cx=\"%m\" cy=\"%m\" r=\"1.5\" fill=\"#ffffff\" stroke=\"#000000\" "
                     "stroke-width=\"0.25\"/>",
                     x + 1.5, row_y - 1);
        }
        svg::put(out, "<text x=\"%m\" y=\"%m\" font-size=\"2.8\">%s ", x + 5, row_y, label);
        // Sixteen bytes for each strut, with its dot and null; h.count must be from 1 to 8.
        char name[8 * 16];
        char* p = name;
        bool single = true;
        // One kind of 26 or more puts dots between all the names, as a name of several letters
        // would otherwise read as several struts. Kinds 0, 0, 1 give AAB.
        for (int i = 0; i < h.count; i++) single = single && h.struts[i] < 26;
        for (int i = 0; i < h.count; i++) {
            p += std::snprintf(p, 16, "%s%s", i == 0 || single ? "" : ".",
                               text::letters_of(h.struts[i]).text);
        }
        svg::put(out, "%s \xc3\x97 %llu</text>\n", name,
                 static_cast<unsigned long long>(h.number.dome));
        n++;
    };
    for (std::uint64_t k = 0; k < t.hub_kinds() && !out.failed(); k++) {
        if (t.hub(k).number.dome == 0) continue;
        char label[24];
        std::snprintf(label, sizeof label, "%llu", static_cast<unsigned long long>(hub_label(k)));
        hub_row(t.hub(k), label, false);
    }
    // Takes every rim kind without testing its count in the dome, just as hub_rows did when the
    // page was sized.
    for (std::uint64_t k = 0; k < t.rim_hub_kinds() && !out.failed(); k++) {
        char label[24];
        std::snprintf(label, sizeof label, "R%llu", static_cast<unsigned long long>(k + 1));
        hub_row(t.rim_hub(k), label, true);
    }
    svg::close_document(out);
}

}  // namespace brevane::struts
