// The models for printing, as the program writes them and as a slicer
// reads them: a frame of closed struts and hubs, and a hollow shell. The
// program's files are read by the tests' own reader; what they must hold
// comes from the cut list (its struts, hubs, lengths and the closed dome's
// volume, which tests/cut_list_model.py checks on its own) and from the
// open dome's own triangles; and PrusaSlicer, where it is installed, must
// find them manifold, of as many parts as they have shells, and slice them
// with no warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/mesh_reader.h"
#include "tests/support/package_reader.h"
#include "tests/support/run.h"
#include "tests/support/vectors.h"

namespace brevane::test {
namespace {

namespace fs = std::filesystem;

// The cut list's CSV of these arguments: each line's figures by its kind
// and name ("strut,A") and by its column's name ("dome", "length"), a
// quoted field as one.
using cut_list_rows = std::map<std::string, std::map<std::string, std::string>>;
cut_list_rows cut_list(const std::vector<std::string>& split) {
    std::vector<std::string> args = split;
    for (const char* a : {"--struts", "-F", "csv"}) args.push_back(a);
    const run_result r = run_mesh2(args);
    EXPECT_EQ(r.status, 0) << r.err;
    cut_list_rows rows;
    std::vector<std::string> columns;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        if (columns.empty()) {
            columns = fields;
            continue;
        }
        auto& row = rows[fields[0] + "," + fields[1]];
        for (std::size_t k = 0; k < fields.size() && k < columns.size(); k++) {
            row[columns[k]] = fields[k];
        }
    }
    return rows;
}

// A line's figure for the dome, or -1 where it has none.
double dome_figure(const std::map<std::string, std::string>& row) {
    const auto at = row.find("dome");
    return at == row.end() || at->second.empty() ? -1 : std::stod(at->second);
}

// A mesh format's file of these arguments, read by the tests' own reader
// and welded: STL's soup made indexed.
indexed_mesh written(const std::vector<std::string>& args, const std::string& format) {
    std::vector<std::string> all = args;
    for (const std::string& a : {std::string("-F"), format, std::string("-o"), std::string("-")}) {
        all.push_back(a);
    }
    const run_result r = run_mesh2(all);
    EXPECT_EQ(r.status, 0) << r.err;
    if (format == "3mf") {
        const threemf_read_result package = read_3mf(r.out);
        EXPECT_TRUE(package.ok()) << package.error;
        EXPECT_EQ(package.objects, 1);
        EXPECT_EQ(package.object_type, "model");
        return package.model.mesh;
    }
    const mesh_read_result m = format == "stl"   ? read_stl(r.out)
                               : format == "obj" ? read_obj(r.out)
                               : format == "ply" ? read_ply(r.out)
                                                 : read_off(r.out);
    EXPECT_TRUE(m.ok()) << m.error;
    return weld_exact(m.mesh);
}

// The pieces of a mesh that share no vertex.
std::vector<std::vector<std::size_t>> pieces_of(const indexed_mesh& m,
                                                std::vector<std::vector<index3>>* faces) {
    std::vector<std::size_t> up(m.positions.size());
    std::iota(up.begin(), up.end(), 0);
    auto root = [&](std::size_t v) {
        while (up[v] != v) v = up[v] = up[up[v]];
        return v;
    };
    for (const index3& f : m.faces) {
        up[root(f[1])] = root(f[0]);
        up[root(f[2])] = root(f[0]);
    }
    std::map<std::size_t, std::size_t> of;
    std::vector<std::vector<std::size_t>> pieces;
    for (std::size_t v = 0; v < m.positions.size(); v++) {
        auto [at, added] = of.try_emplace(root(v), pieces.size());
        if (added) pieces.emplace_back();
        pieces[at->second].push_back(v);
    }
    faces->assign(pieces.size(), {});
    for (const index3& f : m.faces) (*faces)[of[root(f[0])]].push_back(f);
    return pieces;
}

// The frame of a dome in every mesh format: a closed, outward shell for
// each of the cut list's struts and hubs, each strut's shell about the axis
// from one hub's centre to another's, its length one of the cut list's, as
// many of each length as the cut list counts.
TEST(PrintedTest, AFrameIsAShellForEachOfTheCutListsStrutsAndHubs) {
    const std::vector<std::string> split = {"-b", "icosahedron", "-f",
                                            "3",  "--cut=-0.19", "--radius=50"};
    auto list = cut_list(split);
    const double struts = dome_figure(list["total,struts"]);
    const double hubs = dome_figure(list["total,hubs"]);
    EXPECT_EQ(struts, 165);
    EXPECT_EQ(hubs, 61);
    // Each strut's letter: its length and its count.
    std::map<char, std::pair<double, int>> letters;
    for (char l : {'A', 'B', 'C'}) {
        const auto& row = list[std::string("strut,") + l];
        ASSERT_EQ(row.count("length"), 1u);
        letters[l] = {std::stod(row.at("length")), static_cast<int>(dome_figure(row))};
    }
    // The radii by default: a 24th and a tenth of the shortest strut.
    const double strut_radius = letters['A'].first / 24, hub_radius = letters['A'].first / 10;
    for (const char* format : {"stl", "3mf", "obj", "ply", "off"}) {
        SCOPED_TRACE(format);
        std::vector<std::string> args = split;
        args.push_back("--frame");
        const indexed_mesh m = written(args, format);
        const closed_check closed = check_closed(m);
        EXPECT_TRUE(closed.closed) << closed.problem << " at face " << closed.face;
        std::vector<std::vector<index3>> faces;
        const auto pieces = pieces_of(m, &faces);
        ASSERT_EQ(pieces.size(), struts + hubs);
        // The hubs first: their centres.
        std::vector<vec3> centres;
        for (const auto& p : pieces) {
            if (p.size() != 92) continue;
            std::vector<vec3> points;
            for (std::size_t v : p) points.push_back(m.positions[v]);
            centres.push_back(mean_of(points));
            for (const vec3& q : points) {
                EXPECT_NEAR(norm(minus(q, centres.back())), hub_radius, 1e-4);
            }
        }
        ASSERT_EQ(centres.size(), hubs);
        auto hub_at = [&](const vec3& p) {
            std::size_t best = 0;
            for (std::size_t k = 1; k < centres.size(); k++) {
                if (norm(minus(p, centres[k])) < norm(minus(p, centres[best]))) best = k;
            }
            return best;
        };
        std::set<std::pair<std::size_t, std::size_t>> ends;
        std::map<char, int> by_letter;
        for (std::size_t k = 0; k < pieces.size(); k++) {
            std::vector<vec3> points;
            for (std::size_t v : pieces[k]) points.push_back(m.positions[v]);
            const vec3 middle = mean_of(points);
            // Convex and outward: every face faces away from the middle.
            for (const index3& t : faces[k]) {
                const vec3& a = m.positions[t[0]];
                const vec3 n = cross(minus(m.positions[t[1]], a), minus(m.positions[t[2]], a));
                ASSERT_GT(dot(n, minus(a, middle)), 0) << "a face wound inward";
            }
            if (pieces[k].size() == 92) continue;
            ASSERT_EQ(pieces[k].size(), 24u) << "a strut's prism of twelve sides";
            std::map<std::size_t, std::vector<vec3>> rings;
            for (const vec3& q : points) rings[hub_at(q)].push_back(q);
            ASSERT_EQ(rings.size(), 2u);
            const vec3 from = centres[rings.begin()->first], to = centres[rings.rbegin()->first];
            for (const auto& [hub, ring] : rings) {
                ASSERT_EQ(ring.size(), 12u);
                EXPECT_LT(norm(minus(mean_of(ring), centres[hub])), 1e-4) << "off the hub";
                for (const vec3& q : ring) {
                    EXPECT_NEAR(norm(minus(q, centres[hub])), strut_radius, 1e-4);
                }
            }
            EXPECT_TRUE(ends.insert({rings.begin()->first, rings.rbegin()->first}).second)
                << "two struts between the same hubs";
            const double length = norm(minus(to, from));
            char letter = '?';
            for (const auto& [l, figures] : letters) {
                if (std::fabs(length - figures.first) < 1e-4) letter = l;
            }
            by_letter[letter]++;
        }
        for (const auto& [l, figures] : letters) EXPECT_EQ(by_letter[l], figures.second) << l;
        EXPECT_EQ(by_letter.count('?'), 0u) << "a strut of no length in the cut list";
    }
}

// The distance from the centre to the plane of triangle t of m, signed:
// positive where t faces away from the centre.
double plane_distance(const indexed_mesh& m, const index3& t) {
    const vec3& a = m.positions[t[0]];
    const vec3 n = cross(minus(m.positions[t[1]], a), minus(m.positions[t[2]], a));
    return dot(n, a) / norm(n);
}

// The shell of the dome as its wall and its volume must be, worked out from
// the open dome's own triangles: the thinnest wall T on the face whose
// plane is nearest the centre, every other face's copy parallel to it, the
// wall growing with the face's plane's distance d as T d / d_min; and the
// volume the closed dome's (the cut list's) less its copy's, scaled by
// 1 - T / d_min.
struct expected_shell {
    indexed_mesh open;
    double nearest = 1e300;
    double scale = 0;
    double volume = 0;
};
expected_shell shell_of(const std::vector<std::string>& split, double wall) {
    expected_shell e;
    std::vector<std::string> dome = split;
    dome.push_back("--object=dome");
    e.open = written(dome, "obj");
    for (const index3& t : e.open.faces) e.nearest = std::min(e.nearest, plane_distance(e.open, t));
    e.scale = 1 - wall / e.nearest;
    e.volume = dome_figure(cut_list(split)["total,volume"]) * (1 - e.scale * e.scale * e.scale);
    return e;
}

const std::vector<std::string> shell_split = {"-b", "icosahedron", "-f", "4", "--radius=50"};

// The shell of the dome: one closed piece wound outward, its volume the
// closed dome's less its copy's, and each face's wall, measured between it
// and its copy, from T up.
TEST(PrintedTest, AShellOfTheDomeHasItsWallAndItsVolume) {
    const double wall = 2;
    const expected_shell e = shell_of(shell_split, wall);
    std::vector<std::string> args = shell_split;
    args.push_back("--object=dome");
    args.push_back("--shell=2");
    const indexed_mesh m = written(args, "stl");
    const closed_check closed = check_closed(m);
    EXPECT_TRUE(closed.closed) << closed.problem << " at face " << closed.face;
    std::vector<std::vector<index3>> faces;
    EXPECT_EQ(pieces_of(m, &faces).size(), 1u);
    const double volume = enclosed_volume(m);
    EXPECT_NEAR(volume, e.volume, 0.005 * e.volume);
    // The shell's faces on planes that face away from the centre are the
    // surface's, those facing it the copy's, as many as the open dome's
    // faces each (the band's lie on planes through the centre); each face
    // and its copy are found by the direction of their middles, in the
    // shell's own axes, whatever its format's are.
    auto direction = [&](const index3& t) {
        const vec3 mid = mean_of({m.positions[t[0]], m.positions[t[1]], m.positions[t[2]]});
        const double length = norm(mid);
        return vec3{mid[0] / length, mid[1] / length, mid[2] / length};
    };
    std::vector<index3> outer, inner;
    for (const index3& t : m.faces) {
        const double d = plane_distance(m, t);
        if (d > 1e-3) outer.push_back(t);
        if (d < -1e-3) inner.push_back(t);
    }
    EXPECT_EQ(outer.size(), e.open.faces.size());
    EXPECT_EQ(inner.size(), e.open.faces.size());
    double thinnest = 1e300;
    for (const index3& t : outer) {
        const vec3 towards = direction(t);
        std::vector<index3> found;
        for (const index3& f : inner) {
            if (norm(minus(direction(f), towards)) < 1e-5) found.push_back(f);
        }
        ASSERT_EQ(found.size(), 1u) << "a face and its copy";
        // Each corner of the copy as far from the face's plane: parallel, a
        // wall growing with the plane's distance from the centre.
        const double d = plane_distance(m, t);
        const vec3& a = m.positions[t[0]];
        const vec3 n = cross(minus(m.positions[t[1]], a), minus(m.positions[t[2]], a));
        for (std::uint64_t k : found[0]) {
            const double apart = dot(minus(a, m.positions[k]), n) / norm(n);
            EXPECT_NEAR(apart, wall * d / e.nearest, 1e-4);
            thinnest = std::min(thinnest, apart);
        }
    }
    EXPECT_NEAR(thinnest, wall, 1e-4);
}

std::string find_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

class PrusaSlicerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        slicer = find_on_path("prusa-slicer");
        if (slicer.empty()) GTEST_SKIP() << "prusa-slicer is not installed (Debian package)";
        char name[] = "/tmp/brevane_printed_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // The file of these arguments, written by -o, and what --info says of
    // it, "key = value" by key.
    std::map<std::string, std::string> info(const std::vector<std::string>& args,
                                            const std::string& file) {
        std::vector<std::string> all = args;
        all.push_back("-o");
        all.push_back(dir + "/" + file);
        const run_result made = run_mesh2(all);
        EXPECT_EQ(made.status, 0) << made.err;
        const run_result r = run(slicer, {"--info", dir + "/" + file});
        EXPECT_EQ(r.status, 0) << r.err;
        std::map<std::string, std::string> said;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t is = line.find(" = ");
            if (is == std::string::npos) continue;
            std::string value = line.substr(is + 3);
            value.erase(0, value.find_first_not_of(' '));
            said[line.substr(0, is)] = value;
        }
        return said;
    }

    // Slices the file to G-code with PrusaSlicer's defaults: it must end
    // well, write the G-code, and say nothing but its progress, with its
    // warnings shown.
    void expect_sliced(const std::string& file) {
        const run_result r = run(slicer, {"--loglevel=2", "--export-gcode", "--output",
                                          dir + "/out.gcode", dir + "/" + file});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        std::istringstream lines(r.out + r.err);
        for (std::string line; std::getline(lines, line);) {
            const bool progress =
                line.find(" => ") != std::string::npos ||
                line.rfind("Slicing result exported", 0) == 0 ||
                line.find("[trace]   Initializing StaticPrintConfigs") != std::string::npos ||
                line.empty();
            EXPECT_TRUE(progress) << file << ": " << line;
        }
        std::ifstream gcode(dir + "/out.gcode");
        std::stringstream text;
        text << gcode.rdbuf();
        EXPECT_NE(text.str().find("; filament used [mm] = "), std::string::npos) << file;
        fs::remove(dir + "/out.gcode");
    }

    std::string slicer, dir;
};

