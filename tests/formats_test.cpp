// brevane-mesh2's mesh formats, run in process into a memory sink: small
// texts and files worked out by hand, every solid closed and outward in
// every format by the tests' own reader of them, their volumes against the
// POV-Ray text's, the radius, and the combinations refused.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/mesh2_options.h"
#include "cli/mesh2_program.h"
#include "tests/support/in_process.h"
#include "tests/support/memory_sink.h"
#include "tests/support/mesh_reader.h"
#include "tests/support/package_reader.h"

namespace brevane::cli {
namespace {

using test::ran;

ran run(const std::vector<std::string>& args) {
    return test::run_mesh2_in_process(args);
}

float f32_at(const std::string& bytes, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return std::bit_cast<float>(v);
}

std::uint32_t u32_at(const std::string& bytes, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// The octahedron at frequency 1 as one mesh: its six corners in the order
// its faces first meet them, in POV-Ray's axes (0, 1, 0), (0, 0, 1),
// (1, 0, 0), (0, 0, -1), (-1, 0, 0), (0, -1, 0); its upper faces about the
// top, then the lower ones, each the upper one turned 180 degrees about x.
// OBJ, OFF and PLY take y up, right-handed: z negated, and every face's
// corners in reverse order, (0, 2, 1) for (0, 1, 2); STL takes z up, (x, z,
// y), with the same reversal.
TEST(FormatsTest, OctahedronAtFrequencyOneByHand) {
    const char* const points[] = {
        "0.0000000000 1.0000000000 0.0000000000",  "0.0000000000 0.0000000000 -1.0000000000",
        "1.0000000000 0.0000000000 0.0000000000",  "0.0000000000 0.0000000000 1.0000000000",
        "-1.0000000000 0.0000000000 0.0000000000", "0.0000000000 -1.0000000000 0.0000000000"};
    const int faces[8][3] = {{0, 2, 1}, {0, 3, 2}, {0, 4, 3}, {0, 1, 4},
                             {5, 2, 3}, {5, 1, 2}, {5, 4, 1}, {5, 3, 4}};
    std::string obj = "# model data created by brevane-mesh2 V1.1\no brevane\n";
    std::string off = "OFF\n6 8 0\n";
    for (const char* p : points) {
        obj += std::string("v ") + p + "\n";
        off += std::string(p) + "\n";
    }
    for (const auto& f : faces) {
        obj += "f " + std::to_string(f[0] + 1) + " " + std::to_string(f[1] + 1) + " " +
               std::to_string(f[2] + 1) + "\n";
        off += "3 " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " +
               std::to_string(f[2]) + "\n";
    }
    EXPECT_EQ(run({"-f", "1", "-F", "obj"}).out, obj);
    EXPECT_EQ(run({"-f", "1", "-F", "off"}).out, off);

    // STL: a header that names the object and does not start "solid", the
    // count, and the first facet: its normal (1, 1, 1) / sqrt 3, as a float,
    // and its corners (0, 1, 0), (1, 0, 0), (0, 0, 1) in POV-Ray's axes, z up.
    const std::string stl = run({"-f", "1", "-F", "stl"}).out;
    ASSERT_EQ(stl.size(), 84u + 8 * 50);
    EXPECT_NE(stl.substr(0, 5), "solid");
    EXPECT_EQ(stl.substr(0, 21), "binary STL of brevane");
    EXPECT_EQ(stl[21], '\0');
    EXPECT_EQ(u32_at(stl, 80), 8u);
    const float third = static_cast<float>(1 / std::sqrt(3.0));
    const float first[12] = {third, third, third, 0, 0, 1, 1, 0, 0, 0, 1, 0};
    for (int k = 0; k < 12; k++) EXPECT_EQ(f32_at(stl, 84 + 4 * k), first[k]) << k;
    EXPECT_EQ(stl.substr(84 + 48, 2), std::string(2, '\0'));

    // PLY: its header, then floats and faces.
    const std::string ply = run({"-f", "1", "-F", "ply"}).out;
    const std::string header =
        "ply\n"
        "format binary_little_endian 1.0\n"
        "comment model data created by brevane-mesh2 V1.1\n"
        "obj_info brevane\n"
        "element vertex 6\n"
        "property float x\nproperty float y\nproperty float z\n"
        "element face 8\n"
        "property list uchar int vertex_indices\n"
        "end_header\n";
    ASSERT_EQ(ply.substr(0, header.size()), header);
    ASSERT_EQ(ply.size(), header.size() + 6 * 12 + 8 * 13);
    EXPECT_EQ(f32_at(ply, header.size() + 4), 1.0f);           // (0, 1, 0)
    EXPECT_EQ(f32_at(ply, header.size() + 3 * 12 + 8), 1.0f);  // (0, 0, -1), z negated
    const std::size_t at = header.size() + 6 * 12 + 13;        // the second face
    EXPECT_EQ(ply[at], 3);
    EXPECT_EQ(u32_at(ply, at + 1), 0u);
    EXPECT_EQ(u32_at(ply, at + 5), 3u);
    EXPECT_EQ(u32_at(ply, at + 9), 2u);
}

// The same octahedron as a 3MF package: its three parts, stored, with the
// texts 3MF gives their content types and start
// part, and the model in millimetres: the points z up, (x, z, y), as STL
// has them, each face reversed, and the build item moving the unit sphere
// by (1, 1, 1) into the positive octant.
TEST(FormatsTest, OctahedronAtFrequencyOneAs3mfByHand) {
    const ran r = run({"-f", "1", "-F", "3mf"});
    ASSERT_EQ(r.status, 0) << r.err;
    const test::zip_read_result zip = test::read_zip(r.out);
    ASSERT_TRUE(zip.ok()) << zip.error;
    ASSERT_EQ(zip.entries.size(), 3u);
    EXPECT_EQ(zip.entries[0].name, "[Content_Types].xml");
    EXPECT_EQ(zip.entries[0].data,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
              "<Default Extension=\"rels\" "
              "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
              "<Default Extension=\"model\" "
              "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>\n"
              "</Types>\n");
    EXPECT_EQ(zip.entries[1].name, "_rels/.rels");
    EXPECT_EQ(zip.entries[1].data,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Relationships "
              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
              "<Relationship Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
              "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>\n"
              "</Relationships>\n");
    EXPECT_EQ(zip.entries[2].name, "3D/3dmodel.model");
    std::string model =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<model unit=\"millimeter\" xml:lang=\"en-US\" "
        "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
        "<metadata name=\"Application\">brevane-mesh2 1.1</metadata>\n"
        "<resources>\n"
        "<object id=\"1\" type=\"model\" name=\"brevane\">\n"
        "<mesh>\n"
        "<vertices>\n";
    const char* const points[] = {"0", "0",  "1", "0",  "1", "0", "1", "0", "0",
                                  "0", "-1", "0", "-1", "0", "0", "0", "0", "-1"};
    for (int k = 0; k < 6; k++) {
        model += "<vertex";
        for (int i = 0; i < 3; i++) {
            model += std::string(" ") + "xyz"[i] + "=\"" + points[3 * k + i] + ".0000000000\"";
        }
        model += "/>\n";
    }
    model += "</vertices>\n<triangles>\n";
    const int faces[8][3] = {{0, 2, 1}, {0, 3, 2}, {0, 4, 3}, {0, 1, 4},
                             {5, 2, 3}, {5, 1, 2}, {5, 4, 1}, {5, 3, 4}};
    for (const auto& f : faces) {
        model += "<triangle v1=\"" + std::to_string(f[0]) + "\" v2=\"" + std::to_string(f[1]) +
                 "\" v3=\"" + std::to_string(f[2]) + "\"/>\n";
    }
    model +=
        "</triangles>\n</mesh>\n</object>\n</resources>\n<build>\n"
        "<item objectid=\"1\" transform=\"1 0 0 0 1 0 0 0 1 1.0000000000 1.0000000000 "
        "1.0000000000\"/>\n"
        "</build>\n</model>\n";
    EXPECT_EQ(zip.entries[2].data, model);
    // The same vertices, face for face, as STL's.
    const test::threemf_read_result three = test::read_3mf(r.out);
    ASSERT_TRUE(three.ok()) << three.error;
    const test::mesh_read_result stl = test::read_stl(run({"-f", "1", "-F", "stl"}).out);
    ASSERT_TRUE(stl.ok());
    ASSERT_EQ(stl.mesh.faces.size(), three.model.mesh.faces.size());
    for (std::size_t f = 0; f < stl.mesh.faces.size(); f++) {
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(stl.mesh.positions[stl.mesh.faces[f][k]],
                      three.model.mesh.positions[three.model.mesh.faces[f][k]]);
        }
    }
}

// Each format's radius range, as its numbers hold the points apart: taken at
// both ends, refused at the next number past either, with a message that
// names the range.
TEST(FormatsTest, RadiusRangeOfEachFormat) {
    const struct {
        const char* format;
        const char* title;
        double smallest, largest;
        const char* range;
    } ranges[] = {
        {"pov", "POV-Ray", 1e-3, 1e150, "1e-3 to 1e150"},
        {"obj", "Wavefront OBJ", 1e-3, 1e12, "1e-3 to 1e12"},
        {"off", "OFF", 1e-3, 1e12, "1e-3 to 1e12"},
        {"3mf", "3MF", 1e-3, 1e12, "1e-3 to 1e12"},
        {"stl", "binary STL", 1e-12, 1e12, "1e-12 to 1e12"},
        {"ply", "binary PLY", 1e-12, 1e12, "1e-12 to 1e12"},
    };
    auto text_of = [](double v) {
        char t[40];
        std::snprintf(t, sizeof t, "%.17g", v);
        return std::string(t);
    };
    for (const auto& c : ranges) {
        for (const double edge : {c.smallest, c.largest}) {
            SCOPED_TRACE(std::string(c.format) + " " + text_of(edge));
            const ran at = run({"-f", "2", "-F", c.format, "--radius=" + text_of(edge)});
            EXPECT_EQ(at.status, 0) << at.err;
            const double past = std::nextafter(edge, edge == c.smallest ? 0.0 : 1e300);
            const ran beyond = run({"-f", "2", "-F", c.format, "--radius=" + text_of(past)});
            EXPECT_EQ(beyond.status, 2);
            EXPECT_EQ(beyond.err, "brevane-mesh2: invalid radius '" + text_of(past) +
                                      "': it must be a number from " + c.range + " for " + c.title +
                                      "\nTry 'brevane-mesh2 --help' for more information.\n");
        }
    }
    // The cut list's, likewise.
    for (const double edge : {1e-6, 1e9}) {
        EXPECT_EQ(run({"--struts", "-f", "2", "--radius=" + text_of(edge)}).status, 0);
        const double past = std::nextafter(edge, edge < 1 ? 0.0 : 1e300);
        EXPECT_EQ(run({"--struts", "-f", "2", "--radius=" + text_of(past)}).status, 2);
    }
    // At the smallest radius of the texts every point of -r 6 stays apart
    // and every triangle keeps an area (at 1e-10 most had none).
    const test::mesh_read_result obj =
        test::read_obj(run({"-r", "6", "-F", "obj", "--radius=1e-3"}).out);
    ASSERT_TRUE(obj.ok()) << obj.error;
    EXPECT_EQ(test::duplicates(obj.mesh, 0).duplicates, 0u);
    std::size_t flat = 0;
    for (const auto& f : obj.mesh.faces) {
        const auto& a = obj.mesh.positions[f[0]];
        const auto& b = obj.mesh.positions[f[1]];
        const auto& c = obj.mesh.positions[f[2]];
        const double ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double ac[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const double n[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
                             ab[0] * ac[1] - ab[1] * ac[0]};
        flat += n[0] == 0 && n[1] == 0 && n[2] == 0;
    }
    EXPECT_EQ(flat, 0u);
}

// The closed face unit in OBJ with normals: the centre after the corners,
// the vertices' normals then the sides' flat ones, each fan face's corners
// with its side's normal. In POV-Ray's axes the corners are (0, 1, 0),
// (0, 0, 1), (1, 0, 0) and the sides' normals (-1, 0, 0), (0, -1, 0),
// (0, 0, -1); OBJ's y up negates z, points and normals alike, and
// reverses every face: (a, b, c) to (a, c, b).
TEST(FormatsTest, ClosedSmoothFaceUnitInObj) {
    EXPECT_EQ(run({"-f", "1", "-c", "-s", "--object=face", "-F", "obj"}).out,
              "# model data created by brevane-mesh2 V1.1\n"
              "o brevane_eighth\n"
              "v 0.0000000000 1.0000000000 0.0000000000\n"
              "v 0.0000000000 0.0000000000 -1.0000000000\n"
              "v 1.0000000000 0.0000000000 0.0000000000\n"
              "v 0.0000000000 0.0000000000 0.0000000000\n"
              "vn 0.0000000000 1.0000000000 0.0000000000\n"
              "vn 0.0000000000 0.0000000000 -1.0000000000\n"
              "vn 1.0000000000 0.0000000000 0.0000000000\n"
              "vn -1.0000000000 0.0000000000 0.0000000000\n"
              "vn 0.0000000000 -1.0000000000 0.0000000000\n"
              "vn 0.0000000000 0.0000000000 1.0000000000\n"
              "f 1//1 3//3 2//2\n"
              "f 4//4 1//4 2//4\n"
              "f 4//5 2//5 3//5\n"
              "f 4//6 3//6 1//6\n");
}

// Every object of every base at a few splits, in every format, read back
// by the tests' own readers: one welded mesh with the counts worked out by
// hand, every solid closed (each edge once each way), outward and of Euler
// characteristic 2, and of the volume of the POV-Ray text's solid within
// the floats' rounding. STL and 3MF, printers' formats, hold the solid
// with or without -c; 3MF's is in millimetres, one object to build.
TEST(FormatsTest, EveryObjectInEveryFormat) {
    struct split_case {
        const char* base;
        const char* split;
        const char* value;
        std::uint64_t faces;  // of the base
        std::uint64_t n;
    } cases[] = {{"octahedron", "-r", "2", 8, 4},   {"octahedron", "-f", "3", 8, 3},
                 {"icosahedron", "-f", "3", 20, 3}, {"icosahedron", "-r", "2", 20, 4},
                 {"tetrahedron", "-f", "4", 4, 4},  {"tetrahedron", "-r", "2", 4, 4}};
    const char* formats[] = {"obj", "stl", "ply", "off", "3mf"};
    for (const auto& c : cases) {
        for (const char* object : {"sphere", "dome", "face"}) {
            for (bool closed : {false, true}) {
                std::vector<std::string> args = {"-b", c.base, c.split, c.value,
                                                 std::string("--object=") + object};
                if (closed) args.push_back("-c");
                // The POV-Ray text's solid, for its volume.
                double pov_volume = 0;
                {
                    std::vector<std::string> solid = args;
                    if (!closed) solid.push_back("-c");
                    const test::pov_read_result pov = test::read_pov(run(solid).out);
                    ASSERT_TRUE(pov.ok()) << pov.error;
                    const auto& mesh2 =
                        std::get<test::pov_mesh2>(pov.scene.declarations[0].object.value);
                    pov_volume = test::enclosed_volume(test::mesh_of(mesh2));
                }
                for (const char* format : formats) {
                    SCOPED_TRACE(std::string(c.base) + " " + c.split + c.value + " " + object +
                                 (closed ? " -c " : " ") + format);
                    std::vector<std::string> with = args;
                    with.push_back(std::string("--format=") + format);
                    const ran r = run(with);
                    ASSERT_EQ(r.status, 0) << r.err;
                    const std::string f = format;
                    const test::threemf_read_result three =
                        f == "3mf" ? test::read_3mf(r.out) : test::threemf_read_result{};
                    ASSERT_TRUE(three.ok()) << three.error;
                    const test::mesh_read_result read = f == "obj"   ? test::read_obj(r.out)
                                                        : f == "stl" ? test::read_stl(r.out)
                                                        : f == "ply" ? test::read_ply(r.out)
                                                        : f == "3mf" ? three.model
                                                                     : test::read_off(r.out);
                    ASSERT_TRUE(read.ok()) << read.error;
                    if (f == "3mf") {
                        EXPECT_EQ(three.unit, "millimeter");
                        EXPECT_EQ(three.object_type, "model");
                        EXPECT_EQ(three.objects, 1);
                        EXPECT_EQ(three.items, 1);
                    }
                    const test::indexed_mesh m =
                        f == "stl" ? test::weld_exact(read.mesh) : read.mesh;
                    EXPECT_EQ(test::duplicates(m).duplicates, 0u);
                    const std::uint64_t n = c.n;
                    const bool solid = closed || f == "stl" || f == "3mf";
                    if (std::string(object) == "sphere") {
                        EXPECT_EQ(m.faces.size(), c.faces * n * n);
                        EXPECT_EQ(m.positions.size(), c.faces * n * n / 2 + 2);
                    } else if (std::string(object) == "face") {
                        EXPECT_EQ(m.faces.size(), n * n + (solid ? 3 * n : 0));
                        EXPECT_EQ(m.positions.size(), (n + 1) * (n + 2) / 2 + (solid ? 1 : 0));
                    }
                    if (!solid && std::string(object) != "sphere") {
                        EXPECT_FALSE(test::check_closed(m).closed);
                        continue;
                    }
                    const test::closed_check shut = test::check_closed(m);
                    EXPECT_TRUE(shut.closed) << shut.problem;
                    const test::outward_check out = test::check_outward(m);
                    EXPECT_GT(out.volume, 0);
                    EXPECT_EQ(test::euler_characteristic(m), 2);
                    if (solid) {
                        const double tolerance = f == "stl" || f == "ply" ? 1e-6 : 1e-9;
                        EXPECT_NEAR(out.volume, pov_volume, tolerance * pov_volume);
                    }
                }
            }
        }
    }
}

// With uv, OBJ keeps each vertex once and gives a seam vertex a second vt;
// PLY writes it again: welded by position, the mesh is the same closed
// sphere. No face spans more than half the image.
TEST(FormatsTest, UvAtTheSeam) {
    for (const char* base : {"octahedron", "icosahedron"}) {
        SCOPED_TRACE(base);
        const std::vector<std::string> args = {"-b", base, "-f", "4", "-u", "-s"};
        std::vector<std::string> obj = args, ply = args;
        obj.push_back("-Fobj");
        ply.push_back("-Fply");
        const test::mesh_read_result o = test::read_obj(run(obj).out);
        const test::mesh_read_result p = test::read_ply(run(ply).out);
        ASSERT_TRUE(o.ok()) << o.error;
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(o.mesh.positions.size(),
                  p.mesh.positions.size() - (p.mesh.uvs.size() - o.mesh.positions.size()));
        EXPECT_GT(o.mesh.uvs.size(), o.mesh.positions.size());  // the seam's second uvs
        EXPECT_EQ(p.mesh.uvs.size(), p.mesh.positions.size());
        EXPECT_EQ(p.mesh.normals.size(), p.mesh.positions.size());
        EXPECT_GT(test::duplicates(p.mesh).duplicates, 0u);
        const test::indexed_mesh welded = test::weld_within(p.mesh);
        EXPECT_EQ(welded.positions.size(), o.mesh.positions.size());
        EXPECT_TRUE(test::check_closed(welded).closed);
        EXPECT_TRUE(test::check_closed(o.mesh).closed);
        for (const auto* mesh : {&o.mesh, &p.mesh}) {
            const auto& uv_faces = mesh->uv_faces.empty() ? mesh->faces : mesh->uv_faces;
            for (const auto& t : uv_faces) {
                double low = 2, high = -1;
                for (std::uint64_t k : t) {
                    low = std::min(low, mesh->uvs[k][0]);
                    high = std::max(high, mesh->uvs[k][0]);
                }
                EXPECT_LE(high - low, 0.5);
            }
        }
    }
}

// The octahedron's octants in OBJ are written from the eighth's kept texts,
// moved; OFF formats every point: the same coordinates, text for text.
TEST(FormatsTest, TurnedTextsAreTheFormattedOnes) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"-r", "4"}, {"-r", "3", "--object=dome"}, {"-r", "4", "-c", "--object=dome"}}) {
        std::vector<std::string> obj = args, off = args;
        obj.push_back("-Fobj");
        off.push_back("-Foff");
        std::istringstream obj_lines(run(obj).out), off_lines(run(off).out);
        std::vector<std::string> from_obj, from_off;
        for (std::string line; std::getline(obj_lines, line);) {
            if (line.rfind("v ", 0) == 0) from_obj.push_back(line.substr(2));
        }
        std::string line;
        std::getline(off_lines, line);
        std::getline(off_lines, line);
        const std::size_t vertices = std::stoul(line);
        for (std::size_t k = 0; k < vertices && std::getline(off_lines, line); k++) {
            from_off.push_back(line);
        }
        EXPECT_EQ(from_obj, from_off);
        EXPECT_EQ(from_obj.size(), vertices);
    }
}

