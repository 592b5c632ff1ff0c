// The built program's text against the plain model's, byte for byte, and
// against counts worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/capture.h"
#include "tests/support/run.h"

namespace brevane::test {
namespace {

void expect_same_text(const std::vector<std::string>& args) {
    std::string label;
    for (const auto& a : args) label += a + " ";
    SCOPED_TRACE(label);
    run_result r = run_program(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string expected = model_text(args);
    if (r.out == expected) return;
    std::size_t at = 0;
    while (at < r.out.size() && at < expected.size() && r.out[at] == expected[at]) at++;
    std::size_t line_start = expected.rfind('\n', at);
    line_start = line_start == std::string::npos ? 0 : line_start + 1;
    ADD_FAILURE() << "text differs from the model at byte " << at << " of " << expected.size()
                  << " (program " << r.out.size() << "):\n  model:   "
                  << expected.substr(line_start, expected.find('\n', at) - line_start)
                  << "\n  program: " << r.out.substr(line_start, 80);
}

const std::vector<std::vector<std::string>> radius_sets = {
    {}, {"-p", "0.02", "-j", "12.5"}, {"-p", "10", "-j", "0.00004"}};

TEST(ModelTest, TrianglesAtDepthsOneToSix) {
    for (int depth = 1; depth <= 6; depth++) expect_same_text({"-r", std::to_string(depth)});
}

// The mesh finds shared corners and sides by their places on the lattice;
// the model, by the stored bytes of the vertices. Same text, same order.
TEST(ModelTest, MeshAtDepthsOneToEight) {
    for (int depth = 1; depth <= 8; depth++) {
        for (const auto& radii : radius_sets) {
            std::vector<std::string> args{"-m", "-r", std::to_string(depth)};
            args.insert(args.end(), radii.begin(), radii.end());
            expect_same_text(args);
        }
    }
}

TEST(ModelTest, CountsWorkedOutByHand) {
    struct {
        std::vector<std::string> args;
        std::size_t lines, triangles, spheres, cones;
    } cases[] = {
        {{}, 342, 64, 0, 0},
        {{"-r", "1"}, 42, 4, 0, 0},
        {{"-m", "-r", "1"}, 67, 0, 6, 9},
        {{"-m"}, 502, 0, 45, 108},
        {{"-m", "-r", "4"}, 1810, 0, 153, 408},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        std::string text = run_program(c.args).out;
        EXPECT_EQ(lines_of(text).size(), c.lines);
        EXPECT_EQ(count_of(text, "\ttriangle {\n"), c.triangles);
        EXPECT_EQ(count_of(text, "\tsphere { <"), c.spheres);
        EXPECT_EQ(count_of(text, "\tcone {\n"), c.cones);
    }
}

}  // namespace
}  // namespace brevane::test
