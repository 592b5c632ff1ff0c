// The surface as a value, asserted on directly for every base and split and
// each of its forms: the objects it declares and how each is made, every
// mesh's counts against formulas worked out by hand, every solid closed
// (each edge once each way), outward, of Euler characteristic 2 and of the
// volume the face unit's copies add up to, the closing faces' flat normals,
// uv against a model from the C library's atan2, the copies placed onto
// the closed sphere, and a frame's struts and hubs. The checks on a mesh
// come from tests/support/mesh_reader, which shares no code with the
// surface.
#include "surface/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
using test::vec2;
using test::vec3;

const double pi = std::acos(-1.0);

// Every list of a mesh, as a writer meets it.
struct listed {
    test::indexed_mesh m;  // positions and faces
    std::vector<vec3> extra_normals;
    std::vector<index3> normal_faces;
    std::vector<vec2> uvs;
    std::vector<index3> uv_faces;
};

listed list_of(mesh& m) {
    listed l;
    m.each_vertex([&](const geometry::vertex& p) {
        l.m.positions.push_back({p.x, p.y, p.z});
        return true;
    });
    m.each_extra_normal([&](const geometry::vertex& n) {
        l.extra_normals.push_back({n.x, n.y, n.z});
        return true;
    });
    m.each_face([&](const std::uint32_t n[3]) {
        l.m.faces.push_back({n[0], n[1], n[2]});
        return true;
    });
    if (m.has_normal_faces()) {
        m.each_normal_face([&](const std::uint32_t n[3]) {
            l.normal_faces.push_back({n[0], n[1], n[2]});
            return true;
        });
    }
    if (m.has_uv()) {
        EXPECT_TRUE(m.work_out_uv(brevane::surface::uv_list::referenced));
        m.each_uv([&](double u, double v) {
            l.uvs.push_back({u, v});
            return true;
        });
        m.each_uv_face([&](const std::uint32_t n[3]) {
            l.uv_faces.push_back({n[0], n[1], n[2]});
            return true;
        });
    }
    return l;
}

struct split_case {
    base_kind base;
    split how;
};

std::string name_of(const split_case& c) {
    return std::string(geometry::base_name(c.base)) +
           (c.how.depth != 0 ? " -r " + std::to_string(c.how.depth)
                             : " -f " + std::to_string(c.how.frequency));
}

std::vector<split_case> small_splits() {
    std::vector<split_case> all;
    for (base_kind b : {base_kind::octahedron, base_kind::icosahedron, base_kind::tetrahedron}) {
        for (int d = 1; d <= 3; d++) all.push_back({b, {d, 0}});
        for (std::uint64_t f = 1; f <= 5; f++) all.push_back({b, {0, f}});
    }
    return all;
}

// The base's faces, edges and corners, worked out here: V - E + F = 2.
struct base_counts {
    std::uint64_t faces, edges, corners;
};
base_counts counts_of(base_kind b) {
    if (b == base_kind::icosahedron) return {20, 30, 12};
    if (b == base_kind::tetrahedron) return {4, 6, 4};
    return {8, 12, 6};
}

std::uint64_t sides(const split& how) {
    return how.depth != 0 ? std::uint64_t{1} << how.depth : how.frequency;
}

// The mesh of the object of kind, or null.
mesh* mesh_of(surface& s, object_kind kind) {
    for (int k = 0; k < s.object_count(); k++) {
        declared_object& o = s.object(k);
        if (o.name.kind == kind && o.made_as == declared_object::form::mesh) return o.whole;
    }
    return nullptr;
}