// The objects' declarations of a text, each from its "#declare" to the
// next, the values' ("#declare NAME = NUMBER;") left out.
std::vector<std::string> declarations(const std::string& text) {
    std::vector<std::string> blocks;
    for (std::size_t at = text.find("#declare"); at != std::string::npos;) {
        const std::size_t next = text.find("#declare", at + 1);
        std::string block = text.substr(at, next == std::string::npos ? next : next - at);
        if (block.find(';') == std::string::npos) blocks.push_back(std::move(block));
        at = next;
    }
    return blocks;
}

// With --object, the POV-Ray text declares that object last, and before it
// what it is made of: each declaration the whole scene's, byte for byte,
// with the frame's radii of the whole sphere's shortest strut.
TEST(FormatsTest, OneObjectIsTheScenesDeclarations) {
    const struct {
        const char* object;
        const char* last;  // the start of its declaration, but for the face
    } objects[] = {{"sphere", "#declare brevane ="},
                   {"dome", "#declare brevane_hemisphere ="},
                   {"face", nullptr}};
    for (const char* base : {"octahedron", "icosahedron", "tetrahedron"}) {
        for (const std::vector<std::string>& options :
             std::vector<std::vector<std::string>>{{"-f", "4"},
                                                   {"-r", "2"},
                                                   {"-f", "3", "-c"},
                                                   {"-r", "2", "-u"},
                                                   {"-f", "4", "--frame"},
                                                   {"-r", "2", "--frame"},
                                                   {"-f", "1", "--frame"}}) {
            std::vector<std::string> args = options;
            args.insert(args.begin(), {"-b", base});
            const ran whole = run(args);
            ASSERT_EQ(whole.status, 0);
            for (const auto& o : objects) {
                SCOPED_TRACE(testing::Message() << base << " " << args.back() << " " << o.object);
                std::vector<std::string> one = args;
                one.push_back(std::string("--object=") + o.object);
                const ran r = run(one);
                // A dome with no triangle is not declared, nor written alone.
                if (std::strcmp(o.object, "dome") == 0 &&
                    whole.out.find("#declare brevane_hemisphere =") == std::string::npos) {
                    EXPECT_EQ(r.status, 2);
                    EXPECT_EQ(r.out, "");
                    continue;
                }
                ASSERT_EQ(r.status, 0) << r.err;
                const std::vector<std::string> blocks = declarations(r.out);
                ASSERT_FALSE(blocks.empty());
                for (const std::string& b : blocks) {
                    EXPECT_NE(whole.out.find(b), std::string::npos) << b.substr(0, 60);
                }
                if (o.last != nullptr) {
                    EXPECT_EQ(blocks.back().rfind(o.last, 0), 0u);
                }
                // The sphere may need every other object; the dome and the
                // face unit never need the sphere.
                const std::size_t all = declarations(whole.out).size();
                if (std::strcmp(o.object, "sphere") == 0) {
                    EXPECT_LE(blocks.size(), all);
                } else {
                    EXPECT_LT(blocks.size(), all);
                }
            }
        }
    }
}

