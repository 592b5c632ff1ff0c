// The patterns of classes II and III on every base, as the patchwork numbers
// them: the counts by T and by Euler, every edge once each way, every
// triangle wound outwards, every vertex once and on the sphere; the lattice
// of (n, 0) the class I grid; (c, b) the mirror image of (b, c); the units'
// copies covering the sphere once; and the dome's cut. The checks come from
// tests/support/mesh_reader, which shares no code with the surface.
#include "geometry/pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "geometry/grid.h"
#include "surface/patchwork.h"
#include "surface/surface.h"
#include "surface/unit.h"
#include "tests/support/mesh_reader.h"

namespace brevane::surface {
namespace {

using geometry::base_kind;
using test::vec3;

struct pattern_case {
    std::uint64_t b, c;
};

// The patterns every test runs: class I, II and III, chiral pairs among them.
const pattern_case patterns[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0},
                                 {1, 1}, {2, 2}, {3, 3}, {4, 4}, {2, 1}, {1, 2},
                                 {3, 1}, {3, 2}, {4, 1}, {1, 4}, {5, 3}, {7, 2}};
const base_kind bases[] = {base_kind::octahedron, base_kind::icosahedron, base_kind::tetrahedron};

split split_of(pattern_case p) {
    split s;
    s.frequency = p.b;
    s.c = p.c;
    return s;
}

std::string name_of(base_kind base, pattern_case p) {
    return std::string(geometry::base_name(base)) + " (" + std::to_string(p.b) + ", " +
           std::to_string(p.c) + ")";
}

// The patchwork's vertices and triangles as an indexed mesh.
test::indexed_mesh mesh_of(patchwork& p) {
    test::indexed_mesh m;
    if (!p.numbered()) p.number();
    m.positions.resize(p.vertex_count());
    p.each_vertex([&](int f, const geometry::corner& c, std::uint32_t number) {
        const geometry::vertex v = p.point_of(f, c);
        m.positions[number] = {v.x, v.y, v.z};
        return true;
    });
    p.each_face([&](const std::uint32_t n[3]) {
        m.faces.push_back({n[0], n[1], n[2]});
        return true;
    });
    return m;
}

std::uint64_t faces_of(base_kind base) {
    return static_cast<std::uint64_t>(geometry::make_base(base).face_count);
}

TEST(PatternTest, SphereCountsClosedOutwardOnTheSphere) {
    for (base_kind base : bases) {
        for (const pattern_case& pc : patterns) {
            SCOPED_TRACE(name_of(base, pc));
            const geometry::polyhedron b = geometry::make_base(base);
            patchwork p(b, split_of(pc), extent::sphere);
            ASSERT_TRUE(p.ready());
            const test::indexed_mesh m = mesh_of(p);
            const std::uint64_t T = pc.b * pc.b + pc.b * pc.c + pc.c * pc.c;
            const std::uint64_t F = faces_of(base);
            EXPECT_EQ(m.faces.size(), F * T);
            EXPECT_EQ(m.positions.size(), F * T / 2 + 2);
            EXPECT_EQ(test::euler_characteristic(m), 2);
            const test::closed_check closed = test::check_closed(m);
            EXPECT_TRUE(closed.closed) << closed.problem;
            EXPECT_EQ(test::duplicates(m, 1e-9).duplicates, 0u);
            const test::outward_check out = test::check_outward(m);
            EXPECT_TRUE(out.outward);
            EXPECT_EQ(out.inward_faces, 0u);
            for (const vec3& v : m.positions) {
                EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1.0, 1e-15);
            }
        }
    }
}

