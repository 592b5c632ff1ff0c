#include "geometry/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "geometry/angle.h"
#include "scene/scene.h"
#include "tests/support/capture.h"
#include "tests/support/memory_sink.h"

namespace brevane::geometry {
namespace {

bool same_bits(const vertex& p, const vertex& q) {
    return std::bit_cast<std::uint64_t>(p.x) == std::bit_cast<std::uint64_t>(q.x) &&
           std::bit_cast<std::uint64_t>(p.y) == std::bit_cast<std::uint64_t>(q.y) &&
           std::bit_cast<std::uint64_t>(p.z) == std::bit_cast<std::uint64_t>(q.z);
}

// The triangle text of a whole split of the starting triangle.
std::string leaves_text(int depth) {
    test::memory_sink out;
    scene::body(out).triangles(depth);
    return out.text();
}

TEST(AverageTest, MidpointOfTwoCornersLiesOnTheSphere) {
    triangle t = starting_triangle();
    vertex m = average(t.a, t.b);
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

TEST(StartTest, CornersOnTheAxesAndTheirLatticePlaces) {
    triangle t = starting_triangle();
    EXPECT_TRUE(same_bits(t.a, {0, 1, 0}) && same_bits(t.b, {0, 0, 1}) &&
                same_bits(t.c, {1, 0, 0}));
    struct {
        int depth;
        std::uint64_t n;
    } cases[] = {{1, 2}, {10, 1024}, {32, std::uint64_t{1} << 32}};
    for (auto& c : cases) {
        patch p = starting_patch(c.depth);
        EXPECT_TRUE(same_bits(p.a.v, t.a) && same_bits(p.b.v, t.b) && same_bits(p.c.v, t.c));
        EXPECT_EQ(p.a.place.i, 0u);
        EXPECT_EQ(p.a.place.j, 0u);
        EXPECT_EQ(p.b.place.i, c.n);
        EXPECT_EQ(p.b.place.j, 0u);
        EXPECT_EQ(p.c.place.i, 0u);
        EXPECT_EQ(p.c.place.j, c.n);
    }
}

// The four leaves of one split, in order, corners in order.
TEST(GeometryTest, DepthOneLeaves) {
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
    EXPECT_EQ(leaves_text(1), expected);
}

TEST(GeometryTest, LeafCountQuadruplesWithDepth) {
    for (int depth : {1, 3, 4, 6}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(test::count_of(leaves_text(depth), "\ttriangle {\n"),
                  std::size_t{1} << (2 * depth));
    }
}

// The driver hands on every last split in order and stops as soon as the
// action says so.
TEST(DivideTest, ActionSeesEveryLastSplitAndCanStop) {
    struct {
        int depth;
        int stop_after;  // splits before the action says stop; -1: never
        int seen;
        bool result;
    } cases[] = {{1, -1, 1, true}, {3, -1, 16, true}, {5, -1, 256, true},
                 {3, 0, 1, false}, {3, 6, 7, false},  {5, 255, 256, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.stop_after);
        int seen = 0;
        bool in_order = true;
        bool result = divide_eighth(c.depth, [&](const patch& t, const midpoints& m) {
            // Each split's midpoints sit halfway along its sides, on the
            // lattice as on the sphere.
            in_order &= m.ab.place.i == (t.a.place.i + t.b.place.i) / 2 &&
                        m.cb.place.j == (t.c.place.j + t.b.place.j) / 2;
            in_order &= same_bits(m.ac.v, average(t.a.v, t.c.v));
            return seen++ != c.stop_after;
        });
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(in_order);
    }
}

// The last splits come in the order of the leaves: at depth 2 the driver
// hands on the four leaves of the first split, in order, and the leaves of
// each come in the order of the split's layout. Worked out by hand on the
// lattice of n = 4: the first split's leaves are (0,0) (2,0) (0,2),
// (2,0) (4,0) (2,2), (0,2) (2,2) (0,4) and (2,2) (0,2) (2,0).
TEST(DivideTest, LeavesInOrder) {
    using place = std::pair<std::uint64_t, std::uint64_t>;
    std::vector<std::array<place, 3>> splits, leaves;
    auto places = [](const patch& t) {
        return std::array<place, 3>{place{t.a.place.i, t.a.place.j},
                                    place{t.b.place.i, t.b.place.j},
                                    place{t.c.place.i, t.c.place.j}};
    };
    divide_eighth<walk::places>(2, [&](const patch& t, const midpoints& m) {
        splits.push_back(places(t));
        for (const patch& leaf : quarters_of(t, m).at) leaves.push_back(places(leaf));
        return true;
    });
    const std::vector<std::array<place, 3>> expected_splits = {
        {{{0, 0}, {2, 0}, {0, 2}}},
        {{{2, 0}, {4, 0}, {2, 2}}},
        {{{0, 2}, {2, 2}, {0, 4}}},
        {{{2, 2}, {0, 2}, {2, 0}}},
    };
    EXPECT_EQ(splits, expected_splits);
    // The leaves of the last split, (2,2) (0,2) (2,0), split at (1,2) on
    // a-b, (2,1) on a-c and (1,1) on c-b.
    ASSERT_EQ(leaves.size(), 16u);
    const std::vector<std::array<place, 3>> last_leaves = {
        {{{2, 2}, {1, 2}, {2, 1}}},
        {{{1, 2}, {0, 2}, {1, 1}}},
        {{{2, 1}, {1, 1}, {2, 0}}},
        {{{1, 1}, {2, 1}, {1, 2}}},
    };
    const std::vector<std::array<place, 3>> got(leaves.begin() + 12, leaves.end());
    EXPECT_EQ(got, last_leaves);
}

#ifndef NDEBUG
TEST(GeometryDeathTest, DepthZeroIsRefused) {
    EXPECT_DEATH(
        divide_triangle(starting_patch(1), 0, [](const patch&, const midpoints&) { return true; }),
        "depth >= 1");
}
#endif

}  // namespace
}  // namespace brevane::geometry

namespace brevane::geometry {
namespace {

// The angles of the drawings: angle_of is atan2 and direction_of its
// inverse, cos and sin, within a few units in the last place of the C
// library's, all round the circle either way (the quarter turns taken off
// are pi's double, 1.2e-16 short of it).
TEST(AngleTest, LikeTheCLibrary) {
    for (int k = -500; k <= 500; k++) {
        const double a = k * (pi / 250) + 1e-3;
        const direction d = direction_of(a);
        EXPECT_NEAR(d.cos, std::cos(a), 8e-16) << a;
        EXPECT_NEAR(d.sin, std::sin(a), 8e-16) << a;
        if (a > -pi && a < pi) {
            EXPECT_NEAR(angle_of(std::sin(a), std::cos(a)), a, 4e-15) << a;
        }
    }
    EXPECT_EQ(direction_of(0).cos, 1.0);
    EXPECT_EQ(direction_of(0).sin, 0.0);
}

}  // namespace
}  // namespace brevane::geometry
