// The examples rendered by a real POV-Ray: the text must parse without a
// word of complaint and the picture must show the dome.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mesh2/names.h"
#include "tests/support/mesh_reader.h"
#include "tests/support/run.h"

namespace brevane::test {
namespace {

namespace fs = std::filesystem;

std::string find_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

struct picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[3 * (y * width + x)]; }
};

// Reads a binary PPM (P6) with 8-bit samples, as POV-Ray writes it.
picture read_ppm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    picture p;
    std::string magic;
    in >> magic;
    auto next_number = [&] {
        in >> std::ws;
        while (in.peek() == '#') {
            std::string comment;
            std::getline(in, comment);
            in >> std::ws;
        }
        int n = 0;
        in >> n;
        return n;
    };
    p.width = next_number();
    p.height = next_number();
    int max = next_number();
    in.get();
    if (magic != "P6" || max != 255 || p.width <= 0 || p.height <= 0) return {};
    p.rgb.resize(3 * static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
    if (!in) return {};
    return p;
}

struct coverage {
    double inside;   // share of pixels well inside the dome's disc that are not background
    double outside;  // share of pixels well outside it that are not background
};

// The examples look at the origin from distance 6 with a 30-degree field, so
// the unit sphere's outline is a circle of known radius about the centre.
coverage measure(const picture& p) {
    const unsigned char* background = p.at(0, 0);
    double disc = std::tan(std::asin(1.0 / 6.0)) / std::tan(15.0 * M_PI / 180.0) * p.width / 2;
    long in_all = 0, in_hit = 0, out_all = 0, out_hit = 0;
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            double r = std::hypot(x + 0.5 - p.width / 2.0, y + 0.5 - p.height / 2.0);
            const unsigned char* c = p.at(x, y);
            bool hit = std::abs(c[0] - background[0]) + std::abs(c[1] - background[1]) +
                           std::abs(c[2] - background[2]) >
                       6;
            if (r < 0.92 * disc) {
                in_all++;
                in_hit += hit;
            } else if (r > 1.08 * disc) {
                out_all++;
                out_hit += hit;
            }
        }
    }
    return {static_cast<double>(in_hit) / in_all, static_cast<double>(out_hit) / out_all};
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        povray = find_on_path("povray");
        if (povray.empty()) GTEST_SKIP() << "povray is not installed (Debian package povray)";
        char name[] = "/tmp/brevane_render_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Writes the include with these arguments, renders the example and
    // returns the picture; POV-Ray must report no warning and no error.
    picture render(const std::string& example, const std::vector<std::string>& args) {
        run_result generated = run_program(args);
        EXPECT_EQ(generated.status, 0);
        return render_include(example, generated.out, {"+W160", "+H120", "+A0.0"});
    }

    // Renders the example with include as brevane.inc, POV-Ray's options
    // (size, antialiasing, declarations) added. POV-Ray must report no
    // warning and no error but the one expected, which it must report.
    picture render_include(const std::string& example, const std::string& include,
                           const std::vector<std::string>& options,
                           const char* expected_warning = nullptr) {
        std::ofstream(dir + "/brevane.inc", std::ios::binary) << include;
        fs::copy_file(fs::path(BREVANE_EXAMPLES) / example, fs::path(dir) / example,
                      fs::copy_options::overwrite_existing);
        return render_in_dir(example, options, expected_warning);
    }

    // Renders a scene of the test's own, its files written beside it first.
    picture render_files(const std::string& scene,
                         const std::vector<std::pair<std::string, std::string>>& files,
                         const std::vector<std::string>& options) {
        std::ofstream(dir + "/scene.pov", std::ios::binary) << scene;
        for (const auto& [name, text] : files) {
            std::ofstream(dir + "/" + name, std::ios::binary) << text;
        }
        return render_in_dir("scene.pov", options, nullptr);
    }

    // Runs a scene of the test's own that writes one line to inside.txt,
    // its files beside it, and returns that line; POV-Ray must report no
    // warning and no error.
    std::string written_line(const std::string& scene,
                             const std::vector<std::pair<std::string, std::string>>& files) {
        fs::remove(dir + "/inside.txt");
        render_files(scene, files, {"+W8", "+H8"});
        std::ifstream result(dir + "/inside.txt");
        std::string line;
        std::getline(result, line);
        return line;
    }

    // Renders the scene file in dir; POV-Ray must report no warning and no
    // error but the one expected, which it must report.
    picture render_in_dir(const std::string& example, const std::vector<std::string>& options,
                          const char* expected_warning) {
        run_options in_dir;
        in_dir.dir = dir;
        std::vector<std::string> args{"+I" + example, "+Oout.ppm", "+FP", "-D", "-P", "-GS", "-GR"};
        args.insert(args.end(), options.begin(), options.end());
        run_result r = run(povray, args, in_dir);
        EXPECT_EQ(r.status, 0) << r.err;
        std::string log = r.out + r.err;
        if (expected_warning != nullptr) {
            EXPECT_NE(log.find(expected_warning), std::string::npos) << log;
            return read_ppm(dir + "/out.ppm");
        }
        for (const char* bad : {"Warning:", "Parse Warning", "Error", "error:"}) {
            EXPECT_EQ(log.find(bad), std::string::npos) << bad << " in:\n" << log;
        }
        return read_ppm(dir + "/out.ppm");
    }

    // brevane-mesh2's text for these arguments.
    std::string mesh2_text(const std::vector<std::string>& args) {
        run_result generated = run_mesh2(args);
        EXPECT_EQ(generated.status, 0);
        return generated.out;
    }

    std::string povray, dir;
};

TEST_F(RenderTest, TriangleDomeCoversItsDisc) {
    picture p = render("triangles.pov", {"-r", "3"});
    ASSERT_EQ(p.width, 160);
    coverage c = measure(p);
    EXPECT_GT(c.inside, 0.99) << c.inside;
    EXPECT_LT(c.outside, 0.01) << c.outside;
}

