/*
 * Turns the cut list's tables into lines of text fields, a section at a time. put_lines picks the
 * section's function, which fills the caller's line and passes it to the sink; the same line is
 * then cleared and filled again, so a sink has to use the text before it returns, and its
 * returning false ends the section. The sections table says which of the fields a section shows,
 * under which labels and in which measure. The strut table's figures are for radius 1 and are
 * scaled here, with decimals chosen so that neighbouring kinds stay apart in print. A line should
 * be made with the room line_room works out for the same list.
 */
#include "struts/lines.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "geometry/angle.h"
#include "surface/cut.h"
#include "text/format.h"
#include "text/letters.h"

namespace brevane::struts {

// Looked up by column number, so the names have to stand in the order of the column constants that
// index line::at.
const char* const column_names[column_count] = {"kind",
                                                "name",
                                                "chord",
                                                "length",
                                                "cut_length",
                                                "bend",
                                                "dihedrals",
                                                "angles",
                                                "area",
                                                "height",
                                                "rim_heights",
                                                "step",
                                                "struts",
                                                "hubs",
                                                "triangles",
                                                "dome",
                                                "sphere",
                                                "x",
                                                "z",
                                                "riser",
                                                "hub",
                                                "spares",
                                                "cuts",
                                                "pieces",
                                                "used",
                                                "waste",
                                                "unit",
                                                "length_ftin",
                                                "cut_length_ftin",
                                                "x_ftin",
                                                "z_ftin",
                                                "height_ftin",
                                                "riser_ftin",
                                                "step_ftin",
                                                "used_ftin",
                                                "waste_ftin"};

namespace {

constexpr measure none = measure::none;
constexpr measure length = measure::length;
constexpr measure area = measure::area;
constexpr measure feet = measure::feet_inches;

}  // namespace

// Entry k of a section's columns, labels and measures belong together, and the number at the end
// is how many entries are in use. A change to one list has to be made in all of them and in the
// number. The two hub sections leave their measures out, which sets them to the enumerator of
// value zero.
const section sections[section_count] = {
    {"strut",
     {name_column, chord_column, length_column, length_feet_column, cut_length_column,
      cut_length_feet_column, bend_column, dihedrals_column, dome_column, sphere_column},
     {"letter", "chord", "length", "length", "cut", "cut", "bend", "dihedral(dome/sphere)", "dome",
      "sphere"},
     {none, none, length, feet, length, feet, none, none, none, none},
     10},
    {"triangle",
     {name_column, angles_column, area_column, dome_column, sphere_column},
     {"sides", "corners", "area", "dome", "sphere"},
     {none, none, area, none, none},
     5},
    {"hub",
     {name_column, angles_column, dome_column, sphere_column},
     {"struts", "angles", "dome", "sphere"},
     {},
     4},
    {"rim_hub",
     {name_column, angles_column, dome_column, sphere_column},
     {"struts", "angles", "dome", "sphere"},
     {},
     4},
    {"rim",
     {height_column, height_feet_column, step_column, step_feet_column, dome_column, sphere_column},
     {"height", "height", "step", "step", "dome", "sphere"},
     {length, feet, length, feet, none, none},
     6},
    {"footing",
     {name_column, hub_column, x_column, x_feet_column, z_column, z_feet_column, height_column,
      height_feet_column, riser_column, riser_feet_column},
     {"hub", "kind", "x", "x", "z", "z", "height", "height", "riser", "riser"},
     {none, none, length, feet, length, feet, length, feet, length, feet},
     10},
    {"cut",
     {name_column, height_column, rim_heights_column, step_column, struts_column, hubs_column,
      triangles_column},
     {"y", "height", "rim", "step", "struts", "hubs", "triangles"},
     {none, none, length, length, none, none, none},
     7},
    {"cutting",
     {name_column, cut_length_column, cut_length_feet_column, struts_column, spares_column,
      cuts_column},
     {"letter", "cut", "cut", "struts", "spares", "cuts"},
     {none, length, feet, none, none, none},
     6},
    {"stock",
     {name_column, pieces_column, used_column, used_feet_column, waste_column, waste_feet_column},
     {"cuts", "pieces", "used", "used", "waste", "waste"},
     {none, none, length, feet, length, feet},
     6},
    {"total",
     {name_column, dome_column, sphere_column, unit_column},
     {"of", "dome", "sphere", "unit"},
     {none, none, none, measure::unit},
     4},
};

// The cutting and stock sections exist where the list has a cut plan. put_lines asks this before
// anything else, which is why their functions can use list.plan without a test.
bool has_section(const cut_list& list, section_id id) {
    return (id != cutting_lines && id != stock_lines) || list.plan != nullptr;
}

// A feet-and-inches column shows when the unit has that form, and the unit's own column when there
// is a unit; the others show in either case. Here k is the place within the section, not the
// column's number.
bool shows_column(const cut_list& list, const section& s, int k) {
    if (s.measures[k] == measure::feet_inches) {
        return list.units != nullptr && list.units->feet_inches;
    }
    return s.measures[k] != measure::unit || list.units != nullptr;
}

// Writes at most max_label bytes to p. With a unit named "m", a length labelled "cut" becomes
// "cut(m)" and "area" becomes "area(m2)"; without a unit the bare label is written by the last
// line.
void put_label(char* p, const cut_list& list, const section& s, int k) {
    const char* label = s.labels[k];
    const unit* u = list.units;
    switch (s.measures[k]) {
        case measure::length:
            if (u != nullptr) {
                std::snprintf(p, max_label, "%s(%s)", label, u->name);
                return;
            }
            break;
        case measure::area:
            if (u != nullptr) {
                std::snprintf(p, max_label, "%s(%s2)", label, u->name);
                return;
            }
            break;
        case measure::feet_inches:
            std::snprintf(p, max_label, "%s(%s)", label,
                          u != nullptr && std::strcmp(u->name, "ft") == 0 ? "ft-in" : "in-16ths");
            return;
        case measure::none:
        case measure::unit:
            break;
    }
    std::snprintf(p, max_label, "%s", label);
}

// vsnprintf returns the length the whole text would have had, even when it was cut short, so used
// is held at room - 1, where the closing null is. In a room of 16 with 10 used, a text of 9 leaves
// used at 15, not 19. A negative result, an error, leaves used as it was. The room has to be at
// least 1, or room - 1 would wrap.
void field::add(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text + used, room - used, format, args);
    va_end(args);
    if (n > 0) used = std::min(room - 1, used + static_cast<std::size_t>(n));
}