// Every coordinate times the radius, in every format; at radius 1 the
// bytes of no radius.
TEST(FormatsTest, RadiusScalesEveryCoordinate) {
    for (const char* format : {"obj", "stl", "ply", "off", "pov"}) {
        SCOPED_TRACE(format);
        const std::string f = std::string("--format=") + format;
        const std::string unit = run({"-b", "icosahedron", "-f", "3", "-c", f}).out;
        EXPECT_EQ(run({"-b", "icosahedron", "-f", "3", "-c", f, "--radius=1"}).out, unit);
        if (std::string(format) == "pov") continue;
        auto read = [&](const std::string& text) {
            const std::string g = format;
            return g == "obj"   ? test::read_obj(text)
                   : g == "stl" ? test::read_stl(text)
                   : g == "ply" ? test::read_ply(text)
                                : test::read_off(text);
        };
        const test::mesh_read_result a = read(unit);
        const test::mesh_read_result b =
            read(run({"-b", "icosahedron", "-f", "3", "-c", f, "--radius=250"}).out);
        ASSERT_TRUE(a.ok() && b.ok());
        ASSERT_EQ(a.mesh.positions.size(), b.mesh.positions.size());
        for (std::size_t k = 0; k < a.mesh.positions.size(); k++) {
            for (int i = 0; i < 3; i++) {
                EXPECT_NEAR(b.mesh.positions[k][i], 250 * a.mesh.positions[k][i], 1e-4);
            }
        }
    }
}