// A solid: closed, outward, of Euler characteristic 2, no vertex twice,
// and its closing faces' normals flat, of unit length and outward.
void expect_solid(const listed& l, std::uint64_t produced_vertices) {
    const test::closed_check closed = test::check_closed(l.m);
    EXPECT_TRUE(closed.closed) << closed.problem << " at face " << closed.face;
    EXPECT_GT(test::check_outward(l.m).volume, 0);
    EXPECT_EQ(test::euler_characteristic(l.m), 2);
    EXPECT_EQ(test::duplicates(l.m).duplicates, 0u);
    if (l.normal_faces.empty()) return;
    ASSERT_EQ(l.normal_faces.size(), l.m.faces.size());
    for (std::size_t k = 0; k < l.m.faces.size(); k++) {
        const index3& n = l.normal_faces[k];
        if (n[0] < produced_vertices) {
            EXPECT_EQ(n, l.m.faces[k]) << "a producer face's normals are its corners'";
            continue;
        }
        ASSERT_EQ(n[0], n[1]);
        ASSERT_EQ(n[0], n[2]);
        ASSERT_LT(n[0] - produced_vertices, l.extra_normals.size());
        const vec3& normal = l.extra_normals[n[0] - produced_vertices];
        const vec3& a = l.m.positions[l.m.faces[k][0]];
        const vec3& b = l.m.positions[l.m.faces[k][1]];
        const vec3& c = l.m.positions[l.m.faces[k][2]];
        const vec3 facing = cross(minus(b, a), minus(c, a));
        EXPECT_NEAR(norm(normal), 1, 1e-12);
        EXPECT_NEAR(dot(normal, minus(b, a)) / norm(minus(b, a)), 0, 1e-9) << "face " << k;
        EXPECT_NEAR(dot(normal, minus(c, a)) / norm(minus(c, a)), 0, 1e-9) << "face " << k;
        EXPECT_GT(dot(normal, facing), 0) << "face " << k;
    }
}

// The uv against the spherical map worked out with atan2: u = angle / 2 pi
// from +x towards +z, v = 0.5 + latitude / pi. The referenced list starts
// with each vertex's own uv, but for those on the y axis, which have none,
// in the order of the numbers (or, for a vertex whose faces all lie across
// the seam from it, the uv they take, 1 to the right). Every face's corners lie within half the
// image of each other, at their points' latitudes but for the centre of a
// solid, and its uv triangle has an area, wound the other way from its
// corners: seen from outside, by the right-hand rule in POV-Ray's
// left-handed axes, a face wound outwards turns clockwise, and the picture
// on it must not read mirrored.
void expect_uv(const listed& l) {
    const std::size_t vertices = l.m.positions.size();
    auto across_of = [&](std::size_t k) {
        return std::hypot(l.m.positions[k][0], l.m.positions[k][2]);
    };
    auto v_of = [&](std::size_t k) {
        const vec3& p = l.m.positions[k];
        return across_of(k) == 0 && p[1] == 0 ? 0.5 : 0.5 + std::atan2(p[1], across_of(k)) / pi;
    };
    std::size_t own = 0;
    for (std::size_t k = 0; k < vertices; k++) {
        if (across_of(k) == 0) continue;
        ASSERT_LT(own, l.uvs.size());
        const vec3& p = l.m.positions[k];
        double u = std::atan2(p[2], p[0]) / (2 * pi);
        if (u < 0) u += 1;
        const double shift = l.uvs[own][0] > 1 + 1e-12 || (u < 0.5 && l.uvs[own][0] >= 1) ? 1 : 0;
        EXPECT_NEAR(l.uvs[own][0], u + shift, 1e-12) << k;
        EXPECT_NEAR(l.uvs[own][1], v_of(k), 1e-12) << k;
        own++;
    }
    ASSERT_EQ(l.uv_faces.size(), l.m.faces.size());
    for (std::size_t f = 0; f < l.uv_faces.size(); f++) {
        const index3& t = l.uv_faces[f];
        double low = 2, high = -1;
        for (int k = 0; k < 3; k++) {
            ASSERT_LT(t[k], l.uvs.size());
            const vec2& uv = l.uvs[t[k]];
            EXPECT_GE(uv[0], 0);
            EXPECT_LE(uv[0], 1.5);
            EXPECT_GE(uv[1], 0);
            EXPECT_LE(uv[1], 1);
            low = std::min(low, uv[0]);
            high = std::max(high, uv[0]);
            const std::size_t vertex = l.m.faces[f][k];
            const vec3& p = l.m.positions[vertex];
            // On the axis inside the sphere: the centre, or the vertex a
            // triangle the axis crosses is split at.
            const bool inside = across_of(vertex) == 0 && std::abs(p[1]) < 1;
            if (!inside) {
                EXPECT_NEAR(uv[1], v_of(vertex), 1e-12) << "face " << f << " corner " << k;
            }
        }
        // But for a side of the face unit closed to the centre at the
        // origin, whose centre takes the point of the sphere the side faces,
        // which for a side below the equator lies beyond the pole.
        const bool fan = l.m.positions[l.m.faces[f][0]] == vec3{0, 0, 0};
        if (!fan) {
            EXPECT_LE(high - low, 0.5 + 1e-12) << "face " << f;
        }
        const vec2& a = l.uvs[t[0]];
        const vec2& b = l.uvs[t[1]];
        const vec2& c = l.uvs[t[2]];
        const double area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        EXPECT_LT(area, -1e-12) << "face " << f;
    }
}

