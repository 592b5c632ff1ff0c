// The dome cut at any height, run in process: on every base and split, at
// the heights of the rows of hubs and between them, the dome of placed
// copies is the sphere's triangles with no corner below the cut (the
// tests' own choice from the sphere read back), the -c dome a closed solid
// of that dome and of the volume the cut list gives, and a frame's dome
// has a strut for each of the dome's edges and a hub for each vertex.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/in_process.h"
#include "tests/support/mesh_reader.h"

namespace brevane::cli {
namespace {

using test::ran;
using test::with;

ran run(const std::vector<std::string>& args) {
    return test::run_mesh2_in_process(args);
}

std::string cut_text(double y) {
    char text[40];
    std::snprintf(text, sizeof text, "--cut=%.10f", y);
    return text;
}

// The sphere as the tests see it: its positions and triangles as OBJ gives
// them, and its rows of hubs (heights closer than 1e-9 one row), from the
// top down.
struct sphere_model {
    test::indexed_mesh mesh;
    std::vector<double> rows;

    explicit sphere_model(const std::vector<std::string>& split) {
        const ran r = run(with(split, {"-Fobj"}));
        EXPECT_EQ(r.status, 0) << r.err;
        const test::mesh_read_result read = test::read_obj(r.out);
        EXPECT_TRUE(read.ok()) << read.error;
        mesh = read.mesh;
        std::vector<double> heights;
        for (const test::vec3& p : mesh.positions) heights.push_back(p[1]);
        std::sort(heights.rbegin(), heights.rend());
        for (double h : heights) {
            if (rows.empty() || rows.back() - h > 1e-9) rows.push_back(h);
        }
    }

