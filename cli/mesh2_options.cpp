#include "cli/mesh2_options.h"

#include <getopt.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/choice.h"
#include "cli/given_options.h"
#include "cli/refusals.h"
#include "cli/values.h"
#include "surface/limits.h"
#include "text/message.h"

namespace brevane::cli {

namespace {

constexpr const char* program = "brevane-mesh2";

// One option: its names, whether it takes a value, and its line in the
// usage text.
struct option_entry {
    option id;
    const char* name;
    int letter;         // or 0 for a long option alone
    const char* value;  // the value's name in the usage text, or nullptr
    const char* help;
    bool optional = false;  // a value that may be left out: --name or --name=VALUE
};

constexpr option_entry entries[] = {
    {option::base, "base", 'b', "BASE", "octahedron (the default), icosahedron or tetrahedron"},
    {option::depth, "depth", 'r', "DEPTH",
     "split each face recursively, DEPTH levels deep;\ndefault 3"},
    {option::frequency, "frequency", 'f', "N",
     "divide each face into N^2 triangles, class I; or\nN as B,C, the pattern (B, C) of any class, "
     "whose\ntriangles cross the base's edges (see --class)"},
    {option::pattern_class, "class", 0, "CLASS",
     "with -f: I, II or III, as dome builders name them:\nclass II takes -f N as (N/2, N/2), the "
     "2V of\ncalculators -f 2; class III needs -f B,C"},
    {option::smooth, "smooth", 's', nullptr, "give every vertex its normal, for smooth shading"},
    {option::closed, "closed", 'c', nullptr, "make every object one closed mesh2, a solid for CSG"},
    {option::solid, "solid", 0, "FORM",
     "with -c: whole (the default), each solid one mesh2,\nor placed, a union of closed pieces "
     "placed as the\nopen objects' are: less memory, for opaque solids\nthat CSG keeps; whole for "
     "what is taken away,\ninverted or seen through"},
    {option::uv, "uv", 'u', nullptr,
     "give every mesh2 uv_vectors for uv_mapping, and make\nbrevane and brevane_hemisphere one "
     "mesh2 each"},
    {option::dual, "dual", 0, "FORM",
     "every object the dual: a face at every vertex, the\nhexagons and pentagons of Goldberg "
     "domes; FORM flat\n(the default), each face flat in the sphere's\ntangent plane at its "
     "vertex, or sphere, every\ncorner on the sphere",
     true},
    {option::object, "object", 0, "OBJECT",
     "sphere, dome or face: that object alone, and what it\nis made of (with the formats of one "
     "mesh, the sphere\nby default, or the dome with --cut)"},
    {option::cut, "cut", 0, "Y",
     "cut the dome at y = Y (-1 < Y < 1, default 0): every\ntriangle with no corner below it"},
    {option::radius, "radius", 0, "R", "the sphere's radius, 1 by default"},
    {option::up, "up", 0, "AXIS",
     "y or z: the mesh formats' up axis, right-handed\n(by default z for stl and 3mf, y for the "
     "others)"},
    {option::open, "open", 0, nullptr,
     "with stl: the open surface, which a slicer cannot\nprint, instead of the closed solid"},
    {option::format, "format", 'F', "FORMAT",
     "one of the formats listed below; by default the\nending of -o's FILE chooses it"},
    {option::output, "output", 'o', "FILE", "write to FILE, which appears whole or not at all"},
    {option::no_sync, "no-sync", 0, nullptr,
     "with -o: put FILE in place without waiting for the\ndisk, where speed matters more than a "
     "power cut"},
    {option::size, "size", 0, nullptr,
     "print the bytes of the text, the memory the run\ntakes and what it lists, and exit"},
    {option::name, "name", 0, "PREFIX",
     "start every declared name with PREFIX instead of\nbrevane (in a mesh format, the object's "
     "name)"},
    {option::frame, "frame", 0, nullptr,
     "make every object a frame, a tube along each strut\nand a ball at each hub"},
    {option::strut_radius, "strut-radius", 0, "R",
     "the tubes' radius; default 1/24 of the shortest\nstrut"},
    {option::hub_radius, "hub-radius", 0, "R",
     "the balls' radius; default 1/10 of the shortest strut"},
    {option::shell, "shell", 0, "T",
     "make every object a hollow shell for printing, its\nwall T thick (in the radius's unit): "
     "the surface and\na copy of it inside, the dome and the face open\nbeneath"},
    {option::struts, "struts", 0, nullptr,
     "write the builder's cut list instead of the scene:\nstruts, triangles and hubs with "
     "their angles, the\nrim, the cuts to choose from, and totals"},
    {option::allowance, "allowance", 0, "A",
     "with --struts: take A off each end of every strut\nfor its cut length (default 0)"},
    {option::units, "units", 0, "UNIT",
     "with --struts: m, cm, mm, ft or in, the unit of the\nradius and every length (ft and in "
     "also to 1/16\")"},
    {option::stock, "stock", 0, "L", "with --struts: a cut plan from stock of length L"},
    {option::kerf, "kerf", 0, "K", "with --stock: K off the stock for each cut (default 0)"},
    {option::spares, "spares", 0, "N",
     "with --stock: N more of each strut, or N% more\n(default 0)"},
    {option::hubs, "hubs", 0, nullptr,
     "write the dome's hub templates, SVG at true size,\ninstead of the scene"},
    {option::plate, "plate", 0, "R",
     "with --hubs: the templates' radius (default 75 mm,\nor 3 in)"},
    {option::help, "help", 'h', nullptr, "show this help and exit"},
    {option::version, "version", 0, nullptr, "show the version and exit"},
};
constexpr int entry_count = sizeof entries / sizeof entries[0];
static_assert(entry_count == option_count, "every option has its entry");

// The entries in the order of the options, so that an option's entry is
// entries[option].
constexpr bool in_order() {
    for (int k = 0; k < entry_count; k++) {
        if (static_cast<int>(entries[k].id) != k) return false;
    }
    return true;
}
static_assert(in_order(), "the entries in the order of the options");

// What getopt_long returns for an option without a letter: a code above
// any letter's.
constexpr int code_of(option id) {
    return 256 + static_cast<int>(id);
}

// getopt_long's table and letters, from the entries. "+" stops at the first
// operand whatever the environment says, and the operand is then refused.
struct scanner_tables {
    ::option longs[entry_count + 1] = {};
    char letters[2 * entry_count + 2] = {};
};

scanner_tables tables_of_entries() {
    scanner_tables t;
    char* l = t.letters;
    *l++ = '+';
    for (int k = 0; k < entry_count; k++) {
        const option_entry& e = entries[k];
        t.longs[k] = {e.name,
                      e.value == nullptr ? no_argument
                      : e.optional       ? optional_argument
                                         : required_argument,
                      nullptr, e.letter != 0 ? e.letter : code_of(e.id)};
        if (e.letter != 0) {
            *l++ = static_cast<char>(e.letter);
            if (e.value != nullptr) *l++ = ':';
        }
    }
    return t;
}

// The entry getopt_long's result stands for, or nullptr.
const option_entry* entry_of(int code) {
    for (const option_entry& e : entries) {
        if (e.letter != 0 ? e.letter == code : code_of(e.id) == code) return &e;
    }
    return nullptr;
}

// The long option in arg ("--name" or "--name=value") that getopt_long
// refused without naming it: ambiguous where its name begins two entries'
// names and is neither, and otherwise unknown.
void report_long_refusal(const char* arg) {
    const char* name = arg + 2;
    const std::size_t length = std::strcspn(name, "=");
    int matches = 0;
    char possibilities[512] = "";
    for (const option_entry& e : entries) {
        if (std::strncmp(e.name, name, length) != 0) continue;
        matches++;
        const std::size_t used = std::strlen(possibilities);
        std::snprintf(possibilities + used, sizeof possibilities - used, " '--%s'", e.name);
    }
    if (matches > 1) {
        text::report("option '--%s' is ambiguous; possibilities:%s", text::shown(name, length).text,
                     possibilities);
    } else {
        text::report("unrecognized option '%s'", text::shown(arg).text);
    }
}

// Reports the option that getopt_long refused with '?': arg is the argument
// it was reading, letter its optopt.
void report_refusal(const char* arg, int letter) {
    const bool long_form = std::strncmp(arg, "--", 2) == 0;
    const option_entry* e = letter != 0 ? entry_of(letter) : nullptr;
    if (!long_form) {
        const char as_text[1] = {static_cast<char>(letter)};
        if (e != nullptr && e->value != nullptr) {
            text::report("option requires an argument -- '%s'", text::shown(as_text, 1).text);
        } else {
            text::report("invalid option -- '%s'", text::shown(as_text, 1).text);
        }
    } else if (e == nullptr) {
        report_long_refusal(arg);
    } else if (e->value != nullptr) {
        text::report("option '--%s' requires an argument", e->name);
    } else {
        text::report("option '--%s' does not take an argument", e->name);
    }
}

// Hands every option of argv to visit(id, value), in order, value nullptr
// for a flag; stops where visit returns false. Returns false after a
// message where the command line cannot be scanned: an unknown option, a
// missing value, an operand. The scan is the C library's, with its own
// state, which 0 starts afresh; the messages are ours, so that each is one
// line in one write with the program's own name.
template <class Visit>
bool scan(int argc, char* argv[], Visit&& visit) {
    const scanner_tables tables = tables_of_entries();
    ::optind = 0;
    ::opterr = 0;
    for (;;) {
        const int at = ::optind == 0 ? 1 : ::optind;
        const int code = getopt_long(argc, argv, tables.letters, tables.longs, nullptr);
        if (code == -1) break;
        const option_entry* e = code == '?' ? nullptr : entry_of(code);
        if (e == nullptr) {
            report_refusal(argv[at], ::optopt);
            return false;
        }
        if (!visit(e->id, e->value != nullptr ? ::optarg : nullptr)) return true;
    }
    if (::optind < argc) {
        text::report("unexpected operand '%s'", text::shown(argv[::optind]).text);
        return false;
    }
    return true;
}

}  // namespace

mesh2_request read_mesh2_options(int argc, char* argv[], mesh2_choice* choice) {
    // First what was given, each option's last occurrence; help and version
    // as soon as they are met, whatever follows.
    given_options given;
    mesh2_request asked = mesh2_request::run;
    const bool scanned = scan(argc, argv, [&](option id, const char* value) {
        given.given[static_cast<int>(id)] = true;
        given.last[static_cast<int>(id)] = value;
        if (id == option::help) asked = mesh2_request::help;
        if (id == option::version) asked = mesh2_request::version;
        return asked == mesh2_request::run;
    });
    if (asked != mesh2_request::run) return asked;
    if (!scanned) return mesh2_request::misuse;
    // Then the choice as far as it can be read, the pairs of options that
    // mean nothing together, and last every value, each against the whole
    // choice: the same limits for an earlier occurrence as for the last.
    mesh2_choice chosen = *choice;
    choose(given, &chosen);
    if (const refusal* r = refusal_of(given, chosen)) {
        char first[64], second[64];
        refused_name(first, sizeof first, r->first, chosen);
        refused_name(second, sizeof second, r->second, chosen);
        text::report(r->message, first, second);
        return mesh2_request::misuse;
    }
    bool taken = true;
    scan(argc, argv, [&](option id, const char* value) {
        taken = value == nullptr || take_value(id, value, given, &chosen);
        return taken;
    });
    if (!taken) return mesh2_request::misuse;
    // A printers' format holds the closed solid unless --open asks for the
    // open surface; its limits stay those of the object asked for.
    if (chosen.format->closed_by_default && !given.has(option::open)) {
        chosen.settings.shape.closed = true;
    }
    // The wall on the unit sphere, as the surface is made.
    chosen.settings.shape.wall = chosen.settings.shell / chosen.settings.radius;
    *choice = chosen;
    return given.table() ? mesh2_request::struts : mesh2_request::run;
}

mesh2_request read_mesh2_options(int argc, char* argv[], surface::run_settings* options) {
    mesh2_choice choice;
    choice.settings = *options;
    const mesh2_request request = read_mesh2_options(argc, argv, &choice);
    *options = choice.settings;
    return request;
}

const char* option_name(option o) {
    return entries[static_cast<int>(o)].name;
}

bool option_takes_value(option o) {
    return entries[static_cast<int>(o)].value != nullptr;
}

void write_mesh2_usage(text::sink& out) {
    out.put(
        "Usage: brevane-mesh2 [OPTION]...\n"
        "Write a geodesic sphere of radius 1 as POV-Ray 3.5+ scene text on standard\n"
        "output: the face of its base as one mesh2 (brevane_eighth of the octahedron,\n"
        "brevane_twentieth of the icosahedron, brevane_quarter of the tetrahedron),\n"
        "brevane_hemisphere, the dome of every triangle with no corner below y = 0\n"
        "(or --cut's y), and brevane, the sphere, made of turned copies of the face.\n"
        "With another of the formats listed below, one of them as one mesh, for\n"
        "other programs and for 3D printing. With --struts, a builder's cut list\n"
        "of the sphere and its dome.\n"
        "\n");
    // "  -r, --depth=DEPTH  split ...": names in 19 columns, lines that go on
    // under the first.
    for (const option_entry& e : entries) {
        char letter[8] = "    ";
        if (e.letter != 0) std::snprintf(letter, sizeof letter, "-%c, ", e.letter);
        char names[64], line[512];
        std::snprintf(names, sizeof names, "%s--%s%s%s%s%s", letter, e.name, e.optional ? "[" : "",
                      e.value != nullptr ? "=" : "", e.value != nullptr ? e.value : "",
                      e.optional ? "]" : "");
        // Names too long for their column get a line of their own.
        char* p = line;
        if (std::strlen(names) > 18) {
            p += std::snprintf(line, sizeof line, "  %s\n%21s", names, "");
        } else {
            p += std::snprintf(line, sizeof line, "  %-19s", names);
        }
        for (const char* h = e.help; *h != '\0'; h++) {
            *p++ = *h;
            if (*h == '\n') p += std::snprintf(p, 22, "%21s", "");
        }
        *p++ = '\n';
        *p = '\0';
        out.put(line);
    }
    // The formats, a line each: "  NAME  SUMMARY  .ENDING ...".
    for (const bool table : {false, true}) {
        out.put(table ? "\nThe strut table's formats (--struts):\n"
                      : "\nFormats, by --format's name, with the endings of FILE that choose "
                        "them:\n");
        for (const format_entry& f : all_formats()) {
            if ((f.kind == format_kind::table) != table) continue;
            char line[160];
            int n = std::snprintf(line, sizeof line, "  %-6s%-40s", f.name, f.summary);
            for (const char* ending : f.endings) {
                if (ending != nullptr && n > 0 && static_cast<std::size_t>(n) < sizeof line) {
                    n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), " %s",
                                       ending);
                }
            }
            out.put(line);
            out.put("\n");
        }
    }
    out.put(
        "\n"
        "The finest splits, whose counts fit the 32-bit integers of POV-Ray and of\n"
        "the common readers of the other formats (the whole sphere's with -c, -u,\n"
        "--struts, and another format but for --object=face):\n");
    for (geometry::base_kind b : {geometry::base_kind::octahedron, geometry::base_kind::icosahedron,
                                  geometry::base_kind::tetrahedron}) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "  %-12s depth to %d (%d with -c), frequency to %llu (%llu with -c)\n",
                      geometry::base_name(b), surface::deepest_split(b, false),
                      surface::deepest_split(b, true),
                      static_cast<unsigned long long>(surface::highest_frequency(b, false)),
                      static_cast<unsigned long long>(surface::highest_frequency(b, true)));
        out.put(line);
    }
    out.put(
        "\n"
        "The radii each format takes (--radius, in any unit; millimetres for stl\n"
        "and 3mf): its readers keep every point apart and every triangle of an\n"
        "area, and the strut table's figures keep their digits:\n");
    for (const format_entry& f : all_formats()) {
        char line[160];
        std::snprintf(line, sizeof line, "  %-6s%s\n", f.name, f.radius_range);
        out.put(line);
    }
    out.put(
        "\n"
        "Exit status: 0 when the text is written, 1 when it cannot be written or\n"
        "its memory cannot be had, 2 for a bad command line.\n"
        "\n"
        "Report bugs to: <brevane@example.org>\n");
}

void write_mesh2_version(text::sink& out) {
    out.put(
        "brevane-mesh2 (brevane) 1.1\n"
        "Copyright (C) 2026 the brevane authors.\n"
        "License MIT: you may copy, change and pass it on, provided its copyright\n"
        "and permission notice go with it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n");
}

void write_mesh2_hint() {
    std::fprintf(stderr, "Try '%s --help' for more information.\n", program);
}

}  // namespace brevane::cli