// The lattice of (n, 0) is the class I grid: the same triangles, corner by
// corner, in the same order.
TEST(PatternTest, ClassOneLatticeIsTheGrid) {
    for (std::uint64_t n = 1; n <= 9; n++) {
        SCOPED_TRACE(n);
        std::vector<std::array<std::uint64_t, 6>> grid, lattice;
        std::vector<geometry::corner> rows(2 * (n + 1));
        const geometry::triangle t =
            geometry::face_triangle(geometry::make_base(base_kind::icosahedron), 0);
        geometry::divide_grid<geometry::walk::places>(
            t, n, rows.data(),
            [&](const geometry::corner& a, const geometry::corner& b, const geometry::corner& c) {
                grid.push_back({a.place.i, a.place.j, b.place.i, b.place.j, c.place.i, c.place.j});
                return true;
            });
        geometry::each_unit_triangle(
            {n, 0}, geometry::unit_kind::face,
            [&](geometry::place a, geometry::place b, geometry::place c) {
                for (geometry::place q : {a, b, c}) EXPECT_GE(std::min(q.i, q.j), 0);
                lattice.push_back({std::uint64_t(a.i), std::uint64_t(a.j), std::uint64_t(b.i),
                                   std::uint64_t(b.j), std::uint64_t(c.i), std::uint64_t(c.j)});
                return true;
            });
        EXPECT_EQ(lattice, grid);
    }
}

// Weights and places are each other's inverse, and sum to T; the face's
// corners sit at (0, 0), (b, c) and (-c, b + c).
TEST(PatternTest, WeightsOfPlaces) {
    for (const pattern_case& pc : patterns) {
        SCOPED_TRACE(name_of(base_kind::icosahedron, pc));
        const geometry::pattern p{pc.b, pc.c};
        const auto T = static_cast<std::int64_t>(geometry::triangles_per_face(p));
        const auto b = static_cast<std::int64_t>(pc.b), c = static_cast<std::int64_t>(pc.c);
        const geometry::weights at_b = geometry::weights_at(p, {b, c});
        const geometry::weights at_c = geometry::weights_at(p, {-c, b + c});
        EXPECT_EQ(at_b.b, T);
        EXPECT_EQ(at_c.c, T);
        for (std::int64_t i = -c - 2; i <= b + 2; i++) {
            for (std::int64_t j = -2; j <= b + c + 2; j++) {
                const geometry::weights w = geometry::weights_at(p, {i, j});
                EXPECT_EQ(w.a + w.b + w.c, T);
                const geometry::place q = geometry::place_of(p, w);
                EXPECT_EQ(q.i, i);
                EXPECT_EQ(q.j, j);
            }
        }
    }
}

// Each of a unit's copies, its triangles placed in space by its turn.
std::vector<test::triangle> placed_units(base_kind base, pattern_case pc, geometry::unit_kind u) {
    const geometry::polyhedron b = geometry::make_base(base);
    patchwork unit(b, split_of(pc), u == geometry::unit_kind::third ? extent::third : extent::face);
    EXPECT_TRUE(unit.ready());
    const test::indexed_mesh m = mesh_of(unit);
    const unit_placements copies = placements_of(b, u);
    std::vector<test::triangle> all;
    for (int k = 0; k < copies.count; k++) {
        const transform& r = copies.at[k];
        auto turned = [&](const vec3& v) -> vec3 {
            if (is_identity(r)) return v;
            const double* m = r.matrix;
            return {m[0] * v[0] + m[3] * v[1] + m[6] * v[2],
                    m[1] * v[0] + m[4] * v[1] + m[7] * v[2],
                    m[2] * v[0] + m[5] * v[1] + m[8] * v[2]};
        };
        for (const test::index3& f : m.faces) {
            all.push_back(
                {turned(m.positions[f[0]]), turned(m.positions[f[1]]), turned(m.positions[f[2]])});
        }
    }
    return all;
}

// The unit's copies cover the sphere once: welded, they are the sphere's
// own triangles, every edge once each way; the face unit holds T
// triangles, the third T / 3, and the count of the unit's vertices known
// before it is numbered is the count numbered.
TEST(PatternTest, UnitCopiesCoverTheSphereOnce) {
    for (base_kind base : bases) {
        for (const pattern_case& pc : patterns) {
            if (pc.c == 0) continue;
            for (geometry::unit_kind u : {geometry::unit_kind::face, geometry::unit_kind::third}) {
                const bool third = u == geometry::unit_kind::third;
                if (third && !geometry::has_third({pc.b, pc.c})) continue;
                SCOPED_TRACE(name_of(base, pc) + (third ? " third" : " face"));
                const geometry::polyhedron b = geometry::make_base(base);
                patchwork unit(b, split_of(pc), third ? extent::third : extent::face);
                ASSERT_TRUE(unit.ready());
                const std::uint64_t known = unit.vertex_count();
                unit.number();
                EXPECT_EQ(unit.vertex_count(), known);
                const std::uint64_t T = pc.b * pc.b + pc.b * pc.c + pc.c * pc.c;
                EXPECT_EQ(unit.face_count(), third ? T / 3 : T);

                const test::indexed_mesh copies =
                    test::weld_within(test::soup_of(placed_units(base, pc, u)), 1e-9);
                const std::uint64_t F = faces_of(base);
                EXPECT_EQ(copies.faces.size(), F * T);
                EXPECT_EQ(copies.positions.size(), F * T / 2 + 2);
                const test::closed_check closed = test::check_closed(copies);
                EXPECT_TRUE(closed.closed) << closed.problem;
                EXPECT_EQ(test::euler_characteristic(copies), 2);
                EXPECT_EQ(test::check_outward(copies).inward_faces, 0u);
            }
        }
    }
}

