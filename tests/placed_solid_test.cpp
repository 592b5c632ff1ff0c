// The solids of closed pieces (-c --solid=placed) against the whole solids
// (-c): every piece closed and wound outward, and the pieces' volumes, each
// placed and cut as the text says, adding up to the whole object's. The
// text is read by the tests' own reader, and the volumes are worked out
// here from its triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/mesh_reader.h"
#include "tests/support/run.h"

namespace brevane::test {
namespace {

pov_scene read_scene(const std::vector<std::string>& args) {
    const run_result r = run_mesh2(args);
    EXPECT_EQ(r.status, 0) << r.err;
    pov_read_result read = read_pov(r.out);
    EXPECT_TRUE(read.ok()) << read.error;
    return read.scene;
}

// The volume that closed surfaces made of these triangles enclose above
// the height h: by the divergence theorem with the field (0, y - h, 0),
// which is 0 on the plane y = h, the sum over each triangle's part above
// the plane of its normal's y times its area times its mean height above
// the plane.
double volume_above(const std::vector<triangle>& triangles, double h) {
    double volume = 0;
    auto add = [&](const vec3& a, const vec3& b, const vec3& c) {
        const double ny = (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
        volume += ny / 2 * ((a[1] + b[1] + c[1]) / 3 - h);
    };
    for (const triangle& t : triangles) {
        // The polygon of the triangle above the plane, fanned from its
        // first corner.
        std::vector<vec3> kept;
        for (int k = 0; k < 3; k++) {
            const vec3& p = t[k];
            const vec3& q = t[(k + 1) % 3];
            if (p[1] >= h) kept.push_back(p);
            if ((p[1] >= h) != (q[1] >= h)) {
                const double s = (h - p[1]) / (q[1] - p[1]);
                kept.push_back({p[0] + s * (q[0] - p[0]), h, p[2] + s * (q[2] - p[2])});
            }
        }
        for (std::size_t k = 2; k < kept.size(); k++) add(kept[0], kept[k - 1], kept[k]);
    }
    return volume;
}

struct object_volume {
    double volume = 0;
    bool trimmed = false;  // something taken away: the volume an upper bound
};

// The volume of the declared object: its triangles placed, above the
// height its intersection keeps, or all of them.
object_volume volume_of(const pov_scene& scene, const std::string& name) {
    const pov_declaration* d = scene.find(name);
    EXPECT_NE(d, nullptr) << name;
    if (d == nullptr) return {};
    const placement placed = place(scene, name);
    EXPECT_TRUE(placed.ok()) << placed.error;
    double h = -2;
    if (d->object.kind() == pov_kind::union_of) {
        const pov_union& u = std::get<pov_union>(d->object.value);
        if (u.above) h = *u.above;
        if (u.removed) return {volume_above(placed.triangles, h), true};
    }
    return {volume_above(placed.triangles, h), false};
}

struct solid_case {
    std::vector<std::string> args;
    bool dome_placed;  // whether the dome is made of pieces
    const char* face_unit;
};

TEST(PlacedSolidTest, PiecesAreClosedAndAddUpToTheWholeSolids) {
    const std::vector<solid_case> cases = {
        {{"-r", "3"}, true, "brevane_eighth"},
        {{"-r", "2", "--cut=0.3"}, true, "brevane_eighth"},
        {{"-f", "3", "--cut=-0.4"}, true, "brevane_eighth"},
        {{"-b", "icosahedron", "-f", "1"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "2"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "3"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "4"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "3", "--cut=-0.19"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "1", "--cut=-0.5"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "5", "--cut=-0.2"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-r", "2", "--cut=0.5"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "2", "--cut=-0.9999"}, true, "brevane_twentieth"},
        {{"-b", "tetrahedron", "-f", "2"}, true, "brevane_quarter"},
        {{"-b", "tetrahedron", "-f", "3"}, true, "brevane_quarter"},
        {{"-b", "tetrahedron", "-r", "2"}, true, "brevane_quarter"},
        {{"-b", "tetrahedron", "-f", "4", "--cut=-0.5"}, true, "brevane_quarter"},
        {{"-b", "icosahedron", "-f", "7"}, true, "brevane_twentieth"},
        {{"-b", "tetrahedron", "-f", "5"}, true, "brevane_quarter"},
        {{"-b", "tetrahedron", "-r", "3", "--cut=0.2"}, true, "brevane_quarter"},
        {{"-r", "3", "--cut=0.45"}, false, "brevane_eighth"},  // walls folded: whole
        {{"-f", "5", "--cut=-0.25"}, true, "brevane_eighth"},
    };
    for (const solid_case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        std::vector<std::string> whole_args = c.args;
        whole_args.push_back("-c");
        std::vector<std::string> placed_args = whole_args;
        placed_args.push_back("--solid=placed");
        const pov_scene whole = read_scene(whole_args);
        const pov_scene placed = read_scene(placed_args);
        // Every mesh2 of the placed text is a closed solid, wound outward.
        int meshes = 0;
        for (const pov_declaration& d : placed.declarations) {
            if (d.object.kind() != pov_kind::mesh2) continue;
            meshes++;
            SCOPED_TRACE(d.name);
            const pov_mesh2& m = std::get<pov_mesh2>(d.object.value);
            EXPECT_TRUE(m.inside_vector.has_value());
            const indexed_mesh piece = mesh_of(m);
            const closed_check closed = check_closed(piece);
            EXPECT_TRUE(closed.closed) << closed.problem;
            EXPECT_GT(enclosed_volume(piece), 0);
        }
        EXPECT_GE(meshes, 1);
        // The face unit is the same solid, and the sphere and the dome are
        // made of copies, no object one mesh2.
        EXPECT_NEAR(volume_of(placed, c.face_unit).volume, volume_of(whole, c.face_unit).volume,
                    1e-12);
        for (const char* object : {"brevane", "brevane_hemisphere"}) {
            SCOPED_TRACE(object);
            const pov_declaration* d = placed.find(object);
            ASSERT_NE(d, nullptr);
            const bool pieces = object[7] == '\0' || c.dome_placed;
            EXPECT_EQ(d->object.kind(), pieces ? pov_kind::union_of : pov_kind::mesh2);
        }
        const double sphere = volume_of(whole, "brevane").volume;
        EXPECT_NEAR(volume_of(placed, "brevane").volume, sphere, 1e-9 * sphere);
        const double dome = volume_of(whole, "brevane_hemisphere").volume;
        const object_volume placed_dome = volume_of(placed, "brevane_hemisphere");
        if (placed_dome.trimmed) {
            // What the trim takes away reaches beyond the pieces: its part
            // within them is measured point by point below.
            EXPECT_GT(placed_dome.volume, dome * (1 + 1e-9));
        } else {
            EXPECT_NEAR(placed_dome.volume, dome, 1e-9 * dome);
        }
    }
}

// Whether p lies inside the closed surface of these triangles: the parity
// of the triangles that the ray from p along a skew direction crosses.
bool inside(const std::vector<triangle>& triangles, const vec3& p) {
    const vec3 d = {0.1234, 0.3456, 0.9321};
    auto sub = [](const vec3& a, const vec3& b) {
        return vec3{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    };
    auto cross = [](const vec3& a, const vec3& b) {
        return vec3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                    a[0] * b[1] - a[1] * b[0]};
    };
    auto dot = [](const vec3& a, const vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    bool in = false;
    for (const triangle& t : triangles) {
        const vec3 e1 = sub(t[1], t[0]), e2 = sub(t[2], t[0]);
        const vec3 q = cross(d, e2);
        const double det = dot(e1, q);
        if (det == 0) continue;
        const vec3 s = sub(p, t[0]);
        const double u = dot(s, q) / det;
        const vec3 r = cross(s, e1);
        const double v = dot(d, r) / det;
        const double along = dot(e2, r) / det;
        if (u >= 0 && v >= 0 && u + v <= 1 && along > 0) in = !in;
    }
    return in;
}

// The triangles of one member of a union, placed.
std::vector<triangle> member_triangles(const pov_scene& scene, const pov_member& m) {
    pov_scene one = scene;
    pov_declaration d;
    d.name = "member_alone";
    d.object.value = pov_union{{m}, std::nullopt, std::nullopt};
    one.declarations.push_back(d);
    const placement placed = place(one, "member_alone");
    EXPECT_TRUE(placed.ok()) << placed.error;
    return placed.triangles;
}

// Where the trim takes its wedges away, point by point: inside the whole
// dome exactly where inside a piece or the fill, above the base and
// outside the trim, on points of the trim's box away from the whole
// dome's surface; and the trim takes away some points that the pieces
// hold.
TEST(PlacedSolidTest, TrimTakesAwayWhatTheWholeDomeLacks) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-r", "2", "--cut=0.3"},
          std::vector<std::string>{"-b", "icosahedron", "-r", "2", "--cut=0.6"}}) {
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        std::vector<std::string> whole_args = args;
        whole_args.push_back("-c");
        whole_args.push_back("--object=dome");
        std::vector<std::string> placed_args = whole_args;
        placed_args.push_back("--solid=placed");
        const pov_scene whole = read_scene(whole_args);
        const pov_scene placed = read_scene(placed_args);
        const placement w = place(whole, "brevane_hemisphere");
        const pov_declaration* d = placed.find("brevane_hemisphere");
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->object.kind(), pov_kind::union_of);
        const pov_union& cut = std::get<pov_union>(d->object.value);
        ASSERT_TRUE(cut.removed.has_value());
        const double h = cut.above.value_or(-2);
        const placement trim = place(placed, placed.declarations[*cut.removed].name);
        std::vector<std::vector<triangle>> pieces;
        ASSERT_EQ(cut.members.size(), 1u);
        const pov_object& inner = cut.members[0].inline_object != nullptr
                                      ? *cut.members[0].inline_object
                                      : placed.declarations[cut.members[0].declaration].object;
        for (const pov_member& m : std::get<pov_union>(inner.value).members) {
            pieces.push_back(member_triangles(placed, m));
        }
        vec3 low = {1e9, 1e9, 1e9}, high = {-1e9, -1e9, -1e9};
        for (const triangle& t : trim.triangles) {
            for (const vec3& p : t) {
                for (int k = 0; k < 3; k++) {
                    low[k] = std::min(low[k], p[k]);
                    high[k] = std::max(high[k], p[k]);
                }
            }
        }
        low[1] = std::max(low[1], h);
        unsigned state = 12345;
        auto next = [&]() {
            state = state * 1103515245u + 12345u;
            return (state >> 8) / 16777216.0;
        };
        int tested = 0, wrong = 0, taken = 0;
        while (tested < 2000) {
            const vec3 p = {low[0] + next() * (high[0] - low[0]),
                            low[1] + next() * (high[1] - low[1]),
                            low[2] + next() * (high[2] - low[2])};
            const bool in_whole = inside(w.triangles, p);
            bool away = true;
            for (int k = 0; k < 6 && away; k++) {
                vec3 q = p;
                q[k / 2] += k % 2 == 0 ? 1e-4 : -1e-4;
                away = inside(w.triangles, q) == in_whole;
            }
            if (!away) continue;
            tested++;
            bool in_pieces = false;
            for (const auto& piece : pieces) in_pieces = in_pieces || inside(piece, p);
            const bool in_trim = inside(trim.triangles, p);
            taken += in_pieces && in_trim;
            wrong += in_whole != (in_pieces && p[1] >= h && !in_trim);
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(taken, 20);
    }
}

}  // namespace
}  // namespace brevane::test