TEST(FormatsTest, CombinationsWithoutMeaningAreRefused) {
    struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"-F", "stl", "-s"},
         "option '-s' has no meaning with '--format=stl': it keeps no vertex normals"},
        {{"-F", "off", "-s"},
         "option '-s' has no meaning with '--format=off': it keeps no vertex normals"},
        {{"-F", "stl", "-u"}, "option '-u' has no meaning with '--format=stl': it keeps no uv"},
        {{"-F", "off", "-u"}, "option '-u' has no meaning with '--format=off': it keeps no uv"},
        {{"-F", "ply", "-s", "-c"},
         "options '-s' and '-c' cannot go with '--format=ply': a solid's flat faces need a second "
         "normal at their corners, and it keeps one"},
        {{"--struts", "-F", "obj"},
         "invalid format 'obj' for the strut table: it must be text, csv or svg"},
        {{"-F", "csv"},
         "option '--format=csv' has no meaning without '--struts': it is the table's format"},
        {{"--struts", "--object=dome"},
         "option '--object' has no meaning with '--struts': the table is the sphere's and the "
         "dome's"},
        {{"--struts", "-s"},
         "option '-s' has no meaning with '--struts': it shapes the scene alone"},
        {{"--struts", "-c"},
         "option '-c' has no meaning with '--struts': it shapes the scene alone"},
        {{"--struts", "-u"},
         "option '-u' has no meaning with '--struts': it shapes the scene alone"},
        {{"--struts", "--frame"},
         "option '--frame' has no meaning with '--struts': it shapes the scene alone"},
        {{"--allowance=0.1"},
         "option '--allowance' has no meaning without '--struts': it shortens the table's struts"},
        {{"--strut-radius=0.1"}, "option '--strut-radius' has no meaning without '--frame'"},
        {{"--hub-radius=0.1", "-c"}, "option '--hub-radius' has no meaning without '--frame'"},
        {{"--struts", "--radius=2e9"},
         "invalid radius '2e9': it must be a number from 1e-6 to 1e9 for the strut table"},
        {{"--struts", "--allowance=-1"},
         "invalid allowance '-1': it must be a number from 0 to 1e9"},
        {{"--struts", "-b", "ico", "-f", "3", "--radius=3", "--allowance=0.6"},
         "invalid allowance '0.6': it leaves nothing of the shortest strut, of length 1.045846"},
        // The cut list's units, cut plan and drawings.
        {{"--units=m"},
         "option '--units' has no meaning without '--struts': it shapes the cut list"},
        {{"-r", "2", "--stock=6"},
         "option '--stock' has no meaning without '--struts': it shapes the cut list"},
        {{"--plate=50"},
         "option '--plate' has no meaning without '--struts': it shapes the cut list"},
        {{"-F", "svg"},
         "option '--format=svg' has no meaning without '--struts': it is the table's format"},
        {{"--struts", "--units=yd"}, "invalid unit 'yd': it must be m, cm, mm, ft or in"},
        {{"--struts", "--units=M"}, "invalid unit 'M': it must be m, cm, mm, ft or in"},
        {{"--struts", "--kerf=0.003"},
         "option '--kerf' has no meaning without '--stock': it shapes the cut plan"},
        {{"--struts", "--spares=2"},
         "option '--spares' has no meaning without '--stock': it shapes the cut plan"},
        {{"--struts", "--stock=0"},
         "invalid stock '0': it must be a number above 0 and at most 1e9"},
        {{"--struts", "--stock=six"},
         "invalid stock 'six': it must be a number above 0 and at most 1e9"},
        {{"--struts", "--stock=6", "--kerf=-0.1"},
         "invalid kerf '-0.1': it must be a number from 0 to 1e9"},
        {{"--struts", "--stock=6", "--spares=1.5"},
         "invalid spares '1.5': it must be a whole number up to 10000, or a percentage from "
         "0% to 1000%"},
        {{"--struts", "--stock=6", "--spares=10001"},
         "invalid spares '10001': it must be a whole number up to 10000, or a percentage from "
         "0% to 1000%"},
        {{"--struts", "--stock=6", "--spares=%"},
         "invalid spares '%': it must be a whole number up to 10000, or a percentage from "
         "0% to 1000%"},
        {{"--struts", "--stock=6", "--spares=2000%"},
         "invalid spares '2000%': it must be a whole number up to 10000, or a percentage "
         "from 0% to 1000%"},
        {{"--struts", "--stock=6", "--format=svg"},
         "option '--stock' has no meaning with '--format=svg': the cut plan is the table's, in "
         "text or CSV"},
        {{"--hubs", "--stock=6"},
         "option '--stock' has no meaning with '--hubs': the cut plan is the table's, in text or "
         "CSV"},
        {{"--struts", "--plate=50"},
         "option '--plate' has no meaning without '--hubs': it sizes the hub templates"},
        {{"--hubs", "--plate=0"}, "invalid plate '0': it must be a number above 0 and at most 1e9"},
        {{"--hubs", "--format=csv"},
         "option '--hubs' cannot go with '--format=csv': the templates are SVG"},
        {{"--hubs", "-o", "hubs.csv"},
         "option '--hubs' cannot go with '--format=csv': the templates are SVG"},
        {{"--hubs", "--name=dome"},
         "option '--name' has no meaning with '--hubs': it shapes the scene alone"},
        {{"--struts", "-b", "ico", "-f", "3", "--radius=3", "--stock=1.2"},
         "invalid stock '1.2': it is shorter than the longest cut and its kerf, 1.237234"},
        {{"--struts", "-b", "ico", "-f", "3", "--radius=3", "--stock=1.24", "--kerf=0.01"},
         "invalid stock '1.24': it is shorter than the longest cut and its kerf, 1.247234"},
        {{"--cut=1"}, "invalid cut '1': it must be a number above -1 and below 1"},
        {{"--cut=-1"}, "invalid cut '-1': it must be a number above -1 and below 1"},
        {{"--cut=nan"}, "invalid cut 'nan': it must be a number above -1 and below 1"},
        {{"--cut=0.1x"}, "invalid cut '0.1x': it must be a number above -1 and below 1"},
        {{"-b", "ico", "-f", "3", "--cut=0.95"},
         "invalid cut '0.95': the dome keeps no triangle above it"},
        {{"--struts", "-r", "2", "--cut=0.95"},
         "invalid cut '0.95': the dome keeps no triangle above it"},
        {{"--hubs", "-b", "tetrahedron", "-f", "1"},
         "the tetrahedron's dome keeps no triangle: the hub templates would draw nothing"},
        {{"--struts", "-b", "tetrahedron", "-f", "1", "-o", "plan.svg"},
         "the tetrahedron's dome keeps no triangle: the plan would draw nothing"},
        {{"--cut=0.5", "--object=sphere"},
         "option '--cut' has no meaning with '--object=sphere': only the dome is cut"},
        {{"-F", "vrml"},
         "invalid format 'vrml': it must be pov, scene, obj, stl, ply, off, 3mf or glb"},
        {{"-o", "dome.txt"},
         "cannot tell the format from the name 'dome.txt': end it in .inc, .pov, .obj, .stl, .ply, "
         ".off, .3mf or .glb, or give --format"},
        {{"-F", "3mf", "-s"},
         "option '-s' has no meaning with '--format=3mf': it keeps no vertex normals"},
        {{"-o", "dome.3mf", "-u"},
         "option '-u' has no meaning with '--format=3mf': it keeps no uv"},
        {{"-F", "ply", "-c", "-u"},
         "options '-u' and '-c' cannot go with '--format=ply': a solid's vertices on the seam "
         "need a second uv, and it keeps one"},
        {{"--up=y"},
         "option '--up' has no meaning with '--format=pov': its text keeps POV-Ray's axes"},
        {{"-F", "obj", "--up=x"}, "invalid up axis 'x': it must be y or z"},
        {{"-F", "obj", "--up=Z"}, "invalid up axis 'Z': it must be y or z"},
        {{"--struts", "--up=z"},
         "option '--up' has no meaning with '--struts': it shapes the scene alone"},
        {{"-F", "obj", "--open"},
         "option '--open' has no meaning with '--format=obj': it writes the open surface unless "
         "-c"},
        {{"--open"},
         "option '--open' has no meaning with '--format=pov': it writes the open surface unless "
         "-c"},
        {{"-F", "stl", "--open", "-c"}, "options '--open' and '-c' cannot go together"},
        {{"-o", "dome.3mf", "--open"},
         "option '--open' cannot go with '--format=3mf': the object it prints is a closed solid"},
        {{"--object=cube"}, "invalid object 'cube': it must be sphere, dome or face"},
        {{"--radius=0"}, "invalid radius '0': it must be a number from 1e-3 to 1e150 for POV-Ray"},
        {{"--radius=2e38", "-F", "stl"},
         "invalid radius '2e38': it must be a number from 1e-12 to 1e12 for binary STL"},
        {{"--radius=1e-10", "-F", "obj"},
         "invalid radius '1e-10': it must be a number from 1e-3 to 1e12 for Wavefront OBJ"},
        {{"--radius=1e20", "-F", "off"},
         "invalid radius '1e20': it must be a number from 1e-3 to 1e12 for OFF"},
        {{"--radius=-1", "-F", "3mf"},
         "invalid radius '-1': it must be a number from 1e-3 to 1e12 for 3MF"},
        {{"--radius=inf", "-F", "ply"},
         "invalid radius 'inf': it must be a number from 1e-12 to 1e12 for binary PLY"},
        {{"-F", "obj", "-r", "14"},
         "invalid depth '14': it must be 1 to 13 for the octahedron with --format=obj"},
        // 44 triangles a strut and 180 a hub: 3120 n^2 + 360 of them in the
        // icosahedral sphere's frame, 2^31 - 1 at most; twice the faces and
        // the band's two for each rim edge in a shell.
        {{"--frame", "-b", "ico", "-f", "830", "-F", "stl"},
         "invalid frequency '830': it must be 1 to 829 for the icosahedron with --frame and "
         "--format=stl"},
        {{"--shell=1", "-b", "ico", "-r", "13"},
         "invalid depth '13': it must be 1 to 12 for the icosahedron with --shell"},
        {{"--shell=0"}, "invalid shell '0': it must be a number above 0"},
        // The nearest plane of the 4V sphere's faces lies 0.982246 from its
        // centre; the copy of a thousandth leaves 0.999 of it.
        {{"--shell=60", "-b", "ico", "-f", "4", "--radius=50", "-F", "stl"},
         "invalid shell '60': the wall must be thinner than 49.0632 at radius 50, where the copy "
         "inside would shrink to radius 0.05"},
        // In OBJ at radius 0.1 the copy keeps the format's smallest radius,
        // 0.001, a hundredth: 0.99 of 0.0982246.
        {{"--shell=0.0975", "-b", "ico", "-f", "4", "--radius=0.1", "-F", "obj"},
         "invalid shell '0.0975': the wall must be thinner than 0.0972424 at radius 0.1, where "
         "the copy inside would shrink to radius 0.001"},
        // The dome cut at 0.9 keeps the top's five triangles, whose rim lies
        // at 0.967949 (the cut list's): 1.60256 high at radius 50.
        {{"--shell=2", "-b", "ico", "-f", "4", "--cut=0.9", "--radius=50", "-F", "stl"},
         "invalid shell '2': the wall must be thinner than 1.60256 at radius 50, the dome's "
         "height"},
        {{"--shell=1e-6", "--radius=50"},
         "invalid shell '1e-06': the wall must be at least 5e-05 at radius 50, a millionth of it, "
         "for the numbers to keep the surface and its copy apart"},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const auto& a : c.args) label += a + " ";
        SCOPED_TRACE(label);
        const ran r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "brevane-mesh2: " + c.err +
                             "\nTry 'brevane-mesh2 --help' for more information.\n");
    }
    // The face alone takes the open limit, and -o - is standard output.
    std::vector<std::string> face = {"brevane-mesh2", "-F", "obj", "-r", "15",
                                     "--object=face", "-o", "-"};
    std::vector<char*> argv;
    for (auto& a : face) argv.push_back(a.data());
    argv.push_back(nullptr);
    mesh2_choice choice;
    EXPECT_EQ(read_mesh2_options(static_cast<int>(face.size()), argv.data(), &choice),
              mesh2_request::run);
    EXPECT_EQ(choice.settings.shape.how.depth, 15);
    EXPECT_EQ(std::string(choice.format->name), "obj");
}

