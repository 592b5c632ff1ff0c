/*
 * Turns the kept option texts of the cut list into one table_choice, or reports a single message
 * and returns false at the first check that fails. The format is settled first, because the checks
 * on the hub templates and the cut plan depend on it. Units, stock with its kerf and spares, and
 * the plate follow. Everything is gathered in a local choice that is copied out only on success,
 * so a refusal leaves the caller's choice as it was.
 */
#include "cli/table_options.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "struts/table.h"
#include "text/message.h"

namespace brevane::cli {

namespace {

// A number from low to high, written as a decimal number alone.
bool number_in(const char* text, double low, double high, double* value) {
    // The end pointer catches both an empty text (end stays at text) and trailing characters, as
    // in "3mm". The range test is written as a negation so that a NaN, which fails every
    // comparison, is refused too.
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(v >= low && v <= high)) return false;
    *value = v;
    return true;
}

// Something must stand before the ending within the last path component: "a.csv" matches, ".csv"
// and "dir/.csv" do not. Case counts, so "a.CSV" does not match either.
bool ends_with(const char* name, const char* ending) {
    const std::size_t n = std::strlen(name), m = std::strlen(ending);
    return n > m && name[n - m - 1] != '/' && std::strcmp(name + n - m, ending) == 0;
}

// Always returns false, so that a caller can report and fail in one statement.
bool refuse(const char* format, const char* a, const char* b) {
    text::report(format, a, b);
    return false;
}

}  // namespace

// Both sizes are worked out in millimetres and divided by the unit's own: a metric unit of 10 mm
// gives 7.5, and feet and inches start from 76.2 mm.
double default_plate(const struts::unit* units) {
    if (units == nullptr) return 75;
    return units->feet_inches ? 3 * 25.4 / units->millimetres : 75 / units->millimetres;
}

bool read_table_options(const table_option_texts& given, bool table, const char* format,
                        const char* file, table_choice* choice) {
    table_choice chosen;
    const struct {
        const char* text;
        const char* name;
    } table_only[] = {{given.units, "--units"},
                      {given.stock, "--stock"},
                      {given.kerf, "--kerf"},
                      {given.spares, "--spares"},
                      {given.plate, "--plate"}};
    if (!table) {
        // The first option given in the list's order is the one named: with both --kerf and
        // --units, the message names --units.
        for (const auto& o : table_only) {
            if (o.text != nullptr) {
                return refuse("option '%s' has no meaning without '%s': it shapes the cut list",
                              o.name, "--struts");
            }
        }
        *choice = chosen;
        return true;
    }
    // The format: text, CSV or the plan as SVG, from --format or else -o's
    // ending; the hub templates are SVG alone.
    if (format != nullptr) {
        if (std::strcmp(format, "text") == 0) {
            chosen.as = table_format::text;
        } else if (std::strcmp(format, "csv") == 0) {
            chosen.as = table_format::csv;
        } else if (std::strcmp(format, "svg") == 0) {
            chosen.as = table_format::plan_svg;
        } else {
            text::report("invalid format '%s' for the strut table: it must be text, csv or svg",
                         text::shown(format).text);
            // An explicit format wins over the file's ending, which is looked at only when no
            // format was given.
            return false;
        }
    } else if (file != nullptr && ends_with(file, ".csv")) {
        chosen.as = table_format::csv;
    } else if (file != nullptr && ends_with(file, ".svg")) {
        chosen.as = table_format::plan_svg;
    }
    if (given.hubs) {
        // Text is also the default, so it conflicts with the templates only when it was asked for
        // by name.
        if (chosen.as == table_format::text && format != nullptr) {
            return refuse("option '%s' cannot go with '%s': the templates are SVG", "--hubs",
                          "--format=text");
        }
        if (chosen.as == table_format::csv) {
            return refuse("option '%s' cannot go with '%s': the templates are SVG", "--hubs",
                          format != nullptr ? "--format=csv" : "a .csv file");
        }
        // Replaces the default text as well as a plan_svg chosen by "svg" or a .svg name.
        chosen.as = table_format::hubs_svg;
    }
    if (given.units != nullptr) {
        chosen.units = struts::unit_named(given.units);
        if (chosen.units == nullptr) {
            text::report("invalid unit '%s': it must be m, cm, mm, ft or in",
                         text::shown(given.units).text);
            return false;
        }
    }
    // The cut plan, from stock; its kerf and spares.
    if (given.stock == nullptr) {
        if (given.kerf != nullptr || given.spares != nullptr) {
            return refuse("option '%s' has no meaning without '%s': it shapes the cut plan",
                          given.kerf != nullptr ? "--kerf" : "--spares", "--stock");
        }
    } else {
        if (chosen.as == table_format::plan_svg || chosen.as == table_format::hubs_svg) {
            return refuse("option '%s' has no meaning with '%s': the cut plan is a table's",
                          "--stock",
                          chosen.as == table_format::hubs_svg ? "--hubs" : "an SVG plan");
        }
        // number_in includes its low end, so zero needs a test of its own.
        if (!number_in(given.stock, 0, struts::largest_radius, &chosen.plan.stock) ||
            chosen.plan.stock == 0) {
            text::report("invalid stock '%s': it must be a number above 0 and at most 1e9",
                         text::shown(given.stock).text);
            return false;
        }
        if (given.kerf != nullptr &&
            !number_in(given.kerf, 0, struts::largest_radius, &chosen.plan.kerf)) {
            text::report("invalid kerf '%s': it must be a number from 0 to 1e9",
                         text::shown(given.kerf).text);
            return false;
        }
        if (given.spares != nullptr) {
            const std::size_t n = std::strlen(given.spares);
            char whole[32];
            // The length limit keeps the copy without its sign, and its terminator, inside whole.
            // A lone "%" is not a percentage and then fails the digits test.
            const bool percent = n > 1 && n < sizeof whole && given.spares[n - 1] == '%';
            double v = 0;
            if (percent) {
                std::memcpy(whole, given.spares, n - 1);
                whole[n - 1] = '\0';
            }
            const bool digits = std::strspn(given.spares, "0123456789") == n;
            // An empty text passes the strspn test with 0 == 0, hence n == 0. Percentages may have
            // a fraction: "2.5%" is read as 2.5.
            if (percent ? !number_in(whole, 0, 1000, &v)
                        : !digits || n == 0 || n > 9 || !number_in(given.spares, 0, 1e9, &v)) {
                text::report(
                    "invalid spares '%s': it must be a whole number up to 999999999, or a "
                    "percentage from 0%% to 1000%%",
                    text::shown(given.spares).text);
                return false;
            }
            if (percent) {
                chosen.plan.spare_percent = v;
            } else {
                // At most nine digits fit a double exactly, so the cast loses nothing.
                chosen.plan.spares = static_cast<std::uint64_t>(v);
            }
        }
    }
    if (given.plate != nullptr) {
        if (!given.hubs) {
            return refuse("option '%s' has no meaning without '%s': it sizes the hub templates",
                          "--plate", "--hubs");
        }
        // Zero is refused because a plate of 0 in the choice stands for the default.
        if (!number_in(given.plate, 0, struts::largest_radius, &chosen.plate) ||
            chosen.plate == 0) {
            text::report("invalid plate '%s': it must be a number above 0 and at most 1e9",
                         text::shown(given.plate).text);
            return false;
        }
    }
    *choice = chosen;
    return true;
}

}  // namespace brevane::cli