// The vertices of a sphere, sorted, with z turned over where mirrored.
std::vector<vec3> sphere_points(base_kind base, pattern_case pc, bool mirrored) {
    patchwork p(geometry::make_base(base), split_of(pc), extent::sphere);
    std::vector<vec3> points = mesh_of(p).positions;
    for (vec3& v : points) {
        if (mirrored) v[2] = -v[2];
        for (double& x : v) x = std::round(x * 1e9) / 1e9 + 0.0;
    }
    std::sort(points.begin(), points.end());
    return points;
}

// (c, b) is (b, c) mirrored in the plane z = 0, which every base is
// symmetric in; class I and II are their own mirror images and class III
// is not: it is chiral.
TEST(PatternTest, MirrorImages) {
    for (base_kind base : bases) {
        for (const pattern_case& pc : patterns) {
            SCOPED_TRACE(name_of(base, pc));
            const pattern_case turned{pc.c, pc.b};
            if (pc.c != 0) {
                EXPECT_EQ(sphere_points(base, turned, false), sphere_points(base, pc, true));
            }
            const bool chiral = pc.c != 0 && pc.b != pc.c;
            EXPECT_EQ(sphere_points(base, pc, false) != sphere_points(base, pc, true), chiral);
        }
    }
}

// The unit a solid is made of runs its edges round it passing no corner
// twice, so that closed to the centre it is one piece: the face unit, but
// for (1, 1), whose face unit's three triangles meet at the face's centre
// alone. A third may not: (5, 2)'s meets a corner twice.
TEST(PatternTest, SolidUnitsAreOnePiece) {
    auto simple = [](base_kind base, pattern_case pc, extent what) {
        patchwork p(geometry::make_base(base), split_of(pc), what);
        p.number();
        const boundary b(p);
        return b.simple();
    };
    for (base_kind base : bases) {
        for (const pattern_case& pc : patterns) {
            if (pc.c == 0) continue;
            SCOPED_TRACE(name_of(base, pc));
            const bool third = solid_unit(split_of(pc)) == geometry::unit_kind::third;
            EXPECT_TRUE(simple(base, pc, third ? extent::third : extent::face));
            EXPECT_EQ(simple(base, pc, extent::face), !(pc.b == 1 && pc.c == 1));
        }
    }
    EXPECT_FALSE(simple(base_kind::icosahedron, {5, 2}, extent::third));
}

// A mesh as a writer lists it.
test::indexed_mesh listed(mesh& m) {
    test::indexed_mesh l;
    m.each_vertex([&](const geometry::vertex& p) {
        l.positions.push_back({p.x, p.y, p.z});
        return true;
    });
    m.each_face([&](const std::uint32_t n[3]) {
        l.faces.push_back({n[0], n[1], n[2]});
        return true;
    });
    return l;
}