// format_fixed is not told the room left, so it is called only when the longest text it can give
// still fits. Otherwise add takes over, which cuts the text at the room's end. That path also
// takes more than 17 decimals, as an area has at a radius below 0.00001.
void field::add_fixed(double v, int decimals) {
    if (decimals <= 17 && used + text::max_coordinate_text + 1 < room) {
        // The formatter returns the end of its text and the closing null is written here, so the
        // next add starts over it.
        used = static_cast<std::size_t>(text::format_fixed(text + used, v, decimals) - text);
        text[used] = '\0';
    } else {
        add("%.*f", decimals, v);
    }
}

// The quick way is for numbers of up to 16 digits with 24 bytes to spare; larger ones, or a nearly
// full field, go through add and its bound.
void field::add_count(std::uint64_t n) {
    if (used + 24 < room && n < 10'000'000'000'000'000) {
        used = static_cast<std::size_t>(text::format_integer(text + used, n) - text);
        text[used] = '\0';
    } else {
        add("%llu", static_cast<unsigned long long>(n));
    }
}

// One buffer is divided into equal rooms, one for each column: with a room of 1024, column 2
// starts at byte 2048. If the memory cannot be had, the fields are left unset.
line::line(std::size_t room) : buffer_(room * column_count) {
    if (buffer_.empty()) return;
    for (int c = 0; c < column_count; c++) at[c] = {buffer_.data() + c * room, 0, room};
}

void line::clear() {
    for (field& f : at) f.clear();
}

