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

const char* const column_names[column_count] = {
    "kind",      "name",   "chord",     "length", "cut_length",  "bend",
    "dihedrals", "angles", "area",      "height", "rim_heights", "step",
    "struts",    "hubs",   "triangles", "dome",   "sphere"};

const section sections[section_count] = {
    {"strut",
     {name_column, chord_column, length_column, cut_length_column, bend_column, dihedrals_column,
      dome_column, sphere_column},
     {"letter", "chord", "length", "cut", "bend", "dihedral(dome/sphere)", "dome", "sphere"},
     8},
    {"triangle",
     {name_column, angles_column, area_column, dome_column, sphere_column},
     {"sides", "corners", "area", "dome", "sphere"},
     5},
    {"hub",
     {name_column, angles_column, dome_column, sphere_column},
     {"struts", "angles", "dome", "sphere"},
     4},
    {"rim_hub",
     {name_column, angles_column, dome_column, sphere_column},
     {"struts", "angles", "dome", "sphere"},
     4},
    {"rim",
     {height_column, step_column, dome_column, sphere_column},
     {"height", "step", "dome", "sphere"},
     4},
    {"cut",
     {name_column, height_column, rim_heights_column, step_column, struts_column, hubs_column,
      triangles_column},
     {"y", "height", "rim", "step", "struts", "hubs", "triangles"},
     7},
    {"total", {name_column, dome_column, sphere_column}, {"of", "dome", "sphere"}, 3},
};

void field::add(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text + used, room - used, format, args);
    va_end(args);
    if (n > 0) used = std::min(room - 1, used + static_cast<std::size_t>(n));
}

void field::add_fixed(double v, int decimals) {
    if (used + text::max_coordinate_text + 1 < room) {
        used = static_cast<std::size_t>(text::format_fixed(text + used, v, decimals) - text);
        text[used] = '\0';
    } else {
        add("%.*f", decimals, v);
    }
}

void field::add_count(std::uint64_t n) {
    if (used + 24 < room && n < 10'000'000'000'000'000) {
        used = static_cast<std::size_t>(text::format_integer(text + used, n) - text);
        text[used] = '\0';
    } else {
        add("%llu", static_cast<unsigned long long>(n));
    }
}

line::line(std::size_t room) : buffer_(room * column_count) {
    if (buffer_.empty()) return;
    for (int c = 0; c < column_count; c++) at[c] = {buffer_.data() + c * room, 0, room};
}

void line::clear() {
    for (field& f : at) f.clear();
}

