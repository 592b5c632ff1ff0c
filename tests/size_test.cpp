// What a run takes, known before it takes it: --size's bytes and counts
// against what the run then writes, its memory against what the system
// measured the run to hold at its most, and the refusal at once of a run
// whose memory the process may not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace brevane::test {
namespace {

// The figures of a size report: "NAME VALUE", the value's people's form
// after it left out.
std::map<std::string, double> report_of(const std::string& text) {
    std::map<std::string, double> figures;
    std::istringstream lines(text);
    std::string name;
    double value = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        if (words >> name >> value) figures[name] = value;
    }
    return figures;
}

std::vector<std::string> with_size(std::vector<std::string> args) {
    args.push_back("--size");
    return args;
}

// The counts a mesh file's header gives: OFF's "OFF\nV F 0", PLY's
// element lines, STL's triangle count after its 80 bytes.
std::map<std::string, double> header_counts(const std::string& format, const std::string& head) {
    std::map<std::string, double> counts;
    std::smatch m;
    if (format == "off" && std::regex_search(head, m, std::regex("^OFF\n([0-9]+) ([0-9]+) 0\n"))) {
        counts["vertices"] = std::stod(m[1]);
        counts["triangles"] = std::stod(m[2]);
    } else if (format == "ply") {
        if (std::regex_search(head, m, std::regex("element vertex ([0-9]+)\n"))) {
            counts["vertices"] = std::stod(m[1]);
        }
        if (std::regex_search(head, m, std::regex("element face ([0-9]+)\n"))) {
            counts["triangles"] = std::stod(m[1]);
        }
    } else if (format == "stl" && head.size() >= 84) {
        std::uint32_t n = 0;
        for (int k = 3; k >= 0; k--) n = n * 256 + static_cast<unsigned char>(head[80 + k]);
        counts["triangles"] = n;
    }
    return counts;
}