TEST_F(RenderTest, PipeMeshLetsTheBackgroundThrough) {
    picture p = render("mesh.pov", {"-m", "-r", "3"});
    ASSERT_EQ(p.width, 160);
    coverage c = measure(p);
    EXPECT_GT(c.inside, 0.2) << c.inside;  // the pipes are there
    EXPECT_LT(c.inside, 0.9) << c.inside;  // and so are the gaps between them
    EXPECT_LT(c.outside, 0.01) << c.outside;
}

// Radii are written "%5.4f": ten or more takes more than five characters,
// and a radius below 0.00005 is written 0.0000. POV-Ray reads both.
TEST_F(RenderTest, RadiiOfAnySizeParse) {
    picture large = render("mesh.pov", {"-m", "-r", "2", "-p", "10", "-j", "12.5"});
    EXPECT_EQ(large.width, 160);
    picture tiny = render("mesh.pov", {"-m", "-r", "2", "-p", "1e-5", "-j", "1e-5"});
    ASSERT_EQ(tiny.width, 160);
    EXPECT_LT(measure(tiny).inside, 0.01);  // nothing to see, but nothing refused
}

// Pixels whose colours are further apart than 2% of full scale, measured as
// ImageMagick's compare -fuzz 2% measures: the root mean square of the
// three channels' differences.
long different_pixels(const picture& a, const picture& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    if (a.rgb.size() != b.rgb.size()) return -1;
    long n = 0;
    for (std::size_t k = 0; k < a.rgb.size(); k += 3) {
        double square = 0;
        for (int c = 0; c < 3; c++) {
            double d = (a.rgb[k + c] - b.rgb[k + c]) / 255.0;
            square += d * d;
        }
        n += std::sqrt(square / 3) > 0.02;
    }
    return n;
}

const std::string true_sphere = "#declare brevane = sphere { 0, 1 }\n";
const std::vector<std::string> full_size = {"+W320", "+H240", "-A"};

// brevane-mesh2's eighth holds brevane's triangles: the same picture.
TEST_F(RenderTest, Mesh2DrawsTheSameDomeAsBrevane) {
    run_result brevane = run_program({"-r", "6"});
    picture ours = render_include("triangles.pov", brevane.out, full_size);
    picture mesh2 = render_include("triangles.pov", mesh2_text({"-r", "6"}), full_size);
    ASSERT_EQ(ours.width, 320);
    EXPECT_LE(different_pixels(ours, mesh2), 20);
    EXPECT_GT(measure(mesh2).inside, 0.99);
}

// The closed sphere is a solid: cut by planes it shows flat faces, as a
// true sphere cut the same way does. An open shell would show its inside.
TEST_F(RenderTest, ClosedSphereCutsLikeASolid) {
    picture closed = render_include("solid.pov", mesh2_text({"-c", "-r", "4"}), full_size);
    std::vector<std::string> sphere_options = full_size;
    sphere_options.push_back("Declare=True_sphere=1");
    picture sphere = render_include("solid.pov", "", sphere_options);
    ASSERT_EQ(closed.width, 320);
    EXPECT_LE(different_pixels(closed, sphere), 600);
    picture open = render_include("solid.pov", mesh2_text({"-r", "4"}), full_size,
                                  "Patch objects not allowed in");
    EXPECT_GT(different_pixels(open, sphere), 2000);
}

// Normals at the vertices make a depth-4 mesh look round.
TEST_F(RenderTest, SmoothMeshLooksRound) {
    picture sphere = render_include("triangles.pov", true_sphere, full_size);
    picture smooth = render_include("triangles.pov", mesh2_text({"-s", "-r", "4"}), full_size);
    picture flat = render_include("triangles.pov", mesh2_text({"-r", "4"}), full_size);
    ASSERT_EQ(smooth.width, 320);
    EXPECT_LE(different_pixels(smooth, sphere), 400);
    EXPECT_GT(different_pixels(flat, sphere), 1500);
}

// The icosahedral sphere looks round with normals at the vertices, at
// frequency 8 and 16, and faceted without.
TEST_F(RenderTest, IcosahedralSphereLooksRound) {
    picture sphere = render_include("triangles.pov", true_sphere, full_size);
    for (const char* frequency : {"8", "16"}) {
        SCOPED_TRACE(frequency);
        picture smooth = render_include(
            "triangles.pov", mesh2_text({"-b", "icosahedron", "-f", frequency, "-s"}), full_size);
        ASSERT_EQ(smooth.width, 320);
        EXPECT_LE(different_pixels(smooth, sphere), 400);
    }
    picture flat =
        render_include("triangles.pov", mesh2_text({"-b", "icosahedron", "-f", "8"}), full_size);
    EXPECT_GT(different_pixels(flat, sphere), 1500);
}

// The icosahedral dome stands on the floor as a true half sphere does: its
// rim on the floor, its top where the sphere's is.
TEST_F(RenderTest, DomeStandsOnTheFloor) {
    std::vector<std::string> true_options = full_size;
    true_options.push_back("Declare=True_dome=1");
    picture half = render_include("dome.pov", "", true_options);
    picture dome =
        render_include("dome.pov", mesh2_text({"-b", "icosahedron", "-f", "8", "-s"}), full_size);
    ASSERT_EQ(dome.width, 320);
    EXPECT_LE(different_pixels(dome, half), 600);
    // The tetrahedron's dome and the octahedron's at odd frequencies parse
    // and render too.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-b", "tetrahedron", "-r", "3"},
          std::vector<std::string>{"-b", "octahedron", "-f", "5", "-c"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "3", "-c", "-s"}}) {
        picture other = render_include("dome.pov", mesh2_text(args), full_size);
        EXPECT_EQ(other.width, 320);
    }
}

