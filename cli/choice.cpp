#include "cli/choice.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cli/values.h"
#include "surface/limits.h"
#include "surface/names.h"
#include "text/message.h"
#include "text/replacement.h"

namespace brevane::cli {

namespace {

// Whether every object made is one mesh of the whole sphere's size, whose
// limits are those of -c: the strut table is worked out on the whole
// sphere, with -u the sphere is one mesh2 as the closed sphere is, and so is
// every object of one mesh but the face; a dual is made from the whole
// sphere.
bool whole_sphere(const given_options& given, const mesh2_choice& choice) {
    const surface::run_settings& settings = choice.settings;
    const bool one_mesh = choice.format->kind == format_kind::mesh;
    const bool face = settings.shape.object == surface::chosen_object::face;
    return settings.shape.closed || given.table() || settings.shape.uv || (one_mesh && !face) ||
           settings.shape.dual;
}

// The largest mesh made, whose counts limit the split: a frame's closed
// struts and hubs in a mesh format, a hollow shell, or else the whole
// sphere or the face unit.
surface::largest_mesh largest_of(const given_options& given, const mesh2_choice& choice) {
    const bool face = choice.settings.shape.object == surface::chosen_object::face;
    if (choice.settings.frame && !choice.format->blobs) {
        return face ? surface::largest_mesh::face_frame : surface::largest_mesh::sphere_frame;
    }
    if (given.has(option::shell) && !given.table()) {
        return face ? surface::largest_mesh::face_shell : surface::largest_mesh::sphere_shell;
    }
    return whole_sphere(given, choice) ? surface::largest_mesh::sphere
                                       : surface::largest_mesh::face;
}

// What the limits of a split are taken with, for their messages: " with
// -c" and the like, or "".
void limit_note(const given_options& given, const mesh2_choice& choice, char* note,
                std::size_t size) {
    note[0] = '\0';
    const surface::largest_mesh largest = largest_of(given, choice);
    if (largest == surface::largest_mesh::face_frame ||
        largest == surface::largest_mesh::sphere_frame) {
        std::snprintf(note, size, " with --frame and --format=%s", choice.format->name);
    } else if (largest == surface::largest_mesh::face_shell ||
               largest == surface::largest_mesh::sphere_shell) {
        std::snprintf(note, size, " with --shell");
    } else if (given.table()) {
        std::snprintf(note, size, " with %s", given.has(option::struts) ? "--struts" : "--hubs");
    } else if (choice.settings.shape.dual) {
        std::snprintf(
            note, size, " with --dual%s",
            choice.settings.shape.dual_shape == surface::dual_form::sphere ? "=sphere" : "");
    } else if (choice.settings.shape.closed) {
        std::snprintf(note, size, " with -c");
    } else if (choice.settings.shape.uv) {
        std::snprintf(note, size, " with -u");
    } else if (whole_sphere(given, choice)) {
        std::snprintf(note, size, " with --format=%s", choice.format->name);
    }
}

}  // namespace

surface::object_kind one_object(surface::chosen_object o) {
    switch (o) {
        case surface::chosen_object::dome:
            return surface::object_kind::dome;
        case surface::chosen_object::face:
            return surface::object_kind::face_unit;
        case surface::chosen_object::sphere:
        case surface::chosen_object::all:
            break;
    }
    return surface::object_kind::sphere;
}

namespace {

// The largest T of a dual's split, which its triangles bound (but for the
// cut list's, which has none); else no bound.
std::uint64_t dual_bound(const given_options& given, const mesh2_choice& choice) {
    const surface::shape& shape = choice.settings.shape;
    if (!shape.dual || given.table()) return UINT64_MAX;
    return surface::largest_dual(shape.base, shape.dual_shape);
}

// The pattern of -f B,C, or of -f N with --class=II: both numbers of
// class I, II or III, as --class names it; its T within the limits of the
// objects made.
bool take_pattern(const char* value, const given_options& given, mesh2_choice* choice) {
    surface::run_settings& settings = choice->settings;
    const int wanted = choice->pattern_class;
    static const char* const names[] = {"", " for class I", " for class II", " for class III"};
    std::uint64_t b = 0, c = 0;
    if (std::strchr(value, ',') == nullptr) {
        // --class=II with -f N: (N / 2, N / 2); class III needs both.
        std::uint64_t n = 0;
        if (wanted == 3 || !read_count(value, geometry::max_pattern_steps, &n) || n % 2 != 0 ||
            n == 0) {
            text::report(wanted == 3 ? "invalid frequency '%s'%s: it needs both numbers, B,C"
                                     : "invalid frequency '%s'%s: it must be even, the pattern "
                                       "(N/2, N/2)",
                         text::shown(value).text, names[wanted]);
            return false;
        }
        b = c = n / 2;
    } else if (!read_pattern(value, geometry::max_pattern_steps, &b, &c) || b + c == 0) {
        text::report(
            "invalid frequency '%s': it must be N, or B,C with B, C at least 0 and "
            "one above 0",
            text::shown(value).text);
        return false;
    }
    const int is = c == 0 || b == 0 ? 1 : b == c ? 2 : 3;
    if (wanted != 0 && wanted != is) {
        static const char* const rules[] = {"", "one of B and C must be 0", "B and C must be equal",
                                            "B and C must differ, and neither be 0"};
        text::report("invalid frequency '%s'%s: %s", text::shown(value).text, names[wanted],
                     rules[wanted]);
        return false;
    }
    // (0, N) is (N, 0), class I, which has no mirror image.
    if (b == 0) std::swap(b, c);
    const bool whole = whole_sphere(given, *choice) || (c != 0 && settings.frame);
    const surface::largest_mesh largest = largest_of(given, *choice);
    // A frame's solids and a shell are bounded as class I's at B + C, whose
    // triangle holds the pattern's face and more.
    const bool solids =
        largest != surface::largest_mesh::face && largest != surface::largest_mesh::sphere;
    char note[80];
    limit_note(given, *choice, note, sizeof note);
    if (c == 0 || solids) {
        std::uint64_t most = surface::highest_frequency(settings.shape.base, largest);
        while (most * most > dual_bound(given, *choice)) most--;
        if (b + c > most) {
            text::report(c == 0 ? "invalid frequency '%s': it must be 1 to %llu for the %s%s"
                                : "invalid frequency '%s': its B + C must be at most %llu for the "
                                  "%s%s",
                         text::shown(value).text, static_cast<unsigned long long>(most),
                         geometry::base_name(settings.shape.base), note);
            return false;
        }
    } else {
        const std::uint64_t most = std::min(surface::largest_pattern(settings.shape.base, whole),
                                            dual_bound(given, *choice));
        if (b * b + b * c + c * c > most) {
            text::report(
                "invalid frequency '%s': its B^2 + BC + C^2 must be at most %llu for the "
                "%s%s",
                text::shown(value).text, static_cast<unsigned long long>(most),
                geometry::base_name(settings.shape.base), note);
            return false;
        }
    }
    settings.shape.how = surface::split{0, b, c};
    return true;
}

}  // namespace

void choose(const given_options& given, mesh2_choice* choice) {
    surface::run_settings& settings = choice->settings;
    if (const char* t = given.text(option::base)) read_base(t, &settings.shape.base);
    if (const char* t = given.text(option::pattern_class)) read_class(t, &choice->pattern_class);
    settings.smooth = settings.smooth || given.has(option::smooth);
    settings.shape.closed = settings.shape.closed || given.has(option::closed);
    settings.shape.uv = settings.shape.uv || given.has(option::uv);
    settings.shape.dual = settings.shape.dual || given.has(option::dual);
    if (const char* t = given.text(option::dual)) read_dual_form(t, &settings.shape.dual_shape);
    settings.frame = settings.frame || given.has(option::frame);
    if (const char* t = given.text(option::solid)) {
        settings.shape.placed = std::strcmp(t, "placed") == 0;
    }
    if (const char* t = given.text(option::object)) read_object(t, &settings.shape.object);
    if (const char* t = given.text(option::cut)) {
        choice->cut_given = true;
        read_decimal_in(t, -1, 1, true, &settings.shape.cut);
    }
    if (const char* t = given.text(option::output)) choice->output = t;
    choice->sync = choice->sync && !given.has(option::no_sync);
    choice->size_only = choice->size_only || given.has(option::size);
    const bool table = given.table();
    // The format: named, or else chosen by the ending of the file's name;
    // standard output and a descriptor named as a file (/dev/stdout) are
    // written alike, and their names choose none.
    const format_entry* format = nullptr;
    if (const char* t = given.text(option::format)) {
        format = format_named(t);
    } else if (choice->output != nullptr && !text::names_a_descriptor(choice->output)) {
        format = format_of_file(choice->output);
        if (format != nullptr && (format->kind == format_kind::table) != table) format = nullptr;
    }
    // The hub templates are SVG, whatever else the table's default is.
    if (given.has(option::hubs) && !given.has(option::format) &&
        (format == nullptr || format->kind != format_kind::table)) {
        format = format_named("svg");
    }
    choice->format = format != nullptr ? format : &default_format(table);
    choice->hubs = given.has(option::hubs);
    // A format of one mesh writes one object: the sphere unless another is
    // chosen, or the dome where a cut is given, which only the dome has.
    if (choice->format->kind == format_kind::mesh && !given.has(option::object)) {
        settings.shape.object =
            given.has(option::cut) ? surface::chosen_object::dome : surface::chosen_object::sphere;
    }
}

bool take_value(option id, const char* value, const given_options& given, mesh2_choice* choice) {
    surface::run_settings& settings = choice->settings;
    const bool table = given.table();
    char list[160];
    switch (id) {
        case option::base:
            if (read_base(value, &settings.shape.base)) return true;
            text::report("invalid base '%s': it must be octahedron, icosahedron or tetrahedron",
                         text::shown(value).text);
            return false;
        case option::dual:
            if (read_dual_form(value, &settings.shape.dual_shape)) return true;
            text::report("invalid dual '%s': it must be flat or sphere", text::shown(value).text);
            return false;
        case option::pattern_class:
            if (read_class(value, &choice->pattern_class)) return true;
            text::report("invalid class '%s': it must be I, II or III", text::shown(value).text);
            return false;
        case option::frequency:
            if (std::strchr(value, ',') != nullptr || choice->pattern_class > 1) {
                return take_pattern(value, given, choice);
            }
            [[fallthrough]];
        case option::depth: {
            const bool depth = id == option::depth;
            const surface::largest_mesh largest = largest_of(given, *choice);
            std::uint64_t most = depth ? static_cast<std::uint64_t>(
                                             surface::deepest_split(settings.shape.base, largest))
                                       : surface::highest_frequency(settings.shape.base, largest);
            // A dual's T: 4^depth, n^2.
            const std::uint64_t bound = dual_bound(given, *choice);
            while (depth ? (std::uint64_t{1} << (2 * most)) > bound : most * most > bound) most--;
            std::uint64_t n = 0;
            if (read_count(value, most, &n) && n >= 1) {
                settings.shape.how =
                    depth ? surface::split{static_cast<int>(n), 0} : surface::split{0, n};
                return true;
            }
            char note[80];
            limit_note(given, *choice, note, sizeof note);
            text::report("invalid %s '%s': it must be 1 to %llu for the %s%s",
                         depth ? "depth" : "frequency", text::shown(value).text,
                         static_cast<unsigned long long>(most),
                         geometry::base_name(settings.shape.base), note);
            return false;
        }
        case option::strut_radius:
        case option::hub_radius: {
            double& r = id == option::strut_radius ? settings.strut_radius : settings.hub_radius;
            if (read_decimal_in(value, surface::smallest_radius, surface::largest_radius, false,
                                &r)) {
                return true;
            }
            text::report("invalid %s radius '%s': it must be a number from 1e-10 to 1e243",
                         id == option::strut_radius ? "strut" : "hub", text::shown(value).text);
            return false;
        }
        case option::shell:
            // The largest wall the object takes is known once it is made
            // (cli/mesh2_program.h).
            if (read_decimal_in(value, 0, surface::largest_radius, true, &settings.shell))
                return true;
            text::report("invalid shell '%s': it must be a number above 0",
                         text::shown(value).text);
            return false;
        case option::cut:
            if (read_decimal_in(value, -1, 1, true, &settings.shape.cut)) return true;
            text::report("invalid cut '%s': it must be a number above -1 and below 1",
                         text::shown(value).text);
            return false;
        case option::allowance:
            if (read_decimal_in(value, 0, struts::largest_radius, false,
                                &choice->table.allowance)) {
                return true;
            }
            text::report("invalid allowance '%s': it must be a number from 0 to 1e9",
                         text::shown(value).text);
            return false;
        case option::radius:
            if (table) {
                if (read_decimal_in(value, struts::smallest_radius, struts::largest_radius, false,
                                    &choice->table.radius)) {
                    return true;
                }
                text::report("invalid radius '%s': it must be a number from %s for the strut table",
                             text::shown(value).text, struts::radius_range);
                return false;
            }
            // Each format its own range, what its numbers hold
            // (cli/formats.cpp).
            if (read_decimal_in(value, choice->format->smallest_radius,
                                choice->format->largest_radius, false, &settings.radius)) {
                return true;
            }
            text::report("invalid radius '%s': it must be a number from %s for %s",
                         text::shown(value).text, choice->format->radius_range,
                         choice->format->title);
            return false;
        case option::up:
            if (std::strcmp(value, "y") == 0 || std::strcmp(value, "z") == 0) {
                choice->up = value[0] == 'y' ? &geometry::y_up_frame : &geometry::z_up_frame;
                return true;
            }
            text::report("invalid up axis '%s': it must be y or z", text::shown(value).text);
            return false;
        case option::object:
            if (read_object(value, &settings.shape.object)) return true;
            text::report("invalid object '%s': it must be sphere, dome or face",
                         text::shown(value).text);
            return false;
        case option::solid:
            if (std::strcmp(value, "whole") == 0 || std::strcmp(value, "placed") == 0) {
                return true;
            }
            text::report("invalid solid '%s': it must be whole or placed", text::shown(value).text);
            return false;
        case option::name: {
            // The format's own rule, of the prefix (POV-Ray's names) or of
            // the one object's name it makes.
            char object[longest_object_name + 2];
            surface::object_name_of(object, sizeof object, value, settings.shape.base,
                                    {one_object(settings.shape.object)});
            const bool fits = std::strlen(value) < longest_object_name;
            const char* problem = choice->format->name_problem == nullptr
                                      ? nullptr
                                      : choice->format->name_problem(value, fits ? object : value);
            if (problem == nullptr && !fits && choice->format->kind == format_kind::mesh) {
                problem = "the object's name it makes is too long for the format";
            }
            if (problem != nullptr) {
                text::report("invalid name '%s': %s", text::shown(value).text, problem);
                return false;
            }
            settings.prefix = value;
            return true;
        }
        case option::format: {
            const format_entry* f = format_named(value);
            if (f != nullptr && (f->kind == format_kind::table) == table) return true;
            list_formats(list, sizeof list, table, false);
            text::report(table ? "invalid format '%s' for the strut table: it must be %s"
                               : "invalid format '%s': it must be %s",
                         text::shown(value).text, list);
            return false;
        }
        case option::output: {
            if (value[0] == '\0') {
                text::report(
                    "invalid output '': it must name a file, or be - for standard "
                    "output");
                return false;
            }
            // Without --format the ending of the name chooses the format.
            if (given.has(option::format) || text::names_a_descriptor(value)) return true;
            const format_entry* f = format_of_file(value);
            if (table) {
                if (f == nullptr || f->kind == format_kind::table) return true;
                list_formats(list, sizeof list, true, true);
                text::report(
                    "cannot write the strut table as %s: end the name '%s' in %s, or give "
                    "--format",
                    f->title, text::shown(value).text, list);
                return false;
            }
            if (f != nullptr && f->kind != format_kind::table) return true;
            list_formats(list, sizeof list, false, true);
            text::report(
                "cannot tell the format from the name '%s': end it in %s, or give --format",
                text::shown(value).text, list);
            return false;
        }
        case option::units:
            choice->units = struts::unit_named(value);
            if (choice->units != nullptr) return true;
            text::report("invalid unit '%s': it must be m, cm, mm, ft or in",
                         text::shown(value).text);
            return false;
        case option::stock:
            if (read_decimal_in(value, 0, struts::largest_radius, false, &choice->plan.stock) &&
                choice->plan.stock > 0) {
                return true;
            }
            text::report("invalid stock '%s': it must be a number above 0 and at most 1e9",
                         text::shown(value).text);
            return false;
        case option::kerf:
            if (read_decimal_in(value, 0, struts::largest_radius, false, &choice->plan.kerf)) {
                return true;
            }
            text::report("invalid kerf '%s': it must be a number from 0 to 1e9",
                         text::shown(value).text);
            return false;
        case option::spares: {
            // A count, or a percentage of each kind: N%.
            const std::size_t n = std::strlen(value);
            char part[64];
            std::uint64_t count = 0;
            double percent = 0;
            if (n > 1 && n < sizeof part && value[n - 1] == '%') {
                std::memcpy(part, value, n - 1);
                part[n - 1] = '\0';
                if (read_decimal_in(part, 0, 1000, false, &percent)) {
                    choice->plan.spare_percent = percent;
                    choice->plan.spares = 0;
                    return true;
                }
            } else if (read_count(value, 10'000, &count)) {
                choice->plan.spares = count;
                choice->plan.spare_percent = -1;
                return true;
            }
            text::report(
                "invalid spares '%s': it must be a whole number up to 10000, or a percentage "
                "from 0%% to 1000%%",
                text::shown(value).text);
            return false;
        }
        case option::plate:
            if (read_decimal_in(value, 0, struts::largest_radius, false, &choice->plate) &&
                choice->plate > 0) {
                return true;
            }
            text::report("invalid plate '%s': it must be a number above 0 and at most 1e9",
                         text::shown(value).text);
            return false;
        case option::smooth:
        case option::closed:
        case option::uv:
        case option::open:
        case option::frame:
        case option::hubs:
        case option::struts:
        case option::no_sync:
        case option::size:
        case option::help:
        case option::version:
        case option::count:
            return true;
    }
    return true;
}

}  // namespace brevane::cli