// The frame of the cut list's dome: manifold, a part for each strut and
// hub; the dome's shell: manifold, one part, its volume; each sliced with no
// warning.
TEST_F(PrusaSlicerTest, FindsTheFrameAndTheShellManifoldAndSlicesThem) {
    std::vector<std::string> frame = {"-b", "icosahedron", "-f", "3", "--cut=-0.19", "--radius=50"};
    auto list = cut_list(frame);
    frame.push_back("--frame");
    for (const char* file : {"frame.stl", "frame.3mf"}) {
        SCOPED_TRACE(file);
        const auto said = info(frame, file);
        EXPECT_EQ(said.at("manifold"), "yes");
        EXPECT_EQ(said.at("number_of_parts"),
                  std::to_string(static_cast<int>(dome_figure(list["total,struts"]) +
                                                  dome_figure(list["total,hubs"]))));
        expect_sliced(file);
    }
    const expected_shell e = shell_of(shell_split, 2);
    std::vector<std::string> shell = shell_split;
    shell.push_back("--object=dome");
    shell.push_back("--shell=2");
    for (const char* file : {"shell.stl", "shell.3mf"}) {
        SCOPED_TRACE(file);
        auto said = info(shell, file);
        EXPECT_EQ(said["manifold"], "yes");
        EXPECT_EQ(said["number_of_parts"], "1");
        ASSERT_FALSE(said["volume"].empty());
        EXPECT_NEAR(std::stod(said["volume"]), e.volume, 0.005 * e.volume);
        // Standing on its base: as high as the dome, from the build plate.
        EXPECT_NEAR(std::stod(said["size_z"]), 50, 1e-3);
        expect_sliced(file);
    }
}

}  // namespace
}  // namespace brevane::test
