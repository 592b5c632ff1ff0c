// The independent mesh reader (tests/support/mesh_reader.h): its POV-Ray
// reader, placement and format readers against small inputs written here
// by hand, its checks against solids worked out by hand and faults planted
// in them, and brevane-mesh2's own text through all of it.
#include "tests/support/mesh_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace brevane::test {
namespace {

const double pi = std::acos(-1.0);
const double ball = 4 * pi / 3;

// ---------------------------------------------------------------------------
// Solids worked out by hand, each face wound so that (b - a) x (c - a)
// points out.

// Corners at the origin and on the axes: the faces z = 0, y = 0, x = 0 and
// x + y + z = 1, whose normals work out as (0, 0, -1), (0, -1, 0), (-1, 0, 0)
// and (1, 1, 1). Volume 1/6.
const std::vector<vec3> tetra_points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const std::vector<index3> tetra_faces = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};

// The unit cube, corner x + 2 y + 4 z at (x, y, z); two triangles a side,
// in the order z = 0, z = 1, y = 0, y = 1, x = 0, x = 1. Volume 1.
const std::vector<vec3> cube_points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                       {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
const std::vector<index3> cube_faces = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6},
                                        {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7},
                                        {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};

// The octahedron of the unit axes, one face an octant: (X, Y, Z) where the
// octant's signs multiply to +1, (X, Z, Y) where to -1, since det(X, Y, Z)
// is that product. Volume 8 / 6 = 4/3.
const std::vector<vec3> octa_points = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                       {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
const std::vector<index3> octa_faces = {{0, 2, 4}, {1, 4, 2}, {0, 4, 3}, {1, 3, 4},
                                        {0, 5, 2}, {1, 2, 5}, {0, 3, 5}, {1, 5, 3}};

indexed_mesh mesh(const std::vector<vec3>& points, const std::vector<index3>& faces) {
    indexed_mesh m;
    m.positions = points;
    m.faces = faces;
    return m;
}

// ---------------------------------------------------------------------------
// Little-endian bytes for the binary formats, written here by hand.

void put_u32(std::string* out, std::uint32_t v) {
    for (int k = 0; k < 4; k++) out->push_back(static_cast<char>(v >> (8 * k)));
}

void put_float(std::string* out, float f) {
    put_u32(out, std::bit_cast<std::uint32_t>(f));
}

// A binary STL of the triangles, their normals left zero as many writers
// leave them.
std::string stl_of(const std::vector<vec3>& points, const std::vector<index3>& faces) {
    std::string out = "brevane cube";
    out.resize(80, '\0');
    put_u32(&out, static_cast<std::uint32_t>(faces.size()));
    for (const index3& f : faces) {
        for (int k = 0; k < 3; k++) put_float(&out, 0);
        for (std::uint64_t i : f)
            for (double x : points[i]) put_float(&out, static_cast<float>(x));
        out += std::string(2, '\0');
    }
    return out;
}

// A value of a PLY type, little-endian.
void put_ply(std::string* out, const std::string& type, double v) {
    if (type == "float" || type == "float32") {
        put_float(out, static_cast<float>(v));
    } else if (type == "double" || type == "float64") {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        put_u32(out, static_cast<std::uint32_t>(bits));
        put_u32(out, static_cast<std::uint32_t>(bits >> 32));
    } else if (type == "uchar" || type == "uint8") {
        out->push_back(static_cast<char>(static_cast<int>(v)));
    } else {  // int, uint, int32, uint32
        put_u32(out, static_cast<std::uint32_t>(static_cast<std::int64_t>(v)));
    }
}

struct ply_property {
    std::string type, name;
};

// A PLY of the vertex rows (one value a property) and the faces' corner
// lists, with the face list declared as face_property ("property list
// uchar int vertex_indices") and more header lines and bytes after.
std::string ply_of(const std::vector<ply_property>& properties,
                   const std::vector<std::vector<double>>& rows,
                   const std::vector<std::vector<double>>& faces,
                   const std::string& face_property = "property list uchar int vertex_indices",
                   const std::string& more_header = "", const std::string& more_bytes = "") {
    std::string out = "ply\nformat binary_little_endian 1.0\ncomment written by hand\n";
    out += "element vertex " + std::to_string(rows.size()) + "\n";
    for (const auto& p : properties) out += "property " + p.type + " " + p.name + "\n";
    out += "element face " + std::to_string(faces.size()) + "\n" + face_property + "\n";
    out += more_header + "end_header\n";
    for (const auto& row : rows)
        for (std::size_t k = 0; k < row.size(); k++) put_ply(&out, properties[k].type, row[k]);
    std::string count_type = "uchar", index_type = "int";
    {
        char a[32], b[32];
        if (std::sscanf(face_property.c_str(), "property list %31s %31s", a, b) == 2) {
            count_type = a;
            index_type = b;
        }
    }
    for (const auto& f : faces) {
        put_ply(&out, count_type, static_cast<double>(f.size()));
        for (double i : f) put_ply(&out, index_type, i);
    }
    return out + more_bytes;
}

// OBJ and OFF text of the cube, as such files are written.
std::string cube_obj() {
    std::string out = "# the unit cube\no cube\n";
    for (const vec3& p : cube_points) {
        out += "v " + std::to_string(int(p[0])) + " " + std::to_string(int(p[1])) + " " +
               std::to_string(int(p[2])) + "\n";
    }
    for (const index3& f : cube_faces) {
        out += "f " + std::to_string(f[0] + 1) + " " + std::to_string(f[1] + 1) + " " +
               std::to_string(f[2] + 1) + "\n";
    }
    return out;
}

std::string cube_off() {
    std::string out = "OFF\n8 12 18\n";
    for (const vec3& p : cube_points) {
        out += std::to_string(int(p[0])) + " " + std::to_string(int(p[1])) + " " +
               std::to_string(int(p[2])) + "\n";
    }
    for (const index3& f : cube_faces) {
        out += "3 " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " +
               std::to_string(f[2]) + "\n";
    }
    return out;
}

// ---------------------------------------------------------------------------
// The POV-Ray reader

const std::string hand_scene =
    "/* model data written by hand */\n"                              // 1
    "/* a second line of comment */\n"                                // 2
    "\n"                                                              // 3
    "#declare tri =\n"                                                // 4
    "mesh2 {\n"                                                       // 5
    "\tvertex_vectors {\n"                                            // 6
    "\t\t3,\n"                                                        // 7
    "\t\t<0.0000000000, 1.0000000000, 0.0000000000>,\n"               // 8
    "\t\t<0.0000000000, 0.0000000000, 1.0000000000>,\n"               // 9
    "\t\t<1.0000000000, -0.0000000000, 0.0000000000>\n"               // 10
    "\t}\n"                                                           // 11
    "\tnormal_vectors {\n"                                            // 12
    "\t\t1,\n"                                                        // 13
    "\t\t<0.5773502692, 0.5773502692, 0.5773502692>\n"                // 14
    "\t}\n"                                                           // 15
    "\tuv_vectors {\n"                                                // 16
    "\t\t3,\n"                                                        // 17
    "\t\t<0.5000000000, 1.0000000000>,\n"                             // 18
    "\t\t<0.2500000000, 0.5000000000>,\n"                             // 19
    "\t\t<0.0000000000, 0.5000000000>\n"                              // 20
    "\t}\n"                                                           // 21
    "\tface_indices {\n"                                              // 22
    "\t\t1,\n"                                                        // 23
    "\t\t<0, 1, 2>\n"                                                 // 24
    "\t}\n"                                                           // 25
    "\tnormal_indices {\n"                                            // 26
    "\t\t1,\n"                                                        // 27
    "\t\t<0, 0, 0>\n"                                                 // 28
    "\t}\n"                                                           // 29
    "\tuv_indices {\n"                                                // 30
    "\t\t1,\n"                                                        // 31
    "\t\t<2, 1, 0>\n"                                                 // 32
    "\t}\n"                                                           // 33
    "\tinside_vector <0.1234, 0.3456, 0.9321>\n"                      // 34
    "}\n"                                                             // 35
    "\n"                                                              // 36
    "\n"                                                              // 37
    "#declare hub = \n"                                               // 38
    "sphere { <0.0000000000, 0.0000000000, 0.0000000000>, 0.25 }\n"   // 39
    "\n"                                                              // 40
    "\n"                                                              // 41
    "#declare strut =\n"                                              // 42
    "blob {\n"                                                        // 43
    "\tthreshold 0.04\n"                                              // 44
    "\tcylinder { <0, 1, 0>, <0, 0, 1>, 0.05, 1 }\n"                  // 45
    "}\n"                                                             // 46
    "\n"                                                              // 47
    "\n"                                                              // 48
    "#declare empty = \n"                                             // 49
    "union {\n"                                                       // 50
    "}\n"                                                             // 51
    "\n"                                                              // 52
    "\n"                                                              // 53
    "#declare all = \n"                                               // 54
    "union {\n"                                                       // 55
    "\tobject { tri }\n"                                              // 56
    "\tobject { tri rotate <0, 90, 0> }\n"                            // 57
    "\tobject { tri matrix <0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0> }\n"  // 58
    "\tobject { hub translate <1, -2, 3.5> }\n"                       // 59
    "\tblob {\n"                                                      // 60
    "\t\tthreshold 0.5\n"                                             // 61
    "\t\tsphere { <0, 1, 0>, 0.1, 1 }\n"                              // 62
    "\t\tcylinder { <0, 1, 0>, <1, 0, 0>, 0.05, 2 }\n"                // 63
    "\t}\n"                                                           // 64
    "\tobject { empty }\n"                                            // 65
    "}\n";                                                            // 66

TEST(MeshReaderTest, PovTextIsReadIntoItsDeclarations) {
    const pov_read_result r = read_pov(hand_scene);
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& d = r.scene.declarations;
    ASSERT_EQ(d.size(), 5u);
    const struct {
        const char* name;
        std::size_t line;
        pov_kind kind;
    } expected[] = {{"tri", 4, pov_kind::mesh2},
                    {"hub", 38, pov_kind::sphere},
                    {"strut", 42, pov_kind::blob},
                    {"empty", 49, pov_kind::union_of},
                    {"all", 54, pov_kind::union_of}};
    for (std::size_t k = 0; k < 5; k++) {
        EXPECT_EQ(d[k].name, expected[k].name);
        EXPECT_EQ(d[k].line, expected[k].line) << d[k].name;
        EXPECT_EQ(d[k].object.kind(), expected[k].kind) << d[k].name;
    }

    const pov_mesh2& m = std::get<pov_mesh2>(d[0].object.value);
    EXPECT_EQ(m.vertex_vectors.declared, 3u);
    EXPECT_EQ(m.vertex_vectors.entries, (std::vector<vec3>{{0, 1, 0}, {0, 0, 1}, {1, -0.0, 0}}));
    ASSERT_TRUE(m.normal_vectors.present);
    EXPECT_EQ(m.normal_vectors.entries,
              (std::vector<vec3>{{0.5773502692, 0.5773502692, 0.5773502692}}));
    EXPECT_EQ(m.uv_vectors.entries, (std::vector<vec2>{{0.5, 1}, {0.25, 0.5}, {0, 0.5}}));
    EXPECT_EQ(m.face_indices.entries, (std::vector<index3>{{0, 1, 2}}));
    EXPECT_EQ(m.normal_indices.entries, (std::vector<index3>{{0, 0, 0}}));
    EXPECT_EQ(m.uv_indices.entries, (std::vector<index3>{{2, 1, 0}}));
    ASSERT_TRUE(m.inside_vector);
    EXPECT_EQ(*m.inside_vector, (vec3{0.1234, 0.3456, 0.9321}));
    const indexed_mesh tri = mesh_of(m);
    EXPECT_EQ(tri.normal_faces, (std::vector<index3>{{0, 0, 0}}));
    EXPECT_EQ(tri.uv_faces, (std::vector<index3>{{2, 1, 0}}));

    const pov_sphere& hub = std::get<pov_sphere>(d[1].object.value);
    EXPECT_EQ(hub.centre, (vec3{0, 0, 0}));
    EXPECT_EQ(hub.radius, 0.25);
    const pov_blob& strut = std::get<pov_blob>(d[2].object.value);
    EXPECT_EQ(strut.threshold, 0.04);
    ASSERT_EQ(strut.components.size(), 1u);
    EXPECT_TRUE(strut.components[0].cylinder);
    EXPECT_EQ(strut.components[0].a, (vec3{0, 1, 0}));
    EXPECT_EQ(strut.components[0].b, (vec3{0, 0, 1}));
    EXPECT_EQ(strut.components[0].radius, 0.05);
    EXPECT_EQ(strut.components[0].strength, 1);
    EXPECT_TRUE(std::get<pov_union>(d[3].object.value).members.empty());

    const auto& members = std::get<pov_union>(d[4].object.value).members;
    ASSERT_EQ(members.size(), 6u);
    const struct {
        const char* name;
        std::size_t declaration;
        pov_transform_kind kind;
        std::vector<double> values;
    } placed[] = {{"tri", 0, pov_transform_kind::none, {}},
                  {"tri", 0, pov_transform_kind::rotate, {0, 90, 0}},
                  {"tri", 0, pov_transform_kind::matrix, {0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
                  {"hub", 1, pov_transform_kind::translate, {1, -2, 3.5}},
                  {"", 0, pov_transform_kind::none, {}},
                  {"empty", 3, pov_transform_kind::none, {}}};
    for (std::size_t k = 0; k < 6; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(members[k].name, placed[k].name);
        EXPECT_EQ(members[k].inline_object != nullptr, k == 4);
        if (k != 4) {
            EXPECT_EQ(members[k].declaration, placed[k].declaration);
        }
        EXPECT_EQ(members[k].transform.kind, placed[k].kind);
        for (std::size_t v = 0; v < placed[k].values.size(); v++) {
            EXPECT_EQ(members[k].transform.values[v], placed[k].values[v]);
        }
    }
    const pov_blob& inner = std::get<pov_blob>(members[4].inline_object->value);
    EXPECT_EQ(inner.threshold, 0.5);
    ASSERT_EQ(inner.components.size(), 2u);
    EXPECT_FALSE(inner.components[0].cylinder);
    EXPECT_EQ(inner.components[0].b, (vec3{0, 1, 0}));
    EXPECT_EQ(inner.components[0].radius, 0.1);
    EXPECT_EQ(inner.components[1].b, (vec3{1, 0, 0}));
    EXPECT_EQ(inner.components[1].strength, 2);

    // Placed: the triangle as it is; turned by rotate <0, 90, 0>, (x, y, z)
    // to (z, y, -x); by the matrix, x' = z, y' = x, z' = y. The sphere and
    // the blob have no triangles; the empty union adds nothing.
    const placement p = place(r.scene, "all");
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.other_leaves, 2u);
    const std::vector<triangle> triangles = {{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
                                             {{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}},
                                             {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}};
    EXPECT_EQ(p.triangles, triangles);
}

// A one-triangle mesh2 whose first corner is (1, 2, 3), the others at the
// origin, so that they show the translation part.
const std::string point_mesh =
    "#declare p =\nmesh2 {\n\tvertex_vectors {\n\t\t3,\n\t\t<1, 2, 3>,\n\t\t<0, 0, 0>,\n"
    "\t\t<0, 0, 0>\n\t}\n\tface_indices {\n\t\t1,\n\t\t<0, 1, 2>\n\t}\n}\n";

// Transforms by hand: about x, y' = y cos - z sin, z' = y sin + z cos;
// about y, x' = x cos + z sin, z' = z cos - x sin; about z, x' = x cos - y
// sin, y' = x sin + y cos; x first, then y, then z. matrix <1 .. 12>:
// x' = 1 + 4 * 2 + 7 * 3 + 10 = 40, y' = 2 + 10 + 24 + 11 = 47,
// z' = 3 + 12 + 27 + 12 = 54.
TEST(MeshReaderTest, TransformsPlaceAsPovRayDoes) {
    const double r2 = std::sqrt(2.0);
    const struct {
        std::string transform;
        vec3 point;   // (1, 2, 3) placed
        vec3 origin;  // (0, 0, 0) placed
    } cases[] = {
        {"", {1, 2, 3}, {0, 0, 0}},
        {"rotate <0, 90, 0>", {3, 2, -1}, {0, 0, 0}},
        {"rotate <180, 0, 0>", {1, -2, -3}, {0, 0, 0}},
        {"rotate <90, 0, 0>", {1, -3, 2}, {0, 0, 0}},
        {"rotate <0, 0, 90>", {-2, 1, 3}, {0, 0, 0}},
        {"rotate <90, 90, 0>", {2, -3, -1}, {0, 0, 0}},  // x: (1, -3, 2); then y
        {"rotate <90, 0, 90>", {3, 1, 2}, {0, 0, 0}},    // x: (1, -3, 2); then z
        {"rotate <0, 90, 90>", {-2, 3, -1}, {0, 0, 0}},  // y: (3, 2, -1); then z
        {"rotate <0, -90, 0>", {-3, 2, 1}, {0, 0, 0}},
        {"rotate <0, 450, 0>", {3, 2, -1}, {0, 0, 0}},
        {"rotate <0, 45, 0>", {4 / r2, 2, 2 / r2}, {0, 0, 0}},
        {"matrix <1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12>", {40, 47, 54}, {10, 11, 12}},
        {"translate <1, 2, 3>", {2, 4, 6}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transform);
        const pov_read_result r =
            read_pov(point_mesh + "#declare u =\nunion {\n\tobject { p " + c.transform + " }\n}\n");
        ASSERT_TRUE(r.ok()) << r.error;
        const placement p = place(r.scene, "u");
        ASSERT_TRUE(p.ok()) << p.error;
        ASSERT_EQ(p.triangles.size(), 1u);
        for (int k = 0; k < 3; k++) {
            EXPECT_NEAR(p.triangles[0][0][k], c.point[k], 1e-12) << k;
            EXPECT_NEAR(p.triangles[0][1][k], c.origin[k], 1e-12) << k;
        }
    }
}

// Nested unions: the member's own transform first, then the union's place
// in its own union; a name means the declaration before the union, not a
// later one of that name; placement's failures are texts.
TEST(MeshReaderTest, NestedUnionsAndNames) {
    const struct {
        std::string scene;
        const char* name;
        vec3 point;
    } cases[] = {
        // (1, 2, 3) turned to (3, 2, -1), then moved to (4, 2, -1).
        {"#declare in = union { object { p rotate <0, 90, 0> } }\n"
         "#declare out = union { object { in translate <1, 0, 0> } }\n",
         "out",
         {4, 2, -1}},
        // (1, 2, 3) moved to (2, 2, 3), then turned to (3, 2, -2).
        {"#declare in = union { object { p translate <1, 0, 0> } }\n"
         "#declare out = union { object { in rotate <0, 90, 0> } }\n",
         "out",
         {3, 2, -2}},
        // A later p does not change the union made of the earlier one...
        {"#declare out = union { object { p } }\n" +
             std::string("#declare p = mesh2 { vertex_vectors { 3, <7, 7, 7>, <0, 0, 0>, "
                         "<0, 0, 0> } face_indices { 1, <0, 1, 2> } }\n"),
         "out",
         {1, 2, 3}},
        // ...and a union after it is made of it.
        {"#declare p = mesh2 { vertex_vectors { 3, <7, 7, 7>, <0, 0, 0>, <0, 0, 0> } "
         "face_indices { 1, <0, 1, 2> } }\n#declare out = union { object { p } }\n",
         "out",
         {7, 7, 7}},
        // The name alone means the last.
        {"#declare p = mesh2 { vertex_vectors { 3, <7, 7, 7>, <0, 0, 0>, <0, 0, 0> } "
         "face_indices { 1, <0, 1, 2> } }\n",
         "p",
         {7, 7, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const pov_read_result r = read_pov(point_mesh + c.scene);
        ASSERT_TRUE(r.ok()) << r.error;
        const placement p = place(r.scene, c.name);
        ASSERT_TRUE(p.ok()) << p.error;
        ASSERT_EQ(p.triangles.size(), 1u);
        for (int k = 0; k < 3; k++) EXPECT_NEAR(p.triangles[0][0][k], c.point[k], 1e-12);
    }
    // Copies of copies: 2^20 triangles past a bound of a million, and a name
    // not declared.
    std::string doubling = point_mesh + "#declare u0 = union { object { p } object { p } }\n";
    for (int k = 1; k < 20; k++) {
        const std::string prev = "u" + std::to_string(k - 1);
        doubling += "#declare u" + std::to_string(k) + " = union { object { " + prev +
                    " } object { " + prev + " } }\n";
    }
    const pov_read_result r = read_pov(doubling);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(place(r.scene, "u19", 1000000).error, "more than 1000000 triangles");
    EXPECT_EQ(place(r.scene, "u9").triangles.size(), 1024u);
    EXPECT_EQ(place(r.scene, "nothing").error, "'nothing' is not declared");
    // Blobs have no triangles, but their copies of copies are bounded too.
    std::string blobs =
        "#declare b0 = union { blob { sphere { <0, 0, 0>, 1, 1 } } "
        "blob { sphere { <1, 0, 0>, 1, 1 } } }\n";
    for (int k = 1; k < 20; k++) {
        const std::string prev = "b" + std::to_string(k - 1);
        blobs += "#declare b" + std::to_string(k) + " = union { object { " + prev + " } object { " +
                 prev + " } }\n";
    }
    const pov_read_result b = read_pov(blobs);
    ASSERT_TRUE(b.ok()) << b.error;
    EXPECT_EQ(place(b.scene, "b19", 1000).error, "more than 4000 objects placed");
    EXPECT_EQ(place(b.scene, "b3", 1000).other_leaves, 16u);  // 2 blobs, doubled 3 times
}

// The text of the one-triangle mesh2 a, lines 1 to 13, with line `line`
// replaced (0: none) and more after.
std::string triangle_text(int line = 0, const std::string& replacement = "",
                          const std::string& after = "") {
    const char* lines[] = {"#declare a =",
                           "mesh2 {",
                           "\tvertex_vectors {",
                           "\t\t3,",
                           "\t\t<0, 0, 0>,",
                           "\t\t<1, 0, 0>,",
                           "\t\t<0, 1, 0>",
                           "\t}",
                           "\tface_indices {",
                           "\t\t1,",
                           "\t\t<0, 1, 2>",
                           "\t}",
                           "}"};
    std::string out;
    for (int k = 1; k <= 13; k++) {
        if (k == line) {
            out += replacement;
        } else {
            out += std::string(lines[k - 1]) + "\n";
        }
    }
    return out + after;
}

TEST(MeshReaderTest, MalformedPovTextIsAnErrorWithItsLine) {
    ASSERT_TRUE(read_pov(triangle_text()).ok()) << read_pov(triangle_text()).error;
    std::string deep = "#declare d =\n";
    for (int k = 0; k < 40; k++) deep += "union {\n";
    for (int k = 0; k < 40; k++) deep += "}\n";
    const std::string lists_order =
        "line 13: normal_vectors after face_indices: a mesh2's lists come once each, in the order "
        "vertex_vectors, normal_vectors, uv_vectors, face_indices, normal_indices, uv_indices, "
        "inside_vector";
    const struct {
        const char* label;
        std::string text, error;
    } cases[] = {
        {"count above the entries", triangle_text(4, "\t\t4,\n"),
         "line 3: vertex_vectors declares 4 entries but lists 3"},
        {"count below the entries", triangle_text(4, "\t\t2,\n"),
         "line 3: vertex_vectors declares 2 entries but lists 3"},
        {"face count", triangle_text(10, "\t\t2,\n"),
         "line 9: face_indices declares 2 entries but lists 1"},
        {"index past the vertices", triangle_text(11, "\t\t<0, 1, 3>\n"),
         "line 11: face_indices: index 3 past the 3 vertex_vectors"},
        {"negative index", triangle_text(11, "\t\t<0, -1, 2>\n"),
         "line 11: expected a whole number for face_indices, found '-1'"},
        {"count past 64 bits", triangle_text(4, "\t\t99999999999999999999,\n"),
         "line 4: expected a whole number for the count of a list, found "
         "'99999999999999999999'"},
        {"two numbers for three", triangle_text(6, "\t\t<1, 0>,\n"),
         "line 6: expected ',' between the numbers of a vector, found '>'"},
        {"not a number", triangle_text(6, "\t\t<1, 0.5.1, 0>,\n"),
         "line 6: expected a number for a vector, found '0.5.1'"},
        {"entries without a comma", triangle_text(5, "\t\t<0, 0, 0>\n"),
         "line 6: expected '}' to close vertex_vectors, found '<'"},
        {"no faces",
         "#declare a =\nmesh2 {\n\tvertex_vectors {\n\t\t3,\n\t\t<0, 0, 0>,\n\t\t<1, 0, 0>,\n"
         "\t\t<0, 1, 0>\n\t}\n}\n",
         "line 2: a mesh2 needs vertex_vectors and face_indices"},
        {"the text ends inside", triangle_text(13, ""),
         "line 13: expected a list of a mesh2 or '}', found the end of the text"},
        {"lists out of order", triangle_text(13, "\tnormal_vectors {\n\t\t0\n\t}\n}\n"),
         lists_order},
        {"normals without their indices, not one a vertex",
         triangle_text(9, "\tnormal_vectors {\n\t\t1,\n\t\t<0, 0, 1>\n\t}\n\tface_indices {\n"),
         "line 9: normal_vectors lists 1 normals for 3 vertices, and there are no "
         "normal_indices"},
        {"normal indices without normals",
         triangle_text(13, "\tnormal_indices {\n\t\t1,\n\t\t<0, 0, 0>\n\t}\n}\n"),
         "line 13: normal_indices without normal_vectors"},
        {"unknown character", "#declare a = @\n", "line 1: unexpected character '@'"},
        {"comment without its end", "/* header\n\n#declare a =\n",
         "line 1: a comment that does not end"},
        {"lines counted inside a comment", "/* one\ntwo */\n#declare a = box { }\n",
         "line 3: expected mesh2, union, intersection, blob, sphere or object, found 'box'"},
        {"text after the declarations", triangle_text(0, "", "foo\n"),
         "line 14: expected #declare, found 'foo'"},
        {"not declared", "#declare u =\nunion {\n\tobject { a }\n}\n",
         "line 3: 'a' is not declared before it is used"},
        {"declared by itself", triangle_text() + "#declare u =\nunion {\n\tobject { u }\n}\n",
         "line 16: 'u' is not declared before it is used"},
        {"two transforms",
         triangle_text() + "#declare u =\nunion {\n\tobject { a rotate <0, 90, 0> translate <1, 0, "
                           "0> }\n}\n",
         "line 16: expected '}' after object { a [transform], found 'translate'"},
        {"a matrix of 11",
         triangle_text() + "#declare u =\nunion {\n\tobject { a matrix <1, 0, 0, 0, 1, 0, 0, 0, 1, "
                           "0, 0> }\n}\n",
         "line 16: expected ',' between the numbers of a matrix, found '>'"},
        {"a box in a blob",
         "#declare b =\nblob {\n\tthreshold 0.5\n\tbox { <0, 0, 0>, <1, 1, 1> }\n}\n",
         "line 4: expected threshold, sphere, cylinder or '}' in a blob, found 'box'"},
        {"a sphere without its radius", "#declare s =\nsphere { <0, 0, 0> }\n",
         "line 2: expected ',' in a sphere, found '}'"},
        {"a blob's texture by another name",
         "#declare b =\nblob {\n\tthreshold 0.04\n\t#ifdef (t) texture { u } #end\n}\n",
         "line 4: expected the texture 't', found 'u'"},
        {"a sphere's texture without its end",
         "#declare s =\nsphere {\n\t<0, 0, 0>, 1\n\t#ifdef (t) texture { t }\n}\n",
         "line 5: expected #end, found '}'"},
        {"an intersection with neither plane nor object",
         triangle_text() + "#declare u =\nintersection {\n\tobject { a }\n}\n",
         "line 17: expected plane or object in an intersection, found '}'"},
        {"not an object", "#declare x = box { }\n",
         "line 1: expected mesh2, union, intersection, blob, sphere or object, found 'box'"},
        {"no equals sign", "#declare x\nunion { }\n",
         "line 2: expected '=' after #declare x, found 'union'"},
        {"too deep", deep, "line 35: objects written inside others more than 32 deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const pov_read_result r = read_pov(c.text);
        EXPECT_EQ(r.error, c.error);
    }
}

// ---------------------------------------------------------------------------
// The checks

TEST(MeshReaderTest, ChecksOnHandWorkedSolidsAndPlantedFaults) {
    indexed_mesh flipped = mesh(octa_points, octa_faces);
    flipped.faces[0] = {0, 4, 2};
    indexed_mesh inside_out = mesh(octa_points, octa_faces);
    for (index3& f : inside_out.faces) std::swap(f[1], f[2]);
    indexed_mesh missing = mesh(cube_points, cube_faces);
    missing.faces.pop_back();
    // The top corner listed again as 6, and face 3 (1, 3, 4) given it.
    indexed_mesh duplicated = mesh(octa_points, octa_faces);
    duplicated.positions.push_back({0, 0, 1});
    duplicated.faces[3] = {1, 3, 6};
    indexed_mesh degenerate = mesh(tetra_points, tetra_faces);
    degenerate.faces[2] = {0, 3, 3};
    indexed_mesh past = mesh(tetra_points, tetra_faces);
    past.faces[1] = {0, 1, 4};
    indexed_mesh stray = mesh(cube_points, cube_faces);
    stray.positions.push_back({2, 2, 2});

    const struct {
        const char* label;
        indexed_mesh m;
        bool closed;
        std::size_t face;
        std::uint64_t a, b;
        double volume;
        std::size_t inward, first_inward;
        long long euler;
        std::size_t duplicates;
    } cases[] = {
        {"tetrahedron", mesh(tetra_points, tetra_faces), true, 0, 0, 0, 1.0 / 6, 0, 0, 2, 0},
        {"cube", mesh(cube_points, cube_faces), true, 0, 0, 0, 1, 0, 0, 2, 0},
        {"octahedron", mesh(octa_points, octa_faces), true, 0, 0, 0, 4.0 / 3, 0, 0, 2, 0},
        // Face 0 wound the other way: (0, 4) now in it and in face 2; the
        // volume loses its 1/6 and gains -1/6.
        {"flipped face", flipped, false, 0, 0, 4, 1, 1, 0, 2, 0},
        {"inside out", inside_out, true, 0, 0, 0, -4.0 / 3, 8, 0, 2, 0},
        // The last face (3, 7, 5) gone: face 3's (5, 7) has no (7, 5); the
        // volume about the centre loses that face's 1/2 * 1/2 / 3.
        {"missing face", missing, false, 3, 5, 7, 11.0 / 12, 0, 0, 1, 0},
        // Face 1's (1, 4) lost its (4, 1) to face 3's (6, 1); two more
        // edges, (3, 6) and (6, 1), and one more position: V - E + F = 7 -
        // 14 + 8. The surface is the same in space, so its volume too.
        {"duplicated vertex", duplicated, false, 1, 1, 4, 4.0 / 3, 0, 0, 1, 1},
        {"duplicated vertex, welded", weld_within(duplicated), true, 0, 0, 0, 4.0 / 3, 0, 0, 2, 0},
        {"repeated corner", degenerate, false, 2, 0, 3, -1, 0, 0, -1, 0},
        {"index past the positions", past, false, 1, 0, 1, -1, 0, 0, -1, 0},
        {"stray position", stray, true, 0, 0, 0, 1, 0, 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const closed_check closed = check_closed(c.m);
        EXPECT_EQ(closed.closed, c.closed) << closed.problem;
        EXPECT_EQ(closed.problem.empty(), c.closed);
        if (!c.closed) {
            EXPECT_EQ(closed.face, c.face) << closed.problem;
            EXPECT_EQ(closed.a, c.a) << closed.problem;
            EXPECT_EQ(closed.b, c.b) << closed.problem;
        }
        if (c.volume == -1) continue;  // faces the other checks leave out
        const outward_check out = check_outward(c.m);
        EXPECT_NEAR(out.volume, c.volume, 1e-12);
        EXPECT_NEAR(enclosed_volume(c.m), c.volume, 1e-12);
        EXPECT_EQ(out.outward, c.volume > 0);
        EXPECT_EQ(out.inward_faces, c.inward);
        if (c.inward > 0) {
            EXPECT_EQ(out.first_inward, c.first_inward);
        }
        EXPECT_EQ(euler_characteristic(c.m), c.euler);
        EXPECT_EQ(duplicates(c.m).duplicates, c.duplicates);
    }
    EXPECT_EQ(check_closed(missing).problem, "edge (5, 7) of face 3 is used 1 times, (7, 5) 0");
    EXPECT_EQ(check_closed(degenerate).problem, "face 2 repeats a corner");
    EXPECT_EQ(check_closed(past).problem, "face 1 has an index past the 4 positions");
    const duplicate_check d = duplicates(duplicated);
    EXPECT_EQ(d.first, 4u);
    EXPECT_EQ(d.second, 6u);
    EXPECT_EQ(weld_within(duplicated).positions, octa_points);
}

TEST(MeshReaderTest, WeldingWithinTheToleranceAndExactly) {
    const double at = std::nextafter(1.0, 2.0);
    const struct {
        const char* label;
        std::vector<vec3> points;
        double tolerance;  // 0: exact
        std::size_t duplicates, first, second;
        std::vector<vec3> welded;
    } cases[] = {
        // 5e-10 and 9e-10 within 1e-9; 2e-9 is not.
        {"within 1e-9",
         {{0, 0, 0}, {5e-10, 0, 0}, {0, 2e-9, 0}, {1, 1, 1}, {1, 1, 1 + 9e-10}},
         weld_tolerance,
         2,
         0,
         1,
         {{0, 0, 0}, {0, 2e-9, 0}, {1, 1, 1}}},
        // On either side of a cell's edge at 0.
        {"across a cell's edge",
         {{-3e-10, 0, 0}, {3e-10, 0, 0}, {0, 1, 0}},
         weld_tolerance,
         1,
         0,
         1,
         {{-3e-10, 0, 0}, {0, 1, 0}}},
        // Greedy: the third is 1.6e-9 from the first, which is kept, and
        // 0.8e-9 from the second, which is not.
        {"a chain",
         {{0, 0, 0}, {8e-10, 0, 0}, {1.6e-9, 0, 0}},
         weld_tolerance,
         1,
         0,
         1,
         {{0, 0, 0}, {1.6e-9, 0, 0}}},
        // Exactly: 0 and -0 are one place, 1 and the next double are two.
        {"exact",
         {{0, 0, 0}, {-0.0, 0, 0}, {1, 0, 0}, {at, 0, 0}, {1, 0, 0}},
         0,
         2,
         0,
         1,
         {{0, 0, 0}, {1, 0, 0}, {at, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        indexed_mesh m;
        m.positions = c.points;
        m.faces = {{1, c.points.size() - 2, c.points.size() - 1}};
        const duplicate_check d = duplicates(m, c.tolerance);
        EXPECT_EQ(d.duplicates, c.duplicates);
        EXPECT_EQ(d.first, c.first);
        EXPECT_EQ(d.second, c.second);
        const indexed_mesh w = c.tolerance > 0 ? weld_within(m, c.tolerance) : weld_exact(m);
        EXPECT_EQ(w.positions, c.welded);
        for (int k = 0; k < 3; k++) {
            // Each corner where its position went.
            const vec3 before = c.points[m.faces[0][k]], after = w.positions[w.faces[0][k]];
            for (int a = 0; a < 3; a++) EXPECT_NEAR(before[a], after[a], c.tolerance);
        }
    }
}

TEST(MeshReaderTest, BoundingBox) {
    const bounds cube = bounding_box(mesh(cube_points, cube_faces));
    EXPECT_FALSE(cube.empty);
    EXPECT_EQ(cube.min, (vec3{0, 0, 0}));
    EXPECT_EQ(cube.max, (vec3{1, 1, 1}));
    indexed_mesh shifted = mesh(octa_points, octa_faces);
    for (vec3& p : shifted.positions) p = {p[0] * 2 + 1, p[1] - 3, p[2] * 0.5};
    const bounds octa = bounding_box(shifted);
    EXPECT_EQ(octa.min, (vec3{-1, -4, -0.5}));
    EXPECT_EQ(octa.max, (vec3{3, -2, 0.5}));
    EXPECT_TRUE(bounding_box(indexed_mesh{}).empty);
}

// ---------------------------------------------------------------------------
// The format readers

void expect_cube(const mesh_read_result& r) {
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.mesh.positions, cube_points);
    EXPECT_EQ(r.mesh.faces, cube_faces);
    EXPECT_TRUE(check_closed(r.mesh).closed);
    EXPECT_NEAR(enclosed_volume(r.mesh), 1, 1e-12);
    EXPECT_EQ(euler_characteristic(r.mesh), 2);
}

TEST(MeshReaderTest, ObjReader) {
    expect_cube(read_obj(cube_obj()));
    EXPECT_EQ(read_obj(cube_obj()).name, "cube");
    const std::string tetra_head =
        "# a tetrahedron\r\no  tetra one \nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1.0 1\n"
        "vt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 -1\nvn 0 -1 0\nvn -1 0 0\nvn 0.5 0.5 0.5\ns off\ng all\n";
    const std::vector<index3> by_face = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    const std::vector<index3> uvs = {{0, 2, 1}, {0, 1, 2}, {0, 2, 2}, {1, 2, 2}};
    const struct {
        const char* label;
        std::string faces;
        bool normals, uvs;
    } forms[] = {
        {"v", "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n", false, false},
        {"negative", "f -4 -2 -3\nf -4 -3 -1\nf -4 -1 -2\nf -3 -2 -1\n", false, false},
        {"v/vt", "f 1/1 3/3 2/2\nf 1/1 2/2 4/3\nf 1/1 4/3 3/3\nf 2/2 3/3 4/3\n", false, true},
        {"v//vn", "f 1//1 3//1 2//1\nf 1//2 2//2 4//2\nf 1//3 4//3 3//3\nf 2//4 3//4 4//4\n", true,
         false},
        {"v/vt/vn",
         "f 1/1/1 3/3/1 2/2/1\nf 1/1/2 2/2/2 4/3/2  # a comment\nf 1/1/3 4/3/3 3/3/3\n"
         "f 2/2/4 3/3/4 4/3/4",
         true, true},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.label);
        const mesh_read_result r = read_obj(tetra_head + f.faces);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.name, "tetra one");
        EXPECT_EQ(r.mesh.positions, tetra_points);
        EXPECT_EQ(r.mesh.faces, tetra_faces);
        EXPECT_EQ(r.mesh.normals.size(), 4u);
        EXPECT_EQ(r.mesh.normals[3], (vec3{0.5, 0.5, 0.5}));
        EXPECT_EQ(r.mesh.uvs[1], (vec2{1, 0}));
        EXPECT_EQ(r.mesh.normal_faces, f.normals ? by_face : std::vector<index3>{});
        EXPECT_EQ(r.mesh.uv_faces, f.uvs ? uvs : std::vector<index3>{});
    }
    const std::string v3 = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    const struct {
        const char* label;
        std::string text, error;
    } bad[] = {
        {"a face of two", v3 + "f 1 2\n", "line 4: a face of 2 corners: a face has three at least"},
        {"index 0", v3 + "f 0 1 2\n", "line 4: corner '0': no such vertex"},
        {"index past", v3 + "f 1 2 4\n", "line 4: corner '4': no such vertex"},
        {"back past the first", v3 + "f -1 -2 -4\n", "line 4: corner '-4': no such vertex"},
        {"no such normal", v3 + "vn 0 0 1\nf 1//1 2//1 3//2\n",
         "line 5: corner '3//2': no such normal"},
        {"forms mixed", v3 + "vt 0 0\nf 1/1 2/1 3/1\nf 1 2 3\n",
         "line 6: corner '1' not of the form of the first face's corners"},
        {"a letter for a number", "v 1 2 x\n", "line 1: expected v x y z [w]"},
        {"two coordinates", "v 1 2\n", "line 1: expected v x y z [w]"},
        {"vt of one", "vt 0.5\n", "line 1: expected vt u v [w]"},
        {"unknown", v3 + "l 1 2\n", "line 4: unknown statement 'l'"},
        {"two objects", "o a\n" + v3 + "o b\n",
         "line 5: a second o line: one object a file is read"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(read_obj(c.text).error, c.error);
    }
}

TEST(MeshReaderTest, StlReader) {
    const std::string bytes = stl_of(cube_points, cube_faces);
    ASSERT_EQ(bytes.size(), 84u + 50 * 12);
    const mesh_read_result r = read_stl(bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.name, "brevane cube");
    // A soup: three corners a triangle, none shared, so nothing is closed
    // until the corners are welded.
    EXPECT_EQ(r.mesh.positions.size(), 36u);
    EXPECT_EQ(r.mesh.faces[11], (index3{33, 34, 35}));
    EXPECT_EQ(r.mesh.positions[33], cube_points[3]);
    EXPECT_EQ(r.mesh.normal_faces[11], (index3{11, 11, 11}));
    EXPECT_FALSE(check_closed(r.mesh).closed);
    EXPECT_EQ(duplicates(r.mesh, 0).duplicates, 36u - 8);
    indexed_mesh welded = weld_exact(r.mesh);
    // Welded in first-seen order: the corners of faces 0 and 1, (0, 2, 1)
    // and (1, 2, 3), come first as 0, 1, 2, 3.
    EXPECT_EQ(welded.positions.size(), 8u);
    EXPECT_EQ(welded.faces[0], (index3{0, 1, 2}));
    EXPECT_EQ(welded.faces[1], (index3{2, 1, 3}));
    EXPECT_TRUE(check_closed(welded).closed);
    EXPECT_EQ(euler_characteristic(welded), 2);
    EXPECT_NEAR(enclosed_volume(welded), 1, 1e-12);

    // One corner of face 5 one float ulp above 1: exactly, a ninth place
    // and an open cube; within 1e-9 (1.2e-7 is not within) the same.
    std::vector<vec3> nudged_points = cube_points;
    nudged_points.push_back({1, 0, std::nextafter(1.0f, 2.0f)});
    std::vector<index3> nudged_faces = cube_faces;
    nudged_faces[5] = {1, 8, 4};
    const indexed_mesh nudged = weld_exact(read_stl(stl_of(nudged_points, nudged_faces)).mesh);
    EXPECT_EQ(nudged.positions.size(), 9u);
    EXPECT_FALSE(check_closed(nudged).closed);
    EXPECT_EQ(weld_within(nudged).positions.size(), 9u);

    std::string nan = bytes;
    const float not_a_number = std::nanf("");
    std::memcpy(&nan[84 + 50 * 2 + 12 + 4], &not_a_number, 4);
    std::string more = bytes;
    more[80] = 13;
    const struct {
        const char* label;
        std::string bytes, error;
    } bad[] = {
        {"short of the header", bytes.substr(0, 83),
         "83 bytes: shorter than the 84 of the header and count"},
        {"a count past the triangles", more, "13 triangles need 734 bytes, the file has 684"},
        {"a byte short", bytes.substr(0, bytes.size() - 1),
         "12 triangles need 684 bytes, the file has 683"},
        {"a byte more", bytes + "x", "12 triangles need 684 bytes, the file has 685"},
        {"not a number", nan, "triangle 2: a number not finite"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(read_stl(c.bytes).error, c.error);
    }
}

TEST(MeshReaderTest, PlyReader) {
    const std::vector<ply_property> full = {{"float", "x"},  {"float", "y"},  {"float", "z"},
                                            {"float", "nx"}, {"float", "ny"}, {"float", "nz"},
                                            {"float", "u"},  {"float", "v"}};
    const std::vector<std::vector<double>> rows = {{0, 0, 0, -1, 0, 0, 0, 0},
                                                   {1, 0, 0, 1, 0, 0, 1, 0},
                                                   {0, 1, 0, 0, 1, 0, 0, 1},
                                                   {0, 0, 1, 0, 0, 1, 0.5, 0.5}};
    std::vector<std::vector<double>> faces;
    for (const index3& f : tetra_faces) faces.push_back({double(f[0]), double(f[1]), double(f[2])});
    auto renamed = [&](const char* u, const char* v) {
        std::vector<ply_property> p = full;
        p[6].name = u;
        p[7].name = v;
        return p;
    };
    std::vector<ply_property> doubles = full;
    for (auto& p : doubles) p.type = "double";
    // A colour among the coordinates, and an element of edges after the
    // faces, both read past.
    std::vector<ply_property> coloured = full;
    coloured.insert(coloured.begin() + 3, {"uchar", "red"});
    std::vector<std::vector<double>> coloured_rows = rows;
    for (auto& row : coloured_rows) row.insert(row.begin() + 3, 200);
    std::string edges;
    put_ply(&edges, "int", 0);
    put_ply(&edges, "int", 1);
    const std::vector<ply_property> bare(full.begin(), full.begin() + 3);
    std::vector<std::vector<double>> bare_rows;
    for (const auto& row : rows) bare_rows.push_back({row[0], row[1], row[2]});

    const struct {
        const char* label;
        std::string bytes;
        bool normals, uvs;
    } good[] = {
        {"x y z nx ny nz u v", ply_of(full, rows, faces), true, true},
        {"s t", ply_of(renamed("s", "t"), rows, faces), true, true},
        {"texture_u texture_v", ply_of(renamed("texture_u", "texture_v"), rows, faces), true, true},
        {"doubles", ply_of(doubles, rows, faces), true, true},
        {"uint vertex_index", ply_of(full, rows, faces, "property list uchar uint vertex_index"),
         true, true},
        {"uint8 int32", ply_of(full, rows, faces, "property list uint8 int32 vertex_indices"), true,
         true},
        {"a colour and edges",
         ply_of(coloured, coloured_rows, faces, "property list uchar int vertex_indices",
                "element edge 1\nproperty int vertex1\nproperty int vertex2\n", edges),
         true, true},
        {"positions alone", ply_of(bare, bare_rows, faces), false, false},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.label);
        const mesh_read_result r = read_ply(c.bytes);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.mesh.positions, tetra_points);
        EXPECT_EQ(r.mesh.faces, tetra_faces);
        EXPECT_EQ(r.mesh.normals.size(), c.normals ? 4u : 0u);
        EXPECT_EQ(r.mesh.uvs.size(), c.uvs ? 4u : 0u);
        if (c.normals) {
            EXPECT_EQ(r.mesh.normals[0], (vec3{-1, 0, 0}));
            EXPECT_EQ(r.mesh.normal_faces, tetra_faces);
        }
        if (c.uvs) {
            EXPECT_EQ(r.mesh.uvs[3], (vec2{0.5, 0.5}));
            EXPECT_EQ(r.mesh.uv_faces, tetra_faces);
        }
        EXPECT_TRUE(check_closed(r.mesh).closed);
        EXPECT_NEAR(enclosed_volume(r.mesh), 1.0 / 6, 1e-12);
    }

    const std::string whole = ply_of(full, rows, faces);
    std::vector<std::vector<double>> two = faces;
    two[2].pop_back();
    std::vector<std::vector<double>> past = faces;
    past[1][2] = 4;
    std::vector<ply_property> half = full;
    half[4].name = "q";
    std::string ascii = whole;
    ascii.replace(ascii.find("binary_little_endian"), 20, "ascii");
    const struct {
        const char* label;
        std::string bytes, error;
    } bad[] = {
        {"a byte short", whole.substr(0, whole.size() - 1), "the data ends inside face 3 of 4"},
        {"a byte more", whole + "x", "1 bytes after the last element"},
        {"the vertices short", whole.substr(0, whole.find("end_header\n") + 11 + 100),
         "the data ends inside vertex 3 of 4"},
        {"ascii", ascii, "line 2: only format binary_little_endian 1.0 is read"},
        {"a face of two", ply_of(full, rows, two),
         "face 2 has 2 corners: a face has three at least"},
        {"an index past", ply_of(full, rows, past), "face 1: index 4 past the 4 vertices"},
        {"no z", ply_of({full.begin(), full.begin() + 2}, {{0, 0}, {1, 0}, {0, 1}, {0, 0}}, faces),
         "line 4: element vertex without x, y and z"},
        {"a float count", ply_of(full, rows, faces, "property list float int vertex_indices"),
         "line 14: expected property TYPE NAME or property list COUNT_TYPE TYPE NAME, with an "
         "integer COUNT_TYPE"},
        {"no end_header", whole.substr(0, whole.find("end_header")),
         "the header has no end_header line"},
        {"not ply", "plyx\n" + whole.substr(4), "not PLY: the first line is not 'ply'"},
        {"half a normal", ply_of(half, rows, faces),
         "line 4: element vertex with some of nx, ny, nz"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(read_ply(c.bytes).error, c.error);
    }
}

// A polygon of OBJ, PLY or OFF is fanned from its first corner into
// triangles, as readers do: the quad 1 2 4 3 (numbered from 1) into (1, 2,
// 4) and (1, 4, 3), each corner as the file has it.
TEST(MeshReaderTest, PolygonsAreFannedFromTheirFirstCorner) {
    const std::vector<index3> fanned = {{0, 1, 3}, {0, 3, 2}};
    const mesh_read_result obj = read_obj("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 4 3\n");
    ASSERT_TRUE(obj.ok()) << obj.error;
    EXPECT_EQ(obj.mesh.faces, fanned);
    const mesh_read_result off = read_off("OFF\n4 1 4\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n4 0 1 3 2\n");
    ASSERT_TRUE(off.ok()) << off.error;
    EXPECT_EQ(off.mesh.faces, fanned);
    const mesh_read_result hexagon =
        read_off("OFF\n6 1 6\n1 0 0\n2 0 0\n3 1 0\n2 2 0\n1 2 0\n0 1 0\n6 0 1 2 3 4 5\n");
    ASSERT_TRUE(hexagon.ok()) << hexagon.error;
    EXPECT_EQ(hexagon.mesh.faces.size(), 4u);
}

TEST(MeshReaderTest, OffReader) {
    expect_cube(read_off(cube_off()));
    const std::string tetra =
        "OFF\n# a tetrahedron\n4 4 6\n0 0 0\n1 0 0\n0 1 0\n\n0 0 1\n3 0 2 1\n3 0 1 3\n"
        "3 0 3 2\n3 1 2 3\n";
    const mesh_read_result r = read_off(tetra);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.mesh.positions, tetra_points);
    EXPECT_EQ(r.mesh.faces, tetra_faces);
    const struct {
        const char* label;
        std::string text, error;
    } bad[] = {
        {"no OFF", "4 4 6\n0 0 0\n", "line 1: expected OFF"},
        {"counts of two", "OFF\n4 4\n", "line 2: expected the counts of vertices, faces and edges"},
        {"a face of two", "OFF\n3 1 3\n0 0 0\n1 0 0\n0 1 0\n2 0 1\n",
         "line 6: expected face 0 as k a b c ...: k corners at least 3, nothing after them"},
        {"a colour after a face", "OFF\n3 1 3\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2 255 0 0\n",
         "line 6: expected face 0 as k a b c ...: k corners at least 3, nothing after them"},
        {"an index past", "OFF\n3 1 3\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n",
         "line 6: index 3 past the 3 vertices"},
        {"a vertex of two", "OFF\n3 1 3\n0 0 0\n1 0\n", "line 4: expected vertex 1 as x y z"},
        {"ends early", "OFF\n4 4 6\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n",
         "line 7: the text ends before the last face"},
        {"more after the faces", tetra + "3 0 1 2\n", "line 13: text after the last face"},
        {"empty", "", "no OFF line"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(read_off(c.text).error, c.error);
    }
}

// Every prefix of a file is read without a crash: the binary ones, all of
// whose prefixes are short, fail; a scene's prefix that reads is a prefix of
// its declarations. Under the sanitizers this is a small fuzzing.
TEST(MeshReaderTest, EveryPrefixIsReadWithoutACrash) {
    std::vector<std::vector<double>> faces;
    for (const index3& f : tetra_faces) faces.push_back({double(f[0]), double(f[1]), double(f[2])});
    const std::string ply = ply_of({{"float", "x"}, {"float", "y"}, {"float", "z"}},
                                   {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, faces);
    const std::string stl = stl_of(cube_points, cube_faces);
    for (std::size_t n = 0; n < ply.size(); n++) EXPECT_FALSE(read_ply(ply.substr(0, n)).ok());
    for (std::size_t n = 0; n < stl.size(); n++) EXPECT_FALSE(read_stl(stl.substr(0, n)).ok());
    for (const std::string& text : {cube_obj(), cube_off()}) {
        for (std::size_t n = 0; n < text.size(); n++) {
            read_obj(text.substr(0, n));
            read_off(text.substr(0, n));
        }
    }
    const run_result run = run_mesh2({"-b", "tetrahedron", "-f", "1", "--frame"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& text : {hand_scene, run.out}) {
        const pov_read_result whole = read_pov(text);
        ASSERT_TRUE(whole.ok()) << whole.error;
        for (std::size_t n = 0; n < text.size(); n++) {
            const pov_read_result r = read_pov(text.substr(0, n));
            if (!r.ok()) continue;
            // All of them only where no more than blanks were cut off.
            ASSERT_LE(r.scene.declarations.size(), whole.scene.declarations.size()) << n;
            if (r.scene.declarations.size() == whole.scene.declarations.size()) {
                EXPECT_EQ(text.find_first_not_of(" \t\n", n), std::string::npos) << n;
            }
            for (std::size_t k = 0; k < r.scene.declarations.size(); k++) {
                EXPECT_EQ(r.scene.declarations[k].name, whole.scene.declarations[k].name);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// brevane-mesh2's own text

// The octahedron split depth levels, each side cut at its middle pushed onto
// the sphere, as the volume of the tetrahedra from the centre over its
// triangles: eight octants of the split of (0, 1, 0), (0, 0, 1), (1, 0, 0),
// whose det is 1. By hand at depth 1, an octant's corner triangles have
// det 1/2 each and the middle one, over (s, 0, s), (s, s, 0), (0, s, s)
// with s = 1/sqrt 2, 2 s^3: 8 (3/12 + 1/(6 sqrt 2)) = 2.942809.
double split_volume(const vec3& a, const vec3& b, const vec3& c, int depth) {
    if (depth == 0) {
        return (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                a[2] * (b[0] * c[1] - b[1] * c[0])) /
               6;
    }
    auto middle = [](const vec3& p, const vec3& q) {
        const vec3 m = {p[0] + q[0], p[1] + q[1], p[2] + q[2]};
        const double l = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
        return vec3{m[0] / l, m[1] / l, m[2] / l};
    };
    const vec3 ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
    return split_volume(a, ab, ca, depth - 1) + split_volume(ab, b, bc, depth - 1) +
           split_volume(ca, bc, c, depth - 1) + split_volume(ab, bc, ca, depth - 1);
}

double octahedral_sphere_volume(int depth) {
    return 8 * split_volume({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, depth);
}

// The ball a convex mesh around the centre holds: its faces' planes' least
// distance from the centre, worked out here from the triangles.
double inner_radius(const indexed_mesh& m) {
    double least = 1e300;
    for (const index3& f : m.faces) {
        const vec3 &a = m.positions[f[0]], &b = m.positions[f[1]], &c = m.positions[f[2]];
        const vec3 u = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const vec3 v = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const vec3 n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                        u[0] * v[1] - u[1] * v[0]};
        least = std::min(least, std::fabs(n[0] * a[0] + n[1] * a[1] + n[2] * a[2]) /
                                    std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]));
    }
    return least;
}

pov_scene scene_of(const std::vector<std::string>& args) {
    const run_result run = run_mesh2(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const pov_read_result r = read_pov(run.out);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.scene;
}

TEST(MeshReaderTest, EveryKindOfSceneIsRead) {
    using k = pov_kind;
    const struct {
        std::vector<std::string> args;
        std::vector<std::pair<std::string, pov_kind>> declarations;
        std::vector<std::size_t> members;  // of each union, in order
    } cases[] = {
        {{"-r", "1"},
         {{"brevane_eighth", k::mesh2},
          {"brevane_hemisphere", k::union_of},
          {"brevane", k::union_of}},
         {4, 2}},
        {{"-r", "2", "-s", "-c"},
         {{"brevane_eighth", k::mesh2}, {"brevane_hemisphere", k::mesh2}, {"brevane", k::mesh2}},
         {}},
        {{"-b", "icosahedron", "-f", "2"},
         {{"brevane_twentieth", k::mesh2},
          {"brevane_hemisphere_part_1", k::mesh2},
          {"brevane_hemisphere_part_2", k::mesh2},
          {"brevane_hemisphere", k::union_of},
          {"brevane", k::union_of}},
         {15, 20}},
        {{"-b", "icosahedron", "-f", "3", "-c", "-s", "-u"},
         {{"brevane_twentieth", k::mesh2}, {"brevane_hemisphere", k::mesh2}, {"brevane", k::mesh2}},
         {}},
        {{"-b", "tetrahedron", "-f", "2", "--frame"},
         {{"brevane_frame_hub", k::sphere},
          {"brevane_frame_edge", k::union_of},
          {"brevane_frame_face", k::union_of},
          {"brevane_quarter", k::union_of},
          {"brevane_hemisphere", k::union_of},
          {"brevane", k::union_of}},
         // The dome, a group of its own: a blob for each kind of strut and
         // class of it (two kinds, three classes each), and its hubs'.
         {3, 3, 7, 7, 14}},
        // The dome keeps no triangle, and is not declared.
        {{"-b", "tetrahedron", "-f", "1"},
         {{"brevane_quarter", k::mesh2}, {"brevane", k::union_of}},
         {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const pov_scene s = scene_of(c.args);
        ASSERT_EQ(s.declarations.size(), c.declarations.size());
        std::vector<std::size_t> members;
        for (std::size_t i = 0; i < s.declarations.size(); i++) {
            EXPECT_EQ(s.declarations[i].name, c.declarations[i].first);
            EXPECT_EQ(s.declarations[i].object.kind(), c.declarations[i].second);
            if (const auto* u = std::get_if<pov_union>(&s.declarations[i].object.value)) {
                members.push_back(u->members.size());
            }
            if (const auto* m = std::get_if<pov_mesh2>(&s.declarations[i].object.value)) {
                // -s gives normals, -u uvs, -c the inside vector.
                const auto& a = c.args;
                auto has = [&a](const char* flag) {
                    return std::find(a.begin(), a.end(), flag) != a.end();
                };
                EXPECT_EQ(m->normal_vectors.present, has("-s"));
                EXPECT_EQ(m->uv_vectors.present, has("-u"));
                EXPECT_EQ(m->inside_vector.has_value(), has("-c"));
            }
        }
        EXPECT_EQ(members, c.members);
    }
}

// With -c the face unit, the dome and the sphere are solids: closed, wound
// outwards, V - E + F = 2, no position twice. Their volumes by hand: the
// face unit is the cone from the centre over one face of the base, so a
// base's face count of it is the sphere; on the octahedron at even depth the
// plane y = 0 is a mirror of the sphere, so the dome is its half; on the
// icosahedron at odd frequency the dome keeps no triangle reaching below
// y = 0, so less than half, and more than a third.
TEST(MeshReaderTest, ClosedScenesAreSolids) {
    const double octa_volume = octahedral_sphere_volume(2);
    EXPECT_NEAR(octahedral_sphere_volume(1), 8 * (3.0 / 12 + 1 / (6 * std::sqrt(2.0))), 1e-15);
    // The unit icosahedron's edge 4 / sqrt(10 + 2 sqrt 5) and volume
    // 5/12 (3 + sqrt 5) a^3: its corners are the sphere's, so it lies inside.
    const double a = 4 / std::sqrt(10 + 2 * std::sqrt(5.0));
    const double icosahedron = 5.0 / 12 * (3 + std::sqrt(5.0)) * a * a * a;
    const struct {
        std::vector<std::string> args;
        const char* unit;
        int faces;
        double volume;                 // exactly, or 0: between the base's and the ball's
        double dome_least, dome_most;  // of the sphere's
    } cases[] = {
        {{"-r", "2", "-c"}, "brevane_eighth", 8, octa_volume, 0.5, 0.5},
        {{"-b", "icosahedron", "-f", "3", "-c"}, "brevane_twentieth", 20, 0, 1.0 / 3, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const pov_scene s = scene_of(c.args);
        ASSERT_EQ(s.declarations.size(), 3u);
        double volumes[3];
        for (int k = 0; k < 3; k++) {
            const pov_declaration& d = s.declarations[static_cast<std::size_t>(k)];
            SCOPED_TRACE(d.name);
            ASSERT_EQ(d.object.kind(), pov_kind::mesh2);
            const indexed_mesh m = mesh_of(std::get<pov_mesh2>(d.object.value));
            const closed_check closed = check_closed(m);
            EXPECT_TRUE(closed.closed) << closed.problem;
            const outward_check out = check_outward(m);
            EXPECT_TRUE(out.outward);
            EXPECT_EQ(euler_characteristic(m), 2);
            EXPECT_EQ(duplicates(m).duplicates, 0u);
            EXPECT_LT(out.volume, ball);
            volumes[k] = out.volume;
            if (k == 2) {
                // The sphere, convex around the centre: every face outwards
                // on its own, and it holds the ball of its faces' least
                // distance from the centre.
                EXPECT_EQ(out.inward_faces, 0u);
                const double r = inner_radius(m);
                EXPECT_GT(r, 0.9);
                EXPECT_GT(out.volume, ball * r * r * r);
                const bounds box = bounding_box(m);
                for (int axis = 0; axis < 3; axis++) {
                    EXPECT_LE(box.max[axis], 1 + 1e-9);
                    EXPECT_GE(box.min[axis], -1 - 1e-9);
                }
                EXPECT_NEAR(box.max[1], 1, 1e-12);  // a corner at the pole
            }
        }
        EXPECT_EQ(s.declarations[0].name, c.unit);
        EXPECT_NEAR(volumes[0] * c.faces, volumes[2], 1e-9);
        if (c.volume != 0) {
            EXPECT_NEAR(volumes[2], c.volume, 1e-9);
        } else {
            EXPECT_GT(volumes[2], icosahedron);
        }
        EXPECT_GE(volumes[1], c.dome_least * volumes[2] - 1e-9);
        EXPECT_LE(volumes[1], c.dome_most * volumes[2] + 1e-9);
    }
}

// Without -c the face unit is open, but the sphere of its placed copies,
// welded, is closed: 8 * 16 triangles on 4 * 4^2 + 2 places, V - E + F = 2,
// with the closed sphere's volume.
TEST(MeshReaderTest, OpenSceneOfPlacedCopies) {
    const pov_scene s = scene_of({"-r", "2"});
    const pov_declaration* unit = s.find("brevane_eighth");
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->object.kind(), pov_kind::mesh2);
    const closed_check open = check_closed(mesh_of(std::get<pov_mesh2>(unit->object.value)));
    EXPECT_FALSE(open.closed);

    const placement p = place(s, "brevane");
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.triangles.size(), 128u);
    const indexed_mesh sphere = weld_within(soup_of(p.triangles));
    EXPECT_EQ(sphere.positions.size(), 66u);
    const closed_check closed = check_closed(sphere);
    EXPECT_TRUE(closed.closed) << closed.problem;
    EXPECT_EQ(euler_characteristic(sphere), 2);
    const outward_check out = check_outward(sphere);
    EXPECT_EQ(out.inward_faces, 0u);
    EXPECT_NEAR(out.volume, octahedral_sphere_volume(2), 1e-8);

    // The dome of copies: half the sphere's triangles, open at its rim.
    const placement dome = place(s, "brevane_hemisphere");
    ASSERT_TRUE(dome.ok()) << dome.error;
    EXPECT_EQ(dome.triangles.size(), 64u);
    EXPECT_FALSE(check_closed(weld_within(soup_of(dome.triangles))).closed);
}

}  // namespace
}  // namespace brevane::test
