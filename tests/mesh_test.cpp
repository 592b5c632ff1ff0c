#include "mesh/mesh.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "geometry/geometry.h"
#include "geometry/settings.h"
#include "mesh/stored_form.h"
#include "tests/capture.h"

namespace brevane::mesh {
namespace {

using geometry::vertex;

const geometry::triangle octant{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};

// The printed form is enough to tell the depth-1 points apart.
std::string name(const vertex& v) {
    char text[100];
    std::snprintf(text, sizeof text, "(%.4f, %.4f, %.4f)", v.x, v.y, v.z);
    return text;
}

std::vector<std::string> joint_names() {
    std::vector<std::string> names;
    for (auto* j = first_joint; j != nullptr; j = j->next) names.push_back(name(j->v));
    return names;
}

std::vector<std::string> edge_names() {
    std::vector<std::string> names;
    for (auto* e = first_edge; e != nullptr; e = e->next) names.push_back(name(e->a) + name(e->b));
    return names;
}

class MeshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_settings();
        mode = mesh_mode;
    }
    void TearDown() override { test::reset_settings(); }
};

TEST_F(MeshTest, DepthOneJointsAndEdgesInFirstSeenOrder) {
    geometry::divide_triangle(octant, 1);
    const std::string top = "(0.0000, 1.0000, 0.0000)", front = "(0.0000, 0.0000, 1.0000)",
                      right = "(1.0000, 0.0000, 0.0000)", yz = "(0.0000, 0.7071, 0.7071)",
                      xy = "(0.7071, 0.7071, 0.0000)", xz = "(0.7071, 0.0000, 0.7071)";
    EXPECT_EQ(joint_names(), (std::vector<std::string>{top, yz, xy, front, xz, right}));
    EXPECT_EQ(edge_names(),
              (std::vector<std::string>{top + yz, yz + xy, top + xy, front + yz, front + xz,
                                        yz + xz, xz + xy,
                                        right + xz,  // 1.0 has a zero lowest byte, sqrt(1/2) not
                                        right + xy}));
}

TEST_F(MeshTest, EveryEdgeStartsAtItsEarlierEnd) {
    geometry::divide_triangle(octant, 4);
    for (auto* e = first_edge; e != nullptr; e = e->next) {
        ASSERT_TRUE(precedes(e->a, e->b)) << name(e->a) << name(e->b);
    }
}

TEST(StoredFormTest, OrderIsByteOrderNotNumericOrder) {
    vertex one{1, 0, 0};
    vertex half_root{geometry::average(vertex{1, 0, 0}, vertex{0, 0, 1})};  // (s, 0, s)
    EXPECT_TRUE(precedes(one, half_root));
    EXPECT_FALSE(precedes(half_root, one));
    EXPECT_FALSE(precedes(one, one));
    // The first byte is the lowest of x's mantissa: 2^-52 above 1 sorts last.
    vertex just_above{1 + 0x1p-52, 0, 0};
    vertex two{2, 0, 0};
    EXPECT_TRUE(precedes(two, just_above));
    // Equal x: y decides, then z.
    EXPECT_TRUE(precedes(vertex{1, 0, 2}, vertex{1, 1 + 0x1p-52, 0}));
    EXPECT_TRUE(precedes(vertex{1, 1, 2}, vertex{1, 1, 1 + 0x1p-52}));
    // Zero and negative zero are different joints.
    EXPECT_FALSE(same_stored_form(vertex{0, 0, 0}, vertex{-0.0, 0, 0}));
    EXPECT_EQ(stored_key(1 + 0x1p-52), std::uint64_t{0x010000000000f03f});
}

TEST_F(MeshTest, DuplicatesChangeNothing) {
    vertex p{0.25, 0.5, 0.75}, q{0.75, 0.5, 0.25};
    EXPECT_EQ(add_joint(p), 0);
    EXPECT_EQ(add_joint(q), 0);
    EXPECT_EQ(add_joint(p), 0);
    EXPECT_EQ(joint_names().size(), 2u);
    EXPECT_EQ(add_edge(p, q), 0);
    EXPECT_EQ(add_edge(q, p), 0);
    EXPECT_EQ(add_edge(p, q), 0);
    EXPECT_EQ(edge_names().size(), 1u);
    EXPECT_EQ(add_triangle({p, q, p}), 0);  // its sides p-q and q-p are one edge
    EXPECT_EQ(edge_names().size(), 2u);     // plus the side p-p
}

TEST_F(MeshTest, CountsByDepth) {
    struct {
        int depth;
        std::size_t joints, edges;
    } cases[] = {{3, 45, 108}, {4, 153, 408}, {6, 2145, 6240}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.depth);
        geometry::divide_triangle(octant, c.depth);
        EXPECT_EQ(joint_names().size(), c.joints);
        EXPECT_EQ(edge_names().size(), c.edges);
        release_lists();
    }
}

TEST_F(MeshTest, ListingWritesEveryNodeOnceAndEmptiesTheLists) {
    geometry::divide_triangle(octant, 3);
    test::begin_capture();
    write_mesh();
    std::string text = test::end_capture();
    EXPECT_EQ(first_joint, nullptr);
    EXPECT_EQ(first_edge, nullptr);
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
        return n;
    };
    EXPECT_EQ(count("\tsphere { <"), 45u);
    EXPECT_EQ(count("\tcone {\n"), 108u);
    EXPECT_EQ(
        text.find("//\tjoints\n\tsphere { <0.0000000000, 1.0000000000, 0.0000000000> 0.0150 }\n"),
        0u);
    // The lists can be filled again after a listing.
    geometry::divide_triangle(octant, 1);
    EXPECT_EQ(joint_names().size(), 6u);
}

TEST_F(MeshTest, EmptyListsStillWriteBothHeadings) {
    test::begin_capture();
    write_mesh();
    EXPECT_EQ(test::end_capture(), "//\tjoints\n\n//\tedges\n");
}

}  // namespace
}  // namespace brevane::mesh