// --size's bytes are what the run writes, within 1% for a split worked out
// from smaller ones (more triangles than it makes to measure, 2^20 on the
// sphere), exactly for a small split and the strut table, which are
// measured on their own; and its counts are those a mesh file's header
// gives. Every mode and every format, each at a split past the measured.
TEST(SizeTest, ReportIsWhatTheRunWrites) {
    struct {
        std::vector<std::string> args;
        bool exact;
    } cases[] = {
        // The octahedron's recursive split, brevane's eighth and its turns.
        {{"-r", "9"}, false},
        {{"-r", "9", "-s"}, false},
        {{"-r", "9", "--cut=0.3"}, false},
        {{"-r", "9", "-c", "--solid=placed"}, false},
        {{"-r", "9", "-c", "--solid=placed", "--cut=0.35"}, false},
        // The icosahedron's grid, even and odd, solid, smooth, mapped, placed.
        {{"-b", "icosahedron", "-f", "240", "-c"}, false},
        {{"-b", "icosahedron", "-f", "241", "-s", "-c"}, false},
        {{"-b", "icosahedron", "-f", "240", "-u"}, false},
        {{"-b", "icosahedron", "-f", "241", "-c", "-s", "-u", "--object=dome"}, false},
        {{"-b", "icosahedron", "-f", "240", "-c", "--solid=placed", "--cut=-0.3"}, false},
        {{"-b", "icosahedron", "-f", "241", "--radius=50"}, false},
        // The tetrahedron, cut aslant.
        {{"-b", "tetrahedron", "-f", "600", "-c", "--cut=0.1"}, false},
        {{"-b", "tetrahedron", "-r", "10", "--object=face"}, false},
        // Frames.
        {{"-r", "9", "--frame"}, false},
        {{"-b", "icosahedron", "-f", "241", "--frame", "--strut-radius=0.001"}, false},
        // Patterns of class II and III, worked out from smaller ones of the
        // same class and shape; and duals.
        {{"-b", "icosahedron", "-f", "230,40", "-c"}, false},
        {{"-b", "octahedron", "-f", "300,300"}, false},
        {{"-b", "icosahedron", "-f", "200,100", "--dual", "-c"}, false},
        {{"-F", "stl", "-b", "octahedron", "-f", "400,300", "--dual=sphere", "-c"}, false},
        // The mesh formats.
        {{"-F", "obj", "-b", "tetrahedron", "-f", "600", "-s"}, false},
        {{"-F", "obj", "-b", "icosahedron", "-f", "240", "-u", "-s", "-c", "--object=dome"}, false},
        {{"-F", "stl", "-b", "icosahedron", "-f", "241", "-c", "--object=dome"}, false},
        {{"-F", "stl", "-r", "10", "--object=face"}, false},
        {{"-F", "ply", "-b", "icosahedron", "-f", "240", "-u"}, false},
        {{"-F", "ply", "-r", "9", "-s", "--radius=1000"}, false},
        {{"-F", "off", "-b", "tetrahedron", "-f", "600"}, false},
        {{"-F", "off", "-r", "9", "-c", "--object=dome", "--cut=-0.5"}, false},
        // A frame's closed struts and hubs, 156 triangles for each of the
        // sphere's, and hollow shells, twice the surface's and a band.
        {{"-F", "stl", "--frame", "-b", "icosahedron", "-f", "20"}, false},
        {{"-F", "obj", "--frame", "-r", "5", "--cut=0.2"}, false},
        {{"--shell=0.05", "-r", "9"}, false},
        {{"-F", "stl", "--shell=2", "--radius=50", "-b", "icosahedron", "-f", "241",
          "--object=dome"},
         false},
        {{"-F", "off", "--shell=0.02", "-b", "tetrahedron", "-f", "600", "--cut=-0.4"}, false},
        {{"-F", "3mf", "-b", "icosahedron", "-f", "241", "--object=dome"}, false},
        {{"-F", "3mf", "-r", "9", "--up=y"}, false},
        // Small splits and the strut table, measured on their own.
        {{"-r", "3"}, true},
        {{"-b", "icosahedron", "-f", "100", "-c", "-s", "-u"}, true},
        {{"-F", "stl", "-r", "2"}, true},
        {{"-F", "3mf", "-b", "tetrahedron", "-f", "20"}, true},
        {{"-F", "ply", "-b", "tetrahedron", "-f", "50", "-s"}, true},
        {{"--struts", "-b", "icosahedron", "-f", "40"}, true},
        {{"--struts", "-b", "icosahedron", "-f", "130", "--format=csv", "--cut=-0.2"}, true},
        {{"--struts", "-r", "7"}, true},
        {{"--struts", "-b", "icosahedron", "-f", "20,10", "--dual"}, true},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const run_result sized = run_mesh2(with_size(c.args));
        ASSERT_EQ(sized.status, 0) << sized.err;
        EXPECT_EQ(sized.err, "");
        const std::map<std::string, double> report = report_of(sized.out);
        ASSERT_EQ(report.count("bytes"), 1u) << sized.out;
        const run_result ran =
            run_mesh2(c.args, {.kind = stdout_kind::counted, .read_block = 1 << 20});
        ASSERT_EQ(ran.status, 0) << ran.err;
        const double written = static_cast<double>(ran.out_bytes);
        if (c.exact) {
            EXPECT_EQ(report.at("bytes"), written);
        } else {
            EXPECT_NEAR(report.at("bytes"), written, 0.01 * written);
        }
        // The counts, where a header gives them.
        const std::string format = c.args[0] == "-F" ? c.args[1] : "pov";
        const bool uv = std::find(c.args.begin(), c.args.end(), "-u") != c.args.end();
        if (format == "pov" || (format == "ply" && uv))
            continue;  // PLY's vertices with uv are its entries
        const run_result head =
            run_mesh2(c.args, {.kind = stdout_kind::pipe, .read_limit = 4096, .read_block = 4096});
        for (const auto& [name, value] : header_counts(format, head.out)) {
            SCOPED_TRACE(name);
            ASSERT_EQ(report.count(name), 1u) << sized.out;
            EXPECT_NEAR(report.at(name), value, c.exact ? 0 : 0.01 * value);
        }
    }
}

// A dual whose sphere is not convex: a small one's report refuses it as
// the run does; a larger one's, worked out from smaller splits, gives its
// size (their folds say nothing of its own), and the run then refuses it.
TEST(SizeTest, FoldedDualsRefusedByTheRun) {
    const struct {
        std::vector<std::string> args;
        bool small;
    } cases[] = {
        {{"-b", "tetrahedron", "-f", "5", "--dual"}, true},
        {{"--struts", "-b", "tetrahedron", "-f", "20,8", "--dual"}, true},
        {{"-b", "tetrahedron", "-f", "400,300", "--dual"}, false},
        {{"-F", "stl", "-b", "tetrahedron", "-f", "700", "--dual=sphere", "-c"}, false},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const run_result sized = run_mesh2(with_size(c.args));
        const run_result ran = run_mesh2(c.args, {.kind = stdout_kind::counted});
        EXPECT_EQ(ran.status, 2);
        EXPECT_NE(ran.err.find("is not convex at some edge"), std::string::npos) << ran.err;
        EXPECT_EQ(ran.out_bytes, 0u);
        if (c.small) {
            EXPECT_EQ(sized.status, 2);
            EXPECT_EQ(sized.err, ran.err);
        } else {
            EXPECT_EQ(sized.status, 0) << sized.err;
            EXPECT_EQ(report_of(sized.out).count("bytes"), 1u) << sized.out;
        }
    }
}

