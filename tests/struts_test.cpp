// The cut list in process, from the surface into a memory sink: its
// letters past Z, and its counts by kind against Euler's formula and its
// totals.
#include <gtest/gtest.h>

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

std::string table_text(geometry::base_kind base, surface::split how) {
    surface::shape shape;
    shape.base = base;
    shape.how = how;
    const surface::surface s(shape, surface::purpose::table);
    EXPECT_TRUE(s.ready());
    const strut_table table(s, {});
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

}  // namespace
}  // namespace brevane::struts