TEST(SurfaceTest, ObjectsOfEachFormInOrder) {
    for (const split_case& c : small_splits()) {
        for (int mode = 0; mode < 3; mode++) {  // open, closed, uv
            SCOPED_TRACE(name_of(c) + (mode == 1 ? " -c" : mode == 2 ? " -u" : ""));
            surface s({c.base, c.how, mode == 1, mode == 2}, purpose::scene);
            ASSERT_TRUE(s.ready());
            std::vector<std::pair<object_kind, declared_object::form>> got;
            for (int k = 0; k < s.object_count(); k++) {
                got.push_back({s.object(k).name.kind, s.object(k).made_as});
            }
            using form = declared_object::form;
            // The tetrahedron at frequency 1 keeps no triangle in its dome,
            // which is not declared.
            const bool empty = c.base == base_kind::tetrahedron && c.how.frequency == 1;
            ASSERT_GE(got.size(), empty ? 2u : 3u);
            EXPECT_EQ(got.front(), std::make_pair(object_kind::face_unit, form::mesh));
            EXPECT_EQ(got.back().first, object_kind::sphere);
            if (empty) {
                EXPECT_EQ(got.size(), 2u);
                continue;
            }
            EXPECT_EQ(got[got.size() - 2].first, object_kind::dome);
            const bool whole = mode != 0;
            const bool octahedron = c.base == base_kind::octahedron;
            const declared_object& sphere = s.object(s.object_count() - 1);
            const declared_object& dome = s.object(s.object_count() - 2);
            if (whole) {
                EXPECT_EQ(got.size(), 3u);
                EXPECT_EQ(sphere.made_as, form::mesh);
                EXPECT_EQ(sphere.whole->solid(), mode == 1);
                EXPECT_EQ(dome.made_as, form::mesh);
            } else if (octahedron) {
                // brevane's turns: four of the face unit about y, the dome
                // and the dome turned over.
                ASSERT_EQ(got.size(), 3u);
                ASSERT_EQ(dome.copy_count, 4);
                for (int k = 0; k < 4; k++) {
                    EXPECT_EQ(dome.copies[k].of.kind, object_kind::face_unit);
                    EXPECT_EQ(dome.copies[k].how.in_degrees, k != 0);
                    EXPECT_EQ(dome.copies[k].how.degrees[1], 90 * k);
                }
                ASSERT_EQ(sphere.copy_count, 2);
                EXPECT_EQ(sphere.copies[1].of.kind, object_kind::dome);
                EXPECT_EQ(sphere.copies[1].how.degrees[0], 180);
            } else {
                // The face unit on every face, the parts between.
                EXPECT_EQ(sphere.copy_count, static_cast<int>(counts_of(c.base).faces));
                for (std::size_t k = 1; k + 2 < got.size(); k++) {
                    EXPECT_EQ(got[k], std::make_pair(object_kind::part, form::mesh));
                }
            }
        }
    }
}