// What a text lists, as its format's entry gives it for the size of a run
// (cli/formats.h), read from the text itself: every mesh2's counts and its
// index lists in order (faces over its vertices, normal faces over its
// normals, uv faces over its uv), OBJ's lines and its faces' columns, the
// counts of OFF's, PLY's and STL's headers. With uv every mesh's own,
// though the meshes share one uv map.
TEST(FormatsTest, ListingIsWhatTheTextHolds) {
    const std::vector<std::string> cases[] = {
        {"-r", "3"},
        {"-r", "3", "-s", "-c"},
        {"-r", "3", "-u"},
        {"-b", "icosahedron", "-f", "5", "-s", "-c", "-u"},
        {"-b", "icosahedron", "-f", "5", "-c", "--solid=placed", "--cut=-0.3"},
        {"-b", "tetrahedron", "-f", "6", "-s", "--cut=0.2"},
        {"-F", "obj", "-r", "3", "-s", "-c", "--object=dome"},
        {"-F", "obj", "-b", "icosahedron", "-f", "5", "-s", "-u"},
        {"-F", "obj", "-b", "icosahedron", "-f", "5", "-u", "-c", "--object=dome"},
        {"-F", "off", "-b", "tetrahedron", "-f", "4", "-c", "--object=face"},
        {"-F", "ply", "-r", "3", "-s"},
        {"-F", "stl", "-b", "icosahedron", "-f", "4", "-c", "--object=dome"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const std::string& a : args) line += a + " ";
        SCOPED_TRACE(line);
        std::vector<std::string> words = args;
        words.insert(words.begin(), "brevane-mesh2");
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        mesh2_choice choice;
        ASSERT_EQ(read_mesh2_options(static_cast<int>(words.size()), argv.data(), &choice),
                  mesh2_request::run);
        mesh2_job job(choice, mesh2_request::run);
        ASSERT_EQ(job.status(), 0);
        test::memory_sink out;
        job.write(out);
        const std::string text = out.text();
        text_listing listing;
        job.list(listing);

        text_listing want;
        const std::string format = choice.format->name;
        std::smatch m;
        if (format == "pov") {
            // Each mesh2's lists, in the order written.
            const std::regex list(
                "\t(vertex_vectors|normal_vectors|uv_vectors|face_indices|"
                "normal_indices|uv_indices) \\{\n\t\t([0-9]+)");
            std::uint64_t vertices = 0, normals = 0, uv = 0;
            for (auto at = std::sregex_iterator(text.begin(), text.end(), list);
                 at != std::sregex_iterator(); ++at) {
                const std::string name = (*at)[1];
                const std::uint64_t n = std::stoull((*at)[2]);
                if (name == "vertex_vectors") {
                    vertices = n;
                    want.vertices += n;
                } else if (name == "normal_vectors") {
                    normals = n;
                } else if (name == "uv_vectors") {
                    uv = n;
                } else {
                    if (name == "face_indices") want.triangles += n;
                    want.add(3 * n, name == "face_indices"     ? vertices
                                    : name == "normal_indices" ? normals
                                                               : uv);
                }
            }
        } else if (format == "obj") {
            auto lines = [&](const char* key) {
                const std::regex start(std::string("(^|\n)") + key + " ");
                return static_cast<std::uint64_t>(std::distance(
                    std::sregex_iterator(text.begin(), text.end(), start), std::sregex_iterator()));
            };
            want.vertices = lines("v");
            want.triangles = lines("f");
            want.add(3 * want.triangles, want.vertices, 1);
            for (const char* key : {"vt", "vn"}) {
                if (lines(key) != 0) want.add(3 * want.triangles, lines(key), 1);
            }
        } else if (format == "off") {
            ASSERT_TRUE(std::regex_search(text, m, std::regex("^OFF\n([0-9]+) ([0-9]+) 0\n")));
            want.vertices = std::stoull(m[1]);
            want.triangles = std::stoull(m[2]);
            want.add(3 * want.triangles, want.vertices);
        } else if (format == "ply") {
            ASSERT_TRUE(std::regex_search(text, m, std::regex("element vertex ([0-9]+)\n")));
            want.vertices = std::stoull(m[1]);
            ASSERT_TRUE(std::regex_search(text, m, std::regex("element face ([0-9]+)\n")));
            want.triangles = std::stoull(m[1]);
        } else {
            want.triangles = u32_at(text, 80);
            want.vertices = listing.vertices;  // STL names no vertex
        }
        EXPECT_EQ(listing.vertices, want.vertices);
        EXPECT_EQ(listing.triangles, want.triangles);
        ASSERT_EQ(listing.list_count, want.list_count);
        for (int k = 0; k < want.list_count; k++) {
            SCOPED_TRACE(k);
            EXPECT_EQ(listing.lists[k].entries, want.lists[k].entries);
            EXPECT_EQ(listing.lists[k].range, want.lists[k].range);
            EXPECT_EQ(listing.lists[k].first, want.lists[k].first);
        }
    }
}

}  // namespace
}  // namespace brevane::cli
