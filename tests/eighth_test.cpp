// The eighth and its octants: counts worked out by hand, the depth-1 eighth in
// full, and the closed sphere's invariants (Euler's formula, every edge in
// two faces once each way, every face wound outward).
#include "surface/eighth.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace brevane::surface {
namespace {

using geometry::corner;
using geometry::vertex;
using geometry::walk;

struct numbered_mesh {
    std::vector<vertex> points;  // by number
    std::vector<std::array<std::uint32_t, 3>> faces;
};

// Numbers the surface and collects its points (turned) and faces.
numbered_mesh mesh_of(numbered& s) {
    numbered_mesh m;
    number_vertices<walk::points>(s, [&](const corner& c, int octant, std::uint32_t number) {
        EXPECT_EQ(number, m.points.size());
        const double p[3] = {c.v.x, c.v.y, c.v.z};
        const turn& t = turns[octant];
        double q[3];
        for (int k = 0; k < 3; k++) q[k] = t.flip[k] ? -p[t.axis[k]] : p[t.axis[k]];
        m.points.push_back({q[0], q[1], q[2]});
        return true;
    });
    visit_faces(s, [&](const split_numbers& n) {
        for (const int* leaf : geometry::leaf_corners) {
            m.faces.push_back({n.at[leaf[0]], n.at[leaf[1]], n.at[leaf[2]]});
        }
        return true;
    });
    return m;
}

TEST(EighthTest, DepthOneEighthInFull) {
    numbered s(1, 1);
    ASSERT_TRUE(s.ready());
    numbered_mesh m = mesh_of(s);
    // The corners as the four leaves meet them: (0, 1, 0), (0, s, s),
    // (s, s, 0), (0, 0, 1), (s, 0, s), (1, 0, 0), with s = sqrt(1/2).
    const double r = std::sqrt(0.5);
    const vertex expected[6] = {{0, 1, 0}, {0, r, r}, {r, r, 0}, {0, 0, 1}, {r, 0, r}, {1, 0, 0}};
    ASSERT_EQ(m.points.size(), 6u);
    for (int k = 0; k < 6; k++) {
        EXPECT_NEAR(m.points[k].x, expected[k].x, 1e-15) << k;
        EXPECT_NEAR(m.points[k].y, expected[k].y, 1e-15) << k;
        EXPECT_NEAR(m.points[k].z, expected[k].z, 1e-15) << k;
    }
    const std::vector<std::array<std::uint32_t, 3>> faces = {
        {0, 1, 2}, {1, 3, 4}, {2, 4, 5}, {4, 2, 1}};
    EXPECT_EQ(m.faces, faces);
}

TEST(EighthTest, CountsAndTheClosedSphere) {
    for (int depth = 1; depth <= 5; depth++) {
        const std::uint64_t n = std::uint64_t{1} << depth;
        for (int octants : {1, 8}) {
            SCOPED_TRACE(testing::Message() << "depth " << depth << ", octants " << octants);
            numbered s(depth, octants);
            ASSERT_TRUE(s.ready());
            numbered_mesh m = mesh_of(s);
            const std::uint64_t vertices = octants == 1 ? (n + 1) * (n + 2) / 2 : 4 * n * n + 2;
            EXPECT_EQ(s.vertices, vertices);
            EXPECT_EQ(m.points.size(), vertices);
            EXPECT_EQ(m.faces.size(), octants * n * n);
            EXPECT_EQ(s.faces, m.faces.size());
            // Every vertex once: no two numbers at one point.
            std::map<std::array<double, 3>, int> seen;
            for (const vertex& v : m.points) seen[{v.x, v.y, v.z}]++;
            EXPECT_EQ(seen.size(), m.points.size());
            // Every vertex on the unit sphere.
            for (const vertex& v : m.points) {
                ASSERT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 1.0, 1e-14);
            }
            // Every face wound outward: its normal points away from the centre.
            int inward = 0;
            for (const auto& f : m.faces) {
                const vertex& a = m.points[f[0]];
                const vertex& b = m.points[f[1]];
                const vertex& c = m.points[f[2]];
                const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
                const double w[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
                const double normal[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                                          u[0] * w[1] - u[1] * w[0]};
                inward += normal[0] * a.x + normal[1] * a.y + normal[2] * a.z <= 0;
            }
            EXPECT_EQ(inward, 0);
            if (octants == 1) continue;
            // Closed: every edge in exactly two faces, once each way; and
            // Euler's V - E + F = 2.
            std::map<std::pair<std::uint32_t, std::uint32_t>, int> sides;
            for (const auto& f : m.faces) {
                for (int k = 0; k < 3; k++) sides[{f[k], f[(k + 1) % 3]}]++;
            }
            int bad = 0;
            for (const auto& [side, count] : sides) {
                bad += count != 1 || sides.count({side.second, side.first}) != 1;
            }
            EXPECT_EQ(bad, 0);
            const auto edges = static_cast<std::int64_t>(sides.size() / 2);
            EXPECT_EQ(static_cast<std::int64_t>(vertices) - edges +
                          static_cast<std::int64_t>(m.faces.size()),
                      2);
        }
    }
}

// The second visit meets the vertices in the order of their numbers, with
// their places, as the first did.
TEST(EighthTest, RevisitFollowsTheNumbers) {
    numbered s(4, 8);
    ASSERT_TRUE(s.ready());
    std::vector<std::pair<int, std::pair<std::uint64_t, std::uint64_t>>> first, again;
    number_vertices<walk::places>(s, [&](const corner& c, int octant, std::uint32_t) {
        first.push_back({octant, {c.place.i, c.place.j}});
        return true;
    });
    std::uint32_t expected = 0;
    revisit_vertices(s, [&](const corner& c, int octant, std::uint32_t number) {
        EXPECT_EQ(number, expected++);
        again.push_back({octant, {c.place.i, c.place.j}});
        return true;
    });
    EXPECT_EQ(first.size(), s.vertices);
    EXPECT_EQ(again, first);
}

}  // namespace
}  // namespace brevane::surface