// The dome is the sphere's triangles with no corner below the cut, found
// here from the sphere's points (a corner within 1e-12 of the cut lies on
// it); with its rim found, closed by walls and a base, it is a solid wound
// outwards.
TEST(PatternTest, DomeCutAndClosed) {
    for (base_kind base : bases) {
        for (const pattern_case& pc : patterns) {
            if (pc.c == 0) continue;
            for (double cut : {0.0, -0.3, 0.35, -0.95}) {
                SCOPED_TRACE(name_of(base, pc) + " cut " + std::to_string(cut));
                const geometry::polyhedron b = geometry::make_base(base);
                patchwork sphere(b, split_of(pc), extent::sphere);
                const test::indexed_mesh s = mesh_of(sphere);
                std::multiset<std::array<double, 9>> expected;
                auto key = [](const vec3& p, const vec3& q, const vec3& r) {
                    std::array<double, 9> k;
                    const vec3* corners[3] = {&p, &q, &r};
                    // From the corner that is least, so that a triangle has
                    // one key whichever corner it is listed from.
                    int first = 0;
                    for (int m = 1; m < 3; m++) {
                        if (*corners[m] < *corners[first]) first = m;
                    }
                    for (int m = 0; m < 3; m++) {
                        const vec3& v = *corners[(first + m) % 3];
                        for (int x = 0; x < 3; x++) k[3 * m + x] = std::round(v[x] * 1e9) / 1e9;
                    }
                    return k;
                };
                for (const test::index3& f : s.faces) {
                    bool below = false;
                    for (std::uint64_t v : f) below = below || s.positions[v][1] < cut - 1e-12;
                    if (!below) {
                        expected.insert(
                            key(s.positions[f[0]], s.positions[f[1]], s.positions[f[2]]));
                    }
                }
                patchwork dome(b, split_of(pc), extent::dome, 0, cut);
                ASSERT_TRUE(dome.ready());
                const test::indexed_mesh d = mesh_of(dome);
                std::multiset<std::array<double, 9>> got;
                for (const test::index3& f : d.faces) {
                    got.insert(key(d.positions[f[0]], d.positions[f[1]], d.positions[f[2]]));
                }
                EXPECT_EQ(got, expected);
                if (d.faces.empty() || d.faces.size() == s.faces.size()) continue;
                rim r(dome);
                ASSERT_TRUE(r.ready());
                ASSERT_TRUE(r.find(dome));
                mesh closed(dome, mesh::closing::rim, true, &r);
                const test::indexed_mesh c = listed(closed);
                const test::closed_check check = test::check_closed(c);
                EXPECT_TRUE(check.closed) << check.problem;
                EXPECT_EQ(test::euler_characteristic(c), 2);
                EXPECT_GT(test::enclosed_volume(c), 0);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The surface's objects of a pattern.

using placed_triangles = std::vector<std::array<vec3, 3>>;

vec3 turned_by(const transform& t, const vec3& p) {
    if (is_identity(t)) return p;
    EXPECT_FALSE(t.in_degrees);
    const double* m = t.matrix;
    return {m[0] * p[0] + m[3] * p[1] + m[6] * p[2], m[1] * p[0] + m[4] * p[1] + m[7] * p[2],
            m[2] * p[0] + m[5] * p[1] + m[8] * p[2]};
}

// The triangles of the object named, its copies placed, from the meshes'
// own triangles.
void flatten(surface& s, const object_name& name, const std::vector<transform>& turns,
             placed_triangles* out) {
    for (int k = 0; k < s.object_count(); k++) {
        declared_object& o = s.object(k);
        if (o.name.kind != name.kind || o.name.part != name.part) continue;
        if (o.made_as == declared_object::form::copies) {
            EXPECT_LE(o.copy_count, max_copies);
            for (int c = 0; c < o.copy_count; c++) {
                std::vector<transform> inner = {o.copies[c].how};
                inner.insert(inner.end(), turns.begin(), turns.end());
                flatten(s, o.copies[c].of, inner, out);
            }
            return;
        }
        const test::indexed_mesh m = listed(*o.whole);
        for (const test::index3& f : m.faces) {
            std::array<vec3, 3> t = {m.positions[f[0]], m.positions[f[1]], m.positions[f[2]]};
            for (vec3& p : t) {
                for (const transform& turn : turns) p = turned_by(turn, p);
            }
            out->push_back(t);
        }
        return;
    }
    ADD_FAILURE() << "no object of kind " << static_cast<int>(name.kind);
}

std::multiset<std::array<std::array<long long, 3>, 3>> keys_of(const placed_triangles& all) {
    std::multiset<std::array<std::array<long long, 3>, 3>> keys;
    for (const auto& t : all) {
        std::array<std::array<long long, 3>, 3> k;
        for (int c = 0; c < 3; c++) {
            for (int i = 0; i < 3; i++) k[c][i] = std::llround(t[c][i] * 1e8);
        }
        std::rotate(k.begin(), std::min_element(k.begin(), k.end()), k.end());
        keys.insert(k);
    }
    return keys;
}

mesh* object_mesh(surface& s, object_kind kind) {
    for (int k = 0; k < s.object_count(); k++) {
        declared_object& o = s.object(k);
        if (o.name.kind == kind && o.made_as == declared_object::form::mesh) return o.whole;
    }
    return nullptr;
}

const pattern_case chosen[] = {{1, 1}, {2, 2}, {2, 1}, {1, 2}, {3, 1}, {4, 1}, {3, 2}};

// The sphere of placed units and the dome of units and parts are the whole
// sphere's and the whole dome's triangles, at several cuts; the sphere
// places the third on every rotation of the base (3 F copies) or the face
// unit on every face (F).
TEST(PatternTest, PlacedCopiesMakeTheSphereAndTheDome) {
    for (base_kind base : bases) {
        for (const pattern_case& pc : chosen) {
            for (double cut : {0.0, -0.3, 0.4}) {
                SCOPED_TRACE(name_of(base, pc) + " cut " + std::to_string(cut));
                shape open_shape{base, split_of(pc)};
                open_shape.cut = cut;
                shape whole_shape = open_shape;
                whole_shape.uv = true;
                surface open(open_shape, purpose::scene);
                surface whole(whole_shape, purpose::scene);
                ASSERT_TRUE(open.ready() && whole.ready());
                const declared_object& sphere = open.object(open.object_count() - 1);
                ASSERT_EQ(sphere.name.kind, object_kind::sphere);
                const bool third = geometry::has_third({pc.b, pc.c});
                EXPECT_EQ(sphere.copy_count, static_cast<int>(faces_of(base)) * (third ? 3 : 1));
                for (object_kind kind : {object_kind::sphere, object_kind::dome}) {
                    placed_triangles copies, expected;
                    mesh* m = object_mesh(whole, kind);
                    if (m == nullptr) continue;
                    flatten(open, {kind, 0}, {}, &copies);
                    const test::indexed_mesh l = listed(*m);
                    // With uv, a triangle the axis crosses comes as three
                    // about the vertex on the axis, (a, b, p), (b, c, p),
                    // (c, a, p): their first corners in turn are the
                    // triangle's.
                    std::vector<test::vec3> around_axis;
                    for (const test::index3& f : l.faces) {
                        const test::vec3& p = l.positions[f[2]];
                        if (p[0] == 0 && p[2] == 0 && std::abs(p[1]) < 1) {
                            around_axis.push_back(l.positions[f[0]]);
                            if (around_axis.size() == 3) {
                                expected.push_back(
                                    {around_axis[0], around_axis[1], around_axis[2]});
                            }
                            continue;
                        }
                        expected.push_back(
                            {l.positions[f[0]], l.positions[f[1]], l.positions[f[2]]});
                    }
                    EXPECT_TRUE(around_axis.empty() || around_axis.size() == 3);
                    // The sphere's, where the tetrahedron's bottom face has
                    // no vertex at its centre.
                    if (kind == object_kind::sphere) {
                        EXPECT_EQ(around_axis.size() == 3,
                                  base == base_kind::tetrahedron && !third);
                    }
                    EXPECT_EQ(copies.size(), expected.size());
                    EXPECT_TRUE(keys_of(copies) == keys_of(expected))
                        << (kind == object_kind::sphere ? "sphere" : "dome");
                }
            }
        }
    }
}

// Closed, every mesh is a solid, and the unit closed to the centre is the
// sphere's part of its copies; closed and placed, every piece a solid.
TEST(PatternTest, ClosedObjectsAreSolids) {
    for (base_kind base : bases) {
        for (const pattern_case& pc : chosen) {
            for (bool placed : {false, true}) {
                SCOPED_TRACE(name_of(base, pc) + (placed ? " placed" : ""));
                shape chosen_shape{base, split_of(pc), true};
                chosen_shape.placed = placed;
                surface s(chosen_shape, purpose::scene);
                ASSERT_TRUE(s.ready());
                double unit_volume = 0, sphere_volume = 0;
                for (int k = 0; k < s.object_count(); k++) {
                    declared_object& o = s.object(k);
                    if (o.made_as != declared_object::form::mesh) continue;
                    const test::indexed_mesh m = listed(*o.whole);
                    const double volume = test::enclosed_volume(m);
                    if (o.name.kind == object_kind::part) {
                        // A part may touch itself at a corner: closed to
                        // the centre, a union of solids that meet at an
                        // edge, whose every edge is used as often each way.
                        std::map<std::pair<std::uint64_t, std::uint64_t>, int> uses;
                        for (const test::index3& f : m.faces) {
                            for (int e = 0; e < 3; e++) {
                                const std::uint64_t a = f[e], b = f[(e + 1) % 3];
                                uses[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
                            }
                        }
                        for (const auto& [edge, balance] : uses) EXPECT_EQ(balance, 0);
                        EXPECT_GT(volume, 0);
                        continue;
                    }
                    const test::closed_check closed = test::check_closed(m);
                    EXPECT_TRUE(closed.closed) << closed.problem << " object " << k;
                    EXPECT_EQ(test::euler_characteristic(m), 2);
                    EXPECT_GT(volume, 0);
                    if (o.name.kind == object_kind::face_unit) unit_volume = volume;
                    if (o.name.kind == object_kind::sphere) sphere_volume = volume;
                }
                if (placed) continue;
                const int copies = placements_of(s.base(), solid_unit(split_of(pc))).count;
                EXPECT_NEAR(unit_volume * copies, sphere_volume, 1e-12);
            }
        }
    }
}

// A pattern's frame: the sphere's group has its 3 F T / 2 struts and
// F T / 2 + 2 hubs, each once; the dome's, the closed dome's sides; the
// unit's, every side of its triangles once.
TEST(PatternTest, FrameGroupsHaveEveryStrutAndHubOnce) {
    for (base_kind base : bases) {
        for (const pattern_case& pc : chosen) {
            SCOPED_TRACE(name_of(base, pc));
            surface s({base, split_of(pc)}, purpose::frame);
            ASSERT_TRUE(s.ready());
            const std::uint64_t T = pc.b * pc.b + pc.b * pc.c + pc.c * pc.c;
            const std::uint64_t F = faces_of(base);
            std::map<object_kind, std::pair<std::uint64_t, std::uint64_t>> groups;
            for (int k = 0; k < s.object_count(); k++) {
                const declared_object& o = s.object(k);
                ASSERT_EQ(o.made_as, declared_object::form::group);
                std::set<std::pair<std::uint32_t, std::uint32_t>> struts;
                std::uint64_t count = 0, hubs = 0;
                o.group->each_strut([&](const geometry::vertex&, const geometry::vertex&,
                                        std::uint32_t u, std::uint32_t v) {
                    count++;
                    struts.insert({std::min(u, v), std::max(u, v)});
                    return true;
                });
                EXPECT_EQ(struts.size(), count) << "a strut twice";
                o.group->each_hub([&](const geometry::vertex&) {
                    hubs++;
                    return true;
                });
                groups[o.name.kind] = {count, hubs};
            }
            EXPECT_EQ(groups[object_kind::sphere], std::make_pair(3 * F * T / 2, F * T / 2 + 2));
            // The unit's sides, counted from its triangles.
            const bool third = geometry::has_third({pc.b, pc.c});
            patchwork unit(geometry::make_base(base), split_of(pc),
                           third ? extent::third : extent::face);
            const test::indexed_mesh u = mesh_of(unit);
            std::set<std::pair<std::uint64_t, std::uint64_t>> sides;
            for (const test::index3& f : u.faces) {
                for (int k = 0; k < 3; k++) {
                    sides.insert({std::min(f[k], f[(k + 1) % 3]), std::max(f[k], f[(k + 1) % 3])});
                }
            }
            EXPECT_EQ(
                groups[object_kind::face_unit],
                std::make_pair(std::uint64_t{sides.size()}, std::uint64_t{u.positions.size()}));
            EXPECT_GT(s.shortest_strut(), 0.1 / static_cast<double>(pc.b + pc.c));
        }
    }
}

}  // namespace
}  // namespace brevane::surface