// --size writes no file, -o's or any beside it, and takes the format from
// its name as the run would.
TEST(SizeTest, ReportWritesNoFile) {
    const std::string dir = ::testing::TempDir() + "brevane_size_XXXXXX";
    std::vector<char> name(dir.begin(), dir.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    const std::string work = name.data();
    const run_result sized = run_mesh2({"-r", "2", "--size", "-o", work + "/model.stl"});
    ASSERT_EQ(sized.status, 0) << sized.err;
    EXPECT_EQ(report_of(sized.out).at("bytes"), 84 + 50 * 8 * 16);
    EXPECT_EQ(run("/bin/ls", {"-A", work}).out, "");
    EXPECT_EQ(run("/bin/rmdir", {work}).status, 0);
}

// The memory --size gives is what the run then holds at its most, as the
// system measured it: the tables of each mode and the output's blocks,
// within a few percent (huge pages round a table's last pages up, by up to
// 2 MB) and a few MB; below it by a MB at most more, the program's own pages,
// which differ from one compiler's build to another's.
TEST(SizeTest, MemoryIsThePeakOfTheRun) {
    if (sanitized) GTEST_SKIP() << "the sanitizer's own memory is no part of the run's";
    const std::vector<std::string> cases[] = {
        {"-r", "10", "-c"},
        {"-r", "10", "-u"},
        {"-r", "11", "-s"},
        {"-b", "icosahedron", "-f", "600", "-c"},
        {"-b", "icosahedron", "-f", "600", "-c", "--solid=placed", "--cut=-0.3"},
        {"-b", "icosahedron", "-f", "300", "--frame"},
        {"-b", "icosahedron", "-f", "200,100", "-c"},
        {"-b", "icosahedron", "-f", "150,80", "--dual", "-c"},
        {"-F", "stl", "--frame", "-b", "icosahedron", "-f", "20"},
        {"-F", "stl", "--shell=0.05", "-b", "icosahedron", "-f", "300"},
        {"-F", "stl", "-r", "10"},
        {"-F", "ply", "-r", "10", "-u"},
        {"-F", "obj", "-r", "10", "-c", "--object=dome", "-s"},
        {"-F", "3mf", "-r", "10"},
        {"--struts", "-b", "icosahedron", "-f", "150"},
        {"--struts", "-b", "icosahedron", "-f", "150", "--stock=6", "--radius=30", "--spares=100"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const std::string& a : args) line += a + " ";
        SCOPED_TRACE(line);
        const run_result sized = run_mesh2(with_size(args));
        ASSERT_EQ(sized.status, 0) << sized.err;
        const double memory = report_of(sized.out).at("memory");
        const run_result ran =
            run_mesh2(args, {.kind = stdout_kind::counted, .read_block = 1 << 20});
        ASSERT_EQ(ran.status, 0) << ran.err;
        const auto peak = static_cast<double>(ran.peak_resident);
        EXPECT_GE(memory, 0.97 * peak - (1 << 20));
        EXPECT_LE(memory, 1.1 * peak + (4 << 20));
    }
}

// Under an address-space limit of 4 GiB, runs that would need more are
// refused at once: one message naming what they would take (at least the
// tables' arithmetic) and what the process may have, no text, status 1,
// and a few MB taken where the run would have taken gigabytes.
TEST(SizeTest, RefusedAtOnceUnderALimit) {
    if (sanitized) GTEST_SKIP() << "the sanitizer needs more address space than that";
    const std::size_t limit = std::size_t{4} << 30;
    struct {
        std::vector<std::string> args;
        double wanted;  // at least: the closed sphere's index, the uv's 28 bytes a
                        // vertex, the table's 50 bytes a hub (its point, row and
                        // counts), 25 a triangle
    } cases[] = {
        {{"-b", "icosahedron", "-f", "10362", "-c"}, 4.0 * 10 * 10362.0 * 10362},
        {{"-r", "13", "-u"}, 28.0 * 4 * 8192.0 * 8192},
        {{"--struts", "-b", "icosahedron", "-f", "10362"}, 25.0 * 20 * 10362.0 * 10362},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const run_result r = run_mesh2(c.args, {.kind = stdout_kind::pipe, .address_space = limit});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        const memory_refusal refused = read_memory_refusal(r.err, "address space");
        EXPECT_TRUE(refused.ok) << r.err;
        EXPECT_GE(refused.wanted, c.wanted) << r.err;
        EXPECT_NEAR(refused.allowed, static_cast<double>(limit), 0.01 * limit) << r.err;
        EXPECT_LT(r.peak_resident, std::size_t{50} << 20);
    }
}

}  // namespace
}  // namespace brevane::test
