#include "cli/mesh2_options.h"

#include <getopt.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text/message.h"

namespace brevane::cli {

namespace {

constexpr const char* program = "brevane-mesh2";

// What getopt_long returns for an option without a letter.
constexpr int version_code = 256;
constexpr int struts_code = 257;
constexpr int frame_code = 258;
constexpr int strut_radius_code = 259;
constexpr int hub_radius_code = 260;
constexpr int object_code = 261;
constexpr int radius_code = 262;
constexpr int cut_code = 263;
constexpr int allowance_code = 264;
constexpr int name_code = 265;
constexpr int solid_code = 266;
constexpr int up_code = 267;
constexpr int open_code = 268;

// One option: its names, whether it takes a value, and its line in the
// usage text.
struct option_entry {
    const char* name;
    int letter;         // or a code above 255 for a long option alone
    const char* value;  // the value's name in the usage text, or nullptr
    const char* help;
};

constexpr option_entry entries[] = {
    {"base", 'b', "BASE", "octahedron (the default), icosahedron or tetrahedron"},
    {"depth", 'r', "DEPTH", "split each face recursively, DEPTH levels deep;\ndefault 3"},
    {"frequency", 'f', "N", "divide each face into N^2 triangles, class I"},
    {"smooth", 's', nullptr, "give every vertex its normal, for smooth shading"},
    {"closed", 'c', nullptr, "make every object one closed mesh2, a solid for CSG"},
    {"solid", solid_code, "FORM",
     "with -c: whole (the default), each solid one mesh2,\nor placed, a union of closed pieces "
     "placed as the\nopen objects' are: less memory, for opaque CSG"},
    {"uv", 'u', nullptr,
     "give every mesh2 uv_vectors for uv_mapping, and make\nbrevane and brevane_hemisphere one "
     "mesh2 each"},
    {"object", object_code, "OBJECT",
     "sphere, dome or face: that object alone, and what it\nis made of (with the formats of one "
     "mesh, the sphere\nby default)"},
    {"cut", cut_code, "Y",
     "cut the dome at y = Y (-1 < Y < 1, default 0): every\ntriangle with no corner below it"},
    {"radius", radius_code, "R", "the sphere's radius, 1 by default"},
    {"up", up_code, "AXIS",
     "y or z: the mesh formats' up axis, right-handed\n(by default z for stl and 3mf, y for the "
     "others)"},
    {"open", open_code, nullptr,
     "with stl: the open surface, which a slicer cannot\nprint, instead of the closed solid"},
    {"format", 'F', "FORMAT",
     "pov (POV-Ray's, the default), obj, stl, ply, off or\n3mf; by default the ending of -o's FILE "
     "chooses it;\nwith --struts, text (the default) or csv"},
    {"output", 'o', "FILE", "write to FILE, which appears whole or not at all"},
    {"name", name_code, "PREFIX",
     "start every declared name with PREFIX instead of\nbrevane (in a mesh format, the object's "
     "name)"},
    {"frame", frame_code, nullptr,
     "make every object a frame, a tube along each strut\nand a ball at each hub"},
    {"strut-radius", strut_radius_code, "R",
     "the tubes' radius; default 1/24 of the shortest\nstrut"},
    {"hub-radius", hub_radius_code, "R", "the balls' radius; default 1/10 of the shortest strut"},
    {"struts", struts_code, nullptr,
     "write the builder's cut list instead of the scene:\nstruts, triangles and hubs with "
     "their angles, the\nrim, the cuts to choose from, and totals"},
    {"allowance", allowance_code, "A",
     "with --struts: take A off each end of every strut\nfor its cut length (default 0)"},
    {"help", 'h', nullptr, "show this help and exit"},
    {"version", version_code, nullptr, "show the version and exit"},
};
constexpr int entry_count = sizeof entries / sizeof entries[0];

// getopt_long's table and letters, from the entries. "+" stops at the first
// operand whatever the environment says, and the operand is then refused.
struct scanner_tables {
    option longs[entry_count + 1] = {};
    char letters[2 * entry_count + 2] = {};
};

scanner_tables tables_of_entries() {
    scanner_tables t;
    char* l = t.letters;
    *l++ = '+';
    for (int k = 0; k < entry_count; k++) {
        const option_entry& e = entries[k];
        t.longs[k] = {e.name, e.value != nullptr ? required_argument : no_argument, nullptr,
                      e.letter};
        if (e.letter < 256) {
            *l++ = static_cast<char>(e.letter);
            if (e.value != nullptr) *l++ = ':';
        }
    }
    return t;
}

const option_entry* entry_of_letter(int letter) {
    for (const option_entry& e : entries) {
        if (e.letter == letter) return &e;
    }
    return nullptr;
}

// A depth or a frequency is decimal digits and nothing else. Returns 0 for
// any other text, and for values above 10^9, which no limit comes near.
std::uint64_t number_of(const char* text) {
    if (text[0] == '\0') return 0;
    std::uint64_t n = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (*p < '0' || *p > '9') return 0;
        n = n * 10 + static_cast<std::uint64_t>(*p - '0');
        if (n > 1000000000) return 0;
    }
    return n;
}

constexpr geometry::base_kind bases[] = {geometry::base_kind::octahedron,
                                         geometry::base_kind::icosahedron,
                                         geometry::base_kind::tetrahedron};

// A number in the range [low, high] (or, where open, (low, high)), written
// as a decimal number. Returns false for any other text.
bool decimal_in(const char* text, double low, double high, bool open, double* value) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0') return false;
    if (open ? !(v > low && v < high) : !(v >= low && v <= high)) return false;
    *value = v;
    return true;
}

