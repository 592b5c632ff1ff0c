// The names a scene declares, run in process: every one starts with the
// prefix chosen, and the text is the default's with its names changed and
// nothing else; the mesh formats name their object so; prefixes that would
// make a name POV-Ray cannot take are refused. The values to place by
// against the text's own figures: the radius, the dome's lowest corner
// placed, and a frame's radii as its components have them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Every occurrence of from in text made to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

const std::vector<std::vector<std::string>> scenes = {
    {"-r", "2"},
    {"-b", "icosahedron", "-f", "3"},
    {"-b", "icosahedron", "-f", "3", "--cut=-0.19"},
    {"-b", "tetrahedron", "-r", "2", "-c", "-s"},
    {"-b", "octahedron", "-f", "3", "-u"},
    {"-r", "2", "--frame"},
    {"-b", "icosahedron", "-f", "2", "--frame"},
    {"-b", "tetrahedron", "-f", "3", "--frame", "--object=dome"},
    {"-b", "tetrahedron", "-f", "1"},
    {"-b", "icosahedron", "-f", "3", "--cut=-0.19", "-c", "--solid=placed"},
    {"-r", "2", "--cut=0.3", "-c", "--solid=placed"},
};

// With --name the text is the default's, each name's "brevane" the prefix:
// nothing but the names changes, and every declared name starts with it.
TEST(NamesTest, EveryNameStartsWithThePrefix) {
    for (const std::vector<std::string>& args : scenes) {
        SCOPED_TRACE(testing::PrintToString(args));
        const ran plain = run(args);
        const ran named = run(with(args, {"--name=Qz_dome"}));
        ASSERT_EQ(plain.status, 0) << plain.err;
        ASSERT_EQ(named.status, 0) << named.err;
        EXPECT_EQ(replaced(named.out, "Qz_dome", "brevane"), plain.out);
        const test::pov_read_result r = test::read_pov(named.out);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_FALSE(r.scene.declarations.empty());
        for (const test::pov_declaration& d : r.scene.declarations) {
            EXPECT_EQ(d.name.rfind("Qz_dome", 0), 0u) << d.name;
        }
        for (const test::pov_value& v : r.scene.values) {
            EXPECT_EQ(v.name.rfind("Qz_dome_", 0), 0u) << v.name;
        }
    }
}

// A mesh format names its object with the prefix: OBJ's o line, the
// binary STL's header, PLY's comment.
TEST(NamesTest, MeshFormatsNameTheirObject) {
    const ran obj =
        run({"-b", "icosahedron", "-f", "2", "-F", "obj", "--object=dome", "--name=kiosk"});
    ASSERT_EQ(obj.status, 0) << obj.err;
    EXPECT_NE(obj.out.find("\no kiosk_hemisphere\n"), std::string::npos);
    const ran stl = run({"-r", "2", "-F", "stl", "--name=kiosk"});
    ASSERT_EQ(stl.status, 0) << stl.err;
    EXPECT_EQ(stl.out.substr(0, 20), std::string("binary STL of kiosk") + '\0');
    const ran ply = run({"-r", "2", "-F", "ply", "--name=kiosk"});
    ASSERT_EQ(ply.status, 0) << ply.err;
    EXPECT_NE(ply.out.find("kiosk"), std::string::npos);
    EXPECT_EQ(ply.out.find("brevane\n"), std::string::npos);
}

