// Whole runs of brevane-mesh2: the structure of its mesh2 text, checked
// against brevane's triangle text from the plain model, and its command line.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace brevane::test {
namespace {

using face = std::array<std::uint64_t, 3>;

struct mesh2_block {
    std::vector<std::string> vertices;  // "<x, y, z>"
    std::optional<std::vector<std::string>> normals;
    std::vector<face> faces;
    bool inside_vector = false;
};

// Reads "\tNAME {\n\t\tCOUNT" and the entries after ",\n\t\t" up to
// "\n\t}\n" at at; returns the entries and moves at past the list, or
// returns none (and leaves at) where the list is not there.
std::optional<std::vector<std::string>> read_list(const std::string& text, std::size_t* at,
                                                  const std::string& name) {
    const std::string open = "\t" + name + " {\n\t\t";
    if (text.compare(*at, open.size(), open) != 0) return std::nullopt;
    std::size_t end = text.find("\n\t}\n", *at);
    std::string body = text.substr(*at + open.size(), end - *at - open.size());
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        std::size_t comma = body.find(",\n\t\t", from);
        parts.push_back(body.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 4;
    }
    EXPECT_EQ(std::to_string(parts.size() - 1), parts[0]) << name << ": count";
    parts.erase(parts.begin());
    *at = end + 4;
    return parts;
}

// The mesh2 declared as name, or none where name is not a mesh2.
std::optional<mesh2_block> read_mesh2(const std::string& text, const std::string& name) {
    const std::string head =
        "#declare " + name + (name == "brevane_eighth" ? " =" : " = ") + "\nmesh2 {\n";
    std::size_t at = text.find(head);
    if (at == std::string::npos) return std::nullopt;
    at += head.size();
    mesh2_block m;
    auto vertices = read_list(text, &at, "vertex_vectors");
    EXPECT_TRUE(vertices) << name;
    if (!vertices) return std::nullopt;
    m.vertices = *vertices;
    m.normals = read_list(text, &at, "normal_vectors");
    auto faces = read_list(text, &at, "face_indices");
    EXPECT_TRUE(faces) << name;
    if (!faces) return std::nullopt;
    for (const std::string& f : *faces) {
        face abc{};
        EXPECT_EQ(std::sscanf(f.c_str(), "<%lu, %lu, %lu>", &abc[0], &abc[1], &abc[2]), 3) << f;
        m.faces.push_back(abc);
    }
    const std::string inside = "\tinside_vector <";
    if (text.compare(at, inside.size(), inside) == 0) {
        m.inside_vector = true;
        at = text.find('\n', at) + 1;
    }
    EXPECT_EQ(text.compare(at, 2, "}\n"), 0) << name << ": the mesh2 goes on";
    return m;
}

// The body of brevane's triangle text: the items between "union {\n" of the
// eighth and its closing brace.
std::string triangle_body(const std::string& scene) {
    std::size_t start = scene.find("union {\n") + 8;
    std::size_t end = scene.find("}\n\n\n#declare brevane_hemisphere");
    return scene.substr(start, end - start);
}

std::string triangle_items(const mesh2_block& m) {
    std::string items;
    for (const face& f : m.faces) {
        items += "\ttriangle {\n\t\t" + m.vertices[f[0]] + "\n\t\t" + m.vertices[f[1]] + "\n\t\t" +
                 m.vertices[f[2]] + "\n\t}\n";
    }
    return items;
}

// A point's text turned by a swap of axes and sign changes, done on the
// text: the coordinates' texts are moved, and "-" is put before each that
// is negated, unless it is zero.
std::string turned_text(const std::string& point, const int axis[3], const bool flip[3]) {
    std::vector<std::string> c;
    std::size_t from = 1;
    for (int k = 0; k < 3; k++) {
        std::size_t end = point.find(k < 2 ? ", " : ">", from);
        c.push_back(point.substr(from, end - from));
        from = end + 2;
    }
    std::string out = "<";
    for (int k = 0; k < 3; k++) {
        std::string v = c[axis[k]];
        if (flip[k] && v != "0.0000000000") v = "-" + v;
        out += v + (k < 2 ? ", " : ">");
    }
    return out;
}

const std::string hemisphere =
    "\n\n#declare brevane_hemisphere = \nunion {\n"
    "\tobject { brevane_eighth }\n"
    "\tobject { brevane_eighth rotate <0, 90, 0> }\n"
    "\tobject { brevane_eighth rotate <0, 180, 0> }\n"
    "\tobject { brevane_eighth rotate <0, 270, 0> }\n"
    "}\n";
const std::string dome =
    "\n\n#declare brevane = \nunion {\n"
    "\tobject { brevane_hemisphere }\n"
    "\tobject { brevane_hemisphere rotate <180, 0, 0> }\n"
    "}\n";

// The structure of the text at every depth from 1 to 6, with every flag.
TEST(Mesh2Test, StructureAndExactnessAtDepthsOneToSix) {
    // POV-Ray's rotations as brevane's text applies them: <0, 90, 0> takes
    // (x, y, z) to (z, y, -x), <180, 0, 0> takes it to (x, -y, -z).
    const int axes[8][3] = {{0, 1, 2}, {2, 1, 0}, {0, 1, 2}, {2, 1, 0},
                            {0, 1, 2}, {2, 1, 0}, {0, 1, 2}, {2, 1, 0}};
    const bool flips[8][3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0},
                              {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}};
    for (int depth = 1; depth <= 6; depth++) {
        const std::string triangles = triangle_body(model_text({"-r", std::to_string(depth)}));
        const std::uint64_t n = std::uint64_t{1} << depth, leaves = n * n;
        for (const auto& flags :
             std::vector<std::vector<std::string>>{{}, {"-s"}, {"-c"}, {"-s", "-c"}}) {
            std::vector<std::string> args = flags;
            args.insert(args.end(), {"-r", std::to_string(depth)});
            const bool smooth = flags.size() == 2 || (flags.size() == 1 && flags[0] == "-s");
            const bool closed = flags.size() == 2 || (flags.size() == 1 && flags[0] == "-c");
            SCOPED_TRACE(testing::Message()
                         << "depth " << depth << (smooth ? " -s" : "") << (closed ? " -c" : ""));
            run_result r = run_mesh2(args);
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out.find("#version"), std::string::npos);
            EXPECT_EQ(r.out.find("#declare"), r.out.find("#declare brevane_eighth =\nmesh2 {"));

            auto eighth = read_mesh2(r.out, "brevane_eighth");
            ASSERT_TRUE(eighth);
            EXPECT_EQ(eighth->vertices.size(), (n + 1) * (n + 2) / 2);
            EXPECT_EQ(eighth->faces.size(), leaves);
            EXPECT_EQ(
                std::set<std::string>(eighth->vertices.begin(), eighth->vertices.end()).size(),
                eighth->vertices.size())
                << "a vertex listed twice";
            for (const face& f : eighth->faces) {
                for (std::uint64_t i : f) ASSERT_LT(i, eighth->vertices.size());
            }
            // brevane's leaves in its order and corner order, with the texts
            // brevane writes for their points.
            EXPECT_TRUE(triangle_items(*eighth) == triangles) << "not brevane's triangles";
            EXPECT_EQ(eighth->normals.has_value(), smooth);
            if (smooth) {
                EXPECT_EQ(*eighth->normals, eighth->vertices);
            }
            EXPECT_FALSE(eighth->inside_vector);
            EXPECT_NE(r.out.find("}\n" + hemisphere), std::string::npos);

            if (!closed) {
                EXPECT_FALSE(read_mesh2(r.out, "brevane"));
                EXPECT_EQ(r.out.substr(r.out.size() - dome.size()), dome);
                continue;
            }
            auto sphere = read_mesh2(r.out, "brevane");
            ASSERT_TRUE(sphere);
            EXPECT_EQ(r.out.substr(r.out.size() - 2), "}\n");
            EXPECT_EQ(sphere->vertices.size(), 4 * n * n + 2);
            EXPECT_EQ(sphere->faces.size(), 8 * leaves);
            EXPECT_TRUE(sphere->inside_vector);
            EXPECT_EQ(sphere->normals.has_value(), smooth);
            if (smooth) {
                EXPECT_EQ(*sphere->normals, sphere->vertices);
            }
            EXPECT_EQ(
                std::set<std::string>(sphere->vertices.begin(), sphere->vertices.end()).size(),
                sphere->vertices.size())
                << "a seam vertex listed twice";
            // Closed and wound one way: every side in exactly two faces, once
            // in each direction.
            std::map<std::pair<std::uint64_t, std::uint64_t>, int> sides;
            for (const face& f : sphere->faces) {
                for (int k = 0; k < 3; k++) {
                    ASSERT_LT(f[k], sphere->vertices.size());
                    sides[{f[k], f[(k + 1) % 3]}]++;
                }
            }
            int bad = 0;
            for (const auto& [side, count] : sides) {
                bad += count != 1 || sides.count({side.second, side.first}) != 1;
            }
            EXPECT_EQ(bad, 0) << "sides not in two faces of opposite directions";
            // Octant by octant, the eighth's faces turned as brevane turns them.
            std::string expected, got;
            for (std::size_t f = 0; f < sphere->faces.size(); f++) {
                const face& e = eighth->faces[f % leaves];
                const std::size_t o = f / leaves;
                for (int k = 0; k < 3; k++) {
                    expected += turned_text(eighth->vertices[e[k]], axes[o], flips[o]);
                    got += sphere->vertices[sphere->faces[f][k]];
                }
            }
            EXPECT_TRUE(got == expected) << "not the eighth turned into the octants";
        }
    }
}