// The identifiers the names must keep clear of are POV-Ray's own: each one
// POV-Ray declares is a value in a scene that declares nothing (an unknown
// identifier is not), and every word of its language is refused as a name
// to declare.
TEST_F(RenderTest, NamesKeepClearOfPovRaysOwn) {
    auto parses = [&](const std::string& line) {
        std::ofstream(dir + "/probe.pov") << "#version 3.7;\n" << line << "\n";
        run_options in_dir;
        in_dir.dir = dir;
        return run(povray, {"+Iprobe.pov", "-D", "+W2", "+H2", "-GA", "-F"}, in_dir).status == 0;
    };
    EXPECT_FALSE(parses("#declare brevane_probe = brevane_unknown_identifier;"));
    for (const char* own : mesh2::povray_identifiers()) {
        SCOPED_TRACE(own);
        EXPECT_TRUE(parses(std::string("#declare brevane_probe = ") + own + ";"));
    }
    // The words, a few of each kind: a keyword, a built-in vector, a
    // constant, a function.
    for (const char* word : {"box", "x", "pi", "sin", "clock_on", "major_radius"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(std::binary_search(mesh2::povray_words().begin(), mesh2::povray_words().end(),
                                       std::string(word)));
        EXPECT_FALSE(parses(std::string("#declare ") + word + " = 1;"));
    }
}

// A .pov file is a scene that renders as it is, with no warning, its object
// lit in the middle of the picture: the dome, a frame, the sphere, the face
// unit, at a radius other than 1.
TEST_F(RenderTest, PovFileRendersAsItIs) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-b", "icosahedron", "-f", "3"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "6", "-c", "-s", "--radius=50"},
          std::vector<std::string>{"--frame", "-b", "tetrahedron", "-f", "3", "--radius=3"},
          std::vector<std::string>{"--object=sphere", "-r", "3", "-u"},
          std::vector<std::string>{"--object=face", "-b", "icosahedron", "-f", "4"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        std::vector<std::string> to_file = args;
        to_file.insert(to_file.end(), {"-o", dir + "/dome.pov"});
        ASSERT_EQ(run_mesh2(to_file).status, 0);
        const picture p = render_in_dir("dome.pov", {"+W160", "+H120", "-A"}, nullptr);
        ASSERT_EQ(p.width, 160);
        long lit = 0;
        for (int y = p.height / 4; y < 3 * p.height / 4; y++) {
            for (int x = p.width / 4; x < 3 * p.width / 4; x++) {
                const unsigned char* c = p.at(x, y);
                lit += c[0] > 120 && c[0] > c[2] + 40;  // the object's orange
            }
        }
        EXPECT_GT(lit, 800);
    }
}

// Two includes of their own names, of different bases, in one scene: they
// parse and render with no warning, each dome where the scene puts it.
TEST_F(RenderTest, TwoDomesOfTheirOwnNames) {
    const std::string scene =
        "#version 3.7;\n"
        "global_settings { assumed_gamma 1.0 }\n"
        "#include \"ico.inc\"\n"
        "#include \"oct.inc\"\n"
        "camera { location <0, 2, -9> look_at <0, 0.4, 0> angle 40 }\n"
        "light_source { <-4, 6, -8> color rgb 1 }\n"
        "object { ico3_hemisphere translate <-1.3, -ico3_base_height, 0> pigment { rgb 1 } }\n"
        "object { oct_hemisphere translate <1.3, -oct_base_height, 0> pigment { rgb 1 } }\n"
        "object { ico3_frame_hemisphere translate <0, -ico3_frame_base_height, 3> "
        "pigment { rgb 1 } }\n";
    const picture p = render_files(
        scene,
        {{"ico.inc",
          mesh2_text({"-b", "icosahedron", "-f", "3", "--name=ico3"}) +
              mesh2_text({"-b", "icosahedron", "-f", "3", "--frame", "--name=ico3_frame"})},
         {"oct.inc", mesh2_text({"-r", "3", "-c", "--name=oct"})}},
        {"+W160", "+H120", "-A"});
    ASSERT_EQ(p.width, 160);
    // Something lit on each side of the picture's middle.
    long left = 0, right = 0;
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            const unsigned char* c = p.at(x, y);
            if (c[0] + c[1] + c[2] > 60) (x < p.width / 2 ? left : right)++;
        }
    }
    EXPECT_GT(left, 300);
    EXPECT_GT(right, 300);
}

// A frame's hubs and struts take the textures the scene declares for them
// before the include, red hubs and blue struts, and whatever the scene does
// not declare takes the object's own, white: with both declared no white
// shows, with the hubs' alone the struts are white.
TEST_F(RenderTest, HubsAndStrutsTexturedApart) {
    const std::string include = mesh2_text({"--frame", "-b", "icosahedron", "-f", "3"});
    struct colours {
        long red = 0, blue = 0, white = 0;
    };
    auto render_with = [&](bool struts) {
        const std::string scene =
            std::string(
                "#version 3.7;\n"
                "global_settings { assumed_gamma 1.0 }\n") +
            (struts ? "#declare brevane_strut_texture = texture { pigment { rgb <0, 0, 1> } "
                      "finish { ambient 0.3 } }\n"
                    : "") +
            "#declare brevane_hub_texture = texture { pigment { rgb <1, 0, 0> } "
            "finish { ambient 0.3 } }\n"
            "#include \"brevane.inc\"\n"
            "camera { location <0, 0, -6> look_at <0, 0, 0> angle 30 }\n"
            "light_source { <-4, 6, -8> color rgb 1.5 }\n"
            "object { brevane pigment { rgb 1 } finish { ambient 0.3 } }\n";
        const picture p = render_files(scene, {{"brevane.inc", include}}, {"+W160", "+H120", "-A"});
        EXPECT_EQ(p.width, 160);
        colours n;
        for (int y = 0; y < p.height; y++) {
            for (int x = 0; x < p.width; x++) {
                const unsigned char* c = p.at(x, y);
                n.red += c[0] > 60 && c[2] < c[0] / 4;
                n.blue += c[2] > 60 && c[0] < c[2] / 4;
                n.white += c[0] > 60 && c[1] > 60 && c[2] > 60 && std::abs(c[0] - c[2]) < 20;
            }
        }
        return n;
    };
    const colours both = render_with(true);
    EXPECT_GT(both.red, 100) << both.blue;
    EXPECT_GT(both.blue, 100) << both.red;
    EXPECT_EQ(both.white, 0);
    const colours hubs = render_with(false);
    EXPECT_GT(hubs.red, 100);
    EXPECT_EQ(hubs.blue, 0);
    EXPECT_GT(hubs.white, 100);
}