// A prefix must make every name an identifier POV-Ray takes: a letter or
// "_" first, letters, digits and "_", at most 40 characters in the longest
// name (PREFIX_hemisphere_part_1: 18 more), and no word of its language
// (major_radius is one, so major is refused) nor an identifier that POV-Ray
// declares itself.
TEST(NamesTest, PrefixesThatMakeNoIdentifierAreRefused) {
    const std::string fits(22, 'a'), too_long(23, 'a');
    EXPECT_EQ(run({"--name=" + fits, "--frame"}).status, 0);
    EXPECT_EQ(run({"--name=_x1"}).status, 0);
    const struct {
        std::string name;
        std::string why;
    } refused[] = {
        {"", "it must start with a letter or '_'"},
        {"1dome", "it must start with a letter or '_'"},
        {"dome-1", "it may hold letters, digits and '_' alone"},
        {"d\xc3\xb4me", "it may hold letters, digits and '_' alone"},
        {too_long, "every name it starts must be at most 40 characters long"},
        {"sphere", "a name it starts would be a word of POV-Ray's language"},
        {"x", "a name it starts would be a word of POV-Ray's language"},
        {"pi", "a name it starts would be a word of POV-Ray's language"},
        {"major", "a name it starts would be a word of POV-Ray's language"},
    };
    // And none of the identifiers POV-Ray declares itself: the camera's
    // usual right x*image_width/image_height, a clock's, a file's name.
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& c : refused) all.push_back({c.name, c.why});
    for (const char* own :
         {"image_width", "image_height", "frame_number", "clock_delta", "initial_clock",
          "final_clock", "initial_frame", "final_frame", "input_file_name"}) {
        all.push_back(
            {own, "a name it starts would hide an identifier that POV-Ray declares itself"});
    }
    for (const auto& [name, why] : all) {
        SCOPED_TRACE(name);
        const ran r = run({"--name=" + name});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(": " + why + "\n"), std::string::npos) << r.err;
    }
    const ran table = run({"--struts", "--name=dome"});
    EXPECT_EQ(table.status, 2);
    EXPECT_EQ(table.out, "");
    EXPECT_NE(table.err.find("option '--name' has no meaning with '--struts'"), std::string::npos);
}

// Each format's own rule for names: POV-Ray's identifiers for the scene; a
// line of printable UTF-8 for OBJ (no "#", its comment, or "\\") and PLY;
// printable ASCII that fits STL's header. A POV-Ray word is a name there.
TEST(NamesTest, EachFormatItsOwnRule) {
    const struct {
        const char* format;
        std::string name;
        const char* why;  // nullptr: accepted
    } cases[] = {
        {"obj", "union", nullptr},
        {"obj", "D\xc3\xb4me 1", nullptr},
        {"ply", "D\xc3\xb4me", nullptr},
        {"stl", std::string(66, 'a'), nullptr},
        {"stl", std::string(67, 'a'), "the object's name it makes is too long for the format"},
        {"stl", "D\xc3\xb4me", "it may hold printable ASCII alone"},
        {"obj", "a#b", "it holds a character the format reads as more than a name"},
        {"obj", "a\\", "it holds a character the format reads as more than a name"},
        {"ply", "\xc3(", "it must be printable UTF-8"},
        {"ply", "a\tb", "it may hold no control characters"},
        {"obj", " a", "it must not start or end with a blank"},
        {"obj", std::string(201, 'a'), "the object's name it makes is too long for the format"},
        {"pov", "union", "a name it starts would be a word of POV-Ray's language"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.name);
        const ran r = run({"-r", "1", "-F", c.format, "--name=" + c.name});
        if (c.why == nullptr) {
            EXPECT_EQ(r.status, 0) << r.err;
            // The name as written, the sphere's: the prefix itself.
            EXPECT_NE(r.out.find(c.name), std::string::npos);
        } else {
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find(std::string(": ") + c.why + "\n"), std::string::npos) << r.err;
        }
    }
}

double value_of(const test::pov_scene& s, const std::string& name) {
    for (const test::pov_value& v : s.values) {
        if (v.name == name) return v.value;
    }
    ADD_FAILURE() << name << " is not declared";
    return std::nan("");
}

bool declares(const test::pov_scene& s, const std::string& name) {
    return std::any_of(s.values.begin(), s.values.end(),
                       [&](const test::pov_value& v) { return v.name == name; });
}

