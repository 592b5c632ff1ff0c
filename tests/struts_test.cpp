// The cut list in process, from the surface into a memory sink: its
// letters past Z, its counts by kind against Euler's formula and its
// totals, and its figures' digits at small radii.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "struts/table.h"
#include "struts/text_table.h"
#include "surface/surface.h"
#include "tests/support/memory_sink.h"

namespace brevane::struts {
namespace {

struct row {
    std::string kind, name;
    unsigned long long dome, sphere;
};

// The lines of the items' figures, each "KIND NAME ... DOME SPHERE", and
// the totals, "total OF DOME SPHERE".
std::vector<row> rows_of(const std::string& text) {
    std::vector<row> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w[0] == "rim" || w[0] == "cut") continue;
        if (w[0] == "total" && w[1] != "struts" && w[1] != "hubs" && w[1] != "triangles") {
            continue;
        }
        rows.push_back({w[0], w[1], std::stoull(w[w.size() - 2]), std::stoull(w.back())});
    }
    return rows;
}

std::string table_text(geometry::base_kind base, surface::split how, double radius = 1) {
    surface::shape shape;
    shape.base = base;
    shape.how = how;
    const surface::surface s(shape, surface::purpose::table);
    EXPECT_TRUE(s.ready());
    table_options options;
    options.radius = radius;
    const strut_table table(s, options);
    EXPECT_TRUE(table.ready());
    test::memory_sink out;
    const cut_list list{table};
    line l(line_room(list));
    write_text_table(out, list, l);
    return out.text();
}

// The octahedron split four levels deep has 51 lengths: A to Z, then AA
// to AY, as spreadsheet columns go.
TEST(StrutTableTest, LettersGoOnPastZ) {
    std::vector<std::string> letters;
    for (const row& r : rows_of(table_text(geometry::base_kind::octahedron, {4, 0}))) {
        if (r.kind == "strut") letters.push_back(r.name);
    }
    ASSERT_EQ(letters.size(), 51u);
    for (std::size_t k = 0; k < letters.size(); k++) {
        const std::string expected = k < 26 ? std::string(1, static_cast<char>('A' + k))
                                            : std::string{static_cast<char>('A' + k / 26 - 1),
                                                          static_cast<char>('A' + k % 26)};
        EXPECT_EQ(letters[k], expected) << k;
    }
}

// The sphere's struts, hubs and triangles of every kind add up to 3 F n^2
// / 2, F n^2 / 2 + 2 and F n^2 (V - E + F = 2), and the dome's obey
// Euler's formula for a disc, V - E + F = 1.
TEST(StrutTableTest, TotalsObeyEulersFormula) {
    struct {
        geometry::base_kind base;
        surface::split how;
        unsigned long long faces;
    } cases[] = {{geometry::base_kind::octahedron, {3, 0}, 8},
                 {geometry::base_kind::icosahedron, {0, 3}, 20},
                 {geometry::base_kind::icosahedron, {0, 4}, 20},
                 {geometry::base_kind::tetrahedron, {0, 6}, 4},
                 {geometry::base_kind::tetrahedron, {3, 0}, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(geometry::base_name(c.base));
        const unsigned long long n = c.how.depth != 0 ? 1ull << c.how.depth : c.how.frequency;
        unsigned long long struts[2] = {}, hubs[2] = {}, triangles[2] = {};
        std::map<std::string, std::pair<unsigned long long, unsigned long long>> totals;
        for (const row& r : rows_of(table_text(c.base, c.how))) {
            if (r.kind == "total") {
                totals[r.name] = {r.dome, r.sphere};
                continue;
            }
            unsigned long long* sum = r.kind == "strut"      ? struts
                                      : r.kind == "triangle" ? triangles
                                                             : hubs;
            sum[0] += r.dome;
            sum[1] += r.sphere;
        }
        EXPECT_EQ(struts[1], 3 * c.faces * n * n / 2);
        EXPECT_EQ(hubs[1], c.faces * n * n / 2 + 2);
        EXPECT_EQ(triangles[1], c.faces * n * n);
        // The dome's hubs are those inside it and those of its rim.
        EXPECT_EQ(static_cast<long long>(hubs[0]) - static_cast<long long>(struts[0]) +
                      static_cast<long long>(triangles[0]),
                  1);
        using counts = std::pair<unsigned long long, unsigned long long>;
        EXPECT_EQ(totals["struts"], (counts{struts[0], struts[1]}));
        EXPECT_EQ(totals["hubs"], (counts{hubs[0], hubs[1]}));
        EXPECT_EQ(totals["triangles"], (counts{triangles[0], triangles[1]}));
    }
}

// The significant digits of a figure's text: its digits after the leading
// zeros.
int significant_digits(const std::string& text) {
    int n = 0;
    bool leading = true;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        n++;
    }
    return n;
}

// Below radius 1 every figure keeps six significant digits: the 3V
// icosahedron's struts are the published chord factors (0.34862, 0.40355,
// 0.41241) times the radius, its triangles' areas Heron's of those sides
// times its square, and the sphere's volume the same six digits at every
// radius, times its cube.
TEST(StrutTableTest, FiguresKeepTheirDigitsBelowRadiusOne) {
    const double chords[] = {0.34862, 0.40355, 0.41241};
    auto heron = [](double a, double b, double c) {
        const double s = (a + b + c) / 2;
        return std::sqrt(s * (s - a) * (s - b) * (s - c));
    };
    const std::map<std::string, double> areas = {{"AAB", heron(chords[0], chords[0], chords[1])},
                                                 {"BCC", heron(chords[1], chords[2], chords[2])}};
    std::string volume_digits;
    for (double r : {1.0, 0.5, 1e-3, 1e-6}) {
        SCOPED_TRACE(r);
        std::istringstream lines(table_text(geometry::base_kind::icosahedron, {0, 3}, r));
        int struts = 0, triangles = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string word; words >> word;) w.push_back(word);
            if (w[0] == "strut") {
                EXPECT_GE(significant_digits(w[3]), 6) << line;
                EXPECT_NEAR(std::stod(w[3]) / r, chords[struts++], 6e-6) << line;
            } else if (w[0] == "triangle") {
                triangles++;
                EXPECT_GE(significant_digits(w[3]), 5) << line;
                EXPECT_NEAR(std::stod(w[3]) / (r * r), areas.at(w[1]), 1e-4) << line;
            } else if (w[0] == "total" && w[1] == "volume") {
                EXPECT_GE(significant_digits(w[3]), 6) << line;
                // The same digits, at the cube of the radius.
                char shown[32];
                std::snprintf(shown, sizeof shown, "%.5e", std::stod(w[3]) / (r * r * r));
                if (volume_digits.empty()) volume_digits = shown;
                EXPECT_EQ(shown, volume_digits) << line;
            }
        }
        EXPECT_EQ(struts, 3);
        EXPECT_EQ(triangles, 2);
        EXPECT_FALSE(volume_digits.empty());
    }
}

}  // namespace
}  // namespace brevane::struts