// A frame's struts take the texture of their kind, the cut list's letter,
// where the scene declares it, and the struts' texture where it does not:
// the 3V frame with A red, B green and C blue shows all three; with A's
// alone declared beside the struts' blue, no green.
TEST_F(RenderTest, StrutKindsTexturedApart) {
    const std::string include = mesh2_text({"--frame", "-b", "icosahedron", "-f", "3"});
    struct colours {
        long red = 0, green = 0, blue = 0;
    };
    auto render_with = [&](const std::string& declared) {
        const std::string scene = std::string(
                                      "#version 3.7;\n"
                                      "global_settings { assumed_gamma 1.0 }\n") +
                                  declared +
                                  "#include \"brevane.inc\"\n"
                                  "camera { location <0, 0, -6> look_at <0, 0, 0> angle 30 }\n"
                                  "light_source { <-4, 6, -8> color rgb 1.5 }\n"
                                  "object { brevane pigment { rgb 0 } finish { ambient 0 } }\n";
        const picture p = render_files(scene, {{"brevane.inc", include}}, {"+W160", "+H120", "-A"});
        colours n;
        for (int y = 0; y < p.height; y++) {
            for (int x = 0; x < p.width; x++) {
                const unsigned char* c = p.at(x, y);
                n.red += c[0] > 60 && c[1] < c[0] / 4 && c[2] < c[0] / 4;
                n.green += c[1] > 60 && c[0] < c[1] / 4 && c[2] < c[1] / 4;
                n.blue += c[2] > 60 && c[0] < c[2] / 4 && c[1] < c[2] / 4;
            }
        }
        return n;
    };
    auto texture = [](const char* name, const char* rgb) {
        return std::string("#declare ") + name + " = texture { pigment { rgb <" + rgb +
               "> } finish { ambient 0.3 } }\n";
    };
    const colours all = render_with(texture("brevane_strut_A_texture", "1, 0, 0") +
                                    texture("brevane_strut_B_texture", "0, 1, 0") +
                                    texture("brevane_strut_C_texture", "0, 0, 1"));
    EXPECT_GT(all.red, 50);
    EXPECT_GT(all.green, 50);
    EXPECT_GT(all.blue, 50);
    const colours one = render_with(texture("brevane_strut_A_texture", "1, 0, 0") +
                                    texture("brevane_strut_texture", "0, 0, 1"));
    EXPECT_GT(one.red, 50);
    EXPECT_EQ(one.green, 0);
    EXPECT_GT(one.blue, 50);
}

// The example of a frame coloured by kind renders without a word, its three
// kinds in their colours (examples/frame_kinds.pov: A blue, B vermillion, C
// bluish green).
TEST_F(RenderTest, FrameKindsExample) {
    const picture p = render_include(
        "frame_kinds.pov", mesh2_text({"--frame", "-b", "icosahedron", "-f", "3", "--cut=-0.19"}),
        full_size);
    ASSERT_EQ(p.width, 320);
    long blue = 0, vermillion = 0, green = 0;
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            const unsigned char* c = p.at(x, y);
            blue += c[2] > 80 && c[2] > 2 * c[0] && c[2] > c[1];
            vermillion += c[0] > 80 && c[0] > 2 * c[1] && c[0] > 3 * c[2];
            green += c[1] > 60 && c[1] > 2 * c[0] && c[1] > c[2];
        }
    }
    EXPECT_GT(blue, 100);
    EXPECT_GT(vermillion, 100);
    EXPECT_GT(green, 100);
}

// With -c the dome is a solid: hollowed out, with a doorway, and cut open
// by a plane, it looks as a true half sphere does, and POV-Ray takes it in
// CSG without a word; the open dome is refused there.
TEST_F(RenderTest, CarvedSolidDomeLooksLikeATrueOne) {
    std::vector<std::string> true_options = full_size;
    true_options.push_back("Declare=True_dome=1");
    picture half = render_include("carved.pov", "", true_options);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-b", "icosahedron", "-f", "8", "-c", "-s"},
          std::vector<std::string>{"-r", "4", "-c", "-s"}}) {
        SCOPED_TRACE(args[1]);
        picture solid = render_include("carved.pov", mesh2_text(args), full_size);
        ASSERT_EQ(solid.width, 320);
        EXPECT_LE(different_pixels(solid, half), 600);
    }
    render_include("carved.pov", mesh2_text({"-b", "icosahedron", "-f", "8", "-s"}), full_size,
                   "Patch objects not allowed in");
    // At an odd frequency the dome's lowest corners stand above y = 0: set
    // down by its base height it is a true sphere cut as high and set down
    // as far, but for its facets and the walls under its raised rim hubs.
    // By this measure the 8V dome is 165 pixels from its true half sphere,
    // the 7V one 237 from its own, and 1,068 left floating above the floor.
    const std::string seven = mesh2_text({"-b", "icosahedron", "-f", "7", "-c", "-s"});
    const std::string line = "#declare brevane_base_height = ";
    const std::size_t at = seven.find(line);
    ASSERT_NE(at, std::string::npos);
    const std::string base = seven.substr(at + line.size(), seven.find(';', at) - at - line.size());
    EXPECT_GT(std::stod(base), 0.07);
    true_options.push_back("Declare=True_base=" + base);
    picture cut_true = render_include("carved.pov", "", true_options);
    picture placed = render_include("carved.pov", seven, full_size);
    EXPECT_LE(different_pixels(placed, cut_true), 300);
}