std::size_t line_room(const cut_list& list) {
    // A dihedral angle's text: up to 17 decimals after three digits, its two
    // counts and the marks; a rim height's: up to 17 characters of a height
    // at the largest radius; a pattern's cuts: a name of up to 14 letters
    // and its mark each.
    const strut_table& t = list.table;
    // Every field gets the same room, so the strut with the most dihedral angles, or the pattern
    // with the most cuts, decides it for all of them.
    std::uint64_t runs = 0;
    for (std::uint64_t k = 0; k < t.strut_kinds(); k++) {
        runs = std::max(runs, t.strut(k).end_dihedral - t.strut(k).first_dihedral);
    }
    std::uint64_t cuts = 0;
    if (list.plan != nullptr) {
        for (std::uint64_t k = 0; k < list.plan->patterns(); k++) {
            const pattern& p = list.plan->pattern_at(k);
            cuts = std::max(cuts, p.end - p.first);
        }
    }
    // A strut of 20 dihedral runs asks for 20 * 64 + 64 = 1344 bytes; one of 10 asks for 704 and
    // gets the least, 1024.
    return std::max<std::size_t>(1024, std::max(runs * 64, cuts * 16) + 64);
}

namespace {

// No number is written with more decimals than this.
constexpr int most_decimals = 17;

// The most heights a cut's list of its rim's heights holds.
constexpr std::uint64_t most_rim_heights = 32;

// v with d decimals.
struct fixed {
    char text[text::max_coordinate_text + 1];
    fixed(double v, int d) { *text::format_fixed(text, v, d) = '\0'; }
};

// Compares the printed texts, not the values, so rounding counts: 0.1234561 and 0.1234564 are
// alike at six decimals and differ at seven.
bool same_text(double a, double b, int d) {
    return std::strcmp(fixed(a, d).text, fixed(b, d).text) == 0;
}

// The decimals, from `least` on, with which v prints apart from its
// neighbours in a column (NaN where there is none).
int decimals_apart(double before, double v, double after, int least) {
    // Goes up one decimal at a time until v's text differs from both neighbours', so the pair
    // above gives 7 from a least of 6. Values that still print alike at most_decimals are left
    // alike. NaN marks the end of a column and has to be tested apart, since it has no text to
    // compare.
    int d = least;
    while (d < most_decimals && ((!std::isnan(before) && same_text(before, v, d)) ||
                                 (!std::isnan(after) && same_text(after, v, d)))) {
        d++;
    }
    return d;
}

// The decimals a figure of the given power of the radius takes (a length
// 1, an area 2, a volume 3): six, and below radius 1 as many more for each
// power of ten the radius lies below 1, so that it keeps its significant
// digits at any radius. Powers of ten by products of whole ones, each
// rounded alike on every host.
int decimals_at(double r, int power) {
    // At radius 0.05 the loop takes two steps, to 0.5 and then 5, so a length gets 8 decimals, an
    // area 10 and a volume 12. The limit of 6 steps ends the loop for a radius of zero too.
    int below = 0;
    double scale = 1;  // 10^below, exact to 10^22
    while (r * scale < 1 && below < 6) {
        scale = scale * 10;
        below++;
    }
    return 6 + power * below;
}

double degrees(double radians) {
    return radians * (180 / geometry::pi);
}

// The name of a triangle or hub: its struts' letters, joined without a mark
// while each is one letter, else with ".".
void put_name(field& f, const std::uint32_t* kinds, int count) {
    bool single = true;
    for (int k = 0; k < count; k++) single = single && kinds[k] < 26;
    for (int k = 0; k < count; k++) {
        f.add("%s%s", k == 0 || single ? "" : ".", text::letters_of(kinds[k]).text);
    }
}

void put_counts(line& l, const counts& n) {
    l.at[dome_column].add_count(n.dome);
    l.at[sphere_column].add_count(n.sphere);
}

// The decimals of hub kind k's angles: two, or as many as set them apart
// from a neighbouring kind of the same name.
int hub_decimals(std::uint64_t count, const hub_kind& (*kind)(const strut_table&, std::uint64_t),
                 const strut_table& t, std::uint64_t k) {
    // The kinds come through a function pointer, so that the sphere's hubs and the rim's can share
    // the code.
    const hub_kind& h = kind(t, k);
    int d = 2;
    // For k = 0, k - 1 wraps to the largest number and fails the test against count, as k + 1 does
    // for the last kind; neither end needs a case of its own.
    for (std::uint64_t m : {k - 1, k + 1}) {
        if (m >= count) continue;
        const hub_kind& g = kind(t, m);
        // Kinds with other letters are told apart by their names already, so their angles ask for
        // no further decimals.
        if (g.count != h.count || !std::equal(h.struts, h.struts + h.count, g.struts)) continue;
        int e = 2;
        // True while all the angles print the same; a single angle that differs is enough to tell
        // the two kinds apart.
        auto alike = [&](int places) {
            for (int i = 0; i < h.angles; i++) {
                if (!same_text(h.between[i], g.between[i], places)) return false;
            }
            return true;
        };
        while (e < most_decimals && alike(e)) e++;
        // The two neighbours may ask for different numbers of decimals, and the larger serves for
        // both.
        d = std::max(d, e);
    }
    return d;
}

// The builder's form of a length v, where the unit has one.
void put_feet(field& f, double v, const unit* u) {
    // The field stays empty without a builder's form, or where the longest such text would not
    // fit; put_feet_inches is not told the room.
    if (u == nullptr || !u->feet_inches || f.used + max_feet_inches >= f.room) return;
    f.used = static_cast<std::size_t>(put_feet_inches(f.text + f.used, v, *u) - f.text);
}

// A length in the table's unit, and in its builder's form beside it.
void put_length(line& l, int column, int feet_column, double v, int decimals, const unit* u) {
    l.at[column].add_fixed(v, decimals);
    put_feet(l.at[feet_column], v, u);
}

void put_unit(line& l, const cut_list& list) {
    if (list.units != nullptr) l.at[unit_column].add("%s", list.units->name);
}

void strut_figures(const cut_list& list, line& l, line_sink each) {
    const strut_table& t = list.table;
    const double r = t.options().radius;
    const double allowance = t.options().allowance;
    const double nan = std::nan("");
    const std::uint64_t kinds = t.strut_kinds();
    for (std::uint64_t k = 0; k < kinds; k++) {
        l.clear();
        // The chord is at radius 1 and c * r is the length. The decimals are chosen apart for the
        // two, as scaling can bring neighbours closer together or further apart in print.
        const double c = t.strut(k).chord;
        const double before = k > 0 ? t.strut(k - 1).chord : nan;
        const double after = k + 1 < kinds ? t.strut(k + 1).chord : nan;
        l.at[name_column].add("%s", text::letters_of(k).text);
        l.at[chord_column].add_fixed(c, decimals_apart(before, c, after, 6));
        const int d = decimals_apart(before * r, c * r, after * r, decimals_at(r, 1));
        put_length(l, length_column, length_feet_column, c * r, d, list.units);
        // The allowance comes off at both ends. The cut length takes the decimals of the length,
        // so that both columns of a line have the same precision.
        put_length(l, cut_length_column, cut_length_feet_column, c * r - 2 * allowance, d,
                   list.units);
        // Half the chord is the sine of the bend, as the ends lie on a sphere of radius 1: a chord
        // of 0.5 gives the angle whose sine is 0.25, printed as 14.48.
        const double half = c / 2;
        l.at[bend_column].add("%.2f",
                              degrees(geometry::angle_of(half, std::sqrt(1 - half * half))));
        const std::uint64_t first = t.strut(k).first_dihedral, last = t.strut(k).end_dihedral;
        // The runs from first up to but not including last belong to this kind. They are written
        // as angle(dome/sphere) with commas between, and an angle is set apart from its neighbours
        // within the kind alone, so the ends of the range get NaN.
        for (std::uint64_t a = first; a < last; a++) {
            const dihedral_run& run = t.dihedral(a);
            const double p = a > first ? t.dihedral(a - 1).angle : nan;
            const double q = a + 1 < last ? t.dihedral(a + 1).angle : nan;
            field& f = l.at[dihedrals_column];
            if (a > first) f.add_mark(',');
            f.add_fixed(run.angle, decimals_apart(p, run.angle, q, 2));
            f.add_mark('(');
            f.add_count(run.number.dome);
            f.add_mark('/');
            f.add_count(run.number.sphere);
            f.add_mark(')');
        }
        put_counts(l, t.strut(k).number);
        put_unit(l, list);
        if (!each(l)) return;
    }
}

void triangle_figures(const cut_list& list, line& l, line_sink each) {
    const strut_table& t = list.table;
    const double r = t.options().radius;
    for (std::uint64_t k = 0; k < t.triangle_kinds(); k++) {
        const triangle_kind& tri = t.triangle(k);
        l.clear();
        put_name(l.at[name_column], tri.sides, 3);
        for (int i = 0; i < 3; i++) {
            if (i != 0) l.at[angles_column].add_mark(',');
            l.at[angles_column].add_fixed(tri.corners[i], 2);
        }
        // The area is at radius 1 and grows with the square of the radius, so its decimals are
        // taken at power 2.
        l.at[area_column].add_fixed(tri.area * r * r, decimals_at(r, 2));
        put_counts(l, tri.number);
        put_unit(l, list);
        if (!each(l)) return;
    }
}

// The hubs, or the rim's hubs: each kind's angles with the decimals that
// set it apart from a neighbouring kind of the same name.
void hub_figures(std::uint64_t count, const hub_kind& (*kind)(const strut_table&, std::uint64_t),
                 const strut_table& t, line& l, line_sink each) {
    for (std::uint64_t k = 0; k < count; k++) {
        const hub_kind& h = kind(t, k);
        l.clear();
        put_name(l.at[name_column], h.struts, h.count);
        // One number of decimals serves all the kind's angles, even where just one of them sets it
        // apart.
        const int d = hub_decimals(count, kind, t, k);
        for (int i = 0; i < h.angles; i++) {
            if (i != 0) l.at[angles_column].add_mark(',');
            l.at[angles_column].add_fixed(h.between[i], d);
        }
        put_counts(l, h.number);
        if (!each(l)) return;
    }
}

void rim_figures(const cut_list& list, line& l, line_sink each) {
    const strut_table& t = list.table;
    const double r = t.options().radius;
    const std::uint64_t rows = t.rim_rows();
    // Counts down with an unsigned number: the test comes before the step, so k runs from rows - 1
    // to 0, and no rows give no lines.
    for (std::uint64_t k = rows; k-- > 0;) {
        const double lowest = t.lowest_rim();
        const double h = t.row_at(t.rim(k).row).high;
        l.clear();
        const int d = decimals_at(r, 1);
        put_length(l, height_column, height_feet_column, h * r, d, list.units);
        // The step is measured from the rim's lowest height, so the lowest row's is zero.
        put_length(l, step_column, step_feet_column, (h - lowest) * r, d, list.units);
        l.at[dome_column].add_count(t.rim(k).hubs);
        l.at[sphere_column].add("0");
        put_unit(l, list);
        if (!each(l)) return;
    }
}

// The rim's hubs where they stand: numbered from 1 around the rim, each
// with its kind, its place seen from above and its height above the
// centre, and its riser, its height above the lowest.
void footing_figures(const cut_list& list, line& l, line_sink each) {
    const strut_table& t = list.table;
    const double r = t.options().radius;
    for (std::uint64_t k = 0; k < t.rim_hubs(); k++) {
        const footing& h = t.rim_hub_at(k);
        l.clear();
        // Numbered from 1 for the reader, while the table counts from 0.
        l.at[name_column].add_count(k + 1);
        const hub_kind& kind = t.rim_hub(h.kind);
        put_name(l.at[hub_column], kind.struts, kind.count);
        // A coordinate that rounds to zero is written without its sign.
        const int d = decimals_at(r, 1);
        // Half a unit in the last decimal. At six decimals -0.0000002 would print as "-0.000000",
        // so anything nearer to zero than 0.0000005 is made 0.
        const double least = 0.5 / std::pow(10.0, d);
        auto coordinate = [&](double v) { return std::fabs(v * r) < least ? 0.0 : v * r; };
        put_length(l, x_column, x_feet_column, coordinate(h.point.x), d, list.units);
        put_length(l, z_column, z_feet_column, coordinate(h.point.z), d, list.units);
        // At its row's height, as the rim's lines have it, so that the risers
        // of a row are one.
        const double y = t.row_at(h.row).high;
        put_length(l, height_column, height_feet_column, coordinate(y), d, list.units);
        put_length(l, riser_column, riser_feet_column, (y - t.lowest_rim()) * r, d, list.units);
        put_unit(l, list);
        if (!each(l)) return;
    }
}

void cut_figures(const cut_list& list, line& l, line_sink each) {
    const strut_table& t = list.table;
    const double r = t.options().radius;
    const int length_decimals = decimals_at(r, 1);
    t.each_cut([&](const cut_choice& c, const cut_rim& rim) {
        const row& kept = t.row_at(c.lowest_row);
        // Rows are numbered from the top down, so the row after the lowest one kept lies just
        // under the cut. It is read without a test, so a cut handed over here has to leave at
        // least one row out.
        const row& below = t.row_at(c.lowest_row + 1);
        // Midway to the next row, with the decimals that keep the text read
        // back between the two, clear of either by same_height.
        const double midway = (kept.low + below.high) / 2;
        // The text is read back as a number, because that is what someone choosing this cut will
        // give. Decimals are added until the number lies below the kept row and more than twice
        // same_height above the next; if none does, d ends at most_decimals. Rows at 0.1 and 0
        // give 0.050000 at once.
        int d = 6;
        for (; d < most_decimals; d++) {
            const double y = std::strtod(fixed(midway, d).text, nullptr);
            if (y > below.high + 2 * surface::same_height && y < kept.low) break;
        }
        l.clear();
        l.at[name_column].add_fixed(midway, d);
        // The height as a share of the diameter, which is 2 at radius 1: a dome from the top at 1
        // down to 0 gives 0.5.
        l.at[height_column].add_fixed((t.row_at(0).high - kept.low) / 2, 6);
        // Every height of the rim from the lowest up; of a rim of more rows
        // than a list holds, the lowest and the highest with "..." between.
        field& heights = l.at[rim_heights_column];
        // These start outside the heights a sphere of radius 1 can have, from -1 to 1, so the
        // first height replaces both. A low still at 2 afterwards means the rim gave no heights,
        // and the step is written as zero.
        double low = 2, high = -2;
        std::uint64_t listed = 0;
        const bool elided = rim.count() > most_rim_heights;
        rim.from_lowest([&](std::uint64_t m) {
            const double h = t.row_at(m).high;
            if (listed != 0) heights.add_mark(',');
            heights.add_fixed(h * r, length_decimals);
            low = std::min(low, h);
            high = std::max(high, h);
            // Counts the height just written and ends the walk at the limit: 32 for a rim listed
            // whole, 16 where the highest are to follow.
            return ++listed < (elided ? most_rim_heights / 2 : most_rim_heights);
        });
        if (elided) {
            // The walk from the top gives the highest first, so its rows are kept and written
            // backwards, and the list goes on rising. A rim of 40 rows shows the lowest 16 and the
            // highest 16 and leaves out 8.
            std::uint64_t highest[most_rim_heights / 2];
            std::uint64_t n = 0;
            rim.from_highest([&](std::uint64_t m) {
                highest[n++] = m;
                return n < most_rim_heights / 2;
            });
            heights.add(",...");
            for (std::uint64_t k = n; k-- > 0;) {
                const double h = t.row_at(highest[k]).high;
                heights.add_mark(',');
                heights.add_fixed(h * r, length_decimals);
                // The first walk stopped after 16 heights, so the highest is not known until now,
                // and the step below needs it. The lowest was already met.
                high = std::max(high, h);
            }
        }
        // The step is the rim's whole spread, from its lowest height to its highest.
        l.at[step_column].add_fixed(low != 2 ? (high - low) * r : 0.0, length_decimals);
        l.at[struts_column].add_count(c.struts);
        l.at[hubs_column].add_count(c.hubs);
        l.at[triangles_column].add_count(c.triangles);
        put_unit(l, list);
        return each(l);
    });
}

// The cut plan: each kind to cut, longest first, with its spares.
void cutting_figures(const cut_list& list, line& l, line_sink each) {
    const strut_table& t = list.table;
    const cut_plan& plan = *list.plan;
    const double r = t.options().radius;
    const double nan = std::nan("");
    for (std::uint64_t k = 0; k < plan.kinds(); k++) {
        const to_cut& c = plan.kind(k);
        const std::uint32_t kind = c.kind;
        const double chord = t.strut(kind).chord;
        // The neighbours are those in the strut table, not in the plan, so that the cut length
        // gets the same decimals as in the strut's own line and the two texts agree.
        const double before = kind > 0 ? t.strut(kind - 1).chord * r : nan;
        const double after = kind + 1 < t.strut_kinds() ? t.strut(kind + 1).chord * r : nan;
        l.clear();
        l.at[name_column].add("%s", text::letters_of(kind).text);
        put_length(l, cut_length_column, cut_length_feet_column,
                   chord * r - 2 * t.options().allowance,
                   decimals_apart(before, chord * r, after, decimals_at(r, 1)), list.units);
        l.at[struts_column].add_count(c.struts);
        l.at[spares_column].add_count(c.spares);
        // The spares are cut along with the struts the dome needs, so the cuts are the sum of
        // both.
        l.at[cuts_column].add_count(c.struts + c.spares);
        put_unit(l, list);
        if (!each(l)) return;
    }
}

// The stock's patterns: the cuts of each, longest first, how many pieces
// are cut so, and the length each uses and wastes.
void stock_figures(const cut_list& list, line& l, line_sink each) {
    const cut_plan& plan = *list.plan;
    for (std::uint64_t k = 0; k < plan.patterns(); k++) {
        const pattern& p = plan.pattern_at(k);
        l.clear();
        bool single = true;
        // A first pass over the pattern's cuts, from first up to but not including end, because
        // the mark between letters has to be settled before the second letter is written.
        for (std::uint64_t c = p.first; c < p.end; c++) single = single && plan.cut(c) < 26;
        for (std::uint64_t c = p.first; c < p.end; c++) {
            l.at[name_column].add("%s%s", c == p.first || single ? "" : ".",
                                  text::letters_of(plan.cut(c)).text);
        }
        l.at[pieces_column].add_count(p.pieces);
        // These lengths are in the list's unit already, so they are not multiplied by the radius
        // and keep six decimals at any radius.
        put_length(l, used_column, used_feet_column, p.used, 6, list.units);
        put_length(l, waste_column, waste_feet_column, p.waste, 6, list.units);
        put_unit(l, list);
        if (!each(l)) return;
    }
}

void total_figures(const cut_list& list, line& l, line_sink each) {
    const strut_table& t = list.table;
    const double r = t.options().radius;
    const totals& dome = t.dome();
    const totals& sphere = t.sphere();
    // A line of the totals before scaling. A scale of 0 marks a count, printed whole and without a
    // unit; dome_only puts "-" in the sphere's column, whatever value is given for it. Counts are
    // held as doubles, which are exact up to 2^53.
    struct figure {
        const char* of;
        double dome, sphere;
        double scale;  // 0 for a count
        bool dome_only;
        int power;  // of the unit
    };
    // The scale and the power go together: r with 1, r * r with 2 and r * r * r with 3. A new
    // figure needs both to agree, as the scale gives the value and the power its decimals and
    // unit.
    const figure figures[] = {
        {"struts", static_cast<double>(dome.struts), static_cast<double>(sphere.struts), 0, false,
         0},
        {"hubs", static_cast<double>(dome.hubs), static_cast<double>(sphere.hubs), 0, false, 0},
        {"triangles", static_cast<double>(dome.triangles), static_cast<double>(sphere.triangles), 0,
         false, 0},
        {"strut_length", dome.strut_length, sphere.strut_length, r, false, 1},
        {"area", dome.area, sphere.area, r * r, false, 2},
        {"height", dome.height, sphere.height, r, false, 1},
        {"base_area", dome.base_area, 0, r * r, true, 2},
        {"base_perimeter", dome.base_perimeter, 0, r, true, 1},
        {"footprint_area", dome.footprint_area, 0, r * r, true, 2},
        {"footprint_perimeter", dome.footprint_perimeter, 0, r, true, 1},
        {"volume", dome.volume, sphere.volume, r * r * r, false, 3},
    };
    auto put = [&](const figure& f) {
        // A figure at the radius keeps its digits below radius 1; the
        // stock's, given in the unit, are at no radius (scale 1, as every
        // figure's at radius 1, whose decimals are six alike).
        const int decimals = f.scale == 1 ? 6 : decimals_at(r, f.power);
        l.clear();
        l.at[name_column].add("%s", f.of);
        if (f.scale == 0) {
            l.at[dome_column].add("%.0f", f.dome);
        } else {
            l.at[dome_column].add("%.*f", decimals, f.dome * f.scale);
        }
        if (f.dome_only) {
            l.at[sphere_column].add("-");
        } else if (f.scale == 0) {
            l.at[sphere_column].add("%.0f", f.sphere);
        } else {
            l.at[sphere_column].add("%.*f", decimals, f.sphere * f.scale);
        }
        // The power follows the unit's name from 2 on: in a unit named "m" a length shows "m", an
        // area "m2" and a volume "m3".
        if (list.units != nullptr && f.power != 0) {
            l.at[unit_column].add("%s", list.units->name);
            if (f.power > 1) l.at[unit_column].add("%d", f.power);
        }
        return each(l);
    };
    for (const figure& f : figures) {
        if (!put(f)) return;
    }
    if (list.plan == nullptr) return;
    // The cut plan's: the pieces of stock, their length and their waste.
    const cut_plan& plan = *list.plan;
    const double pieces = static_cast<double>(plan.pieces());
    // The stock's length is the number of pieces times the length of one. There is no such figure
    // for the sphere, so all three are the dome's alone.
    const figure stock[] = {
        {"stock_pieces", pieces, 0, 0, true, 0},
        {"stock_length", pieces * plan.options().stock, 0, 1, true, 1},
        {"stock_waste", plan.waste(), 0, 1, true, 1},
    };
    for (const figure& f : stock) {
        if (!put(f)) return;
    }
}

// This function and the next have the one signature hub_figures and hub_decimals take, so that the
// same code serves both lists of hub kinds.
const hub_kind& sphere_hub(const strut_table& t, std::uint64_t k) {
    return t.hub(k);
}

const hub_kind& dome_rim_hub(const strut_table& t, std::uint64_t k) {
    return t.rim_hub(k);
}

}  // namespace