// The values to place by are the text's own: the radius given, the lowest
// corner of the dome as placed (a frame's, that of the same dome's
// triangles), a frame's radii its components'.
TEST(NamesTest, ValuesToPlaceByAreTheTextsOwn) {
    const struct {
        std::vector<std::string> args;
        double radius;
        std::vector<std::string> triangles;  // the same dome's triangles, for a frame
    } cases[] = {
        {{"-r", "3"}, 1, {}},
        {{"-b", "icosahedron", "-f", "3"}, 1, {}},
        {{"-b", "icosahedron", "-f", "7", "-c"}, 1, {}},
        {{"-b", "icosahedron", "-f", "5", "--cut=-0.2", "--radius=2.5"}, 2.5, {}},
        {{"-b", "tetrahedron", "-f", "3", "-u"}, 1, {}},
        {{"-b", "tetrahedron", "-r", "3", "--radius=0.5"}, 0.5, {}},
        {{"-b", "octahedron", "-f", "3", "--cut=0.3"}, 1, {}},
        {{"-b", "icosahedron", "-f", "3", "--frame", "--radius=2"},
         2,
         {"-b", "icosahedron", "-f", "3", "--radius=2"}},
        {{"-r", "2", "--frame", "--strut-radius=0.02", "--hub-radius=0.05"}, 1, {"-r", "2"}},
        // Struts thicker than the balls: their round ends are the lowest.
        {{"-b", "tetrahedron", "-f", "4", "--frame", "--strut-radius=0.04", "--hub-radius=0.01",
          "--cut=-0.3"},
         1,
         {"-b", "tetrahedron", "-f", "4", "--cut=-0.3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ran r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        const test::pov_read_result read = test::read_pov(r.out);
        ASSERT_TRUE(read.ok()) << read.error;
        const test::pov_scene& s = read.scene;
        EXPECT_EQ(value_of(s, "brevane_radius"), c.radius);
        // The base height: the lowest corner of the dome's triangles as
        // placed.
        const test::pov_read_result dome_text =
            c.triangles.empty() ? read : test::read_pov(run(c.triangles).out);
        ASSERT_TRUE(dome_text.ok());
        const test::placement dome = test::place(dome_text.scene, "brevane_hemisphere");
        ASSERT_TRUE(dome.ok()) << dome.error;
        double lowest = 1e300;
        for (const test::triangle& t : dome.triangles) {
            for (const test::vec3& p : t) lowest = std::min(lowest, p[1]);
        }
        EXPECT_NEAR(value_of(s, "brevane_base_height"), lowest, 2e-10 * c.radius);
        if (c.triangles.empty()) {
            EXPECT_FALSE(declares(s, "brevane_strut_radius"));
            EXPECT_FALSE(declares(s, "brevane_hub_radius"));
            EXPECT_FALSE(declares(s, "brevane_frame_base_height"));
            continue;
        }
        // A frame's radii: each component's is its tube's or ball's times
        // sqrt(1.25); the corner ball's its own.
        std::size_t components = 0;
        auto blobs_of = [&](const test::pov_object& o, auto&& self) -> void {
            if (const auto* blob = std::get_if<test::pov_blob>(&o.value)) {
                for (const test::pov_blob_component& k : blob->components) {
                    components++;
                    EXPECT_NEAR(
                        k.radius / std::sqrt(1.25),
                        value_of(s, k.cylinder ? "brevane_strut_radius" : "brevane_hub_radius"),
                        1e-9 * c.radius);
                }
            } else if (const auto* u = std::get_if<test::pov_union>(&o.value)) {
                for (const test::pov_member& m : u->members) {
                    if (m.inline_object != nullptr) self(*m.inline_object, self);
                }
            }
        };
        for (const test::pov_declaration& d : s.declarations) blobs_of(d.object, blobs_of);
        EXPECT_GT(components, 0u);
        // The frame's base height: the lowest point of the balls' and
        // struts' surfaces of its dome, as the test's reader places them.
        const test::placement frame = test::place(s, "brevane_hemisphere");
        ASSERT_TRUE(frame.ok()) << frame.error;
        EXPECT_NEAR(value_of(s, "brevane_frame_base_height"), frame.lowest_surface,
                    2e-10 * c.radius);
        const test::pov_declaration* hub = s.find("brevane_frame_hub");
        ASSERT_NE(hub, nullptr);
        EXPECT_NEAR(std::get<test::pov_sphere>(hub->object.value).radius,
                    value_of(s, "brevane_hub_radius"), 1e-10);
    }
    // A dome with no triangle has no base height; without the dome, none.
    const test::pov_read_result empty = test::read_pov(run({"-b", "tetrahedron", "-f", "1"}).out);
    ASSERT_TRUE(empty.ok());
    EXPECT_FALSE(declares(empty.scene, "brevane_base_height"));
    EXPECT_TRUE(declares(empty.scene, "brevane_radius"));
    const test::pov_read_result sphere = test::read_pov(run({"--object=sphere", "-c"}).out);
    ASSERT_TRUE(sphere.ok());
    EXPECT_FALSE(declares(sphere.scene, "brevane_base_height"));
}

}  // namespace
}  // namespace brevane::cli