// A radius is a decimal number within the range the text can hold.
// Returns 0 for any other text.
double radius_of(const char* text) {
    double r = 0;
    return decimal_in(text, mesh2::smallest_radius, mesh2::largest_radius, false, &r) ? r : 0;
}

// A base is its name or a beginning of it that no other name shares.
bool base_of(const char* text, geometry::base_kind* base) {
    const std::size_t length = std::strlen(text);
    int matches = 0;
    for (geometry::base_kind b : bases) {
        const char* name = geometry::base_name(b);
        if (length == 0 || std::strncmp(name, text, length) != 0) continue;
        matches++;
        *base = b;
        if (name[length] == '\0') return true;
    }
    return matches == 1;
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
    const option_entry* e = letter != 0 ? entry_of_letter(letter) : nullptr;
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

// An object is its name.
bool object_of(const char* text, surface::chosen_object* object) {
    const struct {
        const char* name;
        surface::chosen_object object;
    } names[] = {{"sphere", surface::chosen_object::sphere},
                 {"dome", surface::chosen_object::dome},
                 {"face", surface::chosen_object::face}};
    for (const auto& n : names) {
        if (std::strcmp(text, n.name) == 0) {
            *object = n.object;
            return true;
        }
    }
    return false;
}

// Refuses the pair of options named, one meaning nothing with the other.
mesh2_request refuse(const char* format, const char* a, const char* b) {
    text::report(format, a, b);
    return mesh2_request::misuse;
}

// --up and --open, once the format is known: the mesh formats' frame, and
// what a printers' format holds, the closed solid unless --open asks for
// the open surface.
mesh2_request read_mesh_frame_and_closing(const format_entry& format, const char* up_text,
                                          bool open_given, const char* with_format,
                                          mesh2_choice* chosen) {
    if (up_text != nullptr) {
        if (format.places_copies) {
            return refuse("option '%s' has no meaning with '%s': its text keeps POV-Ray's axes",
                          "--up", with_format);
        }
        if (std::strcmp(up_text, "y") == 0) {
            chosen->up = &geometry::y_up_frame;
        } else if (std::strcmp(up_text, "z") == 0) {
            chosen->up = &geometry::z_up_frame;
        } else {
            text::report("invalid up axis '%s': it must be y or z", text::shown(up_text).text);
            return mesh2_request::misuse;
        }
    }
    surface::shape& shape = chosen->scene.shape;
    if (open_given) {
        if (!format.closed_by_default) {
            return refuse(
                "option '%s' has no meaning with '%s': it writes the open surface unless -c",
                "--open", with_format);
        }
        if (!format.open_allowed) {
            return refuse("option '%s' cannot go with '%s': the object it prints is a closed solid",
                          "--open", with_format);
        }
        if (shape.closed) return refuse("options '%s' and '%s' cannot go together", "--open", "-c");
    } else if (format.closed_by_default) {
        shape.closed = true;
    }
    return mesh2_request::run;
}

}  // namespace