// inside() of the solid dome answers as a true half sphere's on 1,000
// random points away from its surface (0.05 off the sphere and the floor).
TEST_F(RenderTest, InsideTheSolidDome) {
    const std::string scene =
        "#version 3.7;\n"
        "global_settings { assumed_gamma 1.0 }\n"
        "#include \"brevane.inc\"\n"
        "#declare R = seed(1234);\n"
        "#declare Tested = 0;\n"
        "#declare Wrong = 0;\n"
        "#while (Tested < 1000)\n"
        "    #declare P = <rand(R), rand(R), rand(R)> * 2.4 - 1.2;\n"
        "    #declare D = vlength(P);\n"
        "    #if (abs(D - 1) > 0.05 & abs(P.y) > 0.05)\n"
        "        #if (inside(brevane_hemisphere, P) != (D < 1 & P.y > 0))\n"
        "            #declare Wrong = Wrong + 1;\n"
        "        #end\n"
        "        #declare Tested = Tested + 1;\n"
        "    #end\n"
        "#end\n"
        "#fopen Out \"inside.txt\" write\n"
        "#write (Out, \"tested \", str(Tested, 0, 0), \" wrong \", str(Wrong, 0, 0), \"\\n\")\n"
        "#fclose Out\n"
        "camera { location <0, 0, -5> look_at 0 }\n"
        "light_source { <0, 5, -5> color rgb 1 }\n"
        "sphere { <0, 0, 10>, 1 pigment { color rgb 1 } }\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-b", "icosahedron", "-f", "8", "-c"},
          std::vector<std::string>{"-r", "4", "-c"},
          std::vector<std::string>{"-b", "tetrahedron", "-r", "5", "-c"}}) {
        SCOPED_TRACE(args[1]);
        EXPECT_EQ(written_line(scene, {{"brevane.inc", mesh2_text(args)}}), "tested 1000 wrong 0");
    }
}

// The solids of closed pieces draw what the whole solids draw: the sphere
// cut by planes (examples/solid.pov) and the dome carved (examples/
// carved.pov), each at most 20 pixels apart, with no warning.
TEST_F(RenderTest, PlacedSolidsDrawAsTheWholeOnes) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-r", "6", "-c", "-s"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "8", "-c", "-s"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "3", "-c", "--cut=-0.19"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "7", "-c", "-s"},
          std::vector<std::string>{"-r", "2", "-c", "--cut=0.3"},
          std::vector<std::string>{"-b", "tetrahedron", "-f", "6", "-c", "-s"}}) {
        std::vector<std::string> placed_args = args;
        placed_args.push_back("--solid=placed");
        const std::string whole = mesh2_text(args);
        const std::string placed = mesh2_text(placed_args);
        for (const char* example : {"solid.pov", "carved.pov"}) {
            SCOPED_TRACE(args[1] + " " + args[3] + " " + example);
            picture a = render_include(example, whole, full_size);
            picture b = render_include(example, placed, full_size);
            ASSERT_EQ(b.width, 320);
            EXPECT_LE(different_pixels(a, b), 20);
        }
    }
}

// Taken away or seen inside, the solid must be whole: a block with the
// sphere's cavity and a hollow shell, both cut open (examples/hollow.pov),
// draw as with a true sphere, while the closed pieces of --solid=placed
// show their shared walls there as fins, as the manual warns.
TEST_F(RenderTest, HollowedOutOnlyTheWholeSolidIsTrue) {
    const picture truth = render_include("hollow.pov", true_sphere, full_size);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-b", "icosahedron", "-f", "6", "-c", "-s"},
          std::vector<std::string>{"-b", "octahedron", "-r", "4", "-c", "-s"},
          std::vector<std::string>{"-b", "tetrahedron", "-f", "16", "-c", "-s"}}) {
        SCOPED_TRACE(args[1] + " " + args[3]);
        std::vector<std::string> placed_args = args;
        placed_args.push_back("--solid=placed");
        const picture whole = render_include("hollow.pov", mesh2_text(args), full_size);
        const picture placed = render_include("hollow.pov", mesh2_text(placed_args), full_size);
        const long facets = different_pixels(truth, whole);
        const long fins = different_pixels(whole, placed);
        std::printf("%s %s: whole %ld px from the true sphere, placed %ld px from whole\n",
                    args[1].c_str(), args[3].c_str(), facets, fins);
        EXPECT_LE(facets, 1000);
        EXPECT_GT(fins, 5 * facets);
    }
}

// The hollow shell of the dome cut open across the front (examples/
// shell.pov), its wall and inside in view, draws as a true half shell
// between the unit sphere and the copy's radius, 1 - T / d, d the distance
// from the centre to the nearest face's plane, worked out here from the
// open dome's own triangles; far from the true solid half ball cut the
// same, whose inside is filled.
TEST_F(RenderTest, ShellCutOpenDrawsAsATrueHalfShell) {
    const std::vector<std::string> dome = {"-b", "icosahedron", "-f", "8", "--object=dome"};
    std::vector<std::string> open = dome, shell = dome;
    for (const char* a : {"-F", "obj"}) open.push_back(a);
    shell.push_back("--shell=0.08");
    const mesh_read_result m = read_obj(mesh2_text(open));
    ASSERT_TRUE(m.ok()) << m.error;
    double nearest = 1;
    for (const index3& t : m.mesh.faces) {
        const vec3& a = m.mesh.positions[t[0]];
        const vec3& b = m.mesh.positions[t[1]];
        const vec3& c = m.mesh.positions[t[2]];
        const vec3 u = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const vec3 v = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const vec3 n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                        u[0] * v[1] - u[1] * v[0]};
        nearest = std::min(nearest, (n[0] * a[0] + n[1] * a[1] + n[2] * a[2]) /
                                        std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]));
    }
    char inner[64];
    std::snprintf(inner, sizeof inner, "Declare=Inner=%.10f", 1 - 0.08 / nearest);
    std::vector<std::string> true_shell = full_size, true_ball = full_size;
    for (auto* options : {&true_shell, &true_ball}) options->push_back("Declare=True_shell=1");
    true_shell.push_back(inner);
    true_ball.push_back("Declare=Inner=0.001");
    const picture truth = render_include("shell.pov", "", true_shell);
    const picture ours = render_include("shell.pov", mesh2_text(shell), full_size);
    const picture ball = render_include("shell.pov", "", true_ball);
    const long facets = different_pixels(truth, ours);
    const long filled = different_pixels(ball, ours);
    std::printf("the shell %ld px from the true shell, %ld px from the solid half ball\n", facets,
                filled);
    EXPECT_LE(facets, 1000);
    EXPECT_GT(filled, 10 * facets);
}

