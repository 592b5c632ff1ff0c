// Each mesh format in its readers' frame, run in process and read back by
// the tests' own readers: the same object as the POV-Ray text's, face for
// face, mapped into the format's axes (OBJ, PLY and OFF right-handed with
// y up, (x, y, -z); STL and 3MF with z up, (x, z, y)) with every face's
// corners in reverse order, as both maps reflect; every face wound outwards
// there; uv, where a format keeps it, the POV-Ray text's of the same
// corner, its triangle wound as the face; no vertex, vt or normal that no
// face uses, no uv triangle without an area, every normal of unit length
// and through the same map.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/support/in_process.h"
#include "tests/support/mesh_reader.h"
#include "tests/support/package_reader.h"
#include "tests/support/vectors.h"

namespace brevane::test {
namespace {

// A format's axes from POV-Ray's: where each of x, y, z goes, and its sign.
struct axes {
    int axis[3];
    double sign[3];
};
constexpr axes y_up = {{0, 1, 2}, {1, 1, -1}};
constexpr axes z_up = {{0, 2, 1}, {1, 1, 1}};

vec3 to_frame(const axes& a, const vec3& p) {
    return {a.sign[0] * p[a.axis[0]], a.sign[1] * p[a.axis[1]], a.sign[2] * p[a.axis[2]]};
}

// The signed area of a uv triangle: positive counterclockwise.
double uv_area(const vec2& a, const vec2& b, const vec2& c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// Whether got holds the triangles of expected, each once: the same corners
// within tolerance in the same turning order, from any corner.
bool same_triangles(const std::vector<triangle>& expected, const std::vector<triangle>& got,
                    double tolerance, std::string* why) {
    if (expected.size() != got.size()) {
        *why = std::to_string(got.size()) + " triangles, not " + std::to_string(expected.size());
        return false;
    }
    // The expected ones by the cell of their first corner's x, y, z.
    const double cell = 1e-3;
    auto cell_of = [&](const vec3& p) {
        return std::array<long long, 3>{std::llround(p[0] / cell), std::llround(p[1] / cell),
                                        std::llround(p[2] / cell)};
    };
    std::map<std::array<long long, 3>, std::vector<std::size_t>> cells;
    for (std::size_t k = 0; k < expected.size(); k++) cells[cell_of(expected[k][0])].push_back(k);
    std::vector<bool> taken(expected.size());
    auto close = [&](const vec3& a, const vec3& b) { return norm(minus(a, b)) <= tolerance; };
    for (std::size_t g = 0; g < got.size(); g++) {
        bool found = false;
        for (int start = 0; start < 3 && !found; start++) {
            const std::array<long long, 3> c = cell_of(got[g][start]);
            for (long long dx = -1; dx <= 1 && !found; dx++) {
                for (long long dy = -1; dy <= 1 && !found; dy++) {
                    for (long long dz = -1; dz <= 1 && !found; dz++) {
                        auto it = cells.find({c[0] + dx, c[1] + dy, c[2] + dz});
                        if (it == cells.end()) continue;
                        for (std::size_t e : it->second) {
                            if (taken[e]) continue;
                            if (close(got[g][start], expected[e][0]) &&
                                close(got[g][(start + 1) % 3], expected[e][1]) &&
                                close(got[g][(start + 2) % 3], expected[e][2])) {
                                taken[e] = found = true;
                                break;
                            }
                        }
                    }
                }
            }
        }
        if (!found) {
            *why = "triangle " + std::to_string(g) + " is none of the POV-Ray object's";
            return false;
        }
    }
    return true;
}

// The name the POV-Ray text declares the object by: a pattern's unit a
// third of a face where it is one.
std::string declared_name(const std::string& base, const std::string& object, bool third) {
    if (object == "sphere") return "brevane";
    if (object == "dome") return "brevane_hemisphere";
    if (base == "icosahedron") return third ? "brevane_sixtieth" : "brevane_twentieth";
    if (base == "tetrahedron") return third ? "brevane_twelfth" : "brevane_quarter";
    return third ? "brevane_twenty_fourth" : "brevane_eighth";
}

struct read_file {
    mesh_read_result r;
    bool soup = false;  // STL: a face's corners of its own
};

read_file read_format(const std::string& format, const std::string& bytes) {
    if (format == "obj") return {read_obj(bytes)};
    if (format == "stl") return {read_stl(bytes), true};
    if (format == "ply") return {read_ply(bytes)};
    if (format == "off") return {read_off(bytes)};
    const threemf_read_result t = read_3mf(bytes);
    read_file f{t.model};
    if (!t.ok()) f.r.error = t.error;
    return f;
}

// Class I, the patterns of classes II and III (a third of a face their
// unit at (3, 3), the face at (2, 1)) and the duals, flat ones with their
// polygons as they are in OFF and in OBJ and PLY without uv, each fanned
// from its first corner by the readers.
TEST(FrameTest, EveryFormatHoldsThePovRayObjectInItsReadersFrame) {
    struct split_case {
        std::vector<std::string> args;
        bool third = false;  // the pattern's unit a third of a face, but as a solid
        bool dual = false;
    };
    const split_case splits[] = {
        {{"-f", "3"}},
        {{"-r", "2"}},
        {{"-f", "2,1"}},
        {{"-f", "3,3"}, true},
        {{"-f", "2,1", "--dual"}, false, true},
        {{"-f", "3", "--dual=sphere"}, false, true},
    };
    for (const std::string base : {"octahedron", "icosahedron", "tetrahedron"}) {
        for (const split_case& split : splits) {
            for (const bool closed : {false, true}) {
                for (const std::string object : {"sphere", "dome", "face"}) {
                    // A dual has no face unit.
                    if (split.dual && object == "face") continue;
                    // The tetrahedron's dome at -f 1 is empty; none here.
                    std::vector<std::string> args = {"-b", base};
                    args.insert(args.end(), split.args.begin(), split.args.end());
                    args.push_back("--object=" + object);
                    args.push_back("--radius=2.5");
                    if (closed) args.push_back("-c");
                    std::string named;
                    for (const std::string& a : split.args) named += a + " ";
                    for (const std::string format : {"obj", "stl", "ply", "off", "3mf"}) {
                        const bool printer = format == "stl" || format == "3mf";
                        const bool solid = closed || printer;
                        // A dual's polygons kept as they are, without uv,
                        // in PLY and (for the flat ones) OBJ too.
                        const bool uv = format == "obj" || (format == "ply" && !solid);
                        const bool normals =
                            !split.dual && (format == "obj" || (format == "ply" && !solid));
                        SCOPED_TRACE(base + " " + named + object + (closed ? " -c " : " ") +
                                     format);
                        // The POV-Ray text of the same object, the same
                        // solid, the same uv.
                        std::vector<std::string> pov_args = args;
                        if (solid && !closed) pov_args.push_back("-c");
                        if (uv) pov_args.push_back("-u");
                        if (normals) pov_args.push_back("-s");
                        const ran pov = run_mesh2_in_process(pov_args);
                        ASSERT_EQ(pov.status, 0) << pov.err;
                        const pov_read_result scene = read_pov(pov.out);
                        ASSERT_TRUE(scene.ok()) << scene.error;
                        const placement placed =
                            place(scene.scene, declared_name(base, object, split.third && !solid));
                        ASSERT_TRUE(placed.ok()) << placed.error;
                        // The file.
                        std::vector<std::string> file_args = args;
                        file_args.push_back("--format=" + format);
                        if (uv) file_args.push_back("-u");
                        if (normals) file_args.push_back("-s");
                        const ran run = run_mesh2_in_process(file_args);
                        ASSERT_EQ(run.status, 0) << run.err;
                        const read_file file = read_format(format, run.out);
                        ASSERT_TRUE(file.r.ok()) << file.r.error;
                        const indexed_mesh& m = file.r.mesh;
                        const axes& frame = printer ? z_up : y_up;
                        // Face for face the POV-Ray object's, mapped, each
                        // with its corners in reverse order.
                        const double tolerance = format == "stl" || format == "ply" ? 1e-5 : 1e-8;
                        std::vector<triangle> expected, got;
                        for (const triangle& t : placed.triangles) {
                            expected.push_back({to_frame(frame, t[0]), to_frame(frame, t[2]),
                                                to_frame(frame, t[1])});
                        }
                        for (const index3& f : m.faces) {
                            got.push_back(
                                {m.positions[f[0]], m.positions[f[1]], m.positions[f[2]]});
                        }
                        std::string why;
                        EXPECT_TRUE(same_triangles(expected, got, tolerance, &why)) << why;
                        // Wound outwards: a solid closed, of positive
                        // volume; an open surface with no face's normal
                        // towards the centre (a solid's base need not face
                        // away from it).
                        const indexed_mesh welded = file.soup ? weld_exact(m) : weld_within(m);
                        const outward_check out = check_outward(welded);
                        if (solid) {
                            EXPECT_TRUE(check_closed(welded).closed);
                            EXPECT_GT(out.volume, 0);
                        } else {
                            EXPECT_EQ(out.inward_faces, 0u) << "face " << out.first_inward;
                        }
                        // No vertex, uv or normal that no face uses.
                        if (!file.soup) {
                            std::vector<bool> used(m.positions.size());
                            for (const index3& f : m.faces) {
                                for (std::uint64_t k : f) used[k] = true;
                            }
                            EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
                        }
                        for (const auto& [list, faces] :
                             {std::pair{m.uvs.size(), &m.uv_faces},
                              std::pair{m.normals.size(), &m.normal_faces}}) {
                            if (faces->empty()) continue;
                            std::vector<bool> used(list);
                            for (const index3& f : *faces) {
                                for (std::uint64_t k : f) used[k] = true;
                            }
                            EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
                        }
                        if (uv) {
                            // The POV-Ray text's uv of each corner, the
                            // corners in reverse order; every uv triangle
                            // wound counterclockwise, as the face is.
                            const auto& mesh2 = std::get<pov_mesh2>(
                                scene.scene
                                    .find(declared_name(base, object, split.third && !solid))
                                    ->object.value);
                            const indexed_mesh pm = mesh_of(mesh2);
                            const auto& pov_uv_faces = pm.uv_faces.empty() ? pm.faces : pm.uv_faces;
                            const auto& uv_faces = m.uv_faces.empty() ? m.faces : m.uv_faces;
                            ASSERT_EQ(uv_faces.size(), pov_uv_faces.size());
                            const double within = format == "ply" ? 1e-7 : 0;
                            for (std::size_t f = 0; f < uv_faces.size(); f++) {
                                const int order[3] = {0, 2, 1};
                                for (int k = 0; k < 3; k++) {
                                    const vec2& a = m.uvs[uv_faces[f][k]];
                                    const vec2& b = pm.uvs[pov_uv_faces[f][order[k]]];
                                    EXPECT_NEAR(a[0], b[0], within) << "face " << f;
                                    EXPECT_NEAR(a[1], b[1], within) << "face " << f;
                                }
                                const double area =
                                    uv_area(m.uvs[uv_faces[f][0]], m.uvs[uv_faces[f][1]],
                                            m.uvs[uv_faces[f][2]]);
                                EXPECT_GT(area, 1e-9) << "face " << f;
                                // And in POV-Ray's left-handed axes the
                                // other way, but never without an area.
                                EXPECT_LT(
                                    uv_area(pm.uvs[pov_uv_faces[f][0]], pm.uvs[pov_uv_faces[f][1]],
                                            pm.uvs[pov_uv_faces[f][2]]),
                                    -1e-9)
                                    << "face " << f;
                            }
                        }
                        if (normals) {
                            // The POV-Ray text's normals too: one a vertex,
                            // or a solid's flat ones after, each of unit
                            // length.
                            const auto& mesh2 = std::get<pov_mesh2>(
                                scene.scene
                                    .find(declared_name(base, object, split.third && !solid))
                                    ->object.value);
                            for (const vec3& n : mesh2.normal_vectors.entries) {
                                EXPECT_NEAR(norm(n), 1, 1e-9);
                            }
                            // Unit normals, each a vertex's on the sphere,
                            // its point's direction, or a flat face's.
                            ASSERT_FALSE(m.normal_faces.empty() &&
                                         m.normals.size() != m.positions.size());
                            const auto& normal_faces =
                                m.normal_faces.empty() ? m.faces : m.normal_faces;
                            for (std::size_t f = 0; f < m.faces.size(); f++) {
                                const vec3 a = m.positions[m.faces[f][0]];
                                const vec3 facing = cross(minus(m.positions[m.faces[f][1]], a),
                                                          minus(m.positions[m.faces[f][2]], a));
                                for (int k = 0; k < 3; k++) {
                                    const vec3& n = m.normals[normal_faces[f][k]];
                                    EXPECT_NEAR(norm(n), 1, format == "ply" ? 1e-6 : 1e-9);
                                    EXPECT_GT(dot(n, facing), 0) << "face " << f;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace brevane::test
