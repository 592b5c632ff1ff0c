// brevane-mesh2's patterns from its command line, run in process: -f N is
// -f N,0 (and 0,N, and --class=I) to the byte in every mode and format;
// --class=II -f 2N is -f N,N; the counts of every base's sphere and of its
// dual for the patterns a dome builder meets, by Euler and by T, read back
// from its OBJ and OFF; (2, 1) and (1, 2) mirror images; and the values
// refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/in_process.h"
#include "tests/support/mesh_reader.h"

namespace brevane {
namespace {

using test::ran;
using test::vec3;

ran run(const std::vector<std::string>& args) {
    return test::run_mesh2_in_process(args);
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Class I is today's -f N, byte for byte, however it is written.
TEST(PatternProgramTest, ClassOneIsTheFrequencyToTheByte) {
    const std::vector<std::vector<std::string>> modes = {
        {},
        {"-s"},
        {"-c"},
        {"-u"},
        {"--frame"},
        {"-c", "--solid=placed", "--cut=-0.4"},
        {"--struts", "--cut=-0.4"},
        {"-F", "obj", "-s"},
        {"-F", "stl", "-c", "--object=dome"},
        {"-F", "ply", "--object=face"},
    };
    for (const char* base : {"octahedron", "icosahedron", "tetrahedron"}) {
        for (int n : {1, 2, 3, 5}) {
            const std::string f = std::to_string(n);
            for (const auto& mode : modes) {
                const std::vector<std::string> args = joined({"-b", base}, mode);
                SCOPED_TRACE(std::string(base) + " -f " + f + " " +
                             (mode.empty() ? std::string() : mode[0]));
                // The same text, or the same refusal (the tetrahedron's
                // dome at frequency 1 keeps nothing).
                const ran today = run(joined(args, {"-f", f}));
                for (const std::vector<std::string>& same :
                     {std::vector<std::string>{"-f", f + ",0"},
                      std::vector<std::string>{"-f", "0," + f},
                      std::vector<std::string>{"--class=I", "-f", f}}) {
                    const ran other = run(joined(args, same));
                    EXPECT_EQ(other.status, today.status) << other.err;
                    EXPECT_EQ(other.err, today.err);
                    EXPECT_TRUE(other.out == today.out) << same[1];
                }
            }
            // Class II of an even frequency: (N/2, N/2).
            const ran two = run({"-b", base, "--class=II", "-f", std::to_string(2 * n)});
            const ran pair = run({"-b", base, "-f", f + "," + f});
            EXPECT_EQ(two.status, 0) << two.err;
            EXPECT_TRUE(two.out == pair.out);
        }
    }
}

test::indexed_mesh sphere_of(const std::vector<std::string>& args) {
    const ran r = run(joined(args, {"-F", "obj"}));
    EXPECT_EQ(r.status, 0) << r.err;
    const test::mesh_read_result m = test::read_obj(r.out);
    EXPECT_TRUE(m.ok()) << m.error;
    return m.mesh;
}

std::uint64_t edges_of(const test::indexed_mesh& m) {
    std::set<std::pair<std::uint64_t, std::uint64_t>> edges;
    for (const test::index3& f : m.faces) {
        for (int k = 0; k < 3; k++) {
            edges.insert({std::min(f[k], f[(k + 1) % 3]), std::max(f[k], f[(k + 1) % 3])});
        }
    }
    return edges.size();
}

// The counts of the patterns a dome builder meets, on every base: F T
// triangles, F T / 2 + 2 vertices and 3 F T / 2 edges, so that V - E + F
// is 2; every sphere closed and wound outwards.
TEST(PatternProgramTest, CountsByEulerAndByT) {
    const std::array<std::uint64_t, 2> patterns[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0},
                                                     {1, 1}, {2, 2}, {3, 3}, {4, 4}, {2, 1}, {3, 1},
                                                     {3, 2}, {4, 1}, {1, 2}, {1, 3}};
    const std::pair<const char*, std::uint64_t> bases[] = {
        {"octahedron", 8}, {"icosahedron", 20}, {"tetrahedron", 4}};
    for (const auto& [base, F] : bases) {
        for (const auto& [b, c] : patterns) {
            const std::string pattern = std::to_string(b) + "," + std::to_string(c);
            SCOPED_TRACE(std::string(base) + " " + pattern);
            const test::indexed_mesh m = sphere_of({"-b", base, "-f", pattern});
            const std::uint64_t T = b * b + b * c + c * c;
            EXPECT_EQ(m.faces.size(), F * T);
            EXPECT_EQ(m.positions.size(), F * T / 2 + 2);
            EXPECT_EQ(edges_of(m), 3 * F * T / 2);
            EXPECT_EQ(test::euler_characteristic(m), 2);
            EXPECT_TRUE(test::check_closed(m).closed);
            EXPECT_EQ(test::check_outward(m).inward_faces, 0u);
        }
    }
}

// (1, 2) is (2, 1) mirrored in the plane z = 0, and not (2, 1) itself.
TEST(PatternProgramTest, ChiralPairsAreMirrorImages) {
    auto points = [](const std::string& pattern, bool mirrored) {
        const test::indexed_mesh m = sphere_of({"-b", "icosahedron", "-f", pattern});
        std::vector<std::array<long long, 3>> keys;
        for (const vec3& p : m.positions) {
            keys.push_back({std::llround(p[0] * 1e8), std::llround(p[1] * 1e8),
                            std::llround((mirrored ? -p[2] : p[2]) * 1e8)});
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    EXPECT_TRUE(points("1,2", false) == points("2,1", true));
    EXPECT_TRUE(points("2,1", false) != points("1,2", false));
    EXPECT_TRUE(points("3,3", false) == points("3,3", true));
}

// An OFF text's polygons, each its corners' numbers.
struct polygons {
    std::vector<vec3> points;
    std::vector<std::vector<std::uint64_t>> faces;
};

polygons off_polygons(const std::string& text) {
    polygons p;
    std::istringstream in(text);
    std::string magic;
    std::uint64_t v = 0, f = 0, e = 0;
    in >> magic >> v >> f >> e;
    EXPECT_EQ(magic, "OFF");
    for (std::uint64_t k = 0; k < v; k++) {
        vec3 q;
        in >> q[0] >> q[1] >> q[2];
        p.points.push_back(q);
    }
    for (std::uint64_t k = 0; k < f; k++) {
        std::uint64_t n = 0;
        in >> n;
        std::vector<std::uint64_t> face(n);
        for (auto& c : face) in >> c;
        p.faces.push_back(face);
    }
    EXPECT_TRUE(static_cast<bool>(in));
    return p;
}

// The duals of the same patterns: a face for each vertex of the sphere (F T
// / 2 + 2), a corner for each triangle (F T), 3 F T / 2 edges, so that V -
// Whether a sphere, as OFF gives it, is not convex at some edge: the far
// corner of a triangle beside another above that one's plane.
bool folded(const polygons& p) {
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint64_t> far;
    for (const auto& f : p.faces) {
        for (std::size_t k = 0; k < 3; k++) far[{f[k], f[(k + 1) % 3]}] = f[(k + 2) % 3];
    }
    for (const auto& [edge, c] : far) {
        const vec3 &a = p.points[edge.first], &b = p.points[edge.second], &q = p.points[c];
        const vec3& r = p.points[far.at({edge.second, edge.first})];
        const vec3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const vec3 w{q[0] - a[0], q[1] - a[1], q[2] - a[2]};
        const vec3 n{u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                     u[0] * w[1] - u[1] * w[0]};
        const double above =
            n[0] * (r[0] - a[0]) + n[1] * (r[1] - a[1]) + n[2] * (r[2] - a[2]);
        if (above > 1e-8) return true;
    }
    return false;
}

// E + F is 2; the base's corners' faces of five, four or three sides, the
// rest hexagons; every edge in two faces, once each way; every corner of
// three. The flat form's faces in their planes, kept as polygons in OFF.
TEST(PatternProgramTest, DualCountsByEulerAndByT) {
    const std::array<std::uint64_t, 2> patterns[] = {
        {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {1, 1}, {2, 2},
        {3, 3}, {4, 4}, {2, 1}, {3, 1}, {3, 2}, {4, 1}};
    const struct {
        const char* name;
        std::uint64_t faces, corners, sides;
    } bases[] = {{"octahedron", 8, 6, 4}, {"icosahedron", 20, 12, 5}, {"tetrahedron", 4, 4, 3}};
    int folds = 0;
    for (const auto& base : bases) {
        for (const auto& [b, c] : patterns) {
            const std::string pattern = std::to_string(b) + "," + std::to_string(c);
            SCOPED_TRACE(std::string(base.name) + " " + pattern);
            const ran r = run({"-b", base.name, "-f", pattern, "--dual", "-F", "off"});
            const bool flat_pairs = std::string(base.name) == "tetrahedron" && b == 1 && c == 1;
            if (flat_pairs) {
                // A cube's corners: two triangles in each plane, whose poles
                // are one.
                EXPECT_EQ(r.status, 2);
                continue;
            }
            // Refused where the sphere is not convex.
            const ran sphere = run({"-b", base.name, "-f", pattern, "-F", "off", "--object=sphere"});
            if (folded(off_polygons(sphere.out))) {
                folds++;
                EXPECT_EQ(r.status, 2);
                EXPECT_NE(r.err.find("not convex"), std::string::npos) << r.err;
                continue;
            }
            ASSERT_EQ(r.status, 0) << r.err;
            const polygons p = off_polygons(r.out);
            const std::uint64_t T = b * b + b * c + c * c, F = base.faces;
            EXPECT_EQ(p.points.size(), F * T);
            EXPECT_EQ(p.faces.size(), F * T / 2 + 2);
            std::map<std::pair<std::uint64_t, std::uint64_t>, int> uses;
            std::map<std::uint64_t, std::uint64_t> by_sides, faces_at;
            for (const auto& face : p.faces) {
                by_sides[face.size()]++;
                for (std::size_t k = 0; k < face.size(); k++) {
                    uses[{face[k], face[(k + 1) % face.size()]}]++;
                    faces_at[face[k]]++;
                }
            }
            std::map<std::uint64_t, std::uint64_t> expected{{base.sides, base.corners}};
            if (T > 1) expected[6] = F * T / 2 + 2 - base.corners;
            EXPECT_EQ(by_sides, expected);
            std::uint64_t edges = 0;
            for (const auto& [e, n] : uses) {
                EXPECT_EQ(n, 1);
                EXPECT_EQ(uses.count({e.second, e.first}), 1u);
                edges += e.first < e.second;
            }
            EXPECT_EQ(edges, 3 * F * T / 2);
            EXPECT_EQ(static_cast<long long>(p.points.size()) - static_cast<long long>(edges) +
                          static_cast<long long>(p.faces.size()),
                      2);
            for (const auto& [corner, n] : faces_at) EXPECT_EQ(n, 3u);
        }
    }
    // The tetrahedron's class I from frequency 4.
    EXPECT_EQ(folds, 3);
}

TEST(PatternProgramTest, PatternsRefusedNameTheRule) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"-f", "3", "--class=II"},
         "invalid frequency '3' for class II: it must be even, the pattern (N/2, N/2)"},
        {{"-f", "4", "--class=III"},
         "invalid frequency '4' for class III: it needs both numbers, B,C"},
        {{"-f", "2,2", "--class=III"},
         "invalid frequency '2,2' for class III: B and C must differ, and neither be 0"},
        {{"-f", "2,1", "--class=II"},
         "invalid frequency '2,1' for class II: B and C must be equal"},
        {{"-f", "2,1", "--class=I"},
         "invalid frequency '2,1' for class I: one of B and C must be 0"},
        {{"-f", "0,0"},
         "invalid frequency '0,0': it must be N, or B,C with B, C at least 0 and one above 0"},
        {{"-f", "2,x"},
         "invalid frequency '2,x': it must be N, or B,C with B, C at least 0 and one above 0"},
        {{"-f", "2,1,1"},
         "invalid frequency '2,1,1': it must be N, or B,C with B, C at least 0 and one above 0"},
        {{"-b", "icosahedron", "-f", "10000,5000", "-c"},
         "invalid frequency '10000,5000': its B^2 + BC + C^2 must be at most 107374182 for the "
         "icosahedron with -c"},
        {{"-f", "40000,20000"},
         "invalid frequency '40000,20000': its B^2 + BC + C^2 must be at most 2147483647 for the "
         "octahedron"},
        {{"--class=IV", "-f", "2"}, "invalid class 'IV': it must be I, II or III"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ran r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("brevane-mesh2: ") + c.message +
                             "\nTry 'brevane-mesh2 --help' for more information.\n");
    }
    // The largest T whole, the icosahedron's 107374182, past which (5983,
    // 5983) is 107388003: with -u, and with a frame, whose groups of a
    // pattern are the whole sphere's.
    for (const char* whole : {"-u", "--frame"}) {
        const ran r = run({"-b", "icosahedron", "-f", "5983,5983", whole});
        EXPECT_EQ(r.status, 2) << whole;
        EXPECT_NE(r.err.find("at most 107374182"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace brevane