// A glass dome set down by its base height and lifted a thousandth
// (examples/glass.pov) draws as a true glass half sphere lifted the same;
// standing on the floor's plane itself, its base speckles.
TEST_F(RenderTest, GlassDomeLiftedOffTheFloorIsClean) {
    const std::string dome = mesh2_text({"-b", "icosahedron", "-f", "8", "-c", "-s"});
    std::vector<std::string> true_dome = full_size, on_floor = full_size;
    true_dome.push_back("Declare=True_dome=1");
    on_floor.push_back("Declare=Lift=0");
    const picture truth = render_include("glass.pov", "", true_dome);
    const picture lifted = render_include("glass.pov", dome, full_size);
    const picture standing = render_include("glass.pov", dome, on_floor);
    const long facets = different_pixels(truth, lifted);
    const long speckles = different_pixels(lifted, standing);
    std::printf("lifted %ld px from the true dome; standing %ld px from lifted\n", facets,
                speckles);
    EXPECT_LE(facets, 600);
    EXPECT_GT(speckles, 2 * facets);
}

// inside() of the solids of closed pieces answers as the whole solids' on
// 1,000 random points away from their surface: where the whole solid's
// answer is the same 0.02 away along each axis.
TEST_F(RenderTest, InsideThePlacedSolids) {
    const std::string scene =
        "#version 3.7;\n"
        "global_settings { assumed_gamma 1.0 }\n"
        "#include \"whole.inc\"\n"
        "#include \"placed.inc\"\n"
        "#macro Away(O, P)\n"
        "    #local A = inside(O, P);\n"
        "    #local E = 0.02;\n"
        "    (A = inside(O, P + E*x) & A = inside(O, P - E*x) & A = inside(O, P + E*y) &\n"
        "     A = inside(O, P - E*y) & A = inside(O, P + E*z) & A = inside(O, P - E*z))\n"
        "#end\n"
        "#declare R = seed(4321);\n"
        "#declare Tested = 0;\n"
        "#declare Wrong = 0;\n"
        "#declare Ins = 0;\n"
        "#while (Tested < 1000)\n"
        "    #declare P = <rand(R), rand(R), rand(R)> * 2.4 - 1.2;\n"
        "    #if (Away(whole, P) & Away(whole_hemisphere, P))\n"
        "        #if (inside(whole, P) != inside(placed, P))\n"
        "            #declare Wrong = Wrong + 1;\n"
        "        #end\n"
        "        #if (inside(whole_hemisphere, P) != inside(placed_hemisphere, P))\n"
        "            #declare Wrong = Wrong + 1;\n"
        "        #end\n"
        "        #declare Ins = Ins + inside(whole_hemisphere, P);\n"
        "        #declare Tested = Tested + 1;\n"
        "    #end\n"
        "#end\n"
        "#fopen Out \"inside.txt\" write\n"
        "#write (Out, \"tested \", str(Tested, 0, 0), \" wrong \", str(Wrong, 0, 0), \" in \",\n"
        "        str(Ins, 0, 0), \"\\n\")\n"
        "#fclose Out\n"
        "camera { location <0, 0, -5> look_at 0 }\n"
        "light_source { <0, 5, -5> color rgb 1 }\n"
        "sphere { <0, 0, 10>, 1 pigment { color rgb 1 } }\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-r", "3", "-c"},
          std::vector<std::string>{"-f", "3", "-c", "--cut=-0.4"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "1", "-c"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "4", "-c"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "3", "-c", "--cut=-0.19"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "3", "-c"},
          std::vector<std::string>{"-r", "2", "-c", "--cut=0.3"},
          std::vector<std::string>{"-b", "icosahedron", "-r", "2", "-c", "--cut=0.5"},
          std::vector<std::string>{"-b", "tetrahedron", "-f", "2", "-c"},
          std::vector<std::string>{"-b", "tetrahedron", "-r", "2", "-c"},
          std::vector<std::string>{"-b", "tetrahedron", "-f", "4", "-c", "--cut=-0.5"}}) {
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        std::vector<std::string> whole_args = args, placed_args = args;
        whole_args.push_back("--name=whole");
        placed_args.push_back("--name=placed");
        placed_args.push_back("--solid=placed");
        const std::string line = written_line(scene, {{"whole.inc", mesh2_text(whole_args)},
                                                      {"placed.inc", mesh2_text(placed_args)}});
        EXPECT_EQ(line.rfind("tested 1000 wrong 0 in ", 0), 0u) << line;
        // Some of the points inside even the smallest dome.
        const std::size_t in = line.rfind(' ');
        EXPECT_GT(std::stoi(line.substr(in + 1)), 0) << line;
    }
}

// With -u a picture wraps the mesh as POV-Ray's spherical map wraps a true
// sphere: the map of examples/map.pov, rendered first, on both.
TEST_F(RenderTest, UvMapWrapsLikeASphericalMap) {
    fs::copy_file(fs::path(BREVANE_EXAMPLES) / "map.pov", fs::path(dir) / "map.pov",
                  fs::copy_options::overwrite_existing);
    run_options in_dir;
    in_dir.dir = dir;
    run_result map = run(povray, {"+Imap.pov", "+Omap.png", "+W720", "+H360", "-D", "-P"}, in_dir);
    ASSERT_EQ(map.status, 0) << map.err;
    std::vector<std::string> sphere_options = full_size;
    sphere_options.push_back("Declare=Sphere_alone=1");
    picture sphere = render_include("mapped.pov", "", sphere_options);
    std::vector<std::string> mesh_options = full_size;
    mesh_options.push_back("Declare=Mesh_alone=1");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-b", "icosahedron", "-f", "16", "-s", "-u"},
          std::vector<std::string>{"-r", "5", "-s", "-u"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "16", "-s", "-u", "-c"}}) {
        SCOPED_TRACE(args.size());
        picture mapped = render_include("mapped.pov", mesh2_text(args), mesh_options);
        ASSERT_EQ(mapped.width, 320);
        EXPECT_LE(different_pixels(mapped, sphere), 600);
    }
    // Without uv, uv_mapping paints the mesh one colour.
    picture plain = render_include(
        "mapped.pov", mesh2_text({"-b", "icosahedron", "-f", "16", "-s"}), mesh_options);
    EXPECT_GT(different_pixels(plain, sphere), 3000);
}