std::size_t line_room(const strut_table& t) {
    // A dihedral angle's text: up to 17 decimals after three digits, its two
    // counts and the marks; a rim height's: up to 17 characters of a height
    // at the largest radius.
    std::uint64_t runs = 0;
    for (std::uint64_t k = 0; k < t.strut_kinds(); k++) {
        runs = std::max(runs, t.strut(k).end_dihedral - t.strut(k).first_dihedral);
    }
    return std::max<std::size_t>(1024, runs * 64 + 64);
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

bool same_text(double a, double b, int d) {
    return std::strcmp(fixed(a, d).text, fixed(b, d).text) == 0;
}

// The decimals, from `least` on, with which v prints apart from its
// neighbours in a column (NaN where there is none).
int decimals_apart(double before, double v, double after, int least) {
    int d = least;
    while (d < most_decimals && ((!std::isnan(before) && same_text(before, v, d)) ||
                                 (!std::isnan(after) && same_text(after, v, d)))) {
        d++;
    }
    return d;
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

unsigned long long count_of(std::uint64_t n) {
    return static_cast<unsigned long long>(n);
}

void put_counts(line& l, const counts& n) {
    l.at[dome_column].add_count(n.dome);
    l.at[sphere_column].add_count(n.sphere);
}

void strut_figures(const strut_table& t, line& l, line_sink each) {
    const double r = t.options().radius;
    const double allowance = t.options().allowance;
    const double nan = std::nan("");
    const std::uint64_t kinds = t.strut_kinds();
    for (std::uint64_t k = 0; k < kinds; k++) {
        l.clear();
        const double c = t.strut(k).chord;
        const double before = k > 0 ? t.strut(k - 1).chord : nan;
        const double after = k + 1 < kinds ? t.strut(k + 1).chord : nan;
        l.at[name_column].add("%s", text::letters_of(k).text);
        l.at[chord_column].add_fixed(c, decimals_apart(before, c, after, 6));
        const int d = decimals_apart(before * r, c * r, after * r, 6);
        l.at[length_column].add_fixed(c * r, d);
        l.at[cut_length_column].add_fixed(c * r - 2 * allowance, d);
        const double half = c / 2;
        l.at[bend_column].add("%.2f",
                              degrees(geometry::angle_of(half, std::sqrt(1 - half * half))));
        const std::uint64_t first = t.strut(k).first_dihedral, last = t.strut(k).end_dihedral;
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
        if (!each(l)) return;
    }
}

void triangle_figures(const strut_table& t, line& l, line_sink each) {
    const double r = t.options().radius;
    for (std::uint64_t k = 0; k < t.triangle_kinds(); k++) {
        const triangle_kind& tri = t.triangle(k);
        l.clear();
        put_name(l.at[name_column], tri.sides, 3);
        for (int i = 0; i < 3; i++) {
            if (i != 0) l.at[angles_column].add_mark(',');
            l.at[angles_column].add_fixed(tri.corners[i], 2);
        }
        l.at[area_column].add_fixed(tri.area * r * r, 6);
        put_counts(l, tri.number);
        if (!each(l)) return;
    }
}

// The hubs, or the rim's hubs: each kind's angles with the decimals that
// set it apart from a neighbouring kind of the same name.
void hub_figures(std::uint64_t count, const hub_kind& (*kind)(const strut_table&, std::uint64_t),
                 const strut_table& t, line& l, line_sink each) {
    for (std::uint64_t k = 0; k < count; k++) {
        const hub_kind& h = kind(t, k);
        int d = 2;
        for (std::uint64_t m : {k - 1, k + 1}) {
            if (m >= count) continue;
            const hub_kind& g = kind(t, m);
            if (g.count != h.count || !std::equal(h.struts, h.struts + h.count, g.struts)) {
                continue;
            }
            int e = 2;
            auto alike = [&](int places) {
                for (int i = 0; i < h.angles; i++) {
                    if (!same_text(h.between[i], g.between[i], places)) return false;
                }
                return true;
            };
            while (e < most_decimals && alike(e)) e++;
            d = std::max(d, e);
        }
        l.clear();
        put_name(l.at[name_column], h.struts, h.count);
        for (int i = 0; i < h.angles; i++) {
            if (i != 0) l.at[angles_column].add_mark(',');
            l.at[angles_column].add_fixed(h.between[i], d);
        }
        put_counts(l, h.number);
        if (!each(l)) return;
    }
}

void rim_figures(const strut_table& t, line& l, line_sink each) {
    const double r = t.options().radius;
    const std::uint64_t rows = t.rim_rows();
    for (std::uint64_t k = rows; k-- > 0;) {
        const double lowest = t.row_at(t.rim(rows - 1).row).high;
        const double h = t.row_at(t.rim(k).row).high;
        l.clear();
        l.at[height_column].add("%.6f", h * r);
        l.at[step_column].add("%.6f", (h - lowest) * r);
        l.at[dome_column].add("%llu", count_of(t.rim(k).hubs));
        l.at[sphere_column].add("0");
        if (!each(l)) return;
    }
}

void cut_figures(const strut_table& t, line& l, line_sink each) {
    const double r = t.options().radius;
    t.each_cut([&](const cut_choice& c, const cut_rim& rim) {
        const row& kept = t.row_at(c.lowest_row);
        const row& below = t.row_at(c.lowest_row + 1);
        // Midway to the next row, with the decimals that keep the text read
        // back between the two, clear of either by same_height.
        const double midway = (kept.low + below.high) / 2;
        int d = 6;
        for (; d < most_decimals; d++) {
            const double y = std::strtod(fixed(midway, d).text, nullptr);
            if (y > below.high + 2 * surface::same_height && y < kept.low) break;
        }
        l.clear();
        l.at[name_column].add_fixed(midway, d);
        l.at[height_column].add_fixed((t.row_at(0).high - kept.low) / 2, 6);
        // Every height of the rim from the lowest up; of a rim of more rows
        // than a list holds, the lowest and the highest with "..." between.
        field& heights = l.at[rim_heights_column];
        double low = 2, high = -2;
        std::uint64_t listed = 0;
        const bool elided = rim.count() > most_rim_heights;
        rim.from_lowest([&](std::uint64_t m) {
            const double h = t.row_at(m).high;
            if (listed != 0) heights.add_mark(',');
            heights.add_fixed(h * r, 6);
            low = std::min(low, h);
            high = std::max(high, h);
            return ++listed < (elided ? most_rim_heights / 2 : most_rim_heights);
        });
        if (elided) {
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
                heights.add_fixed(h * r, 6);
                high = std::max(high, h);
            }
        }
        l.at[step_column].add_fixed(low != 2 ? (high - low) * r : 0.0, 6);
        l.at[struts_column].add_count(c.struts);
        l.at[hubs_column].add_count(c.hubs);
        l.at[triangles_column].add_count(c.triangles);
        return each(l);
    });
}

void total_figures(const strut_table& t, line& l, line_sink each) {
    const double r = t.options().radius;
    const totals& dome = t.dome();
    const totals& sphere = t.sphere();
    const struct {
        const char* of;
        double dome, sphere;
        double scale;  // 0 for a count
        bool dome_only;
    } figures[] = {
        {"struts", static_cast<double>(dome.struts), static_cast<double>(sphere.struts), 0, false},
        {"hubs", static_cast<double>(dome.hubs), static_cast<double>(sphere.hubs), 0, false},
        {"triangles", static_cast<double>(dome.triangles), static_cast<double>(sphere.triangles), 0,
         false},
        {"strut_length", dome.strut_length, sphere.strut_length, r, false},
        {"area", dome.area, sphere.area, r * r, false},
        {"height", dome.height, sphere.height, r, false},
        {"floor_area", dome.base_area, 0, r * r, true},
        {"floor_perimeter", dome.base_perimeter, 0, r, true},
        {"volume", dome.volume, sphere.volume, r * r * r, false},
    };
    for (const auto& f : figures) {
        l.clear();
        l.at[name_column].add("%s", f.of);
        if (f.scale == 0) {
            l.at[dome_column].add("%.0f", f.dome);
            l.at[sphere_column].add("%.0f", f.sphere);
        } else {
            l.at[dome_column].add("%.6f", f.dome * f.scale);
            if (f.dome_only) {
                l.at[sphere_column].add("-");
            } else {
                l.at[sphere_column].add("%.6f", f.sphere * f.scale);
            }
        }
        if (!each(l)) return;
    }
}

const hub_kind& sphere_hub(const strut_table& t, std::uint64_t k) {
    return t.hub(k);
}

const hub_kind& dome_rim_hub(const strut_table& t, std::uint64_t k) {
    return t.rim_hub(k);
}

}  // namespace

void put_lines(const strut_table& t, section_id id, line& l, line_sink each) {
    switch (id) {
        case strut_lines:
            return strut_figures(t, l, each);
        case triangle_lines:
            return triangle_figures(t, l, each);
        case hub_lines:
            return hub_figures(t.hub_kinds(), sphere_hub, t, l, each);
        case rim_hub_lines:
            return hub_figures(t.rim_hub_kinds(), dome_rim_hub, t, l, each);
        case rim_lines:
            return rim_figures(t, l, each);
        case cut_lines:
            return cut_figures(t, l, each);
        case total_lines:
            return total_figures(t, l, each);
        case section_count:
            break;
    }
}

}  // namespace brevane::struts
