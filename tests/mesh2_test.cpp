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
    std::optional<std::vector<std::string>> normal_indices;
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
    m.normal_indices = read_list(text, &at, "normal_indices");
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

// POV-Ray's rotation of a point by rotate <a, b, 0>: first about x by a,
// then about y by b, each as POV-Ray's matrices turn a point (a row vector
// times the matrix): about x, y' = y cos - z sin and z' = y sin + z cos;
// about y, x' = x cos + z sin and z' = -x sin + z cos. For right angles the
// sines and cosines are whole numbers, so the result is a matrix of 0 and
// +-1 entries: each coordinate of the turned point is one coordinate of the
// point, perhaps negated.
using matrix = std::array<std::array<int, 3>, 3>;  // row r: what coordinate r becomes

matrix times(const matrix& second, const matrix& first) {
    matrix m{};
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++) {
            for (int k = 0; k < 3; k++) m[r][c] += second[r][k] * first[k][c];
        }
    }
    return m;
}

matrix rotation(int degrees_about_x, int degrees_about_y) {
    auto cos_of = [](int d) { return d == 0 ? 1 : d == 180 ? -1 : 0; };
    auto sin_of = [](int d) { return d == 90 ? 1 : d == 270 ? -1 : 0; };
    const int cx = cos_of(degrees_about_x), sx = sin_of(degrees_about_x);
    const int cy = cos_of(degrees_about_y), sy = sin_of(degrees_about_y);
    // new = M * old, with old and new as columns (x, y, z).
    const matrix about_x = {{{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
    const matrix about_y = {{{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}}};
    return times(about_y, about_x);
}

// The octants in the order brevane's text places the eighth: the
// hemisphere's copies turned 0, 90, 180, 270 degrees about y, then the
// hemisphere turned 180 degrees about x, which comes after the turn about y.
matrix octant_turn(int o) {
    const matrix in_hemisphere = rotation(0, 90 * (o % 4));
    if (o < 4) return in_hemisphere;
    return times(rotation(180, 0), in_hemisphere);
}

// The structure of the text at every depth from 1 to 6, with every flag.
TEST(Mesh2Test, StructureAndExactnessAtDepthsOneToSix) {
    int axes[8][3];
    bool flips[8][3];
    for (int o = 0; o < 8; o++) {
        const matrix m = octant_turn(o);
        for (int r = 0; r < 3; r++) {
            for (int c = 0; c < 3; c++) {
                if (m[r][c] == 0) continue;
                axes[o][r] = c;
                flips[o][r] = m[r][c] < 0;
            }
        }
    }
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
            // The values to place by, then the eighth first.
            EXPECT_EQ(r.out.find("#declare"),
                      r.out.find("#declare brevane_radius = 1.0000000000;"));
            EXPECT_EQ(r.out.find(";\n\n\n#declare"),
                      r.out.find(";\n\n\n#declare brevane_eighth =\nmesh2 {"));

            // Closed, the eighth is a solid: brevane's eighth, then the
            // centre and the fans over its three sides (tested with every
            // solid in polyhedral_test.cpp).
            auto eighth = read_mesh2(r.out, "brevane_eighth");
            ASSERT_TRUE(eighth);
            EXPECT_EQ(eighth->vertices.size(), (n + 1) * (n + 2) / 2 + closed);
            EXPECT_EQ(eighth->faces.size(), leaves + (closed ? 3 * n : 0));
            EXPECT_EQ(eighth->inside_vector, closed);
            if (closed) {
                EXPECT_EQ(eighth->vertices.back(), "<0.0000000000, 0.0000000000, 0.0000000000>");
                eighth->vertices.pop_back();
                eighth->faces.resize(leaves);
                if (smooth) eighth->normals->resize(eighth->vertices.size());
            }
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
            if (closed) {
                auto solid_dome = read_mesh2(r.out, "brevane_hemisphere");
                ASSERT_TRUE(solid_dome);
                EXPECT_TRUE(solid_dome->inside_vector);
            } else {
                EXPECT_NE(r.out.find("}\n" + hemisphere), std::string::npos);
            }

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

// The command line as the program answers it: the texts on standard
// output, the hint after a refusal, and the statuses. What each argument
// vector means is tested in process (mesh2_options_test.cpp).
TEST(Mesh2Test, CommandLine) {
    const std::string hint = "Try 'brevane-mesh2 --help' for more information.\n";
    const std::string scene = "/* model data created by brevane-mesh2 V1.1  */\n";
    const struct {
        const char* label;
        std::vector<std::string> args;
        int status;
        std::string out_starts, err;
    } cases[] = {
        {"help", {"--help"}, 0, "Usage: brevane-mesh2 [OPTION]...\n", ""},
        {"version", {"--version"}, 0, "brevane-mesh2 (brevane) 1.1\nCopyright (C) 2026 ", ""},
        {"defaults", {}, 0, scene, ""},
        {"abbreviations", {"--dep=1", "--smo", "--clo"}, 0, scene, ""},
        {"bad depth",
         {"-r", "0"},
         2,
         "",
         "brevane-mesh2: invalid depth '0': it must be 1 to 15 for the octahedron\n" + hint},
        {"unknown option", {"--x"}, 2, "", "brevane-mesh2: unrecognized option '--x'\n" + hint},
        {"operand", {"foo"}, 2, "", "brevane-mesh2: unexpected operand 'foo'\n" + hint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        run_result r = run_mesh2(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.substr(0, c.out_starts.size()), c.out_starts);
        if (c.out_starts.empty()) {
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(r.err, c.err);
    }
    // Abbreviations are the options they stand for, to the byte.
    EXPECT_TRUE(run_mesh2({"--dep=4", "--smo", "--clo"}).out ==
                run_mesh2({"--depth=4", "--smooth", "--closed"}).out);
    // The help ends with where to report bugs, the version with the
    // warranty it does not give.
    const std::string help = run_mesh2({"--help"}).out;
    EXPECT_EQ(help.substr(help.size() - 38), "Report bugs to: <brevane@example.org>\n");
    const std::string version = run_mesh2({"--version"}).out;
    EXPECT_NE(version.find("\nThere is NO WARRANTY, to the extent permitted by law.\n"),
              std::string::npos);
}

TEST(Mesh2Test, WriteFailures) {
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
        {"full device, closed, uv, on the icosahedron",
         {"-b", "icosahedron", "-f", "300", "-c", "-s", "-u"},
         {.kind = stdout_kind::dev_full},
         1,
         "brevane-mesh2: cannot write the scene: No space left on device\n"},
        {"glTF into a full device",
         {"-F", "glb", "-b", "icosahedron", "-f", "300"},
         {.kind = stdout_kind::dev_full},
         1,
         "brevane-mesh2: cannot write the model: No space left on device\n"},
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
    // The run stops at the failure: a few write calls (the failed one, the
    // message on standard error, and a block or two before a late failure),
    // where the whole run at depth 12 makes thousands, counted here into
    // /dev/null. That the writers stop working the text out as well, and do
    // not compute the rest only to drop it,
    // Mesh2WriterTest.WritersStopOnceTheOutputHasFailed shows in process,
    // where the sink counts what it drops.
    const run_result whole_run = run_mesh2({"-r", "12"}, {.kind = stdout_kind::dev_null});
    ASSERT_EQ(whole_run.status, 0);
    ASSERT_TRUE(whole_run.write_calls.has_value()) << "the system counts no write calls";
    ASSERT_GT(*whole_run.write_calls, 1000u);
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.options.kind == stdout_kind::file) c.options.file_size = whole - 1;
        run_result r = run_mesh2(c.args, c.options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        ASSERT_TRUE(r.write_calls.has_value());
        EXPECT_LE(*r.write_calls, 16u) << "whole run at depth 12: " << *whole_run.write_calls;
    }
}

// All the memory a scene needs is known before its first table and taken
// before its first byte: where the process may not have it, one message
// naming what it would take and what it may have, status 1 and no text at
// all.
TEST(Mesh2Test, MemoryIsTakenBeforeTheFirstByte) {
    if (sanitized) GTEST_SKIP() << "the sanitizer needs more address space than that";
    const std::size_t small = 256u << 20, large = 2048u << 20;
    struct {
        std::vector<std::string> args;
        std::size_t limit;
        int status;
        double wanted;  // at least, by the tables' arithmetic
    } cases[] = {
        // 2 GB of index for the eighth, 4 (n + 1)(n + 2)/2 bytes.
        {{"-r", "15"}, small, 1, 4.0 * 32769 * 32770 / 2},
        // The eighth's 134 MB of index fit, and it runs...
        {{"-r", "13"}, small, 0, 0},
        // ...but not the eighth's kept texts (1.2 GB) that -s takes besides,
        {{"-s", "-r", "13"}, small, 1, 40.0 * 8193 * 8194 / 2},
        // nor the sphere's index (1.1 GB) that -c takes after the eighth's
        // index and texts: in 2 GB the eighth's tables fit, and its whole
        // text could be written before the sphere's table were asked for.
        {{"-c", "-r", "13"}, large, 1, 40.0 * 8193 * 8194 / 2 + 4.0 * (4.0 * 8192 * 8192 + 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        // Into a reader that stops after a few bytes, so that a run that
        // writes a part of its text ends there, by SIGPIPE.
        run_result r =
            run_mesh2(c.args, {.kind = c.status == 0 ? stdout_kind::dev_null : stdout_kind::pipe,
                               .address_space = c.limit,
                               .read_limit = 4096});
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 0) continue;
        const memory_refusal refused = read_memory_refusal(r.err, "address space");
        EXPECT_TRUE(refused.ok) << r.err;
        EXPECT_GE(refused.wanted, c.wanted) << r.err;
        EXPECT_NEAR(refused.allowed, static_cast<double>(c.limit), 0.01 * c.limit) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// The help goes through the scene's writer: a non-blocking pipe that is
// full when the program starts is waited for, and every byte arrives.
TEST(Mesh2Test, HelpWaitsForAFullNonBlockingPipe) {
    const std::string help = run_mesh2({"--help"}).out;
    run_result r = run_mesh2(
        {"--help"},
        {.kind = stdout_kind::pipe, .start_delay_ms = 200, .nonblocking = true, .fill_pipe = true});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_GT(r.prefilled, 0u);
    const std::string got = r.out.substr(r.prefilled);
    EXPECT_EQ(got.substr(0, 33), "Usage: brevane-mesh2 [OPTION]...\n");
    EXPECT_TRUE(got == help) << got.size() << " bytes, " << help.size() << " without the wait";
}

}  // namespace
}  // namespace brevane::test