// The frame looks as brevane's pipe mesh does with the same radii: blobs
// of round-ended tubes and balls where brevane has cones and spheres, each
// component exact where none meets another. Struts of one blob would swell
// into each other where they meet at a hub: 266 pixels.
TEST_F(RenderTest, FrameLooksLikeThePipeMesh) {
    picture pipes = render_include(
        "mesh.pov", run_program({"-m", "-r", "4", "-p", "0.01", "-j", "0.015"}).out, full_size);
    picture frame = render_include(
        "mesh.pov", mesh2_text({"--frame", "-r", "4", "--strut-radius=0.01", "--hub-radius=0.015"}),
        full_size);
    ASSERT_EQ(frame.width, 320);
    EXPECT_LE(different_pixels(frame, pipes), 100);
    // Every base's frame renders, and stays open.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frame", "-b", "icosahedron", "-f", "4"},
          std::vector<std::string>{"--frame", "-b", "tetrahedron", "-r", "3"}}) {
        picture other = render_include("mesh.pov", mesh2_text(args), {"+W160", "+H120", "-A"});
        ASSERT_EQ(other.width, 160);
        coverage c = measure(other);
        EXPECT_GT(c.inside, 0.2) << c.inside;
        EXPECT_LT(c.inside, 0.95) << c.inside;
    }
    // A face of one triangle has no struts or hubs of its own. The
    // tetrahedron's dome at frequency 1 is empty, as without a frame, and
    // is not declared: no union of nothing for POV-Ray to warn of.
    for (const char* base : {"octahedron", "icosahedron", "tetrahedron"}) {
        picture one = render_include("mesh.pov", mesh2_text({"--frame", "-b", base, "-f", "1"}),
                                     {"+W80", "+H60", "-A"});
        EXPECT_EQ(one.width, 80) << base;
        EXPECT_GT(measure(one).inside, 0.01) << base;
    }
}

// The patterns of classes II and III draw as class I's do at a like count
// of triangles (the icosahedron's -f 16, 5,120 of them, against class II's
// (9, 9), 4,860, and class III's (11, 7) and its mirror image (7, 11),
// 4,940), each within class I's bounds and with no warning: the smooth
// sphere against a true one; the dome, and the closed dome carved by CSG,
// against a true sphere cut at the dome's base height and set down as far
// (the 2V class II dome of dome builders keeps no corner below 0.1876); the
// closed pieces placed against the whole solid; uv against POV-Ray's map of
// a true sphere; and the frame open. A class III dome's open rim is ragged
// at every cut (no plane runs along a row of its lattice: (11, 7)'s rims
// step 0.06 at the least, where the icosahedron's -f 15 steps 0.004), and
// against the true dome it leaves the gaps under its rim, 774 pixels at
// (11, 7): it is held to 800, and its closed dome, whose walls fill them,
// to class I's 600. The other bases' spheres render too.
TEST_F(RenderTest, PatternsLookLikeTrueSpheres) {
    const picture sphere = render_include("triangles.pov", true_sphere, full_size);
    fs::copy_file(fs::path(BREVANE_EXAMPLES) / "map.pov", fs::path(dir) / "map.pov",
                  fs::copy_options::overwrite_existing);
    run_options in_dir;
    in_dir.dir = dir;
    ASSERT_EQ(run(povray, {"+Imap.pov", "+Omap.png", "+W720", "+H360", "-D", "-P"}, in_dir).status,
              0);
    std::vector<std::string> alone = full_size;
    alone.push_back("Declare=Sphere_alone=1");
    const picture mapped_sphere = render_include("mapped.pov", "", alone);
    for (const char* pattern : {"9,9", "11,7", "7,11"}) {
        SCOPED_TRACE(pattern);
        const std::vector<std::string> args = {"-b", "icosahedron", "-f", pattern, "-s"};
        auto with = [&](std::vector<std::string> more) {
            more.insert(more.begin(), args.begin(), args.end());
            return more;
        };
        const picture smooth = render_include("triangles.pov", mesh2_text(args), full_size);
        ASSERT_EQ(smooth.width, 320);
        EXPECT_LE(different_pixels(smooth, sphere), 400);
        const std::string open = mesh2_text(args);
        const std::string line = "#declare brevane_base_height = ";
        const std::size_t at = open.find(line);
        ASSERT_NE(at, std::string::npos);
        const std::string base =
            open.substr(at + line.size(), open.find(';', at) - at - line.size());
        std::vector<std::string> true_options = full_size;
        true_options.push_back("Declare=True_dome=1");
        true_options.push_back("Declare=True_base=" + base);
        const bool chiral = std::string(pattern) != "9,9";
        EXPECT_LE(different_pixels(render_include("dome.pov", open, full_size),
                                   render_include("dome.pov", "", true_options)),
                  chiral ? 800 : 600);
        const std::string closed = mesh2_text(with({"-c"}));
        const picture carved = render_include("carved.pov", closed, full_size);
        EXPECT_LE(different_pixels(carved, render_include("carved.pov", "", true_options)), 600);
        const picture placed =
            render_include("carved.pov", mesh2_text(with({"-c", "--solid=placed"})), full_size);
        EXPECT_LE(different_pixels(placed, carved), 20);
        std::vector<std::string> mesh_alone = full_size;
        mesh_alone.push_back("Declare=Mesh_alone=1");
        const picture mapped = render_include("mapped.pov", mesh2_text(with({"-u"})), mesh_alone);
        EXPECT_LE(different_pixels(mapped, mapped_sphere), 600);
        const picture frame =
            render_include("mesh.pov", mesh2_text({"--frame", "-b", "icosahedron", "-f", pattern}),
                           {"+W160", "+H120", "-A"});
        const coverage c = measure(frame);
        EXPECT_GT(c.inside, 0.2) << c.inside;
        EXPECT_LT(c.inside, 0.95) << c.inside;
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-b", "octahedron", "-f", "5,2", "-s"},
          std::vector<std::string>{"-b", "tetrahedron", "-f", "6,6", "-s", "-c"},
          std::vector<std::string>{"-b", "octahedron", "-f", "1,1", "--frame"}}) {
        SCOPED_TRACE(args[1] + " " + args[3]);
        const picture other = render_include("triangles.pov", mesh2_text(args), full_size);
        EXPECT_GT(measure(other).inside, 0.5);
    }
}

