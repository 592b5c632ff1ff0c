#include "struts/text_table.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "struts/lines.h"

namespace brevane::struts {

namespace {

void put_text(text::sink& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void put_text(text::sink& out, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    out.put(text);
}

// What each section's comment says before its header line.
const char* const introductions[section_count] = {
    "#\n"
    "# The struts by length, A the shortest: the chord factor, the length, the\n"
    "# cut length (the length less the allowance at both ends), the bend (the\n"
    "# angle between the strut and the sphere's tangent plane at each end), and\n"
    "# the dihedral angles between the two triangles at it, each with how many\n"
    "# of the dome's struts and of the sphere's it is.\n",
    "#\n"
    "# The triangles by their sides' letters: the angle opposite each side, in\n"
    "# the letters' order, and the area.\n",
    "#\n"
    "# The hubs by their struts' letters, counterclockwise seen from outside the\n"
    "# sphere from the strut that puts them first in the alphabet, and the angles\n"
    "# between neighbouring struts seen along the hub's axis, the first between\n"
    "# the first strut and the second. The dome's count leaves out its rim's hubs.\n",
    "#\n"
    "# The rim's hubs by the letters of their struts in the dome, counterclockwise\n"
    "# seen from outside from the strut along the rim, and the angles between them.\n",
    "#\n"
    "# The dome's rim: the heights of its hubs above y = 0, from the lowest up,\n"
    "# each with its step above the lowest and its hubs.\n",
    "#\n"
    "# The cuts to choose from: for each row of hubs from the top, the --cut that\n"
    "# keeps it as the dome's lowest, the dome's height as a part of the sphere's\n"
    "# diameter, its rim's heights from the lowest up and the step between the\n"
    "# highest and the lowest, and its struts, hubs and triangles.\n",
    "#\n"
    "# Totals: the struts, hubs and triangles; the struts' lengths, the surface's\n"
    "# area and the height added up; the floor of the closed dome (its base)\n"
    "# and the volume it closes.\n",
};

// Whether a column's figures are numbers, set flush right.
bool flush_right(int column) {
    return column != name_column && column != dihedrals_column && column != angles_column &&
           column != rim_heights_column;
}

// A figure longer than this does not widen its column: its line goes on
// past it, so that one long list does not set every line of its section
// apart.
constexpr std::size_t widest_column = 319;

// The first pass over a section's lines: each column as wide as its label
// and its widest figure.
struct widths {
    const section& s;
    std::size_t at[max_section_columns];
};

bool measure(void* context, line& l) {
    widths& w = *static_cast<widths*>(context);
    for (int c = 0; c < w.s.count; c++) {
        const std::size_t n = l.at[w.s.columns[c]].used;
        if (n <= widest_column) w.at[c] = std::max(w.at[c], n);
    }
    return true;
}

// Writes first (the kind, or the header's "# kind") and the texts of the
// section's columns, two blanks apart, without blanks at the end.
template <class TextOf>
void put_columns(text::sink& out, const widths& w, const char* first, TextOf&& text_of) {
    // Blanks are held back until a text follows them.
    std::size_t blanks = 0;
    auto add = [&](const char* t, std::size_t width, bool right) {
        const std::size_t n = std::strlen(t);
        const std::size_t pad = n < width ? width - n : 0;
        if (right) blanks += pad;
        if (n != 0) {
            while (blanks > 0) {
                const std::size_t k = std::min<std::size_t>(blanks, 64);
                out.put("                                                                ", k);
                blanks -= k;
            }
            out.put(t, n);
        }
        if (!right) blanks += pad;
    };
    add(first, std::strlen(w.s.kind) + 2, false);
    for (int c = 0; c < w.s.count; c++) {
        blanks += 2;
        add(text_of(c), w.at[c], flush_right(w.s.columns[c]));
    }
    out.put("\n", 1);
}

struct section_writer {
    text::sink& out;
    const widths& w;
};

bool put_line(void* context, line& l) {
    const section_writer& sw = *static_cast<const section_writer*>(context);
    put_columns(sw.out, sw.w, sw.w.s.kind, [&](int c) { return l.at[sw.w.s.columns[c]].text; });
    return !sw.out.failed();
}

void put_section(text::sink& out, const strut_table& t, section_id id, line& l) {
    const section& s = sections[id];
    widths w{s, {}};
    for (int c = 0; c < s.count; c++) w.at[c] = std::strlen(s.labels[c]);
    put_lines(t, id, l, {measure, &w});
    char header[32];
    std::snprintf(header, sizeof header, "# %s", s.kind);
    put_columns(out, w, header, [&](int c) { return s.labels[c]; });
    section_writer sw{out, w};
    put_lines(t, id, l, {put_line, &sw});
}

}  // namespace

void write_text_table(text::sink& out, const strut_table& t, line& l) {
    const surface::shape& chosen = t.shape();
    const char* base = geometry::base_name(chosen.base);
    if (chosen.how.depth != 0) {
        put_text(out, "# The %s split %d level%s deep", base, chosen.how.depth,
                 chosen.how.depth == 1 ? "" : "s");
    } else {
        put_text(out, "# The %s at frequency %llu", base,
                 static_cast<unsigned long long>(chosen.how.frequency));
    }
    put_text(out,
             ", at a radius of %.10g with %.10g off each end of\n"
             "# every strut: the struts, triangles and hubs of the sphere and of its\n"
             "# dome, every triangle with no corner below y = %.10g.\n"
             "#\n"
             "# Chord factors are lengths at radius 1; lengths, heights and areas are at\n"
             "# the radius, angles in degrees. Every line of figures starts with its kind,\n"
             "# and but for the cuts ends with the dome's count or figure and the\n"
             "# sphere's.\n",
             t.options().radius, t.options().allowance, chosen.cut);
    for (int s = 0; s < section_count && !out.failed(); s++) {
        out.put(introductions[s]);
        put_section(out, t, static_cast<section_id>(s), l);
    }
}

}  // namespace brevane::struts
