// The examples rendered by a real POV-Ray: the text must parse without a
// word of complaint and the picture must show the dome.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
        std::ofstream(dir + "/brevane.inc", std::ios::binary) << generated.out;
        fs::copy_file(fs::path(BREVANE_EXAMPLES) / example, fs::path(dir) / example,
                      fs::copy_options::overwrite_existing);

        run_options options;
        options.dir = dir;
        run_result r = run(povray,
                           {"+I" + example, "+Oout.ppm", "+FP", "+W160", "+H120", "-D", "-P",
                            "+A0.0", "-GS", "-GR"},
                           options);
        EXPECT_EQ(r.status, 0) << r.err;
        std::string log = r.out + r.err;
        for (const char* bad : {"Warning:", "Parse Warning", "Error", "error:"}) {
            EXPECT_EQ(log.find(bad), std::string::npos) << bad << " in:\n" << log;
        }
        return read_ppm(dir + "/out.ppm");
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

}  // namespace
}  // namespace brevane::test
