// brevane-mesh2's command line, in process: what each argument vector asks
// for, the options it leaves, and the one message of a refusal.
#include "cli/mesh2_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/message.h"

namespace brevane::cli {
namespace {

struct read_result {
    mesh2_request request;
    surface::run_settings options;
    std::string err;
};

read_result read(std::vector<std::string> args) {
    args.insert(args.begin(), "brevane-mesh2");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    text::set_program_name("brevane-mesh2");
    read_result r;
    // Start from values no command line gives, to see what it leaves alone.
    r.options = {};
    r.options.shape.how = {99, 0};
    testing::internal::CaptureStderr();
    r.request = read_mesh2_options(static_cast<int>(args.size()), argv.data(), &r.options);
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

TEST(Mesh2OptionsTest, AcceptedCommandLines) {
    struct {
        const char* label;
        std::vector<std::string> args;
        int depth;
        bool smooth, closed;
    } cases[] = {
        {"nothing: the options as they were", {}, 99, false, false},
        {"depth attached", {"-r5"}, 5, false, false},
        {"depth apart", {"-r", "5"}, 5, false, false},
        {"long depth with =", {"--depth=4"}, 4, false, false},
        {"long depth apart", {"--depth", "4"}, 4, false, false},
        {"bundled with the value attached", {"-scr2"}, 2, true, true},
        {"bundled, value apart", {"-cs", "-r", "2"}, 2, true, true},
        {"long flags", {"--smooth", "--closed", "-r1"}, 1, true, true},
        {"abbreviations", {"--dep=4", "--smo", "--clo"}, 4, true, true},
        {"shortest abbreviations", {"--de", "6", "--sm", "--clo"}, 6, true, true},
        {"the last depth wins", {"-r", "12", "-r", "7"}, 7, false, false},
        {"deepest", {"-r", "15"}, 15, false, false},
        {"deepest closed", {"-c", "-r", "13"}, 13, false, true},
        {"double dash ends the options", {"-r1", "--"}, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        read_result r = read(c.args);
        EXPECT_EQ(r.request, mesh2_request::run);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.options.shape.how.depth, c.depth);
        EXPECT_EQ(r.options.smooth, c.smooth);
        EXPECT_EQ(r.options.shape.closed, c.closed);
    }
}

TEST(Mesh2OptionsTest, BasesFrequenciesAndTheStrutTable) {
    using geometry::base_kind;
    struct {
        const char* label;
        std::vector<std::string> args;
        mesh2_request request;
        base_kind base;
        int depth;
        std::uint64_t frequency;
    } cases[] = {
        {"a base", {"-b", "icosahedron"}, mesh2_request::run, base_kind::icosahedron, 99, 0},
        {"a base with =",
         {"--base=tetrahedron"},
         mesh2_request::run,
         base_kind::tetrahedron,
         99,
         0},
        {"a base's beginning", {"-bi"}, mesh2_request::run, base_kind::icosahedron, 99, 0},
        {"the octahedron named",
         {"-b", "octahedron", "-r", "4"},
         mesh2_request::run,
         base_kind::octahedron,
         4,
         0},
        {"the last base wins",
         {"-bt", "-b", "oct"},
         mesh2_request::run,
         base_kind::octahedron,
         99,
         0},
        {"a frequency", {"-f", "6"}, mesh2_request::run, base_kind::octahedron, 0, 6},
        {"a long frequency",
         {"--freq=224", "-b", "i"},
         mesh2_request::run,
         base_kind::icosahedron,
         0,
         224},
        {"the last frequency wins",
         {"-f", "5", "-f", "3"},
         mesh2_request::run,
         base_kind::octahedron,
         0,
         3},
        {"the highest frequency",
         {"-f", "46340"},
         mesh2_request::run,
         base_kind::octahedron,
         0,
         46340},
        {"the highest closed icosahedral frequency",
         {"-cbi", "-f", "10362"},
         mesh2_request::run,
         base_kind::icosahedron,
         0,
         10362},
        {"the deepest closed tetrahedral split",
         {"-cbt", "-r", "14"},
         mesh2_request::run,
         base_kind::tetrahedron,
         14,
         0},
        {"the strut table",
         {"--struts", "-b", "ico", "-f", "4"},
         mesh2_request::struts,
         base_kind::icosahedron,
         0,
         4},
        {"the strut table's limit",
         {"--struts", "-f", "16383"},
         mesh2_request::struts,
         base_kind::octahedron,
         0,
         16383},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        read_result r = read(c.args);
        EXPECT_EQ(r.request, c.request);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.options.shape.base, c.base);
        EXPECT_EQ(r.options.shape.how.depth, c.depth);
        EXPECT_EQ(r.options.shape.how.frequency, c.frequency);
    }
}

// Every base's deepest split and highest frequency, open and with -c (and
// -u and --struts, which take -c's), accepted, and one more refused: the
// largest mesh2's faces, 1 face's n^2 open and F n^2 closed, within 2^31 - 1.
TEST(Mesh2OptionsTest, EachLimitAtItsMostAndOnePast) {
    using geometry::base_kind;
    const std::uint64_t most = (std::uint64_t{1} << 31) - 1;
    struct {
        base_kind base;
        const char* name;
        std::uint64_t faces;
    } bases[] = {{base_kind::octahedron, "octahedron", 8},
                 {base_kind::icosahedron, "icosahedron", 20},
                 {base_kind::tetrahedron, "tetrahedron", 4}};
    for (const auto& b : bases) {
        for (const char* whole : {"", "-c", "-u", "--struts"}) {
            const std::uint64_t f = whole[0] == '\0' ? 1 : b.faces;
            std::uint64_t depth = 0, frequency = 0;
            while (f << (2 * (depth + 1)) <= most) depth++;
            while (f * (frequency + 1) * (frequency + 1) <= most) frequency++;
            const std::string note = whole[0] == '\0' ? "" : std::string(" with ") + whole;
            for (bool by_depth : {true, false}) {
                const std::uint64_t limit = by_depth ? depth : frequency;
                SCOPED_TRACE(std::string(b.name) + " " + whole + (by_depth ? " -r " : " -f ") +
                             std::to_string(limit));
                std::vector<std::string> args = {"-b", b.name, by_depth ? "-r" : "-f",
                                                 std::to_string(limit)};
                if (whole[0] != '\0') args.push_back(whole);
                read_result r = read(args);
                EXPECT_NE(r.request, mesh2_request::misuse);
                EXPECT_EQ(r.err, "");
                EXPECT_EQ(by_depth ? static_cast<std::uint64_t>(r.options.shape.how.depth)
                                   : r.options.shape.how.frequency,
                          limit);
                args[3] = std::to_string(limit + 1);
                r = read(args);
                EXPECT_EQ(r.request, mesh2_request::misuse);
                EXPECT_EQ(r.err, "brevane-mesh2: invalid " +
                                     std::string(by_depth ? "depth" : "frequency") + " '" +
                                     args[3] + "': it must be 1 to " + std::to_string(limit) +
                                     " for the " + b.name + note + "\n");
            }
        }
    }
}

// A frame in a mesh format has a closed prism of 44 triangles on each strut
// and a ball of 180 on each hub, 3 F n^2 / 2 and F n^2 / 2 + 2 of them in the
// sphere, 3 n (n + 1) / 2 and (n + 1) (n + 2) / 2 in the face unit; a shell
// twice its object's triangles and two on each edge of its band, at most
// 8 F n + 64 along the dome's rim and 3 n along the face unit's sides.
TEST(Mesh2OptionsTest, FramesAndShellsAtTheirMostAndOnePast) {
    using geometry::base_kind;
    const std::uint64_t most = (std::uint64_t{1} << 31) - 1;
    struct {
        base_kind base;
        const char* name;
        std::uint64_t faces;
    } bases[] = {{base_kind::octahedron, "octahedron", 8},
                 {base_kind::icosahedron, "icosahedron", 20},
                 {base_kind::tetrahedron, "tetrahedron", 4}};
    struct {
        std::vector<std::string> args;
        const char* note;
        std::uint64_t (*faces)(std::uint64_t f, std::uint64_t n);
    } kinds[] = {
        {{"--frame", "-F", "stl"},
         " with --frame and --format=stl",
         [](std::uint64_t f, std::uint64_t n) {
             return 44 * (3 * f * n * n / 2) + 180 * (f * n * n / 2 + 2);
         }},
        {{"--frame", "-F", "off", "--object=face"},
         " with --frame and --format=off",
         [](std::uint64_t, std::uint64_t n) {
             return 44 * (3 * n * (n + 1) / 2) + 180 * ((n + 1) * (n + 2) / 2);
         }},
        {{"--shell=0.1"},
         " with --shell",
         [](std::uint64_t f, std::uint64_t n) { return 2 * f * n * n + 2 * (8 * f * n + 64); }},
        {{"--shell=0.1", "--object=face", "-F", "obj"},
         " with --shell",
         [](std::uint64_t, std::uint64_t n) { return 2 * n * n + 6 * n; }},
    };
    for (const auto& b : bases) {
        for (const auto& k : kinds) {
            std::uint64_t depth = 1, frequency = 1;
            while (k.faces(b.faces, std::uint64_t{1} << (depth + 1)) <= most) depth++;
            while (k.faces(b.faces, frequency + 1) <= most) frequency++;
            for (bool by_depth : {true, false}) {
                const std::uint64_t limit = by_depth ? depth : frequency;
                std::vector<std::string> args = {"-b", b.name, by_depth ? "-r" : "-f",
                                                 std::to_string(limit)};
                args.insert(args.end(), k.args.begin(), k.args.end());
                SCOPED_TRACE(std::string(b.name) + k.note + " " + args[2] + " " + args[3]);
                read_result r = read(args);
                EXPECT_EQ(r.request, mesh2_request::run);
                EXPECT_EQ(r.err, "");
                args[3] = std::to_string(limit + 1);
                r = read(args);
                EXPECT_EQ(r.err, "brevane-mesh2: invalid " +
                                     std::string(by_depth ? "depth" : "frequency") + " '" +
                                     args[3] + "': it must be 1 to " + std::to_string(limit) +
                                     " for the " + b.name + k.note + "\n");
            }
        }
    }
}

TEST(Mesh2OptionsTest, FrameAndItsRadii) {
    read_result r = read({"--frame", "--strut-radius=0.02", "--hub-radius", ".035", "-r", "4"});
    EXPECT_EQ(r.request, mesh2_request::run);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.options.frame);
    EXPECT_EQ(r.options.strut_radius, 0.02);
    EXPECT_EQ(r.options.hub_radius, 0.035);
    r = read({"--frame"});
    EXPECT_EQ(r.request, mesh2_request::run);
    EXPECT_EQ(r.options.strut_radius, 0);  // the defaults, from the shortest strut
    EXPECT_EQ(r.options.hub_radius, 0);
    // The ends of the range, whose texts are numbers above 0 of at most 255
    // characters.
    r = read({"--frame", "--strut-radius=1e-10", "--hub-radius=1e243"});
    EXPECT_EQ(r.request, mesh2_request::run);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.options.strut_radius, 1e-10);
    EXPECT_EQ(r.options.hub_radius, 1e243);
}

