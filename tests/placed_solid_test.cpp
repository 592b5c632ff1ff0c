// The solids of closed pieces (-c --solid=placed) against the whole solids
// (-c): every piece closed and wound outward, and the pieces' volumes, each
// placed and cut as the text says, adding up to the whole object's. The
// text is read by the tests' own reader, and the volumes are worked out
// here from its triangles.
#include <gtest/gtest.h>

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
    std::vector<std::string> meshes;  // the pieces it is made of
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
    }
    return {volume_above(placed.triangles, h), {}};
}

struct solid_case {
    std::vector<std::string> args;
    // Whether the dome is made of pieces: not where its rim runs above its
    // base at more than one height, and not below the centre.
    bool dome_placed;
    const char* face_unit;
};

TEST(PlacedSolidTest, PiecesAreClosedAndAddUpToTheWholeSolids) {
    const std::vector<solid_case> cases = {
        {{"-r", "3"}, true, "brevane_eighth"},
        {{"-r", "2", "--cut=0.3"}, false, "brevane_eighth"},
        {{"-f", "3", "--cut=-0.4"}, true, "brevane_eighth"},
        {{"-b", "icosahedron", "-f", "1"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "2"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "3"}, false, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "4"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "3", "--cut=-0.19"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "1", "--cut=-0.5"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "5", "--cut=-0.2"}, true, "brevane_twentieth"},
        {{"-b", "icosahedron", "-r", "2", "--cut=0.5"}, false, "brevane_twentieth"},
        {{"-b", "icosahedron", "-f", "2", "--cut=-0.9999"}, true, "brevane_twentieth"},
        {{"-b", "tetrahedron", "-f", "2"}, true, "brevane_quarter"},
        {{"-b", "tetrahedron", "-f", "3"}, false, "brevane_quarter"},
        {{"-b", "tetrahedron", "-r", "2"}, false, "brevane_quarter"},
        {{"-b", "tetrahedron", "-f", "4", "--cut=-0.5"}, true, "brevane_quarter"},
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
        const double placed_dome = volume_of(placed, "brevane_hemisphere").volume;
        EXPECT_NEAR(placed_dome, dome, 1e-9 * dome);
    }
}

}  // namespace
}  // namespace brevane::test