TEST(SurfaceTest, MeshesAreCountedClosedAndWoundOutward) {
    for (const split_case& c : small_splits()) {
        const std::uint64_t n = sides(c.how);
        const base_counts b = counts_of(c.base);
        for (bool closed : {false, true}) {
            for (bool uv : {false, true}) {
                SCOPED_TRACE(name_of(c) + (closed ? " -c" : "") + (uv ? " -u" : ""));
                surface s({c.base, c.how, closed, uv}, purpose::scene);
                ASSERT_TRUE(s.ready());
                // The face unit: (n + 1)(n + 2)/2 places and n^2 triangles,
                // and closed the centre and a fan of n over each side.
                mesh* unit = mesh_of(s, object_kind::face_unit);
                ASSERT_NE(unit, nullptr);
                const listed u = list_of(*unit);
                const std::uint64_t places = (n + 1) * (n + 2) / 2;
                EXPECT_EQ(u.m.positions.size(), places + (closed ? 1 : 0));
                EXPECT_EQ(u.m.faces.size(), n * n + (closed ? 3 * n : 0));
                EXPECT_EQ(unit->vertex_count(), u.m.positions.size());
                EXPECT_EQ(unit->face_count(), u.m.faces.size());
                for (std::uint64_t k = 0; k < places; k++) {
                    EXPECT_NEAR(norm(u.m.positions[k]), 1, 1e-15);
                }
                if (uv) expect_uv(u);
                if (!closed && !uv) continue;
                // The sphere: F n^2 triangles, F n^2 / 2 + 2 vertices; with
                // uv, where the tetrahedron's bottom face has no vertex at
                // its centre (3 does not divide n), the triangle about it is
                // split at the axis into three: one vertex, two faces more.
                mesh* sphere = mesh_of(s, object_kind::sphere);
                ASSERT_NE(sphere, nullptr);
                const listed whole = list_of(*sphere);
                const std::uint64_t split_at_axis =
                    uv && c.base == base_kind::tetrahedron && n % 3 != 0 ? 1 : 0;
                EXPECT_EQ(whole.m.faces.size(), b.faces * n * n + 2 * split_at_axis);
                EXPECT_EQ(whole.m.positions.size(), b.faces * n * n / 2 + 2 + split_at_axis);
                EXPECT_EQ(sphere->vertex_count(), whole.m.positions.size());
                EXPECT_EQ(sphere->normal_count(), whole.m.positions.size());
                if (uv) {
                    expect_uv(whole);
                    EXPECT_EQ(sphere->uv_count(), whole.uvs.size());
                }
                // Open with uv, the sphere is still closed by its own
                // triangles, and so is every solid.
                expect_solid(whole, whole.m.positions.size());
                const double sphere_volume = test::enclosed_volume(whole.m);
                EXPECT_LT(sphere_volume, 4 * pi / 3);
                mesh* dome = mesh_of(s, object_kind::dome);
                if (dome == nullptr) {
                    EXPECT_TRUE(c.base == base_kind::tetrahedron && c.how.frequency == 1);
                    continue;
                }
                const listed d = list_of(*dome);
                EXPECT_EQ(dome->vertex_count(), d.m.positions.size());
                EXPECT_EQ(dome->face_count(), d.m.faces.size());
                if (uv) expect_uv(d);
                if (!closed) continue;
                EXPECT_EQ(dome->normal_count() - d.extra_normals.size() + 1, d.m.positions.size());
                expect_solid(u, places);
                expect_solid(d, d.m.positions.size() - 1);
                // The face unit closed to the centre is the sphere's part
                // over one face: F of them make the sphere.
                EXPECT_NEAR(test::enclosed_volume(u.m) * static_cast<double>(b.faces),
                            sphere_volume, 1e-12);
                const double dome_volume = test::enclosed_volume(d.m);
                EXPECT_LT(dome_volume, sphere_volume);
                // Where the cut runs along edges through the centre the
                // dome is half the sphere, by its symmetry.
                const bool halves = c.base != base_kind::tetrahedron &&
                                    (c.how.depth != 0 || c.how.frequency % 2 == 0);
                if (halves) {
                    EXPECT_NEAR(dome_volume, sphere_volume / 2, 1e-12);
                }
            }
        }
    }
}