TEST(Mesh2OptionsTest, HelpAndVersionWinOverWhatFollows) {
    struct {
        const char* label;
        std::vector<std::string> args;
        mesh2_request request;
    } cases[] = {
        {"help", {"--help"}, mesh2_request::help},
        {"short help", {"-h"}, mesh2_request::help},
        {"abbreviated help", {"--he"}, mesh2_request::help},
        {"help after options", {"-s", "-r", "2", "--help"}, mesh2_request::help},
        {"help before a bad depth", {"-h", "-r", "0"}, mesh2_request::help},
        {"version", {"--version"}, mesh2_request::version},
        {"abbreviated version", {"--v"}, mesh2_request::version},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        read_result r = read(c.args);
        EXPECT_EQ(r.request, c.request);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.options.shape.how.depth, 99);
    }
}

TEST(Mesh2OptionsTest, RefusalsNameTheProblemAndLeaveTheOptions) {
    struct {
        const char* label;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"depth zero", {"-r", "0"}, "invalid depth '0': it must be 1 to 15 for the octahedron"},
        {"too deep", {"-r", "16"}, "invalid depth '16': it must be 1 to 15 for the octahedron"},
        {"too deep closed",
         {"-r", "14", "-c"},
         "invalid depth '14': it must be 1 to 13 for the octahedron with -c"},
        {"trailing text",
         {"-r", "3x"},
         "invalid depth '3x': it must be 1 to 15 for the octahedron"},
        {"sign", {"-r", "+3"}, "invalid depth '+3': it must be 1 to 15 for the octahedron"},
        {"empty depth", {"--depth="}, "invalid depth '': it must be 1 to 15 for the octahedron"},
        {"huge depth",
         {"-r", "99999999999999999999"},
         "invalid depth '99999999999999999999': it must be 1 to 15 for the octahedron"},
        {"an option as the depth",
         {"-r", "--smooth"},
         "invalid depth '--smooth': it must be 1 to 15 for the octahedron"},
        {"unknown letter", {"-x"}, "invalid option -- 'x'"},
        {"unknown letter in a bundle", {"-sx"}, "invalid option -- 'x'"},
        {"unknown letter first in a bundle", {"-xs"}, "invalid option -- 'x'"},
        {"colon", {"-:"}, "invalid option -- ':'"},
        {"unknown long option", {"--depht=3"}, "unrecognized option '--depht=3'"},
        {"abbreviation of nothing", {"--smoother"}, "unrecognized option '--smoother'"},
        {"ambiguous abbreviation",
         {"--=3"},
         "option '--' is ambiguous; possibilities: '--base' '--depth' '--frequency' '--class' "
         "'--smooth' '--closed' '--solid' '--uv' '--dual' '--object' '--cut' '--radius' '--up' "
         "'--open' '--format' '--output' '--no-sync' '--size' '--name' '--frame' "
         "'--strut-radius' '--hub-radius' '--shell' '--struts' '--allowance' '--units' '--stock' "
         "'--kerf' '--spares' '--hubs' '--plate' '--help' '--version'"},
        {"ambiguous c",
         {"--c"},
         "option '--c' is ambiguous; possibilities: '--class' '--closed' '--cut'"},
        {"ambiguous s",
         {"--s"},
         "option '--s' is ambiguous; possibilities: '--smooth' '--solid' '--size' "
         "'--strut-radius' '--shell' '--struts' '--stock' '--spares'"},
        {"a solid form not known",
         {"-c", "--solid=hollow"},
         "invalid solid 'hollow': it must be whole or placed"},
        {"a solid form without -c",
         {"--solid=placed"},
         "option '--solid' has no meaning without '-c'"},
        {"the whole form without -c",
         {"--solid=whole", "-s"},
         "option '--solid' has no meaning without '-c'"},
        {"placed pieces with uv",
         {"-c", "-u", "--solid=placed"},
         "option '--solid=placed' cannot go with '-u': the sphere's uv runs across the pieces' "
         "seams"},
        {"placed pieces in a mesh format",
         {"-c", "--solid=placed", "-F", "stl"},
         "option '--solid=placed' has no meaning with '--format=stl': it writes one mesh"},
        {"placed pieces of the face unit",
         {"-c", "--solid=placed", "--object=face"},
         "option '--solid=placed' has no meaning with '--object=face': the closed face unit is "
         "one piece"},
        {"placed pieces of the cut list",
         {"--struts", "--solid=placed"},
         "option '--solid' has no meaning without '-c'"},
        {"a closed frame", {"--frame", "-c"}, "a frame is neither closed (-c) nor mapped (-u)"},
        {"a mapped frame", {"-u", "--fra"}, "a frame is neither closed (-c) nor mapped (-u)"},
        {"ambiguous fr",
         {"--fr"},
         "option '--fr' is ambiguous; possibilities: '--frequency' '--frame'"},
        {"zero radius",
         {"--frame", "--strut-radius=0"},
         "invalid strut radius '0': it must be a number from 1e-10 to 1e243"},
        {"negative radius",
         {"--frame", "--hub-radius", "-0.1"},
         "invalid hub radius '-0.1': it must be a number from 1e-10 to 1e243"},
        {"radius not a number",
         {"--frame", "--hub-radius=nan"},
         "invalid hub radius 'nan': it must be a number from 1e-10 to 1e243"},
        {"infinite radius",
         {"--frame", "--strut-radius=inf"},
         "invalid strut radius 'inf': it must be a number from 1e-10 to 1e243"},
        {"radius with text after",
         {"--frame", "--strut-radius=0.1x"},
         "invalid strut radius '0.1x': it must be a number from 1e-10 to 1e243"},
        {"empty radius",
         {"--frame", "--hub-radius="},
         "invalid hub radius '': it must be a number from 1e-10 to 1e243"},
        {"radius too large",
         {"--frame", "--strut-radius=1.7e308"},
         "invalid strut radius '1.7e308': it must be a number from 1e-10 to 1e243"},
        {"radius a little too large",
         {"--frame", "--strut-radius=1.0001e243"},
         "invalid strut radius '1.0001e243': it must be a number from 1e-10 to 1e243"},
        {"radius too small",
         {"--frame", "--hub-radius=9.99e-11"},
         "invalid hub radius '9.99e-11': it must be a number from 1e-10 to 1e243"},
        {"a line end in a value",
         {"-r", "3\n"},
         "invalid depth '3\\n': it must be 1 to 15 for the octahedron"},
        {"control bytes and a backslash in a value",
         {"-b", "o\x1b[2J\\\t\r"},
         "invalid base 'o\\x1b[2J\\\\\\t\\r': it must be octahedron, icosahedron or "
         "tetrahedron"},
        {"bytes past ASCII in an operand", {"\xc3\xa9"}, "unexpected operand '\\xc3\\xa9'"},
        {"a line end in a long option", {"--de\npth=1"}, "unrecognized option '--de\\npth=1'"},
        {"a control letter", {"-\x01"}, "invalid option -- '\\x01'"},
        {"a long value shown in part",
         {"-f", std::string(300, '7')},
         "invalid frequency '" + std::string(200, '7') +
             "...': it must be 1 to 46340 for the octahedron"},
        {"depth and frequency",
         {"-r", "2", "-f", "2"},
         "a depth and a frequency cannot be given together"},
        {"frequency and depth",
         {"--frequency=3", "--depth=3"},
         "a depth and a frequency cannot be given together"},
        {"frequency zero",
         {"-f", "0"},
         "invalid frequency '0': it must be 1 to 46340 for the octahedron"},
        {"frequency too high",
         {"-f", "46341"},
         "invalid frequency '46341': it must be 1 to 46340 for the octahedron"},
        {"frequency not a number",
         {"-f", "2.5"},
         "invalid frequency '2.5': it must be 1 to 46340 for the octahedron"},
        {"icosahedral frequency too high closed",
         {"-b", "icosahedron", "-c", "-f", "10363"},
         "invalid frequency '10363': it must be 1 to 10362 for the icosahedron with -c"},
        {"tetrahedral frequency too high for the table",
         {"-b", "tetra", "--struts", "-f", "23171"},
         "invalid frequency '23171': it must be 1 to 23170 for the tetrahedron with --struts"},
        {"icosahedral depth too deep closed",
         {"-c", "-r", "14", "-b", "i"},
         "invalid depth '14': it must be 1 to 13 for the icosahedron with -c"},
        {"tetrahedral depth too deep closed",
         {"-b", "tetrahedron", "-cr15"},
         "invalid depth '15': it must be 1 to 14 for the tetrahedron with -c"},
        {"unknown base",
         {"-b", "cube"},
         "invalid base 'cube': it must be octahedron, icosahedron or tetrahedron"},
        {"empty base",
         {"--base="},
         "invalid base '': it must be octahedron, icosahedron or tetrahedron"},
        {"base too long",
         {"-b", "octahedrons"},
         "invalid base 'octahedrons': it must be octahedron, icosahedron or tetrahedron"},
        {"base in capitals",
         {"-b", "ICOSAHEDRON"},
         "invalid base 'ICOSAHEDRON': it must be octahedron, icosahedron or tetrahedron"},
        {"value for a flag", {"--smooth=yes"}, "option '--smooth' does not take an argument"},
        {"value for an abbreviated flag", {"--he=1"}, "option '--help' does not take an argument"},
        {"missing depth", {"-r"}, "option requires an argument -- 'r'"},
        {"missing depth in a bundle", {"-sr"}, "option requires an argument -- 'r'"},
        {"missing long depth", {"--depth"}, "option '--depth' requires an argument"},
        {"missing abbreviated depth", {"--dep"}, "option '--depth' requires an argument"},
        {"operand", {"foo"}, "unexpected operand 'foo'"},
        {"operand after options", {"-s", "foo"}, "unexpected operand 'foo'"},
        {"operand before options", {"foo", "-s"}, "unexpected operand 'foo'"},
        {"operand after --", {"--", "-s"}, "unexpected operand '-s'"},
        {"lone dash", {"-"}, "unexpected operand '-'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        read_result r = read(c.args);
        EXPECT_EQ(r.request, mesh2_request::misuse);
        EXPECT_EQ(r.err, "brevane-mesh2: " + c.err + "\n");
        EXPECT_EQ(r.options.shape.how.depth, 99);
        EXPECT_FALSE(r.options.smooth || r.options.shape.closed);
    }
}