// The duals render with no warning, flat and on the sphere: the sphere
// covers its disc as a true sphere does and keeps within it; the dome, and
// the closed dome carved by CSG, as a true sphere cut at its base height,
// within class I's bounds (the flat form's solid, its faces tangent to the
// sphere, stands out of it by at most its corners' 0.003 at (9, 9)); uv as
// POV-Ray's map of a true sphere; and the frame open.
TEST_F(RenderTest, DualsLookLikeTrueSpheres) {
    std::vector<std::string> true_options = full_size;
    true_options.push_back("Declare=True_dome=1");
    fs::copy_file(fs::path(BREVANE_EXAMPLES) / "map.pov", fs::path(dir) / "map.pov",
                  fs::copy_options::overwrite_existing);
    run_options in_dir;
    in_dir.dir = dir;
    ASSERT_EQ(run(povray, {"+Imap.pov", "+Omap.png", "+W720", "+H360", "-D", "-P"}, in_dir).status,
              0);
    std::vector<std::string> alone = full_size;
    alone.push_back("Declare=Sphere_alone=1");
    const picture mapped_sphere = render_include("mapped.pov", "", alone);
    for (const char* form : {"--dual=flat", "--dual=sphere"}) {
        SCOPED_TRACE(form);
        const std::vector<std::string> args = {"-b", "icosahedron", "-f", "9,9", form};
        auto with = [&](std::vector<std::string> more) {
            more.insert(more.begin(), args.begin(), args.end());
            return more;
        };
        const coverage sphere =
            measure(render_include("triangles.pov", mesh2_text(args), {"+W160", "+H120", "-A"}));
        EXPECT_GT(sphere.inside, 0.99);
        EXPECT_LT(sphere.outside, 0.001);
        const std::string open = mesh2_text(args);
        const std::string line = "#declare brevane_base_height = ";
        const std::size_t at = open.find(line);
        ASSERT_NE(at, std::string::npos);
        const std::string base =
            open.substr(at + line.size(), open.find(';', at) - at - line.size());
        std::vector<std::string> cut_true = true_options;
        cut_true.push_back("Declare=True_base=" + base);
        EXPECT_LE(different_pixels(render_include("dome.pov", open, full_size),
                                   render_include("dome.pov", "", cut_true)),
                  800);
        EXPECT_LE(
            different_pixels(render_include("carved.pov", mesh2_text(with({"-c"})), full_size),
                             render_include("carved.pov", "", cut_true)),
            600);
        std::vector<std::string> mesh_alone = full_size;
        mesh_alone.push_back("Declare=Mesh_alone=1");
        EXPECT_LE(
            different_pixels(render_include("mapped.pov", mesh2_text(with({"-u"})), mesh_alone),
                             mapped_sphere),
            600);
        const coverage frame = measure(render_include(
            "mesh.pov", mesh2_text({"--frame", "-b", "icosahedron", "-f", "4,4", form}),
            {"+W160", "+H120", "-A"}));
        EXPECT_GT(frame.inside, 0.1) << frame.inside;
        EXPECT_LT(frame.inside, 0.95) << frame.inside;
    }
}

// The scene the manual page gives for a scene of one's own renders the dome,
// lit: not one flat colour, as POV-Ray's default camera inside the sphere
// would show. And the page quotes the example as it is.
TEST_F(RenderTest, ManualPageSceneShowsALitDome) {
    run_result generated = run_program({"-r", "3"});
    picture p = render_include("scene.pov", generated.out, {"+W160", "+H120", "+A0.0"});
    ASSERT_EQ(p.width, 160);
    coverage c = measure(p);
    EXPECT_GT(c.inside, 0.99) << c.inside;
    EXPECT_LT(c.outside, 0.01) << c.outside;
    int darkest = 255, brightest = 0;
    for (int y = 0; y < p.height; y++) {
        for (int x = 0; x < p.width; x++) {
            if (std::hypot(x + 0.5 - 80, y + 0.5 - 60) > 20) continue;  // well inside the disc
            darkest = std::min<int>(darkest, p.at(x, y)[0]);
            brightest = std::max<int>(brightest, p.at(x, y)[0]);
        }
    }
    EXPECT_GT(brightest - darkest, 40) << "the dome is one flat colour";

    std::ifstream page_file(std::string(BREVANE_DOCS) + "/brevane.1");
    std::stringstream page;
    page << page_file.rdbuf();
    // The page's text with its escaped dashes ("\\-") plain.
    const std::string raw = page.str();
    std::string text;
    for (std::size_t k = 0; k < raw.size(); k++) {
        const bool escaped = raw[k] == '\\' && k + 1 < raw.size() && raw[k + 1] == '-';
        text += escaped ? '-' : raw[k];
        k += escaped;
    }
    std::ifstream example(fs::path(BREVANE_EXAMPLES) / "scene.pov");
    for (std::string line; std::getline(example, line);) {
        if (line.rfind("//", 0) == 0) continue;
        EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << "not in the page: " << line;
    }
}

}  // namespace
}  // namespace brevane::test