mesh2_request read_mesh2_options(int argc, char* argv[], mesh2_choice* choice) {
    const scanner_tables tables = tables_of_entries();
    mesh2_choice chosen = *choice;
    mesh2::scene_options& scene = chosen.scene;
    bool struts = false;
    // The last of each given, as given.
    const char* depth_text = nullptr;
    const char* frequency_text = nullptr;
    const char* format_text = nullptr;
    const char* radius_text = nullptr;
    const char* allowance_text = nullptr;
    bool object_given = false;
    bool strut_radii_given = false;
    bool name_given = false;
    bool solid_given = false;
    const char* up_text = nullptr;
    bool open_given = false;
    // The scan is the C library's, with its own state: 0 starts it afresh.
    // The messages are ours, so that each is one line in one write with the
    // program's own name.
    ::optind = 0;
    ::opterr = 0;
    for (;;) {
        const int at = ::optind == 0 ? 1 : ::optind;
        const int letter = getopt_long(argc, argv, tables.letters, tables.longs, nullptr);
        if (letter == -1) break;
        switch (letter) {
            case 'b':
                if (!base_of(::optarg, &scene.shape.base)) {
                    text::report(
                        "invalid base '%s': it must be octahedron, icosahedron or "
                        "tetrahedron",
                        text::shown(::optarg).text);
                    return mesh2_request::misuse;
                }
                break;
            case 'r':
                depth_text = ::optarg;
                break;
            case 'f':
                frequency_text = ::optarg;
                break;
            case struts_code:
                struts = true;
                break;
            case frame_code:
                scene.frame = true;
                break;
            case strut_radius_code:
            case hub_radius_code: {
                const double r = radius_of(::optarg);
                if (r == 0) {
                    text::report("invalid radius '%s': it must be a number from 1e-10 to 1e243",
                                 text::shown(::optarg).text);
                    return mesh2_request::misuse;
                }
                (letter == strut_radius_code ? scene.strut_radius : scene.hub_radius) = r;
                strut_radii_given = true;
                break;
            }
            case cut_code:
                if (!decimal_in(::optarg, -1, 1, true, &scene.shape.cut)) {
                    text::report("invalid cut '%s': it must be a number above -1 and below 1",
                                 text::shown(::optarg).text);
                    return mesh2_request::misuse;
                }
                chosen.cut_given = true;
                break;
            case allowance_code:
                allowance_text = ::optarg;
                break;
            case radius_code:
                radius_text = ::optarg;
                break;
            case object_code:
                if (!object_of(::optarg, &scene.shape.object)) {
                    text::report("invalid object '%s': it must be sphere, dome or face",
                                 text::shown(::optarg).text);
                    return mesh2_request::misuse;
                }
                object_given = true;
                break;
            case 'F':
                format_text = ::optarg;
                break;
            case 'o':
                chosen.output = ::optarg;
                break;
            case name_code:
                if (const char* problem = mesh2::prefix_problem(::optarg)) {
                    text::report("invalid name '%s': %s", text::shown(::optarg).text, problem);
                    return mesh2_request::misuse;
                }
                scene.prefix = ::optarg;
                name_given = true;
                break;
            case solid_code:
                if (std::strcmp(::optarg, "whole") != 0 && std::strcmp(::optarg, "placed") != 0) {
                    text::report("invalid solid '%s': it must be whole or placed",
                                 text::shown(::optarg).text);
                    return mesh2_request::misuse;
                }
                scene.shape.placed = std::strcmp(::optarg, "placed") == 0;
                solid_given = true;
                break;
            case up_code:
                up_text = ::optarg;
                break;
            case open_code:
                open_given = true;
                break;
            case 's':
                scene.smooth = true;
                break;
            case 'c':
                scene.shape.closed = true;
                break;
            case 'u':
                scene.shape.uv = true;
                break;
            case 'h':
                return mesh2_request::help;
            case version_code:
                return mesh2_request::version;
            default:
                report_refusal(argv[at], ::optopt);
                return mesh2_request::misuse;
        }
    }
    if (::optind < argc) {
        text::report("unexpected operand '%s'", text::shown(argv[::optind]).text);
        return mesh2_request::misuse;
    }
    if (scene.frame && (scene.shape.closed || scene.shape.uv)) {
        text::report("a frame is neither closed (-c) nor mapped (-u)");
        return mesh2_request::misuse;
    }
    if (solid_given && !scene.shape.closed) {
        return refuse("option '%s' has no meaning without '%s'", "--solid", "-c");
    }
    if (scene.shape.placed && scene.shape.uv) {
        return refuse(
            "option '%s' cannot go with '%s': the sphere's uv runs across the pieces' seams",
            "--solid=placed", "-u");
    }
    if (scene.frame && scene.smooth) {
        return refuse("option '%s' has no meaning with '%s': a frame's tubes and balls are smooth",
                      "-s", "--frame");
    }
    if (depth_text != nullptr && frequency_text != nullptr) {
        text::report("a depth and a frequency cannot be given together");
        return mesh2_request::misuse;
    }
    // The format: named, or else chosen by the ending of the file's name;
    // the strut table's, text or CSV.
    const bool to_file = chosen.output != nullptr && std::strcmp(chosen.output, "-") != 0;
    if (struts) {
        if (format_text != nullptr && std::strcmp(format_text, "csv") != 0 &&
            std::strcmp(format_text, "text") != 0) {
            text::report("invalid format '%s' for the strut table: it must be text or csv",
                         text::shown(format_text).text);
            return mesh2_request::misuse;
        }
        const std::size_t n = to_file ? std::strlen(chosen.output) : 0;
        chosen.table.csv = format_text != nullptr
                               ? std::strcmp(format_text, "csv") == 0
                               : n > 4 && std::strcmp(chosen.output + n - 4, ".csv") == 0;
    } else if (format_text != nullptr) {
        chosen.format = format_named(format_text);
        if (chosen.format == nullptr) {
            if (std::strcmp(format_text, "csv") == 0) {
                return refuse("option '%s' has no meaning without '%s': it is the table's format",
                              "--format=csv", "--struts");
            }
            text::report("invalid format '%s': it must be pov, obj, stl, ply, off or 3mf",
                         text::shown(format_text).text);
            return mesh2_request::misuse;
        }
    } else if (to_file) {
        chosen.format = format_of_file(chosen.output);
        if (chosen.format == nullptr) {
            text::report(
                "cannot tell the format from the name '%s': end it in .inc, .pov, .obj, .stl, "
                ".ply, .off or .3mf, or give --format",
                text::shown(chosen.output).text);
            return mesh2_request::misuse;
        }
    }
    const format_entry& format = *chosen.format;
    const bool one_mesh = !format.places_copies;
    // The strut table is a table of its own, of the sphere and its dome.
    if (struts) {
        if (object_given) {
            return refuse(
                "option '%s' has no meaning with '%s': the table is the sphere's and "
                "the dome's",
                "--object", "--struts");
        }
        const struct {
            bool given;
            const char* name;
        } scene_only[] = {{scene.smooth, "-s"},   {scene.shape.closed, "-c"},
                          {scene.shape.uv, "-u"}, {scene.frame, "--frame"},
                          {name_given, "--name"}, {up_text != nullptr, "--up"},
                          {open_given, "--open"}};
        for (const auto& o : scene_only) {
            if (o.given) {
                return refuse("option '%s' has no meaning with '%s': it shapes the scene alone",
                              o.name, "--struts");
            }
        }
    } else if (allowance_text != nullptr) {
        return refuse("option '%s' has no meaning without '%s': it shortens the table's struts",
                      "--allowance", "--struts");
    }
    if (strut_radii_given && !scene.frame) {
        return refuse("option '%s' has no meaning without '%s'",
                      scene.strut_radius != 0 ? "--strut-radius" : "--hub-radius", "--frame");
    }
    // What each format keeps.
    char with_format[64];
    std::snprintf(with_format, sizeof with_format, "--format=%s", format.name);
    if (!struts) {
        if (scene.smooth && !format.normals) {
            return refuse("option '%s' has no meaning with '%s': it keeps no vertex normals", "-s",
                          with_format);
        }
        if (scene.smooth && scene.shape.closed && !format.flat_normals) {
            return refuse(
                "options '%s' and '-c' cannot go with '%s': a solid's flat faces need a second "
                "normal at their corners, and it keeps one",
                "-s", with_format);
        }
        if (scene.shape.uv && !format.uv) {
            return refuse("option '%s' has no meaning with '%s': it keeps no uv", "-u",
                          with_format);
        }
        if (scene.shape.uv && scene.shape.closed && !format.seam_uv) {
            return refuse(
                "options '%s' and '-c' cannot go with '%s': a solid's vertices on the seam need "
                "a second uv, and it keeps one",
                "-u", with_format);
        }
        if (scene.shape.placed && one_mesh) {
            return refuse("option '%s' has no meaning with '%s': it writes one mesh",
                          "--solid=placed", with_format);
        }
        if (scene.frame && one_mesh) {
            return refuse("option '%s' cannot go with '%s': a frame is written for POV-Ray",
                          "--frame", with_format);
        }
    }
    if (one_mesh && !object_given && !struts) scene.shape.object = surface::chosen_object::sphere;
    if (scene.shape.placed && scene.shape.object == surface::chosen_object::face) {
        return refuse("option '%s' has no meaning with '%s': the closed face unit is one piece",
                      "--solid=placed", "--object=face");
    }
    if (chosen.cut_given && scene.shape.object != surface::chosen_object::dome &&
        scene.shape.object != surface::chosen_object::all) {
        char with_object[32];
        std::snprintf(with_object, sizeof with_object, "--object=%s",
                      scene.shape.object == surface::chosen_object::face ? "face" : "sphere");
        return refuse(object_given
                          ? "option '%s' has no meaning with '%s': only the dome is cut"
                          : "option '%s' has no meaning with '%s', this format's object by "
                            "default: only the dome is cut",
                      "--cut", with_object);
    }
    if (struts) {
        // The table's lengths, heights and areas at a size a builder uses.
        if (radius_text != nullptr &&
            !decimal_in(radius_text, struts::smallest_radius, struts::largest_radius, false,
                        &chosen.table.radius)) {
            text::report("invalid radius '%s': it must be a number from %s for the strut table",
                         text::shown(radius_text).text, struts::radius_range);
            return mesh2_request::misuse;
        }
        if (allowance_text != nullptr && !decimal_in(allowance_text, 0, struts::largest_radius,
                                                     false, &chosen.table.allowance)) {
            text::report("invalid allowance '%s': it must be a number from 0 to 1e9",
                         text::shown(allowance_text).text);
            return mesh2_request::misuse;
        }
    } else if (radius_text != nullptr) {
        char* end = nullptr;
        const double r = std::strtod(radius_text, &end);
        if (end == radius_text || *end != '\0' || !(r >= format.smallest_radius) ||
            !(r <= format.largest_radius)) {
            text::report("invalid radius '%s': it must be a number from %s for %s",
                         text::shown(radius_text).text, format.radius_range, format.title);
            return mesh2_request::misuse;
        }
        scene.radius = r;
    }
    // The strut table is worked out on the whole sphere, and with -u the
    // sphere is one mesh2, as the closed sphere is, and so is every object
    // of one mesh but the face: theirs are its limits.
    const bool whole_face = one_mesh && scene.shape.object == surface::chosen_object::face;
    const bool closed = scene.shape.closed || struts || scene.shape.uv || (one_mesh && !whole_face);
    char note[80] = "";
    if (struts) {
        std::snprintf(note, sizeof note, " with --struts");
    } else if (scene.shape.closed) {
        std::snprintf(note, sizeof note, " with -c");
    } else if (scene.shape.uv) {
        std::snprintf(note, sizeof note, " with -u");
    } else if (closed) {
        std::snprintf(note, sizeof note, " with %s", with_format);
    }
    if (depth_text != nullptr) {
        const std::uint64_t depth = number_of(depth_text);
        const int deepest = mesh2::deepest_split(scene.shape.base, closed);
        if (depth < 1 || depth > static_cast<std::uint64_t>(deepest)) {
            text::report("invalid depth '%s': it must be 1 to %d for the %s%s",
                         text::shown(depth_text).text, deepest,
                         geometry::base_name(scene.shape.base), note);
            return mesh2_request::misuse;
        }
        scene.shape.how = {static_cast<int>(depth), 0};
    } else if (frequency_text != nullptr) {
        const std::uint64_t frequency = number_of(frequency_text);
        const std::uint64_t highest = mesh2::highest_frequency(scene.shape.base, closed);
        if (frequency < 1 || frequency > highest) {
            text::report("invalid frequency '%s': it must be 1 to %llu for the %s%s",
                         text::shown(frequency_text).text, static_cast<unsigned long long>(highest),
                         geometry::base_name(scene.shape.base), note);
            return mesh2_request::misuse;
        }
        scene.shape.how = {0, frequency};
    }
    if (!struts) {
        if (const mesh2_request r =
                read_mesh_frame_and_closing(format, up_text, open_given, with_format, &chosen);
            r != mesh2_request::run) {
            return r;
        }
    }
    *choice = chosen;
    return struts ? mesh2_request::struts : mesh2_request::run;
}