// A dual's mesh keeps its counts within 2^31 - 1: 2 F T - 4 triangles flat
// and 3 F T on the sphere, F T of class I's n^2 and 4^depth, worked out here:
// the largest split taken, the next refused naming the bound.
TEST(Mesh2OptionsTest, DualsWithinTheirCounts) {
    const struct {
        const char* name;
        std::uint64_t faces;
    } bases[] = {{"octahedron", 8}, {"icosahedron", 20}, {"tetrahedron", 4}};
    const std::uint64_t most = 2147483647;
    for (const auto& base : bases) {
        for (const char* form : {"--dual", "--dual=sphere"}) {
            const std::uint64_t per = std::string(form) == "--dual" ? 2 : 3;
            const std::uint64_t T = most / (per * base.faces);
            std::uint64_t n = 1, depth = 1, b = 1;
            while ((n + 1) * (n + 1) <= T) n++;
            while (std::uint64_t{1} << (2 * (depth + 1)) <= T) depth++;
            // Class II: (b, b), T = 3 b^2.
            while (3 * (b + 1) * (b + 1) <= T) b++;
            SCOPED_TRACE(std::string(base.name) + " " + form);
            const std::string note = std::string(" for the ") + base.name + " with " + form;
            const struct {
                std::string taken, refused, message;
            } splits[] = {
                {std::to_string(n), std::to_string(n + 1),
                 "invalid frequency '" + std::to_string(n + 1) + "': it must be 1 to " +
                     std::to_string(n) + note},
                {std::to_string(b) + "," + std::to_string(b),
                 std::to_string(b + 1) + "," + std::to_string(b + 1),
                 "invalid frequency '" + std::to_string(b + 1) + "," + std::to_string(b + 1) +
                     "': its B^2 + BC + C^2 must be at most " + std::to_string(T) + note},
            };
            for (const auto& split : splits) {
                const read_result refused = read({"-b", base.name, "-f", split.refused, form});
                EXPECT_EQ(refused.request, mesh2_request::misuse);
                EXPECT_EQ(refused.err, "brevane-mesh2: " + split.message + "\n");
                const read_result taken = read({"-b", base.name, "-f", split.taken, form});
                EXPECT_EQ(taken.request, mesh2_request::run) << taken.err;
            }
            const read_result deep = read({"-b", base.name, "-r", std::to_string(depth + 1), form});
            EXPECT_EQ(deep.request, mesh2_request::misuse);
            EXPECT_EQ(read({"-b", base.name, "-r", std::to_string(depth), form}).request,
                      mesh2_request::run);
            EXPECT_NE(deep.err.find("invalid depth '" + std::to_string(depth + 1) +
                                    "': it must be 1 to " + std::to_string(depth) + note),
                      std::string::npos)
                << deep.err;
        }
    }
}

}  // namespace
}  // namespace brevane::cli
