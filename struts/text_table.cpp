/*
 * Lays out a cut list as aligned plain text on a sink. write_text_table() puts the opening comment
 * lines, then for each section the list has, its introduction, a header of labels and its figures.
 * put_section() walks a section's lines twice: measure_line() gathers the column widths, then
 * put_line() writes the same lines with them, so the texts need not be kept between the passes.
 * Both passes make their lines in the one buffer l. put_columns() lays out header and figures
 * alike, which keeps the labels over their columns.
 */
#include "struts/text_table.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "struts/lines.h"

namespace brevane::struts {

namespace {

void put_text(text::sink& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Each text formatted here must fit in 1023 bytes and a NUL, past which vsnprintf() cuts it. The
// introductions go straight to out.put() instead, where neither that limit nor a % sign matters.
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
    "# The rim's hubs where they stand, for setting out: numbered from 1 around\n"
    "# the rim, counterclockwise seen from above, hub 1 the first counterclockwise\n"
    "# from +x; each with its kind, its place in plan (x to the right, z up the\n"
    "# plan, from the dome's axis), its height above y = 0 and its riser, its\n"
    "# height above the lowest rim hub.\n",
    "#\n"
    "# The cuts to choose from: for each row of hubs from the top, the --cut that\n"
    "# keeps it as the dome's lowest, the dome's height as a part of the sphere's\n"
    "# diameter, its rim's heights from the lowest up and the step between the\n"
    "# highest and the lowest, and its struts, hubs and triangles.\n",
    "#\n"
    "# The cut plan: the struts of each length to cut, longest first, the dome's\n"
    "# and the spares.\n",
    "#\n"
    "# The pieces of stock cut alike: their cuts in order, how many pieces, the\n"
    "# length each uses (its cuts and a kerf for each) and its waste.\n",
    "#\n"
    "# Totals: the struts, hubs and triangles; the struts' lengths, the surface's\n"
    "# area and the height added up; the base of the closed dome (the polygon of\n"
    "# its lowest rim hubs) and its footprint (the polygon of all its rim hubs\n"
    "# seen from above); the volume it closes; with a cut plan, the pieces of\n"
    "# stock, their length and their waste.\n",
};

// Whether a column's figures are numbers, set flush right.
bool flush_right(int column) {
    // A column added to the sections counts as numbers unless it is named here.
    return column != name_column && column != dihedrals_column && column != angles_column &&
           column != rim_heights_column;
}

// A figure longer than this does not widen its column: its line goes on
// past it, so that one long list does not set every line of its section
// apart.
constexpr std::size_t widest_column = 319;

// The first pass over a section's lines: each column shown as wide as its
// label and its widest figure.
struct widths {
    const cut_list& list;
    const section& s;
    // Both arrays go by a column's place in the section, from 0 to s.count - 1, while a line's
    // texts go by the column's id, s.columns[c].
    char labels[max_section_columns][max_label];
    std::size_t at[max_section_columns];
};

// Widens w.at, which put_section() starts at the labels' lengths, so that a column is at least as
// wide as its label. Hidden columns are measured too, without effect, since put_columns() skips
// them.
bool measure_line(void* context, line& l) {
    widths& w = *static_cast<widths*>(context);
    for (int c = 0; c < w.s.count; c++) {
        const std::size_t n = l.at[w.s.columns[c]].used;
        if (n <= widest_column) w.at[c] = std::max(w.at[c], n);
    }
    return true;
}

// Writes first (the kind, or the header's "# kind") and the texts of the
// section's columns shown, two blanks apart, without blanks at the end.
template <class TextOf>
void put_columns(text::sink& out, const widths& w, const char* first, TextOf&& text_of) {
    // Blanks are held back until a text follows them.
    std::size_t blanks = 0;
    // Adds a text in a field of the given width, a number's padding before it and any other's
    // after. With the gap's 2 blanks held, "12.5" in a field of 6 gets 4 blanks before it flush
    // right; flush left it gets 2, and the other 2 wait for the next text.
    auto add = [&](const char* t, std::size_t width, bool right) {
        const std::size_t n = std::strlen(t);
        // Compared before subtracting because the sizes are unsigned: for a text longer than its
        // column the difference would wrap round to a huge padding.
        const std::size_t pad = n < width ? width - n : 0;
        if (right) blanks += pad;
        if (n != 0) {
            while (blanks > 0) {
                // At most 64 blanks go out at a time, the length of the literal: 150 go as 64, 64
                // and 22.
                const std::size_t k = std::min<std::size_t>(blanks, 64);
                out.put("                                                                ", k);
                blanks -= k;
            }
            out.put(t, n);
        }
        if (!right) blanks += pad;
    };
    // The 2 is the room of the header's "# ": a line of figures pads its kind by two blanks more,
    // so its columns start where the header's do.
    add(first, std::strlen(w.s.kind) + 2, false);
    for (int c = 0; c < w.s.count; c++) {
        if (!shows_column(w.list, w.s, c)) continue;
        blanks += 2;
        add(text_of(c), w.at[c], flush_right(w.s.columns[c]));
    }
    out.put("\n", 1);
}

struct section_writer {
    text::sink& out;
    const widths& w;
};

// Returns false once the output has failed, so that the walk over the section can end early.
bool put_line(void* context, line& l) {
    const section_writer& sw = *static_cast<const section_writer*>(context);
    put_columns(sw.out, sw.w, sw.w.s.kind, [&](int c) { return l.at[sw.w.s.columns[c]].text; });
    return !sw.out.failed();
}

// The order matters: the labels give the widths to start from, the measuring pass must end before
// the header is written, and the second pass must make the same lines as the first for the widths
// to hold.
void put_section(text::sink& out, const cut_list& list, section_id id, line& l) {
    const section& s = sections[id];
    widths w{list, s, {}, {}};
    for (int c = 0; c < s.count; c++) {
        put_label(w.labels[c], list, s, c);
        w.at[c] = std::strlen(w.labels[c]);
    }
    put_lines(list, id, l, {measure_line, &w});
    char header[32];
    std::snprintf(header, sizeof header, "# %s", s.kind);
    put_columns(out, w, header, [&](int c) { return w.labels[c]; });
    section_writer sw{out, w};
    put_lines(list, id, l, {put_line, &sw});
}

}  // namespace

void write_text_table(text::sink& out, const cut_list& list, line& l) {
    const strut_table& t = list.table;
    const surface::shape& chosen = t.shape();
    const char* base = geometry::base_name(chosen.base);
    char split[80];
    put_split_words(split, sizeof split, chosen);
    put_text(out, "# The %s %s", base, split);
    // Without units this is null, and each number is followed by two empty texts: "radius of 5 m
    // with" becomes "radius of 5 with".
    const char* unit = list.units != nullptr ? list.units->name : nullptr;
    put_text(out, ", at a radius of %.10g%s%s with %.10g%s%s off each end of\n", t.options().radius,
             unit != nullptr ? " " : "", unit != nullptr ? unit : "", t.options().allowance,
             unit != nullptr ? " " : "", unit != nullptr ? unit : "");
    put_text(out,
             "# every strut: the struts, triangles and hubs of the sphere and of its\n"
             "# dome, every triangle with no corner below y = %.10g.\n"
             "#\n",
             chosen.cut);
    if (unit != nullptr) {
        // The last %s is empty or a text that breaks the line itself and starts the next with "#
        // ", so that every line stays a comment.
        put_text(out,
                 "# Chord factors are lengths at radius 1; lengths and heights are in %s,\n"
                 "# areas in %s2, at the radius; angles in degrees.%s Every line of\n"
                 "# figures starts with its kind, and but for the cuts ends with the dome's\n"
                 "# count or figure and the sphere's.\n",
                 unit, unit,
                 list.units->feet_inches ? " Lengths in feet and\n# inches are also given "
                                           "to the nearest sixteenth of an inch."
                                         : "");
    } else {
        out.put(
            "# Chord factors are lengths at radius 1; lengths, heights and areas are at\n"
            "# the radius, angles in degrees. Every line of figures starts with its kind,\n"
            "# and but for the cuts ends with the dome's count or figure and the\n"
            "# sphere's.\n");
    }
    if (list.plan != nullptr) {
        const plan_options& o = list.plan->options();
        put_text(out, "# The cut plan cuts stock of %.10g%s%s with a kerf of %.10g%s%s.\n", o.stock,
                 unit != nullptr ? " " : "", unit != nullptr ? unit : "", o.kerf,
                 unit != nullptr ? " " : "", unit != nullptr ? unit : "");
    }
    // A section's id picks its introduction too, so introductions must keep the order of the ids.
    for (int s = 0; s < section_count && !out.failed(); s++) {
        if (!has_section(list, static_cast<section_id>(s))) continue;
        out.put(introductions[s]);
        put_section(out, list, static_cast<section_id>(s), l);
    }
}

}  // namespace brevane::struts