mesh2_request read_mesh2_options(int argc, char* argv[], mesh2::scene_options* options) {
    mesh2_choice choice;
    choice.scene = *options;
    const mesh2_request request = read_mesh2_options(argc, argv, &choice);
    *options = choice.scene;
    return request;
}

void write_mesh2_usage(text::sink& out) {
    out.put(
        "Usage: brevane-mesh2 [OPTION]...\n"
        "Write a geodesic sphere of radius 1 as POV-Ray 3.5+ scene text on standard\n"
        "output: the face of its base as one mesh2 (brevane_eighth of the octahedron,\n"
        "brevane_twentieth of the icosahedron, brevane_quarter of the tetrahedron),\n"
        "brevane_hemisphere, the dome of every triangle with no corner below y = 0\n"
        "(or --cut's y), and brevane, the sphere, made of turned copies of the face.\n"
        "With another format, one of them as one mesh: Wavefront OBJ, binary STL,\n"
        "binary PLY, OFF or 3MF, for other programs and for 3D printing. With --struts,\n"
        "a builder's cut list of the sphere and its dome.\n"
        "\n");
    // "  -r, --depth=DEPTH  split ...": names in 19 columns, lines that go on
    // under the first.
    for (const option_entry& e : entries) {
        char letter[8] = "    ";
        if (e.letter < 256) std::snprintf(letter, sizeof letter, "-%c, ", e.letter);
        char names[64], line[512];
        std::snprintf(names, sizeof names, "%s--%s%s%s", letter, e.name,
                      e.value != nullptr ? "=" : "", e.value != nullptr ? e.value : "");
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
    out.put(
        "\n"
        "The finest splits, whose counts fit the 32-bit integers of POV-Ray and of\n"
        "the common readers of the other formats (the whole sphere's with -c, -u,\n"
        "--struts, and another format but for --object=face):\n");
    for (geometry::base_kind b : bases) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "  %-12s depth to %d (%d with -c), frequency to %llu (%llu with -c)\n",
                      geometry::base_name(b), mesh2::deepest_split(b, false),
                      mesh2::deepest_split(b, true),
                      static_cast<unsigned long long>(mesh2::highest_frequency(b, false)),
                      static_cast<unsigned long long>(mesh2::highest_frequency(b, true)));
        out.put(line);
    }
    out.put(
        "\n"
        "The radii whose points each format's readers keep apart, every triangle of\n"
        "an area (--radius, in any unit; in millimetres for stl and 3mf):\n");
    for (const format_entry& f : formats) {
        char line[160];
        std::snprintf(line, sizeof line, "  %-12s %s\n", f.name, f.radius_range);
        out.put(line);
    }
    {
        char line[160];
        std::snprintf(line, sizeof line, "  %-12s %s\n", "cut list", struts::radius_range);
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