// The patterns of classes II and III and the duals with uv, as class I's:
// every face's uv triangle of an area, wound as the picture is seen. The
// sphere's triangle the axis crosses, where the tetrahedron's bottom face
// has no vertex at its centre (3 does not divide b - c), split into three
// there; a flat dual's faces centred on the axis fanned from their
// centres, one vertex and two triangles more each.
TEST(SurfaceTest, PatternsAndDualsUvAsClassI) {
    struct pattern_case {
        std::uint64_t b, c;
    };
    const pattern_case patterns[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {3, 3}};
    for (base_kind base : {base_kind::octahedron, base_kind::icosahedron, base_kind::tetrahedron}) {
        const base_counts b = counts_of(base);
        for (const pattern_case& pc : patterns) {
            split how;
            how.frequency = pc.b;
            how.c = pc.c;
            const std::uint64_t T = pc.b * pc.b + pc.b * pc.c + pc.c * pc.c;
            for (int form = 0; form < 3; form++) {  // no dual, flat, sphere
                for (bool closed : {false, true}) {
                    SCOPED_TRACE(std::string(geometry::base_name(base)) + " -f " +
                                 std::to_string(pc.b) + "," + std::to_string(pc.c) +
                                 (form == 1   ? " --dual=flat"
                                  : form == 2 ? " --dual=sphere"
                                              : "") +
                                 (closed ? " -c" : "") + " -u");
                    shape chosen{base, how, closed, true};
                    chosen.dual = form != 0;
                    chosen.dual_shape = form == 2 ? dual_form::sphere : dual_form::flat;
                    surface s(chosen, purpose::scene);
                    ASSERT_TRUE(s.ready());
                    const dual* whole_dual = s.dual_sphere();
                    if (whole_dual != nullptr &&
                        (whole_dual->degenerate() || whole_dual->folded())) {
                        continue;
                    }
                    for (object_kind kind :
                         {object_kind::face_unit, object_kind::dome, object_kind::sphere}) {
                        mesh* m = mesh_of(s, kind);
                        if (m == nullptr) continue;
                        SCOPED_TRACE(kind == object_kind::face_unit ? "face unit"
                                     : kind == object_kind::dome    ? "dome"
                                                                    : "sphere");
                        const listed l = list_of(*m);
                        expect_uv(l);
                        if (kind != object_kind::sphere) continue;
                        std::uint64_t triangles = b.faces * T;
                        if (form == 0) {
                            const bool split_at_axis =
                                base == base_kind::tetrahedron && (pc.b + 2 * pc.c) % 3 != 0;
                            triangles += split_at_axis ? 2 : 0;
                        } else {
                            // The dual's faces: k - 2 triangles for k corners,
                            // or k fanned from the centre: those centred on
                            // the axis where flat, all on the sphere.
                            std::uint64_t corners = 0, faces = 0, on_axis = 0;
                            whole_dual->each_face(
                                [&](const std::uint32_t*, int k, const geometry::vertex& v) {
                                    corners += static_cast<std::uint64_t>(k);
                                    faces++;
                                    on_axis += v.x == 0 && v.z == 0;
                                    return true;
                                });
                            EXPECT_EQ(on_axis,
                                      base == base_kind::tetrahedron && (pc.b + 2 * pc.c) % 3 != 0
                                          ? 1u
                                          : 2u);
                            triangles = form == 2 ? corners : corners - 2 * faces + 2 * on_axis;
                        }
                        EXPECT_EQ(l.m.faces.size(), triangles);
                        if (form == 0 || closed) expect_solid(l, l.m.positions.size());
                    }
                }
            }
        }
    }
}

// The closed face unit of the octahedron at frequency 1, worked out by
// hand: the face (0, 1, 0), (0, 0, 1), (1, 0, 0), the centre, a fan of one
// triangle over each side, and each side's plane's normal pointing away
// from the third corner.
TEST(SurfaceTest, ClosedFaceUnitByHand) {
    surface s({base_kind::octahedron, {0, 1}, true, false}, purpose::scene);
    ASSERT_TRUE(s.ready());
    const listed u = list_of(*mesh_of(s, object_kind::face_unit));
    const std::vector<vec3> points = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(u.m.positions, points);
    const std::vector<index3> faces = {{0, 1, 2}, {3, 1, 0}, {3, 2, 1}, {3, 0, 2}};
    EXPECT_EQ(u.m.faces, faces);
    const std::vector<vec3> normals = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    EXPECT_EQ(u.extra_normals, normals);
    const std::vector<index3> normal_faces = {{0, 1, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}};
    EXPECT_EQ(u.normal_faces, normal_faces);
}