    // The triangles with no corner below y = cut, a corner within 1e-9 of
    // it lying on it.
    std::vector<test::triangle> dome(double cut) const {
        std::vector<test::triangle> kept;
        for (const test::index3& f : mesh.faces) {
            bool below = false;
            for (std::uint64_t k : f) below = below || mesh.positions[k][1] < cut - 1e-9;
            if (!below) {
                kept.push_back({mesh.positions[f[0]], mesh.positions[f[1]], mesh.positions[f[2]]});
            }
        }
        return kept;
    }
};

bool near(const test::vec3& a, const test::vec3& b) {
    for (int i = 0; i < 3; i++) {
        if (std::fabs(a[i] - b[i]) > 1e-7) return false;
    }
    return true;
}

// Whether the two lists hold the same triangles, each wound the same way
// from any of its corners, once each.
bool same_triangles(const std::vector<test::triangle>& a, std::vector<test::triangle> b) {
    if (a.size() != b.size()) return false;
    for (const test::triangle& t : a) {
        auto match = std::find_if(b.begin(), b.end(), [&](const test::triangle& u) {
            for (int turn = 0; turn < 3; turn++) {
                if (near(t[0], u[turn]) && near(t[1], u[(turn + 1) % 3]) &&
                    near(t[2], u[(turn + 2) % 3])) {
                    return true;
                }
            }
            return false;
        });
        if (match == b.end()) return false;
        b.erase(match);
    }
    return true;
}

// The dome's edges and vertices, each once.
std::size_t edges_of(const std::vector<test::triangle>& dome, std::size_t* vertices) {
    std::vector<test::vec3> points;
    auto number = [&](const test::vec3& p) {
        for (std::size_t k = 0; k < points.size(); k++) {
            if (near(points[k], p)) return k;
        }
        points.push_back(p);
        return points.size() - 1;
    };
    std::set<std::pair<std::size_t, std::size_t>> edges;
    for (const test::triangle& t : dome) {
        for (int k = 0; k < 3; k++) {
            const std::size_t u = number(t[k]), v = number(t[(k + 1) % 3]);
            edges.insert({std::min(u, v), std::max(u, v)});
        }
    }
    *vertices = points.size();
    return edges.size();
}

// The blob components of a frame's declaration, through its unions.
void count_components(const test::pov_scene& scene, const test::pov_object& o,
                      std::size_t* cylinders, std::size_t* balls) {
    if (const auto* blob = std::get_if<test::pov_blob>(&o.value)) {
        for (const test::pov_blob_component& c : blob->components)
            (c.cylinder ? *cylinders : *balls)++;
    } else if (const auto* u = std::get_if<test::pov_union>(&o.value)) {
        for (const test::pov_member& m : u->members) {
            count_components(
                scene,
                m.inline_object ? *m.inline_object : scene.declarations[m.declaration].object,
                cylinders, balls);
        }
    } else if (std::holds_alternative<test::pov_sphere>(o.value)) {
        (*balls)++;
    }
}

// The cuts of a split: at every row's height within -1 < y < 1, midway
// below each row (below the top corner, the dome is empty), and near the
// bottom.
std::vector<double> cuts_of(const sphere_model& s) {
    std::vector<double> cuts;
    for (std::size_t k = 0; k < s.rows.size(); k++) {
        if (std::fabs(s.rows[k]) < 1 - 1e-6) cuts.push_back(s.rows[k]);
        if (k + 1 < s.rows.size()) cuts.push_back((s.rows[k] + s.rows[k + 1]) / 2);
    }
    cuts.push_back(-0.9999999);
    return cuts;
}

TEST(CutTest, DomesAtRowsAndBetween) {
    const std::vector<std::vector<std::string>> splits = {
        {"-b", "icosahedron", "-f", "3"}, {"-b", "icosahedron", "-r", "1"},
        {"-b", "octahedron", "-r", "2"},  {"-b", "octahedron", "-f", "3"},
        {"-b", "tetrahedron", "-f", "4"}, {"-b", "tetrahedron", "-r", "2"}};
    for (const std::vector<std::string>& split : splits) {
        const sphere_model sphere(split);
        ASSERT_GT(sphere.rows.size(), 2u);
        for (double y : cuts_of(sphere)) {
            SCOPED_TRACE(testing::Message() << split[1] << " " << split[3] << " " << cut_text(y));
            const std::vector<test::triangle> expected = sphere.dome(y);
            const ran placed = run(with(split, {cut_text(y)}));
            if (expected.empty()) {
                EXPECT_EQ(placed.status, 2);
                EXPECT_TRUE(placed.out.empty());
                EXPECT_NE(placed.err.find("keeps no triangle"), std::string::npos) << placed.err;
                continue;
            }
            ASSERT_EQ(placed.status, 0) << placed.err;
            // The dome of placed copies.
            const test::pov_read_result scene = test::read_pov(placed.out);
            ASSERT_TRUE(scene.ok()) << scene.error;
            const test::placement dome = test::place(scene.scene, "brevane_hemisphere");
            ASSERT_TRUE(dome.ok()) << dome.error;
            EXPECT_TRUE(same_triangles(expected, dome.triangles))
                << dome.triangles.size() << " triangles placed, " << expected.size() << " expected";
            // The solid, in one mesh, and its volume in the cut list.
            const ran solid = run(with(split, {cut_text(y), "-c", "--object=dome", "-Fobj"}));
            ASSERT_EQ(solid.status, 0) << solid.err;
            const test::mesh_read_result m = test::read_obj(solid.out);
            ASSERT_TRUE(m.ok()) << m.error;
            const test::closed_check shut = test::check_closed(m.mesh);
            EXPECT_TRUE(shut.closed) << shut.problem;
            EXPECT_EQ(test::euler_characteristic(m.mesh), 2);
            const double volume = test::enclosed_volume(m.mesh);
            EXPECT_GT(volume, 0);
            for (const test::vec3& p : m.mesh.positions) EXPECT_GE(p[1], y - 1e-9);
            const ran table = run(with(split, {cut_text(y), "--struts"}));
            ASSERT_EQ(table.status, 0) << table.err;
            std::istringstream lines(table.out);
            double listed = -1;
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("total", 0) != 0 || line.find(" volume ") == std::string::npos) {
                    continue;
                }
                std::istringstream words(line);
                std::string kind, of;
                words >> kind >> of >> listed;
            }
            EXPECT_NEAR(listed, volume, 2e-6);
            // A frame's dome: a strut along each edge, a hub at each vertex.
            const ran frame = run(with(split, {cut_text(y), "--frame", "--object=dome"}));
            ASSERT_EQ(frame.status, 0) << frame.err;
            const test::pov_read_result framed = test::read_pov(frame.out);
            ASSERT_TRUE(framed.ok()) << framed.error;
            const test::pov_declaration* d = framed.scene.find("brevane_hemisphere");
            ASSERT_NE(d, nullptr);
            std::size_t cylinders = 0, balls = 0, vertices = 0;
            count_components(framed.scene, d->object, &cylinders, &balls);
            EXPECT_EQ(cylinders, edges_of(expected, &vertices));
            EXPECT_EQ(balls, vertices);
        }
    }
}

// At 0 the cut is the dome of no --cut, byte for byte, in every form.
TEST(CutTest, AtZeroTheDomeOfNoCut) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"-b", "icosahedron", "-f", "5"},
                                               {"-b", "icosahedron", "-f", "5", "-c"},
                                               {"-r", "3", "-c"},
                                               {"-r", "3"},
                                               {"-b", "tetrahedron", "-r", "3", "--frame"},
                                               {"-b", "icosahedron", "-f", "3", "--struts"}}) {
        EXPECT_EQ(run(with(args, {"--cut=0"})).out, run(args).out) << args.back();
    }
}

}  // namespace
}  // namespace brevane::cli
