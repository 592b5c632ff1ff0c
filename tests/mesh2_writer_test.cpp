// brevane-mesh2's writers on small surfaces, into a memory sink: whole texts
// written out by hand, and writers that stop once their output has failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/mesh2_program.h"
#include "mesh2/frame.h"
#include "mesh2/mesh2.h"
#include "mesh2/scene.h"
#include "surface/surface.h"
#include "tests/support/memory_sink.h"
#include "text/message.h"

namespace brevane::mesh2 {
namespace {

using geometry::base_kind;

const char* const header =
    "/* model data created by brevane-mesh2 V1.1  */\n"
    "/* by the brevane authors, <brevane@example.org>  */\n\n";

// The octahedron at frequency 1: the values to place by, a sphere of radius
// 1 whose dome stands on y = 0; its face, the eighth (0, 1, 0), (0, 0, 1),
// (1, 0, 0), one triangle; the dome and the sphere brevane's turns of it.
TEST(Mesh2WriterTest, OctahedronAtFrequencyOne) {
    surface::surface s({base_kind::octahedron, {0, 1}, false, false}, surface::purpose::scene);
    ASSERT_TRUE(s.ready());
    surface::run_settings options;
    options.shape = s.chosen();
    scene_writer writer(s, options);
    ASSERT_TRUE(writer.ready());
    test::memory_sink out;
    writer.write(out);
    EXPECT_EQ(out.text(), std::string(header) +
                              "#declare brevane_radius = 1.0000000000;\n"
                              "#declare brevane_base_height = 0.0000000000;\n"
                              "\n\n#declare brevane_eighth =\n"
                              "mesh2 {\n"
                              "\tvertex_vectors {\n"
                              "\t\t3,\n"
                              "\t\t<0.0000000000, 1.0000000000, 0.0000000000>,\n"
                              "\t\t<0.0000000000, 0.0000000000, 1.0000000000>,\n"
                              "\t\t<1.0000000000, 0.0000000000, 0.0000000000>\n"
                              "\t}\n"
                              "\tface_indices {\n"
                              "\t\t1,\n"
                              "\t\t<0, 1, 2>\n"
                              "\t}\n"
                              "}\n"
                              "\n\n#declare brevane_hemisphere = \nunion {\n"
                              "\tobject { brevane_eighth }\n"
                              "\tobject { brevane_eighth rotate <0, 90, 0> }\n"
                              "\tobject { brevane_eighth rotate <0, 180, 0> }\n"
                              "\tobject { brevane_eighth rotate <0, 270, 0> }\n"
                              "}\n"
                              "\n\n#declare brevane = \nunion {\n"
                              "\tobject { brevane_hemisphere }\n"
                              "\tobject { brevane_hemisphere rotate <180, 0, 0> }\n"
                              "}\n");
}

// The same face closed and smooth: the centre, a fan over each side, and
// each side's flat normal, pointing away from the third corner: -x, -y, -z.
TEST(Mesh2WriterTest, ClosedSmoothFaceUnit) {
    surface::surface s({base_kind::octahedron, {0, 1}, true, false}, surface::purpose::scene);
    ASSERT_TRUE(s.ready());
    mesh2_texts texts(0);
    test::memory_sink out;
    write_mesh2(out, *s.object(0).whole, true, texts);
    EXPECT_EQ(out.text(),
              "mesh2 {\n"
              "\tvertex_vectors {\n"
              "\t\t4,\n"
              "\t\t<0.0000000000, 1.0000000000, 0.0000000000>,\n"
              "\t\t<0.0000000000, 0.0000000000, 1.0000000000>,\n"
              "\t\t<1.0000000000, 0.0000000000, 0.0000000000>,\n"
              "\t\t<0.0000000000, 0.0000000000, 0.0000000000>\n"
              "\t}\n"
              "\tnormal_vectors {\n"
              "\t\t6,\n"
              "\t\t<0.0000000000, 1.0000000000, 0.0000000000>,\n"
              "\t\t<0.0000000000, 0.0000000000, 1.0000000000>,\n"
              "\t\t<1.0000000000, 0.0000000000, 0.0000000000>,\n"
              "\t\t<-1.0000000000, 0.0000000000, 0.0000000000>,\n"
              "\t\t<0.0000000000, -1.0000000000, 0.0000000000>,\n"
              "\t\t<0.0000000000, 0.0000000000, -1.0000000000>\n"
              "\t}\n"
              "\tface_indices {\n"
              "\t\t4,\n"
              "\t\t<0, 1, 2>,\n"
              "\t\t<3, 1, 0>,\n"
              "\t\t<3, 2, 1>,\n"
              "\t\t<3, 0, 2>\n"
              "\t}\n"
              "\tnormal_indices {\n"
              "\t\t4,\n"
              "\t\t<0, 1, 2>,\n"
              "\t\t<3, 3, 3>,\n"
              "\t\t<4, 4, 4>,\n"
              "\t\t<5, 5, 5>\n"
              "\t}\n"
              "\tinside_vector <0.1234, 0.3456, 0.9321>\n"
              "}\n");
}

// A frame's edge group at frequency 2: struts from (0, 1, 0) to the
// midpoint (0, sqrt 1/2, sqrt 1/2) and on to (0, 0, 1), both of kind A (the
// octahedron's 2V struts along an edge), which share a hub and so go into
// two classes, and the hub between them; each component's radius r
// sqrt(1.25), each blob with the texture of its kind where the scene
// declares one, else the struts'.
TEST(Mesh2WriterTest, FrameEdgeGroupInBlobs) {
    surface::surface s({base_kind::octahedron, {0, 2}, false, false}, surface::purpose::frame);
    ASSERT_TRUE(s.ready());
    const surface::declared_object& edge = s.object(1);
    ASSERT_EQ(edge.name.kind, surface::object_kind::edge_group);
    frame::group_struts struts(edge.group->hub_numbers(), true);
    ASSERT_TRUE(struts.ready());
    const surface::strut_kinds kinds(s.face());
    ASSERT_TRUE(kinds.ready());
    test::memory_sink out;
    frame::write_group(out, {0.01, 0.02}, struts, *edge.group, &kinds, {"S", "H", "P"});
    const std::string textured =
        "#ifdef (P_strut_A_texture) texture { P_strut_A_texture } #else #ifdef (S) texture { S } "
        "#end #end\n";
    EXPECT_EQ(out.text(),
              "union {\n"
              "\tblob {\n"
              "\t\tthreshold 0.04\n"
              "\t\tcylinder { <0.0000000000, 1.0000000000, 0.0000000000>, "
              "<0.0000000000, 0.7071067812, 0.7071067812>, 0.0111803399, 1 }\n"
              "\t\t" +
                  textured +
                  "\t}\n"
                  "\tblob {\n"
                  "\t\tthreshold 0.04\n"
                  "\t\tcylinder { <0.0000000000, 0.7071067812, 0.7071067812>, "
                  "<0.0000000000, 0.0000000000, 1.0000000000>, 0.0111803399, 1 }\n"
                  "\t\t" +
                  textured +
                  "\t}\n"
                  "\tblob {\n"
                  "\t\tthreshold 0.04\n"
                  "\t\tsphere { <0.0000000000, 0.7071067812, 0.7071067812>, 0.0223606798, 1 }\n"
                  "\t\t#ifdef (H) texture { H } #end\n"
                  "\t}\n"
                  "}\n");
    // At frequency 1 the edge is one strut and no hub: one blob, alone. A
    // prefix whose kinds' names would be longer than POV-Ray's 40
    // characters leaves the blob the struts' texture alone.
    surface::surface one({base_kind::octahedron, {0, 1}, false, false}, surface::purpose::frame);
    ASSERT_TRUE(one.ready());
    frame::group_struts few(one.object(1).group->hub_numbers(), true);
    const surface::strut_kinds one_kind(one.face());
    test::memory_sink alone;
    frame::write_group(alone, {0.01, 0.02}, few, *one.object(1).group, &one_kind,
                       {"S", "H", "a_prefix_of_25_characters"});
    EXPECT_EQ(alone.text(),
              "blob {\n"
              "\tthreshold 0.04\n"
              "\tcylinder { <0.0000000000, 1.0000000000, 0.0000000000>, "
              "<0.0000000000, 0.0000000000, 1.0000000000>, 0.0111803399, 1 }\n"
              "\t#ifdef (S) texture { S } #end\n"
              "}\n");
}

// Once the output fails, every writer of a scene stops working the text
// out: what it hands on after the failure is a block or two, not the rest
// of the text. (The strut table is worked out before its first byte, and
// its text is a line for each kind.)
TEST(Mesh2WriterTest, WritersStopOnceTheOutputHasFailed) {
    const std::vector<std::vector<std::string>> runs = {
        {"-r", "8"},
        {"-r", "8", "-s"},
        {"-r", "7", "-c", "-s"},
        {"-r", "7", "-u"},
        {"-b", "icosahedron", "-f", "60", "-c", "-s", "-u"},
        {"-b", "tetrahedron", "-r", "7", "-c"},
        {"-b", "icosahedron", "-f", "40", "--frame"},
        {"-r", "7", "--frame"},
    };
    text::set_program_name("brevane-mesh2");
    for (const auto& args : runs) {
        std::string label;
        std::vector<std::string> words = {"brevane-mesh2"};
        for (const auto& a : args) {
            label += a + " ";
            words.push_back(a);
        }
        SCOPED_TRACE(label);
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        // The whole text first, then a sink that fails a hundredth of the
        // way.
        test::memory_sink whole;
        ASSERT_EQ(cli::run_mesh2(static_cast<int>(words.size()), argv.data(), whole).status, 0);
        const std::size_t size = whole.text().size();
        ASSERT_GT(size, 40u << 16);
        test::memory_sink failing(size / 100);
        cli::run_mesh2(static_cast<int>(words.size()), argv.data(), failing);
        failing.text();
        EXPECT_TRUE(failing.failed());
        EXPECT_EQ(failing.text(), whole.text().substr(0, size / 100));
        EXPECT_LE(failing.dropped(), 4u << 16) << "of " << size;
    }
}

}  // namespace
}  // namespace brevane::mesh2
