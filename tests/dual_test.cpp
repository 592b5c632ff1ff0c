// The duals of every base and pattern, flat and on the sphere: the counts of
// faces by their sides, corners and edges; every corner of three faces; the
// flat faces in their tangent planes, the sphere form's corners on the
// sphere; the triangles of the fan rule closed and wound outwards; and the
// dome, its faces those of the vertices the cut keeps, closed by the plane
// of its lowest corner. The checks come from tests/support/mesh_reader,
// which shares no code with the surface.
#include "surface/dual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "geometry/vector.h"
#include "tests/support/mesh_reader.h"

namespace brevane::surface {
namespace {

using geometry::base_kind;

struct pattern_case {
    std::uint64_t b, c;
};

const pattern_case patterns[] = {{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 2}, {3, 3},
                                 {2, 1}, {1, 2}, {3, 1}, {3, 2}, {4, 1}};
const base_kind bases[] = {base_kind::octahedron, base_kind::icosahedron, base_kind::tetrahedron};

split split_of(pattern_case p) {
    split s;
    s.frequency = p.b;
    s.c = p.c;
    return s;
}

std::string name_of(base_kind base, pattern_case p, dual_form form) {
    return std::string(geometry::base_name(base)) + " (" + std::to_string(p.b) + ", " +
           std::to_string(p.c) + ") " + (form == dual_form::flat ? "flat" : "sphere");
}

test::indexed_mesh triangles_of(const dual& d) {
    test::indexed_mesh m;
    d.each_vertex([&](const geometry::vertex& p) {
        m.positions.push_back({p.x, p.y, p.z});
        return true;
    });
    d.each_triangle([&](const std::uint32_t n[3]) {
        m.faces.push_back({n[0], n[1], n[2]});
        return true;
    });
    return m;
}

// The faces by their sides: how many of three, four, five and six.
std::map<int, std::uint64_t> sides_of(const dual& d) {
    std::map<int, std::uint64_t> sides;
    d.each_face([&](const std::uint32_t*, int k, const geometry::vertex&) {
        sides[k]++;
        return true;
    });
    return sides;
}

void expect_solid(const test::indexed_mesh& m) {
    const test::closed_check closed = test::check_closed(m);
    EXPECT_TRUE(closed.closed) << closed.problem;
    EXPECT_EQ(test::euler_characteristic(m), 2);
    EXPECT_GT(test::enclosed_volume(m), 0);
    EXPECT_EQ(test::duplicates(m, 1e-9).duplicates, 0u);
}

TEST(DualTest, SphereCountsAndForms) {
    for (base_kind base : bases) {
        for (const pattern_case& pc : patterns) {
            for (dual_form form : {dual_form::flat, dual_form::sphere}) {
                SCOPED_TRACE(name_of(base, pc, form));
                const geometry::polyhedron b = geometry::make_base(base);
                patchwork sphere(b, split_of(pc), extent::sphere);
                ASSERT_TRUE(sphere.ready());
                sphere.number();
                const dual d(sphere, form, false, false);
                ASSERT_TRUE(d.ready());
                // The tetrahedron's (1, 1) is a cube's corners, two
                // triangles in each of its faces' planes.
                const bool flat_pairs = base == base_kind::tetrahedron && pc.b == 1 && pc.c == 1;
                EXPECT_EQ(d.degenerate(), flat_pairs);
                if (flat_pairs) continue;
                const std::uint64_t T = pc.b * pc.b + pc.b * pc.c + pc.c * pc.c;
                const std::uint64_t F = static_cast<std::uint64_t>(b.face_count);
                EXPECT_EQ(d.face_count(), F * T / 2 + 2);
                EXPECT_EQ(d.corner_count(), F * T);
                EXPECT_EQ(d.edge_count(), 3 * F * T / 2);
                // The base's corners' faces, of 5, 4 or 3 sides; the rest
                // hexagons.
                std::map<int, std::uint64_t> expected{{b.face_count * 3 / b.corner_count,
                                                       static_cast<std::uint64_t>(b.corner_count)}};
                if (T > 1) expected[6] = F * T / 2 + 2 - b.corner_count;
                EXPECT_EQ(sides_of(d), expected);
                // Every face wound outwards, flat in its tangent plane, or
                // its corners on the sphere.
                d.each_face([&](const std::uint32_t* n, int k, const geometry::vertex& v) {
                    for (int m = 0; m < k; m++) {
                        const geometry::vertex p = d.corner(n[m]);
                        if (form == dual_form::flat) {
                            EXPECT_NEAR(geometry::dot(p, v), 1.0, 1e-12);
                        } else {
                            EXPECT_NEAR(geometry::length_of(p), 1.0, 1e-15);
                        }
                        const geometry::vertex q = d.corner(n[(m + 1) % k]);
                        const geometry::vertex turn =
                            geometry::cross(geometry::difference(p, v), geometry::difference(q, v));
                        EXPECT_GT(geometry::dot(turn, v), 0);
                    }
                    return true;
                });
                const test::indexed_mesh m = triangles_of(d);
                EXPECT_EQ(m.faces.size(), d.triangle_count());
                expect_solid(m);
                EXPECT_EQ(test::check_outward(m).inward_faces, 0u);
            }
        }
    }
}

// The truncated icosahedron, the 2V class II sphere's dual: 12 pentagons,
// 20 hexagons, 60 corners and 90 edges; fanned from each face's first
// corner, 12 * 3 + 20 * 4 = 116 triangles, or from the centres 180.
TEST(DualTest, TruncatedIcosahedron) {
    const geometry::polyhedron b = geometry::make_base(base_kind::icosahedron);
    patchwork sphere(b, split_of({1, 1}), extent::sphere);
    sphere.number();
    const dual flat(sphere, dual_form::flat, false, false);
    const dual round(sphere, dual_form::sphere, false, false);
    EXPECT_EQ(sides_of(flat), (std::map<int, std::uint64_t>{{5, 12}, {6, 20}}));
    EXPECT_EQ(flat.corner_count(), 60u);
    EXPECT_EQ(flat.edge_count(), 90u);
    EXPECT_EQ(flat.triangle_count(), 116u);
    EXPECT_EQ(flat.vertex_count(), 60u);
    EXPECT_EQ(round.triangle_count(), 180u);
    EXPECT_EQ(round.vertex_count(), 92u);
}

// The dome: the faces of the sphere's vertices at or above the cut;
// closed, the solid cut by the plane of its lowest corner, nothing below
// it, its base in it.
TEST(DualTest, DomeClosedByThePlaneOfItsLowestCorner) {
    for (base_kind base : bases) {
        for (const pattern_case& pc : patterns) {
            for (dual_form form : {dual_form::flat, dual_form::sphere}) {
                for (double cut : {0.0, -0.3, 0.35, -0.6}) {
                    SCOPED_TRACE(name_of(base, pc, form) + " cut " + std::to_string(cut));
                    const geometry::polyhedron b = geometry::make_base(base);
                    patchwork sphere(b, split_of(pc), extent::sphere, 0, cut);
                    sphere.mark_cut();
                    sphere.number();
                    std::uint64_t kept = 0;
                    sphere.each_vertex([&](int f, const geometry::corner& c, std::uint32_t) {
                        kept += sphere.point_of(f, c).y >= cut - 1e-12;
                        return true;
                    });
                    const dual open(sphere, form, true, false);
                    ASSERT_TRUE(open.ready());
                    if (open.degenerate()) continue;
                    EXPECT_EQ(open.face_count(), kept);
                    if (kept == 0 || kept == sphere.vertex_count()) continue;
                    const dual closed(sphere, form, true, true);
                    ASSERT_TRUE(closed.ready());
                    if (!closed.closed()) {
                        // A dome of one plane.
                        EXPECT_EQ(open.face_count(), 1u);
                        continue;
                    }
                    EXPECT_EQ(closed.lowest(), open.lowest());
                    const test::indexed_mesh m = triangles_of(closed);
                    expect_solid(m);
                    for (const test::vec3& p : m.positions) {
                        EXPECT_GE(p[1], closed.lowest() - 1e-12);
                    }
                    // The dome's own faces whole in it, on the same points.
                    std::uint64_t found = 0;
                    open.each_face([&](const std::uint32_t* n, int k, const geometry::vertex&) {
                        for (int q = 0; q < k; q++) {
                            const geometry::vertex p = open.corner(n[q]);
                            for (const test::vec3& r : m.positions) {
                                if (r[0] == p.x && r[1] == p.y && r[2] == p.z) {
                                    found++;
                                    break;
                                }
                            }
                        }
                        return true;
                    });
                    std::uint64_t corners = 0;
                    open.each_face([&](const std::uint32_t*, int k, const geometry::vertex&) {
                        corners += static_cast<std::uint64_t>(k);
                        return true;
                    });
                    EXPECT_EQ(found, corners);
                }
            }
        }
    }
}

// Folded exactly where the sphere is not convex at some edge, as worked
// out here from its triangles: the far corner of one triangle beside
// another above that one's plane. Folded, some triangle of the fan rule
// turns inwards; the tetrahedron's from class I's frequency 4, and from
// class II's (10, 10); the octahedron and the icosahedron never.
TEST(DualTest, FoldedWhereTheSphereIsNotConvex) {
    const struct {
        base_kind base;
        pattern_case p;
        bool folded;
    } cases[] = {
        {base_kind::tetrahedron, {3, 0}, false},  {base_kind::tetrahedron, {4, 0}, true},
        {base_kind::tetrahedron, {8, 0}, true},   {base_kind::tetrahedron, {9, 9}, false},
        {base_kind::tetrahedron, {10, 10}, true}, {base_kind::tetrahedron, {10, 3}, true},
        {base_kind::tetrahedron, {5, 2}, false},  {base_kind::octahedron, {12, 0}, false},
        {base_kind::octahedron, {10, 3}, false},  {base_kind::icosahedron, {12, 0}, false},
        {base_kind::icosahedron, {10, 3}, false}, {base_kind::icosahedron, {7, 7}, false},
    };
    for (const auto& c : cases) {
        for (dual_form form : {dual_form::flat, dual_form::sphere}) {
            SCOPED_TRACE(name_of(c.base, c.p, form));
            const geometry::polyhedron b = geometry::make_base(c.base);
            patchwork sphere(b, split_of(c.p), extent::sphere);
            ASSERT_TRUE(sphere.ready());
            sphere.number();
            std::vector<geometry::vertex> points(sphere.vertex_count());
            sphere.each_vertex([&](int f, const geometry::corner& k, std::uint32_t v) {
                points[v] = sphere.point_of(f, k);
                return true;
            });
            std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> far;
            sphere.each_face([&](const std::uint32_t n[3]) {
                for (int k = 0; k < 3; k++) far[{n[k], n[(k + 1) % 3]}] = n[(k + 2) % 3];
                return true;
            });
            bool convex = true;
            for (const auto& [edge, q] : far) {
                const geometry::vertex& a = points[edge.first];
                const geometry::vertex normal = geometry::cross(
                    geometry::difference(points[edge.second], a), geometry::difference(points[q], a));
                const geometry::vertex& r = points[far.at({edge.second, edge.first})];
                convex = convex && geometry::dot(normal, geometry::difference(r, a)) < 1e-12;
            }
            EXPECT_EQ(convex, !c.folded);
            const dual d(sphere, form, false, false);
            ASSERT_TRUE(d.ready());
            EXPECT_EQ(d.folded(), c.folded);
            EXPECT_EQ(test::check_outward(triangles_of(d)).inward_faces != 0, c.folded);
        }
    }
}

}  // namespace
}  // namespace brevane::surface