// A vertex on the image's seam, u = 0 at +x: its own uv is at the image's
// left edge, and the faces beyond the seam, towards -z, take its shifted
// uv at the right edge.
TEST(SurfaceTest, VertexOnTheSeamHasASecondUv) {
    surface s({base_kind::octahedron, {0, 2}, false, true}, purpose::scene);
    ASSERT_TRUE(s.ready());
    const listed l = list_of(*mesh_of(s, object_kind::sphere));
    std::size_t plus_x = l.m.positions.size();
    for (std::size_t k = 0; k < l.m.positions.size(); k++) {
        if (l.m.positions[k] == vec3{1, 0, 0}) plus_x = k;
    }
    ASSERT_LT(plus_x, l.m.positions.size());
    // Its own uv follows those of the vertices before it, but for the pole
    // (0, 1, 0), the first, which has none of its own.
    ASSERT_EQ(l.m.positions[0], (vec3{0, 1, 0}));
    EXPECT_EQ(l.uvs[plus_x - 1], (vec2{0, 0.5}));
    int left = 0, right = 0;
    for (std::size_t f = 0; f < l.m.faces.size(); f++) {
        for (int k = 0; k < 3; k++) {
            if (l.m.faces[f][k] != plus_x) continue;
            double z = 0;
            for (std::uint64_t corner : l.m.faces[f]) z += l.m.positions[corner][2];
            const vec2& uv = l.uvs[l.uv_faces[f][k]];
            EXPECT_EQ(uv[1], 0.5);
            if (z < 0) {
                EXPECT_EQ(uv[0], 1);
                right++;
            } else {
                EXPECT_EQ(uv[0], 0);
                left++;
            }
        }
    }
    // Four faces meet at a corner of the octahedron split twice: two on
    // each side of the seam.
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 2);
}

// A copy's point placed by its transform's map and shift; where the
// transform keeps whole degrees too, the point as POV-Ray's rotate by them
// places it must be the same, bit for bit.
vec3 placed(const transform& t, const vec3& p) {
    const double* m = t.matrix;
    const vec3 q = {m[0] * p[0] + m[3] * p[1] + m[6] * p[2] + t.shift.x,
                    m[1] * p[0] + m[4] * p[1] + m[7] * p[2] + t.shift.y,
                    m[2] * p[0] + m[5] * p[1] + m[8] * p[2] + t.shift.z};
    if (t.in_degrees) {
        test::pov_transform r;
        r.kind = test::pov_transform_kind::rotate;
        for (int k = 0; k < 3; k++) r.values[k] = t.degrees[k];
        const vec3 turned = test::apply(test::affine_of(r), p);
        for (int k = 0; k < 3; k++) EXPECT_EQ(q[k] + 0.0, turned[k] + 0.0) << "degrees and map";
    }
    return q;
}

using placed_triangles = std::vector<std::array<vec3, 3>>;

// The triangles of the object named, its copies placed.
void flatten(surface& s, const object_name& name, const std::vector<transform>& turns,
             std::map<std::pair<int, int>, placed_triangles>& meshes, placed_triangles* out) {
    for (int k = 0; k < s.object_count(); k++) {
        declared_object& o = s.object(k);
        if (o.name.kind != name.kind || o.name.part != name.part) continue;
        if (o.made_as == declared_object::form::copies) {
            for (int c = 0; c < o.copy_count; c++) {
                std::vector<transform> inner = {o.copies[c].how};
                inner.insert(inner.end(), turns.begin(), turns.end());
                flatten(s, o.copies[c].of, inner, meshes, out);
            }
            return;
        }
        const placed_triangles& own = meshes[{static_cast<int>(name.kind), name.part}];
        for (std::array<vec3, 3> t : own) {
            for (vec3& p : t) {
                for (const transform& turn : turns) p = placed(turn, p);
            }
            out->push_back(t);
        }
        return;
    }
    FAIL() << "no object of kind " << static_cast<int>(name.kind);
}

// Triangles as sets of rounded corners, started at the least, so that the
// winding counts.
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