// Fills l again for every line and passes it to each, which returns false to stop. A section the
// list does not have gives no lines, the same as an empty one, so a caller that needs to tell them
// apart has to ask has_section.
void put_lines(const cut_list& list, section_id id, line& l, line_sink each) {
    if (!has_section(list, id)) return;
    switch (id) {
        case strut_lines:
            return strut_figures(list, l, each);
        case triangle_lines:
            return triangle_figures(list, l, each);
        case hub_lines:
            return hub_figures(list.table.hub_kinds(), sphere_hub, list.table, l, each);
        case rim_hub_lines:
            return hub_figures(list.table.rim_hub_kinds(), dome_rim_hub, list.table, l, each);
        case rim_lines:
            return rim_figures(list, l, each);
        case footing_lines:
            return footing_figures(list, l, each);
        case cut_lines:
            return cut_figures(list, l, each);
        case cutting_lines:
            return cutting_figures(list, l, each);
        case stock_lines:
            return stock_figures(list, l, each);
        case total_lines:
            return total_figures(list, l, each);
        // Not a section but their number; it is named so that the switch covers the enumerator,
        // and it writes nothing.
        case section_count:
            break;
    }
}

void put_split_words(char* p, std::size_t size, const surface::shape& chosen) {
    // A depth other than zero is taken first, whatever the frequency says. A depth of 1 reads
    // "split 1 level deep"; a pattern (2, 2) is class II as its numbers are equal, and (3, 1) is
    // class III. Text longer than size is cut short.
    if (chosen.how.depth != 0) {
        std::snprintf(p, size, "split %d level%s deep", chosen.how.depth,
                      chosen.how.depth == 1 ? "" : "s");
    } else if (surface::is_pattern(chosen.how)) {
        std::snprintf(p, size, "in the pattern (%llu, %llu), class %s",
                      static_cast<unsigned long long>(chosen.how.frequency),
                      static_cast<unsigned long long>(chosen.how.c),
                      chosen.how.frequency == chosen.how.c ? "II" : "III");
    } else {
        std::snprintf(p, size, "at frequency %llu",
                      static_cast<unsigned long long>(chosen.how.frequency));
    }
}

}  // namespace brevane::struts