struct cli_case {
    const char* label;
    std::vector<std::string> args;
    int status;
    std::string out_starts, err;
};

TEST(Mesh2Test, CommandLine) {
    const std::string hint = "Try 'brevane-mesh2 --help' for more information.\n";
    const std::string scene = "/* model data created by brevane-mesh2 V1.1  */\n";
    const cli_case cases[] = {
        {"help", {"--help"}, 0, "Usage: brevane-mesh2 [OPTION]...\n", ""},
        {"short help", {"-h"}, 0, "Usage: brevane-mesh2 [OPTION]...\n", ""},
        {"help after options", {"-s", "-r", "2", "--help"}, 0, "Usage: ", ""},
        {"version", {"--version"}, 0, "brevane-mesh2 (brevane) 1.1\n", ""},
        {"defaults", {}, 0, scene, ""},
        {"depth attached", {"-r5"}, 0, scene, ""},
        {"depth apart", {"-r", "5"}, 0, scene, ""},
        {"long depth with =", {"--depth=4"}, 0, scene, ""},
        {"long depth apart", {"--depth", "4"}, 0, scene, ""},
        {"bundled", {"-scr2"}, 0, scene, ""},
        {"bundled, value apart", {"-cs", "-r", "2"}, 0, scene, ""},
        {"long flags", {"--smooth", "--closed", "-r1"}, 0, scene, ""},
        {"double dash ends the options", {"-r1", "--"}, 0, scene, ""},
        {"deepest closed", {"-c", "-r", "13", "--help"}, 0, "Usage: ", ""},
        {"depth zero",
         {"-r", "0"},
         2,
         "",
         "brevane-mesh2: invalid depth '0': it must be 1 to 15\n"},
        {"too deep",
         {"-r", "16"},
         2,
         "",
         "brevane-mesh2: invalid depth '16': it must be 1 to 15\n"},
        {"too deep closed",
         {"-r", "14", "-c"},
         2,
         "",
         "brevane-mesh2: invalid depth '14': it must be 1 to 13 with -c\n"},
        {"trailing text",
         {"-r", "3x"},
         2,
         "",
         "brevane-mesh2: invalid depth '3x': it must be 1 to 15\n"},
        {"sign", {"-r", "+3"}, 2, "", "brevane-mesh2: invalid depth '+3': it must be 1 to 15\n"},
        {"empty depth",
         {"--depth="},
         2,
         "",
         "brevane-mesh2: invalid depth '': it must be 1 to 15\n"},
        {"huge depth",
         {"-r", "99999999999999999999"},
         2,
         "",
         "brevane-mesh2: invalid depth '99999999999999999999': it must be 1 to 15\n"},
        {"unknown letter", {"-x"}, 2, "", "brevane-mesh2: invalid option -- 'x'\n"},
        {"unknown letter in a bundle", {"-sx"}, 2, "", "brevane-mesh2: invalid option -- 'x'\n"},
        {"unknown long option",
         {"--depht=3"},
         2,
         "",
         "brevane-mesh2: unrecognized option '--depht=3'\n"},
        {"value for a flag",
         {"--smooth=yes"},
         2,
         "",
         "brevane-mesh2: option '--smooth' does not take an argument\n"},
        {"missing depth", {"-r"}, 2, "", "brevane-mesh2: option requires an argument -- 'r'\n"},
        {"missing long depth",
         {"--depth"},
         2,
         "",
         "brevane-mesh2: option '--depth' requires an argument\n"},
        {"operand", {"foo"}, 2, "", "brevane-mesh2: unexpected operand 'foo'\n"},
        {"operand after options",
         {"-s", "foo"},
         2,
         "",
         "brevane-mesh2: unexpected operand 'foo'\n"},
        {"operand after --", {"--", "-s"}, 2, "", "brevane-mesh2: unexpected operand '-s'\n"},
        {"lone dash", {"-"}, 2, "", "brevane-mesh2: unexpected operand '-'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        run_result r = run_mesh2(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.substr(0, c.out_starts.size()), c.out_starts);
        if (c.out_starts.empty()) {
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(r.err, c.status == 2 ? c.err + hint : c.err);
    }
}

TEST(Mesh2Test, WriteFailuresAndTheMemoryRefusal) {
    struct {
        const char* label;
        std::vector<std::string> args;
        run_options options;
        int status;
        std::string err;
    } cases[] = {
        {"full device",
         {"-r", "12"},
         {.kind = stdout_kind::dev_full},
         1,
         "brevane-mesh2: cannot write the scene: No space left on device\n"},
        {"full device, closed",
         {"-c", "-r", "12"},
         {.kind = stdout_kind::dev_full},
         1,
         "brevane-mesh2: cannot write the scene: No space left on device\n"},
        {"closed standard output",
         {"-r", "12"},
         {.kind = stdout_kind::closed},
         1,
         "brevane-mesh2: cannot write the scene: Bad file descriptor\n"},
        {"file one byte short",
         {"-s", "-r", "6"},
         {.kind = stdout_kind::file, .file_size = 0},
         1,
         "brevane-mesh2: cannot write the scene: File too large\n"},
        {"broken pipe, SIGPIPE ignored",
         {"-r", "12"},
         {.kind = stdout_kind::pipe, .ignore_sigpipe = true, .read_limit = 1000},
         1,
         "brevane-mesh2: cannot write the scene: Broken pipe\n"},
        {"help into a full device",
         {"--help"},
         {.kind = stdout_kind::dev_full},
         1,
         "brevane-mesh2: cannot write the text: No space left on device\n"},
        {"reader that stops",
         {"-r", "12"},
         {.kind = stdout_kind::pipe, .read_limit = 1000},
         128 + SIGPIPE,
         ""},
    };
    const std::size_t whole = run_mesh2({"-s", "-r", "6"}).out.size();
    // The computing stops at the failure. A whole run at depth 12 takes
    // under a second, so a bound in seconds cannot tell a run that stops from
    // one that computes the rest and drops it; against the whole run's own
    // time it can: one that stops takes a fortieth of it, one that goes on
    // through the faces alone a third.
    const std::vector<std::string> depth_12{"-r", "12"};
    const double whole_seconds = run_mesh2(depth_12, {.kind = stdout_kind::dev_null}).seconds;
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.options.kind == stdout_kind::file) c.options.file_size = whole - 1;
        run_result r = run_mesh2(c.args, c.options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_LT(r.seconds, 5.0);
        if (c.args == depth_12) {
            EXPECT_LT(r.seconds, whole_seconds / 5) << "whole run: " << whole_seconds << " s";
        }
    }
    if (sanitized) return;  // its allocator needs more address space than that
    // Depth 15 needs 2 GB of index; 256 MB of address space cannot hold it.
    run_result r = run_mesh2({"-r", "15"}, {.address_space = 256u << 20});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "brevane-mesh2: out of memory for a scene of depth 15\n");
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace brevane::test