// The dome and the sphere of placed copies are the closed sphere's and the
// closed dome's own triangles.
TEST(SurfaceTest, CopiesPlacedMakeTheSphereAndTheDome) {
    for (const split_case& c : small_splits()) {
        SCOPED_TRACE(name_of(c));
        surface open({c.base, c.how, false, false}, purpose::scene);
        surface whole({c.base, c.how, false, true}, purpose::scene);
        ASSERT_TRUE(open.ready() && whole.ready());
        std::map<std::pair<int, int>, placed_triangles> meshes;
        for (int k = 0; k < open.object_count(); k++) {
            declared_object& o = open.object(k);
            if (o.made_as != declared_object::form::mesh) continue;
            const listed l = list_of(*o.whole);
            placed_triangles& own = meshes[{static_cast<int>(o.name.kind), o.name.part}];
            for (const index3& f : l.m.faces) {
                own.push_back({l.m.positions[f[0]], l.m.positions[f[1]], l.m.positions[f[2]]});
            }
        }
        // Each copy of the face unit goes onto a face of its own, corner by
        // corner, the faces in order: on the sphere every face.
        const geometry::polyhedron& base = open.base();
        const bool empty = c.base == base_kind::tetrahedron && c.how.frequency == 1;
        if (c.base != base_kind::octahedron && !empty) {
            for (object_kind kind : {object_kind::sphere, object_kind::dome}) {
                const declared_object& o =
                    open.object(open.object_count() - (kind == object_kind::sphere ? 1 : 2));
                int last = -1;
                for (int k = 0; k < o.copy_count; k++) {
                    if (o.copies[k].of.kind != object_kind::face_unit) continue;
                    int onto = -1;
                    for (int f = 0; f < base.face_count && onto < 0; f++) {
                        bool same = true;
                        for (int i = 0; i < 3; i++) {
                            const geometry::vertex& a = base.corners[base.faces[0][i]];
                            const geometry::vertex& b = base.corners[base.faces[f][i]];
                            const vec3 p = placed(o.copies[k].how, {a.x, a.y, a.z});
                            same = same && norm(minus(p, {b.x, b.y, b.z})) < 1e-12;
                        }
                        if (same) onto = f;
                    }
                    EXPECT_GT(onto, last) << "copy " << k;
                    if (kind == object_kind::sphere) {
                        EXPECT_EQ(onto, k);
                    }
                    last = onto;
                }
            }
        }
        for (object_kind kind : {object_kind::sphere, object_kind::dome}) {
            if (kind == object_kind::dome && empty) continue;
            placed_triangles copies;
            flatten(open, {kind, 0}, {}, meshes, &copies);
            mesh* m = mesh_of(whole, kind);
            placed_triangles expected;
            if (m != nullptr) {
                const listed l = list_of(*m);
                // With uv, a triangle the axis crosses comes as three about
                // the vertex on the axis, (a, b, p), (b, c, p), (c, a, p):
                // their first corners in turn are the triangle's.
                std::vector<vec3> around_axis;
                for (const index3& f : l.m.faces) {
                    const vec3& p = l.m.positions[f[2]];
                    if (p[0] == 0 && p[2] == 0 && std::abs(p[1]) < 1) {
                        around_axis.push_back(l.m.positions[f[0]]);
                        if (around_axis.size() == 3) {
                            expected.push_back({around_axis[0], around_axis[1], around_axis[2]});
                        }
                        continue;
                    }
                    expected.push_back(
                        {l.m.positions[f[0]], l.m.positions[f[1]], l.m.positions[f[2]]});
                }
                EXPECT_TRUE(around_axis.empty() || around_axis.size() == 3);
            }
            EXPECT_EQ(copies.size(), expected.size());
            EXPECT_TRUE(keys_of(copies) == keys_of(expected))
                << (kind == object_kind::sphere ? "sphere" : "dome");
        }
    }
}

