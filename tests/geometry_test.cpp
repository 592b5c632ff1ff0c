#include "geometry/geometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>

#include "geometry/settings.h"
#include "mesh/mesh.h"
#include "tests/capture.h"

namespace brevane::geometry {
namespace {

const triangle octant{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};

bool same_bits(const vertex& p, const vertex& q) {
    return std::bit_cast<std::uint64_t>(p.x) == std::bit_cast<std::uint64_t>(q.x) &&
           std::bit_cast<std::uint64_t>(p.y) == std::bit_cast<std::uint64_t>(q.y) &&
           std::bit_cast<std::uint64_t>(p.z) == std::bit_cast<std::uint64_t>(q.z);
}

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

class GeometryTest : public ::testing::Test {
  protected:
    void SetUp() override { test::reset_settings(); }
    void TearDown() override { test::reset_settings(); }
};

TEST(AverageTest, MidpointOfTwoCornersLiesOnTheSphere) {
    vertex m = average(octant.a, octant.b);
    EXPECT_EQ(m.x, 0.0);
    EXPECT_EQ(m.y, m.z);
    EXPECT_NEAR(m.y, std::sqrt(0.5), 2e-16);
}

TEST(AverageTest, SymmetricToTheBit) {
    std::mt19937_64 gen(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto on_sphere = [&] {
        vertex v{unit(gen), unit(gen), unit(gen)};
        double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return vertex{v.x / n, v.y / n, v.z / n};
    };
    for (int i = 0; i < 100000; i++) {
        vertex p = on_sphere();
        vertex q = on_sphere();
        ASSERT_TRUE(same_bits(average(p, q), average(q, p))) << i;
    }
}

// The four leaves of one split, in order, corners in order.
TEST_F(GeometryTest, DepthOneLeaves) {
    const std::string o = "0.0000000000", l = "1.0000000000", s = "0.7071067812";
    auto point = [](const std::string& x, const std::string& y, const std::string& z) {
        return "\t\t<" + x + ", " + y + ", " + z + ">\n";
    };
    std::string leaves[4][3] = {
        {point(o, l, o), point(o, s, s), point(s, s, o)},
        {point(o, s, s), point(o, o, l), point(s, o, s)},
        {point(s, s, o), point(s, o, s), point(l, o, o)},
        {point(s, o, s), point(s, s, o), point(o, s, s)},
    };
    std::string expected;
    for (auto& leaf : leaves) expected += "\ttriangle {\n" + leaf[0] + leaf[1] + leaf[2] + "\t}\n";

    test::begin_capture();
    divide_triangle(octant, 1);
    EXPECT_EQ(test::end_capture(), expected);
}

TEST_F(GeometryTest, LeafCountQuadruplesWithDepth) {
    for (int depth : {1, 3, 4, 6}) {
        SCOPED_TRACE(depth);
        test::begin_capture();
        divide_triangle(octant, depth);
        EXPECT_EQ(count_of(test::end_capture(), "\ttriangle {\n"), std::size_t{1} << (2 * depth));
    }
}

// Through the mesh lists, which tell corners apart by their bits: a shared
// midpoint computed with different bits in two triangles would count twice.
TEST_F(GeometryTest, CornersAreSharedToTheBitAndLieOnTheSphere) {
    mode = mesh_mode;
    for (int depth : {3, 5}) {
        SCOPED_TRACE(depth);
        divide_triangle(octant, depth);
        std::size_t side = (std::size_t{1} << depth) + 1;  // corners along one side
        std::size_t joints = 0, edges = 0, faces = std::size_t{1} << (2 * depth);
        bool corners_unchanged[3] = {false, false, false};
        for (auto* j = mesh::first_joint; j != nullptr; j = j->next, joints++) {
            const vertex& v = j->v;
            EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 1.0, 4e-16);
            EXPECT_TRUE(v.x >= 0 && v.y >= 0 && v.z >= 0);
            corners_unchanged[0] |= same_bits(v, octant.a);
            corners_unchanged[1] |= same_bits(v, octant.b);
            corners_unchanged[2] |= same_bits(v, octant.c);
        }
        for (auto* e = mesh::first_edge; e != nullptr; e = e->next) edges++;
        EXPECT_EQ(joints, side * (side + 1) / 2);
        EXPECT_EQ(joints - edges + faces, 1u);  // Euler characteristic of a disc
        EXPECT_TRUE(corners_unchanged[0] && corners_unchanged[1] && corners_unchanged[2]);
        mesh::release_lists();
    }
}

}  // namespace
}  // namespace brevane::geometry
