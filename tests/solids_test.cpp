// The solids made of the surface for printing, asserted on as a writer
// reads them: a frame's closed struts and hubs, and the hollow shell.
// Everything expected comes from elsewhere: the struts and hubs are the
// edges and vertices of the same object's open mesh, the shell's wall and
// volume are worked out here from that open mesh's own triangles, and the
// checks of closed and outward surfaces are those of tests/support/
// mesh_reader, which shares no code with the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "surface/frame_solids.h"
#include "surface/shell.h"
#include "surface/surface.h"
#include "tests/support/mesh_reader.h"
#include "tests/support/vectors.h"

namespace brevane::surface {
namespace {

using geometry::base_kind;
using test::cross;
using test::dot;
using test::index3;
using test::mean_of;
using test::minus;
using test::norm;
using test::vec3;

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
    EXPECT_EQ(l.positions.size(), m.vertex_count());
    EXPECT_EQ(l.faces.size(), m.face_count());
    return l;
}

// The pieces of a mesh that share no vertex: each one's vertices and
// faces, by a union of every face's corners.
struct piece {
    std::vector<std::uint64_t> vertices;
    std::vector<index3> faces;
};
std::vector<piece> pieces_of(const test::indexed_mesh& m) {
    std::vector<std::uint64_t> up(m.positions.size());
    std::iota(up.begin(), up.end(), 0);
    auto root = [&](std::uint64_t v) {
        while (up[v] != v) v = up[v] = up[up[v]];
        return v;
    };
    for (const index3& f : m.faces) {
        up[root(f[1])] = root(f[0]);
        up[root(f[2])] = root(f[0]);
    }
    std::map<std::uint64_t, std::size_t> of;
    std::vector<piece> pieces;
    for (std::uint64_t v = 0; v < m.positions.size(); v++) {
        auto [at, added] = of.try_emplace(root(v), pieces.size());
        if (added) pieces.emplace_back();
        pieces[at->second].vertices.push_back(v);
    }
    for (const index3& f : m.faces) pieces[of[root(f[0])]].faces.push_back(f);
    return pieces;
}

// The open object, as a mesh format writes it, for its vertices and edges.
struct open_object {
    std::vector<vec3> vertices;
    std::set<std::pair<std::uint64_t, std::uint64_t>> edges;
    test::indexed_mesh m;
};
open_object open_of(const shape& chosen) {
    shape open = chosen;
    open.wall = 0;
    surface s(open, purpose::whole);
    EXPECT_TRUE(s.ready());
    open_object o;
    o.m = listed(*s.object(s.object_count() - 1).whole);
    o.vertices = o.m.positions;
    for (const index3& f : o.m.faces) {
        for (int k = 0; k < 3; k++) {
            o.edges.insert({std::min(f[k], f[(k + 1) % 3]), std::max(f[k], f[(k + 1) % 3])});
        }
    }
    return o;
}

struct object_case {
    base_kind base;
    split how;
    chosen_object object;
    double cut;
};

std::string name_of(const object_case& c) {
    const char* object = c.object == chosen_object::dome   ? "dome"
                         : c.object == chosen_object::face ? "face"
                                                           : "sphere";
    return std::string(geometry::base_name(c.base)) +
           (c.how.depth != 0 ? " -r " + std::to_string(c.how.depth)
                             : " -f " + std::to_string(c.how.frequency)) +
           " --object=" + object + " --cut=" + std::to_string(c.cut);
}

std::vector<object_case> object_cases() {
    std::vector<object_case> all;
    for (base_kind b : {base_kind::octahedron, base_kind::icosahedron, base_kind::tetrahedron}) {
        for (split how : {split{1, 0}, split{3, 0}, split{0, 1}, split{0, 3}, split{0, 4}}) {
            for (chosen_object o : {chosen_object::sphere, chosen_object::face}) {
                all.push_back({b, how, o, 0});
            }
            for (double cut : {0.0, -0.19, 0.5, -0.99})
                all.push_back({b, how, chosen_object::dome, cut});
        }
    }
    return all;
}

// The frame of each object: a closed, outward shell for every edge and
// every vertex of the object's open mesh, a ball about each vertex and a
// prism about each edge, from one of its ends to the other.
TEST(FrameSolidsTest, AShellForEveryStrutAndHubClosedOutwardFromHubToHub) {
    for (const object_case& c : object_cases()) {
        SCOPED_TRACE(name_of(c));
        const shape chosen{c.base, c.how, false, false, c.object, c.cut};
        const open_object open = open_of(chosen);
        if (open.m.faces.empty()) continue;
        surface s(chosen, purpose::frame);
        ASSERT_TRUE(s.ready());
        const double strut = s.shortest_strut() / 24, hub = s.shortest_strut() / 10;
        frame_solids f(s, s.object(s.object_count() - 1), strut, hub);
        ASSERT_TRUE(f.ready());
        EXPECT_EQ(f.strut_count(), open.edges.size());
        EXPECT_EQ(f.hub_count(), open.vertices.size());
        mesh m(f);
        const test::indexed_mesh l = listed(m);
        const test::closed_check closed = test::check_closed(l);
        EXPECT_TRUE(closed.closed) << closed.problem << " at face " << closed.face;
        // No two shells share a point: a reader that welds by position (STL
        // has none else) would join them there.
        EXPECT_EQ(test::duplicates(l, 1e-7).duplicates, 0u);
        // The hub nearest a point, by the open mesh's vertices.
        auto nearest = [&](const vec3& p) {
            std::size_t best = 0;
            for (std::size_t k = 1; k < open.vertices.size(); k++) {
                if (norm(minus(p, open.vertices[k])) < norm(minus(p, open.vertices[best])))
                    best = k;
            }
            return best;
        };
        std::multiset<std::uint64_t> hubs;
        std::multiset<std::pair<std::uint64_t, std::uint64_t>> struts;
        const std::vector<piece> pieces = pieces_of(l);
        EXPECT_EQ(pieces.size(), open.edges.size() + open.vertices.size());
        for (const piece& p : pieces) {
            std::vector<vec3> points;
            for (std::uint64_t v : p.vertices) points.push_back(l.positions[v]);
            const vec3 middle = mean_of(points);
            // Convex, so each face outward from the piece's middle.
            for (const index3& t : p.faces) {
                const vec3& a = l.positions[t[0]];
                const vec3 n = cross(minus(l.positions[t[1]], a), minus(l.positions[t[2]], a));
                ASSERT_GT(dot(n, minus(a, middle)), 0) << "a face wound inward";
            }
            if (p.vertices.size() == 92) {
                ASSERT_EQ(p.faces.size(), 180u);
                const std::size_t at = nearest(middle);
                EXPECT_LT(norm(minus(middle, open.vertices[at])), 1e-12);
                for (const vec3& q : points) EXPECT_NEAR(norm(minus(q, middle)), hub, 1e-12);
                hubs.insert(at);
                continue;
            }
            ASSERT_EQ(p.vertices.size(), 24u);
            ASSERT_EQ(p.faces.size(), 44u);
            // Twelve corners about each end, on the circle of the strut's
            // radius across the axis from one hub to the other.
            std::map<std::size_t, std::vector<vec3>> ends;
            for (const vec3& q : points) ends[nearest(q)].push_back(q);
            ASSERT_EQ(ends.size(), 2u);
            const std::size_t u = ends.begin()->first, w = ends.rbegin()->first;
            const vec3 axis = minus(open.vertices[w], open.vertices[u]);
            for (const auto& [end, corners] : ends) {
                ASSERT_EQ(corners.size(), 12u);
                EXPECT_LT(norm(minus(mean_of(corners), open.vertices[end])), 1e-12);
                for (const vec3& q : corners) {
                    const vec3 out = minus(q, open.vertices[end]);
                    EXPECT_NEAR(norm(out), strut, 1e-12);
                    EXPECT_NEAR(dot(out, axis) / norm(axis), 0, 1e-12);
                }
            }
            struts.insert({u, w});
        }
        // The prism and the ball as meshes of their own, placed, are the
        // solids' own points and faces: a format that places one mesh many
        // times writes the same frame.
        std::size_t at = 0;
        f.each_strut([&](const geometry::vertex& a, const geometry::vertex& b) {
            const strut_axes axes = axes_of(a, b);
            for (int k = 0; k < prism_vertices; k++) {
                const geometry::vertex& end = k < prism_sides ? a : b;
                const double c = strut * f.around(k)[0], s = strut * f.around(k)[1];
                const vec3 p = {end.x + c * axes.across.x + s * axes.up.x,
                                end.y + c * axes.across.y + s * axes.up.y,
                                end.z + c * axes.across.z + s * axes.up.z};
                EXPECT_LT(norm(minus(p, l.positions[at + static_cast<std::size_t>(k)])), 1e-15);
            }
            at += prism_vertices;
            return true;
        });
        std::set<index3> ball, placed;
        for (int t = 0; t < ball_faces; t++) {
            const std::uint32_t* n = f.ball_face(t);
            ball.insert({at + n[0], at + n[1], at + n[2]});
        }
        const std::size_t first_hub = f.strut_count() * prism_faces;
        for (std::size_t t = first_hub; t < first_hub + ball_faces && t < l.faces.size(); t++) {
            placed.insert(l.faces[t]);
        }
        EXPECT_EQ(ball, placed) << "the first hub's faces are not the ball's";
        if (f.hub_count() != 0) {
            const vec3& centre = open.vertices[nearest(l.positions[at])];
            for (int k = 0; k < ball_vertices; k++) {
                const geometry::vertex& q = f.ball_vertex(k);
                const vec3 p = {centre[0] + hub * q.x, centre[1] + hub * q.y,
                                centre[2] + hub * q.z};
                EXPECT_LT(norm(minus(p, l.positions[at + static_cast<std::size_t>(k)])), 1e-12);
            }
        }
        // Each vertex a hub and each edge a strut, once.
        EXPECT_EQ(hubs.size(), open.vertices.size());
        EXPECT_EQ(std::set<std::uint64_t>(hubs.begin(), hubs.end()).size(), hubs.size());
        EXPECT_EQ(std::set(struts.begin(), struts.end()), open.edges);
        EXPECT_EQ(struts.size(), open.edges.size());
    }
}

// The distance from the centre to the plane of triangle t of m.
double plane_distance(const test::indexed_mesh& m, const index3& t) {
    const vec3& a = m.positions[t[0]];
    const vec3 n = cross(minus(m.positions[t[1]], a), minus(m.positions[t[2]], a));
    return dot(n, a) / norm(n);
}

// The volume of the cone from the centre over the triangles.
double cone_volume(const test::indexed_mesh& m) {
    double v = 0;
    for (const index3& t : m.faces) {
        v += dot(m.positions[t[0]], cross(m.positions[t[1]], m.positions[t[2]])) / 6;
    }
    return v;
}

// The shell of each object: closed and outward, the sphere's two surfaces
// apart; each face of the open mesh and its copy parallel at a wall from T
// on the face nearest the centre to T d / d_min on the others; and the
// volume between the open mesh's cone from the centre and its copy's.
TEST(ShellTest, ClosedOutwardWithEveryFaceAWallOfAtLeastT) {
    for (const object_case& c : object_cases()) {
        SCOPED_TRACE(name_of(c));
        const double wall = 0.02;
        shape chosen{c.base, c.how, false, false, c.object, c.cut};
        chosen.wall = wall;
        const open_object open = open_of(chosen);
        surface s(chosen, purpose::whole);
        ASSERT_TRUE(s.ready());
        mesh& m = *s.object(s.object_count() - 1).whole;
        const test::indexed_mesh l = listed(m);
        if (open.m.faces.empty()) {
            EXPECT_EQ(l.faces.size(), 0u);
            continue;
        }
        const test::closed_check closed = test::check_closed(l);
        EXPECT_TRUE(closed.closed) << closed.problem << " at face " << closed.face;
        EXPECT_EQ(test::duplicates(l).duplicates, 0u);
        // The open mesh's edges in one triangle alone are the band's.
        std::map<std::pair<std::uint64_t, std::uint64_t>, int> uses;
        for (const index3& f : open.m.faces) {
            for (int k = 0; k < 3; k++) {
                uses[{std::min(f[k], f[(k + 1) % 3]), std::max(f[k], f[(k + 1) % 3])}]++;
            }
        }
        const auto edge =
            std::count_if(uses.begin(), uses.end(), [](auto& e) { return e.second == 1; });
        EXPECT_EQ(l.positions.size(), 2 * open.vertices.size());
        EXPECT_EQ(l.faces.size(), 2 * open.m.faces.size() + 2 * static_cast<std::size_t>(edge));
        const std::vector<piece> pieces = pieces_of(l);
        EXPECT_EQ(pieces.size(), edge == 0 ? 2u : 1u);
        // The open mesh's faces, by their middles' directions, against the
        // shell's: each has its copy inside, parallel.
        double nearest = 2;
        for (const index3& t : open.m.faces) nearest = std::min(nearest, plane_distance(open.m, t));
        const double scale = 1 - wall / nearest;
        auto direction = [&](const test::indexed_mesh& of, const index3& t) {
            vec3 mid = mean_of({of.positions[t[0]], of.positions[t[1]], of.positions[t[2]]});
            const double length = norm(mid);
            return vec3{mid[0] / length, mid[1] / length, mid[2] / length};
        };
        double thinnest = 2;
        for (const index3& t : open.m.faces) {
            const vec3 towards = direction(open.m, t);
            std::vector<index3> found;
            for (const index3& f : l.faces) {
                if (norm(minus(direction(l, f), towards)) < 1e-9) found.push_back(f);
            }
            ASSERT_EQ(found.size(), 2u) << "a face and its copy";
            const double d = plane_distance(open.m, t);
            const double outer = plane_distance(l, found[0]);
            const double inner = plane_distance(l, found[1]);
            EXPECT_NEAR(outer, d, 1e-12);
            EXPECT_NEAR(inner, -scale * d, 1e-12) << "the copy wound inward, out of the wall";
            // Parallel: every corner of the copy the same distance from the
            // face's plane.
            const vec3& a = open.m.positions[t[0]];
            const vec3 n =
                cross(minus(open.m.positions[t[1]], a), minus(open.m.positions[t[2]], a));
            for (std::uint64_t k : found[1]) {
                EXPECT_NEAR(dot(minus(a, l.positions[k]), n) / norm(n), d - scale * d, 1e-12);
            }
            thinnest = std::min(thinnest, d - scale * d);
        }
        EXPECT_NEAR(thinnest, wall, 1e-12);
        // The thickest wall: the nearest plane's distance, leaving a copy
        // of a thousandth, or the dome's height where that is less.
        double low = 2, high = -2;
        for (const vec3& p : open.vertices) low = std::min(low, p[1]), high = std::max(high, p[1]);
        const double copy = nearest * 0.999;
        const bool by_height = c.object == chosen_object::dome && high - low < copy;
        EXPECT_EQ(s.thickest_wall(0).dome_height, by_height);
        EXPECT_NEAR(s.thickest_wall(0).wall, by_height ? high - low : copy, 1e-15);
        // A larger copy asked for leaves a thinner wall.
        EXPECT_NEAR(s.thickest_wall(0.5).wall, std::min(by_height ? high - low : 2, nearest * 0.5),
                    1e-15);
        const double expected = cone_volume(open.m) * (1 - scale * scale * scale);
        EXPECT_NEAR(test::enclosed_volume(l), expected, 1e-12);
        EXPECT_GT(test::enclosed_volume(l), 0);
        if (pieces.size() == 2) {
            // The sphere's copy alone encloses its volume wound inward.
            test::indexed_mesh inner = l;
            inner.faces.erase(inner.faces.begin(), inner.faces.begin() + open.m.faces.size());
            EXPECT_NEAR(test::enclosed_volume(inner), -cone_volume(open.m) * scale * scale * scale,
                        1e-12);
        }
    }
}

}  // namespace
}  // namespace brevane::surface