// A frame's groups: n struts along an edge with n - 1 hubs between them,
// 3n(n - 1)/2 struts and (n - 1)(n - 2)/2 hubs inside a face; placed on
// every face, edge and corner they make the sphere's 3 F n^2 / 2 struts and
// F n^2 / 2 + 2 hubs, each once. The dome's group has the closed dome's
// struts and hubs.
TEST(SurfaceTest, FrameGroupsHaveEveryStrutAndHubOnce) {
    for (const split_case& c : small_splits()) {
        SCOPED_TRACE(name_of(c));
        const std::uint64_t n = sides(c.how);
        const base_counts b = counts_of(c.base);
        surface s({c.base, c.how, false, false}, purpose::frame);
        ASSERT_TRUE(s.ready());
        const double shortest = s.shortest_strut();
        std::map<object_kind, std::pair<std::uint64_t, std::uint64_t>> groups;
        for (int k = 0; k < s.object_count(); k++) {
            const declared_object& o = s.object(k);
            if (o.made_as != declared_object::form::group) continue;
            std::set<std::pair<std::uint32_t, std::uint32_t>> struts;
            std::uint64_t strut_count = 0, hubs = 0;
            o.group->each_strut([&](const geometry::vertex& p, const geometry::vertex& q,
                                    std::uint32_t u, std::uint32_t v) {
                strut_count++;
                struts.insert({std::min(u, v), std::max(u, v)});
                EXPECT_LT(std::max(u, v), o.group->hub_numbers());
                // Every strut is a side of the split, none shorter than the
                // shortest.
                const double length = norm(minus({p.x, p.y, p.z}, {q.x, q.y, q.z}));
                EXPECT_GE(length, shortest - 1e-15);
                return true;
            });
            EXPECT_EQ(struts.size(), strut_count) << "a strut twice";
            o.group->each_hub([&](const geometry::vertex&) {
                hubs++;
                return true;
            });
            groups[o.name.kind] = {strut_count, hubs};
        }
        EXPECT_EQ(groups[object_kind::edge_group], std::make_pair(n, n - 1));
        if (n > 1) {
            EXPECT_EQ(groups[object_kind::face_group],
                      std::make_pair(3 * n * (n - 1) / 2, (n - 1) * (n - 2) / 2));
        } else {
            EXPECT_EQ(groups.count(object_kind::face_group), 0u);
        }
        const auto& [inside_struts, inside_hubs] = groups[object_kind::face_group];
        EXPECT_EQ(b.faces * inside_struts + b.edges * n, 3 * b.faces * n * n / 2);
        EXPECT_EQ(b.faces * inside_hubs + b.edges * (n - 1) + b.corners, b.faces * n * n / 2 + 2);
        const declared_object& sphere = s.object(s.object_count() - 1);
        EXPECT_EQ(sphere.copy_count, static_cast<int>((n > 1 ? b.faces : 0) + b.edges + b.corners));
        if (c.base == base_kind::octahedron) continue;
        // The dome's group: the sides of the dome's triangles, each once,
        // and its vertices, numbered alike in the dome of one piece.
        surface whole({c.base, c.how, false, true}, purpose::scene);
        ASSERT_TRUE(whole.ready());
        mesh* dome = mesh_of(whole, object_kind::dome);
        if (dome == nullptr) {
            EXPECT_EQ(groups.count(object_kind::dome), 0u);
            continue;
        }
        const listed d = list_of(*dome);
        std::set<std::pair<std::uint32_t, std::uint32_t>> sides_of_dome, struts;
        for (const index3& t : d.m.faces) {
            for (int k = 0; k < 3; k++) {
                const auto u = static_cast<std::uint32_t>(t[k]);
                const auto v = static_cast<std::uint32_t>(t[(k + 1) % 3]);
                sides_of_dome.insert({std::min(u, v), std::max(u, v)});
            }
        }
        const declared_object& group = s.object(s.object_count() - 2);
        ASSERT_EQ(group.made_as, declared_object::form::group);
        group.group->each_strut([&](const geometry::vertex&, const geometry::vertex&,
                                    std::uint32_t u, std::uint32_t v) {
            struts.insert({std::min(u, v), std::max(u, v)});
            return true;
        });
        EXPECT_TRUE(struts == sides_of_dome);
        EXPECT_EQ(groups[object_kind::dome].first, sides_of_dome.size());
        EXPECT_EQ(groups[object_kind::dome].second, d.m.positions.size());
    }
}

}  // namespace
}  // namespace brevane::surface
