// Whole runs of brevane-mesh2 on every base and split: the closed sphere's
// counts, closedness and winding, its points against a plain model of the
// bases and splits written here, the sphere and the dome made of placed
// copies against the closed sphere, the dome's cut, and the strut table
// against values worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace brevane::test {
namespace {

using point = std::array<double, 3>;
using matrix = std::array<double, 9>;  // rows, as R p

struct mesh {
    std::vector<std::string> vertex_texts;
    std::vector<point> vertices;
    std::vector<std::string> normal_texts;
    std::vector<std::array<std::size_t, 3>> faces;
    std::vector<std::array<std::size_t, 3>> normal_indices;
    std::vector<std::array<double, 2>> uvs;
    std::vector<std::array<std::size_t, 3>> uv_indices;
    bool inside_vector = false;
};

struct placed {
    std::string name;
    matrix turn;
    point shift = {0, 0, 0};  // after the turn
};

// A blob's components: a strut's ends or a hub's centre, the radius and
// the strength of each.
struct component {
    point a;
    point b;  // a hub's is its centre again
    bool strut;
    double radius;
    double strength;
};

struct blob {
    double threshold = 0;
    std::vector<component> components;
    std::string texture;                // the texture it takes where the scene declares one
    std::vector<std::string> textures;  // and those it takes where it does not, in turn
};

// The declared objects of a scene: mesh2s, spheres, and unions of placed
// objects. The blobs written inside a union are placed in it by the names
// "UNION blob 1", "UNION blob 2", ...
struct scene {
    std::map<std::string, mesh> meshes;
    std::map<std::string, std::vector<placed>> unions;
    std::map<std::string, blob> blobs;
    std::map<std::string, std::array<double, 4>> spheres;  // centre and radius
    std::map<std::string, double> values;                  // #declare NAME = NUMBER;
};

const matrix identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

matrix times(const matrix& a, const matrix& b) {
    matrix m{};
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            for (int k = 0; k < 3; k++) m[3 * r + c] += a[3 * r + k] * b[3 * k + c];
    return m;
}

point apply(const matrix& m, const point& p) {
    return {m[0] * p[0] + m[1] * p[1] + m[2] * p[2], m[3] * p[0] + m[4] * p[1] + m[5] * p[2],
            m[6] * p[0] + m[7] * p[1] + m[8] * p[2]};
}

// POV-Ray's rotate <x, y, z> in whole degrees: about x, then y, then z;
// rotate <0, 90, 0> takes (x, y, z) to (z, y, -x).
matrix rotation(double x, double y, double z) {
    const double d = std::acos(-1.0) / 180;
    const double cx = std::cos(x * d), sx = std::sin(x * d);
    const double cy = std::cos(y * d), sy = std::sin(y * d);
    const double cz = std::cos(z * d), sz = std::sin(z * d);
    const matrix rx = {1, 0, 0, 0, cx, -sx, 0, sx, cx};
    const matrix ry = {cy, 0, sy, 0, 1, 0, -sy, 0, cy};
    const matrix rz = {cz, -sz, 0, sz, cz, 0, 0, 0, 1};
    return times(rz, times(ry, rx));
}

std::vector<std::string> list_entries(const std::string& body) {
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t comma = body.find(",\n\t\t", from);
        parts.push_back(body.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 4;
    }
    return parts;
}

// The entries of the list NAME in the mesh2 text m, or none.
std::vector<std::string> read_list(const std::string& m, const std::string& name, bool* found) {
    const std::string open = "\t" + name + " {\n\t\t";
    const std::size_t at = m.find(open);
    *found = at != std::string::npos;
    if (!*found) return {};
    const std::size_t end = m.find("\n\t}\n", at);
    std::vector<std::string> parts =
        list_entries(m.substr(at + open.size(), end - at - open.size()));
    EXPECT_EQ(std::to_string(parts.size() - 1), parts[0]) << name << ": its count";
    parts.erase(parts.begin());
    return parts;
}

point point_of_text(const std::string& t) {
    point p{};
    EXPECT_EQ(std::sscanf(t.c_str(), "<%lf, %lf, %lf>", &p[0], &p[1], &p[2]), 3) << t;
    return p;
}

// A line of a blob, its indent taken off: its threshold, a component, or
// the texture it takes where the scene declares it.
void read_blob_line(const std::string& line, blob* b) {
    component c{};
    if (std::sscanf(line.c_str(), "threshold %lf", &b->threshold) == 1) return;
    char name[64], again[64], other[64], other_again[64];
    int end = 0;
    if (std::sscanf(line.c_str(),
                    "#ifdef (%63[^)]) texture { %63s } #else #ifdef (%63[^)]) texture { %63s } "
                    "#end #end%n",
                    name, again, other, other_again, &end) == 4 &&
        end == static_cast<int>(line.size())) {
        EXPECT_STREQ(name, again) << line;
        EXPECT_STREQ(other, other_again) << line;
        b->texture = name;
        b->textures = {name, other};
        return;
    }
    if (std::sscanf(line.c_str(), "#ifdef (%63[^)]) texture { %63s } #end%n", name, again, &end) ==
            2 &&
        end == static_cast<int>(line.size())) {
        EXPECT_STREQ(name, again) << line;
        b->texture = name;
        b->textures = {name};
        return;
    }
    if (std::sscanf(line.c_str(), "cylinder { <%lf, %lf, %lf>, <%lf, %lf, %lf>, %lf, %lf }",
                    &c.a[0], &c.a[1], &c.a[2], &c.b[0], &c.b[1], &c.b[2], &c.radius,
                    &c.strength) == 8) {
        c.strut = true;
    } else {
        EXPECT_EQ(std::sscanf(line.c_str(), "sphere { <%lf, %lf, %lf>, %lf, %lf }", &c.a[0],
                              &c.a[1], &c.a[2], &c.radius, &c.strength),
                  5)
            << line;
        c.b = c.a;
    }
    b->components.push_back(c);
}

scene read_scene(const std::string& text) {
    scene s;
    for (std::size_t at = text.find("#declare "); at != std::string::npos;
         at = text.find("#declare ", at + 1)) {
        const std::size_t name_end = text.find(' ', at + 9);
        const std::string name = text.substr(at + 9, name_end - at - 9);
        const std::size_t line_end = text.find('\n', at);
        if (text[line_end - 1] == ';') {
            double v = 0;
            EXPECT_EQ(std::sscanf(text.c_str() + name_end, " = %lf;", &v), 1) << name;
            s.values[name] = v;
            continue;
        }
        const std::size_t body = line_end + 1;
        if (text.compare(body, 9, "object { ") == 0) {
            // One placed copy alone: a union of one.
            std::vector<placed>& u = s.unions[name];
            char object[64];
            double v[12];
            const char* line = text.c_str() + body;
            if (std::sscanf(line,
                            "object { %63s matrix <%lf, %lf, %lf, %lf, %lf, %lf, %lf, %lf, %lf, "
                            "%lf, %lf, %lf> }",
                            object, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                            &v[9], &v[10], &v[11]) == 13) {
                u.push_back({object, {v[0], v[3], v[6], v[1], v[4], v[7], v[2], v[5], v[8]}});
            } else if (std::sscanf(line, "object { %63s rotate <%lf, %lf, %lf> }", object, &v[0],
                                   &v[1], &v[2]) == 4) {
                u.push_back({object, rotation(v[0], v[1], v[2])});
            } else if (std::sscanf(line, "object { %63s translate <%lf, %lf, %lf> }", object, &v[0],
                                   &v[1], &v[2]) == 4) {
                u.push_back({object, identity, {v[0], v[1], v[2]}});
            } else {
                EXPECT_EQ(std::sscanf(line, "object { %63s }", object), 1);
                u.push_back({object, identity});
            }
            continue;
        }
        if (text.compare(body, 8, "mesh2 {\n") == 0) {
            const std::string m = text.substr(body, text.find("\n}\n", body) - body + 3);
            mesh& r = s.meshes[name];
            bool found;
            r.vertex_texts = read_list(m, "vertex_vectors", &found);
            for (const std::string& v : r.vertex_texts) r.vertices.push_back(point_of_text(v));
            r.normal_texts = read_list(m, "normal_vectors", &found);
            for (const std::string& f : read_list(m, "face_indices", &found)) {
                std::array<std::size_t, 3> abc{};
                EXPECT_EQ(std::sscanf(f.c_str(), "<%zu, %zu, %zu>", &abc[0], &abc[1], &abc[2]), 3);
                r.faces.push_back(abc);
            }
            for (const std::string& f : read_list(m, "normal_indices", &found)) {
                std::array<std::size_t, 3> abc{};
                EXPECT_EQ(std::sscanf(f.c_str(), "<%zu, %zu, %zu>", &abc[0], &abc[1], &abc[2]), 3);
                r.normal_indices.push_back(abc);
            }
            for (const std::string& t : read_list(m, "uv_vectors", &found)) {
                std::array<double, 2> uv{};
                EXPECT_EQ(std::sscanf(t.c_str(), "<%lf, %lf>", &uv[0], &uv[1]), 2) << t;
                r.uvs.push_back(uv);
            }
            for (const std::string& f : read_list(m, "uv_indices", &found)) {
                std::array<std::size_t, 3> abc{};
                EXPECT_EQ(std::sscanf(f.c_str(), "<%zu, %zu, %zu>", &abc[0], &abc[1], &abc[2]), 3);
                r.uv_indices.push_back(abc);
            }
            r.inside_vector = m.find("\tinside_vector <") != std::string::npos;
        } else if (text.compare(body, 7, "blob {\n") == 0) {
            std::istringstream lines(text.substr(body + 7, text.find("\n}\n", body) - body - 6));
            for (std::string line; std::getline(lines, line);) {
                EXPECT_EQ(line[0], '\t') << line;
                read_blob_line(line.substr(1), &s.blobs[name]);
            }
        } else if (text.compare(body, 9, "sphere {\n") == 0) {
            std::array<double, 4>& b = s.spheres[name];
            char texture[64];
            EXPECT_EQ(std::sscanf(text.c_str() + body,
                                  "sphere {\n\t<%lf, %lf, %lf>, %lf\n\t#ifdef (%63[^)])", &b[0],
                                  &b[1], &b[2], &b[3], texture),
                      5);
            EXPECT_STREQ(texture, "brevane_hub_texture");
        } else {
            EXPECT_EQ(text.compare(body, 8, "union {\n"), 0) << name;
            std::vector<placed>& u = s.unions[name];
            const std::size_t end = text.find("\n}\n", body + 7) + 1;
            std::istringstream lines(text.substr(body + 8, end - body - 8));
            blob* open = nullptr;
            for (std::string line; std::getline(lines, line);) {
                char object[64];
                double v[12];
                if (line == "\tblob {") {
                    const std::string blob_name = name + " blob " + std::to_string(u.size() + 1);
                    open = &s.blobs[blob_name];
                    u.push_back({blob_name, identity});
                } else if (open != nullptr && line == "\t}") {
                    open = nullptr;
                } else if (open != nullptr) {
                    read_blob_line(line.substr(2), open);
                } else if (std::sscanf(
                               line.c_str(),
                               "\tobject { %63s matrix <%lf, %lf, %lf, %lf, %lf, %lf, %lf, %lf, "
                               "%lf, %lf, %lf, %lf> }",
                               object, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                               &v[8], &v[9], &v[10], &v[11]) == 13) {
                    // POV-Ray's matrix turns a row: its rows are R's columns.
                    EXPECT_EQ(v[9] == 0 && v[10] == 0 && v[11] == 0, true) << line;
                    u.push_back({object, {v[0], v[3], v[6], v[1], v[4], v[7], v[2], v[5], v[8]}});
                } else if (std::sscanf(line.c_str(), "\tobject { %63s rotate <%lf, %lf, %lf> }",
                                       object, &v[0], &v[1], &v[2]) == 4) {
                    u.push_back({object, rotation(v[0], v[1], v[2])});
                } else if (std::sscanf(line.c_str(), "\tobject { %63s translate <%lf, %lf, %lf> }",
                                       object, &v[0], &v[1], &v[2]) == 4) {
                    u.push_back({object, identity, {v[0], v[1], v[2]}});
                } else {
                    EXPECT_EQ(std::sscanf(line.c_str(), "\tobject { %63s }", object), 1) << line;
                    u.push_back({object, identity});
                }
            }
        }
    }
    return s;
}

// A triangle as the keys of its corners, started at the least, in its order.
using key = std::array<long long, 3>;

key key_of(const point& p, double unit = 1e-7) {
    return {std::llround(p[0] / unit), std::llround(p[1] / unit), std::llround(p[2] / unit)};
}

// The vertices of the closed sphere, found again by their places: a point
// placed by a written matrix lies within 1e-8 of its vertex.
struct vertex_finder {
    std::map<key, std::vector<std::size_t>> cells;
    const std::vector<point>* points;

    explicit vertex_finder(const std::vector<point>& p) : points(&p) {
        for (std::size_t k = 0; k < p.size(); k++) cells[key_of(p[k], 1e-5)].push_back(k);
    }

    // The number of the vertex at q, or the vertex count where none is.
    std::size_t find(const point& q) const {
        const key c = key_of(q, 1e-5);
        for (long long dx = -1; dx <= 1; dx++)
            for (long long dy = -1; dy <= 1; dy++)
                for (long long dz = -1; dz <= 1; dz++) {
                    auto cell = cells.find({c[0] + dx, c[1] + dy, c[2] + dz});
                    if (cell == cells.end()) continue;
                    for (std::size_t k : cell->second) {
                        if (distance_of(q, (*points)[k]) < 1e-8) return k;
                    }
                }
        return points->size();
    }

    static double distance_of(const point& p, const point& q) {
        return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                         (p[2] - q[2]) * (p[2] - q[2]));
    }
};

using triangle_key = std::array<std::size_t, 3>;

// The triangles as the closed sphere's vertex numbers, each started at its
// least, in its order, so that the winding counts.
std::multiset<triangle_key> keys_of(const std::vector<std::array<point, 3>>& triangles,
                                    const vertex_finder& finder) {
    std::multiset<triangle_key> keys;
    for (const auto& t : triangles) {
        triangle_key k = {finder.find(t[0]), finder.find(t[1]), finder.find(t[2])};
        while (!(k[0] <= k[1] && k[0] <= k[2])) k = {k[1], k[2], k[0]};
        keys.insert(k);
    }
    return keys;
}

// How many triangles one set has that the other has not, either way.
std::size_t differences(const std::multiset<triangle_key>& a,
                        const std::multiset<triangle_key>& b) {
    std::vector<triangle_key> d;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
    return d.size();
}

// The triangles of the object name placed by turn, in space.
void flatten(const scene& s, const std::string& name, const matrix& turn,
             std::vector<std::array<point, 3>>* out) {
    if (auto m = s.meshes.find(name); m != s.meshes.end()) {
        for (const auto& f : m->second.faces) {
            out->push_back({apply(turn, m->second.vertices[f[0]]),
                            apply(turn, m->second.vertices[f[1]]),
                            apply(turn, m->second.vertices[f[2]])});
        }
        return;
    }
    auto u = s.unions.find(name);
    ASSERT_NE(u, s.unions.end()) << name << " is not declared";
    for (const placed& p : u->second) flatten(s, p.name, times(turn, p.turn), out);
}

// The plain model: the bases from the C library's cosines and sines, their
// faces as the triples of corners at the edge's length from each other,
// and every point of every face's split.
struct model_base {
    std::vector<point> corners;
    int faces;
};

model_base model_of(const std::string& base) {
    const double pi = std::acos(-1.0);
    model_base b;
    if (base == "octahedron") {
        b.corners = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        b.faces = 8;
    } else if (base == "icosahedron") {
        const double h = 1 / std::sqrt(5.0), r = 2 / std::sqrt(5.0);
        b.corners = {{0, 1, 0}, {0, -1, 0}};
        for (int k = 0; k < 5; k++) {
            b.corners.push_back({r * std::cos(2 * pi * k / 5), h, r * std::sin(2 * pi * k / 5)});
            const double a = 2 * pi * (k + 0.5) / 5;
            b.corners.push_back({r * std::cos(a), -h, r * std::sin(a)});
        }
        b.faces = 20;
    } else {
        const double r = 2 * std::sqrt(2.0) / 3;
        b.corners = {{0, 1, 0}};
        for (int k = 0; k < 3; k++) {
            b.corners.push_back(
                {r * std::cos(2 * pi * k / 3), -1.0 / 3, r * std::sin(2 * pi * k / 3)});
        }
        b.faces = 4;
    }
    return b;
}

double distance(const point& p, const point& q) {
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

point unit(const point& p) {
    const double l = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    return {p[0] / l, p[1] / l, p[2] / l};
}

void recursive_points(const point& a, const point& b, const point& c, int depth,
                      std::map<key, point>* out) {
    for (const point* p : {&a, &b, &c}) out->emplace(key_of(*p, 1e-6), *p);
    if (depth == 0) return;
    auto mid = [](const point& p, const point& q) {
        return unit({p[0] + q[0], p[1] + q[1], p[2] + q[2]});
    };
    const point ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    recursive_points(a, ab, ca, depth - 1, out);
    recursive_points(ab, b, bc, depth - 1, out);
    recursive_points(ca, bc, c, depth - 1, out);
    recursive_points(ab, bc, ca, depth - 1, out);
}

// Every point of the sphere, each once: frequency n, or depth levels.
std::vector<point> model_points(const std::string& base, int depth, int n) {
    const model_base b = model_of(base);
    double edge = 10;
    for (std::size_t i = 0; i < b.corners.size(); i++)
        for (std::size_t j = i + 1; j < b.corners.size(); j++)
            edge = std::min(edge, distance(b.corners[i], b.corners[j]));
    std::map<key, point> points;
    int faces = 0;
    const std::size_t m = b.corners.size();
    for (std::size_t i = 0; i < m; i++)
        for (std::size_t j = i + 1; j < m; j++)
            for (std::size_t k = j + 1; k < m; k++) {
                const point &A = b.corners[i], &B = b.corners[j], &C = b.corners[k];
                if (std::fabs(distance(A, B) - edge) > 1e-9 ||
                    std::fabs(distance(B, C) - edge) > 1e-9 ||
                    std::fabs(distance(A, C) - edge) > 1e-9) {
                    continue;
                }
                faces++;
                if (depth > 0) {
                    recursive_points(A, B, C, depth, &points);
                    continue;
                }
                for (int x = 0; x <= n; x++)
                    for (int y = 0; x + y <= n; y++) {
                        const int z = n - x - y;
                        const point p =
                            unit({x * A[0] + y * B[0] + z * C[0], x * A[1] + y * B[1] + z * C[1],
                                  x * A[2] + y * B[2] + z * C[2]});
                        points.emplace(key_of(p, 1e-6), p);
                    }
            }
    EXPECT_EQ(faces, b.faces) << base;
    std::vector<point> all;
    for (const auto& [k, p] : points) all.push_back(p);
    return all;
}

struct split_case {
    const char* base;
    int depth;  // or 0, and
    int frequency;
    int faces;  // of the base
};

std::vector<std::string> split_args(const split_case& c) {
    return {"-b", c.base, c.depth ? "-r" : "-f", std::to_string(c.depth ? c.depth : c.frequency)};
}

std::vector<split_case> all_splits() {
    std::vector<split_case> cases;
    for (auto [base, faces] :
         {std::pair{"octahedron", 8}, {"icosahedron", 20}, {"tetrahedron", 4}}) {
        for (int f : {1, 2, 3, 4, 5, 6, 7, 8, 24}) cases.push_back({base, 0, f, faces});
        for (int d = 1; d <= 5; d++) {
            if (std::string(base) != "octahedron") cases.push_back({base, d, 0, faces});
        }
    }
    return cases;
}

TEST(PolyhedralTest, TheClosedSphereOfEveryBaseAndSplit) {
    for (const split_case& c : all_splits()) {
        std::vector<std::string> args = split_args(c);
        SCOPED_TRACE(args[1] + " " + args[2] + " " + args[3]);
        args.push_back("-c");
        const run_result r = run_mesh2(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const scene s = read_scene(r.out);
        ASSERT_TRUE(s.meshes.count("brevane"));
        const mesh& m = s.meshes.at("brevane");
        const std::size_t n =
            c.depth ? std::size_t{1} << c.depth : static_cast<std::size_t>(c.frequency);
        const std::size_t faces = static_cast<std::size_t>(c.faces) * n * n;
        // V = F n^2 / 2 + 2, E = 3 F n^2 / 2: 10 n^2 + 2, 20 n^2, 30 n^2 for the icosahedron.
        EXPECT_EQ(m.vertices.size(), faces / 2 + 2);
        EXPECT_EQ(m.faces.size(), faces);
        EXPECT_TRUE(m.inside_vector);
        std::set<std::string> texts(m.vertex_texts.begin(), m.vertex_texts.end());
        EXPECT_EQ(texts.size(), m.vertices.size()) << "a vertex listed twice";
        for (const point& p : m.vertices) {
            ASSERT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1, 1e-9);
        }
        for (const std::string& t : m.vertex_texts)
            ASSERT_EQ(t.find("-0.0000000000"), std::string::npos) << t;
        std::set<std::pair<std::size_t, std::size_t>> edges;
        std::size_t outward = 0;
        for (const auto& f : m.faces) {
            for (int k = 0; k < 3; k++) {
                ASSERT_LT(f[k], m.vertices.size());
                EXPECT_TRUE(edges.insert({f[k], f[(k + 1) % 3]}).second) << "an edge twice one way";
            }
            const point &a = m.vertices[f[0]], &b = m.vertices[f[1]], &q = m.vertices[f[2]];
            const point u = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const point v = {q[0] - a[0], q[1] - a[1], q[2] - a[2]};
            const point w = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                             u[0] * v[1] - u[1] * v[0]};
            if (w[0] * (a[0] + b[0] + q[0]) + w[1] * (a[1] + b[1] + q[1]) +
                    w[2] * (a[2] + b[2] + q[2]) >
                0) {
                outward++;
            }
        }
        EXPECT_EQ(outward, faces) << "faces wound inwards";
        for (const auto& [p, q] : edges) EXPECT_TRUE(edges.count({q, p})) << "an edge in one face";
        EXPECT_EQ(edges.size() / 2, faces * 3 / 2);
        EXPECT_EQ(static_cast<long>(m.vertices.size()) - static_cast<long>(edges.size() / 2) +
                      static_cast<long>(faces),
                  2);
        // The points, against the plain model's.
        const std::vector<point> model = model_points(c.base, c.depth, c.frequency);
        EXPECT_EQ(model.size(), m.vertices.size());
        const vertex_finder finder(m.vertices);
        std::set<std::size_t> found;
        for (const point& p : model) found.insert(finder.find(p));
        EXPECT_EQ(found.size(), m.vertices.size());
        EXPECT_EQ(found.count(m.vertices.size()), 0u) << "a point of the model not written";
    }
}

TEST(PolyhedralTest, SphereAndDomeOfPlacedCopies) {
    for (const split_case& c : all_splits()) {
        std::vector<std::string> args = split_args(c);
        SCOPED_TRACE(args[1] + " " + args[2] + " " + args[3]);
        const run_result closed = run_mesh2({args[0], args[1], args[2], args[3], "-c"});
        const run_result open = run_mesh2({args[0], args[1], args[2], args[3], "-s"});
        ASSERT_EQ(closed.status, 0) << closed.err;
        ASSERT_EQ(open.status, 0) << open.err;
        const scene whole = read_scene(closed.out);
        const scene s = read_scene(open.out);
        const mesh& sphere = whole.meshes.at("brevane");
        std::vector<std::array<point, 3>> truth;
        flatten(whole, "brevane", identity, &truth);
        // The face unit: one face, whole.
        const std::string unit = c.faces == 8    ? "brevane_eighth"
                                 : c.faces == 20 ? "brevane_twentieth"
                                                 : "brevane_quarter";
        ASSERT_TRUE(s.meshes.count(unit));
        const std::size_t n =
            c.depth ? std::size_t{1} << c.depth : static_cast<std::size_t>(c.frequency);
        EXPECT_EQ(s.meshes.at(unit).faces.size(), n * n);
        EXPECT_EQ(s.meshes.at(unit).vertices.size(), (n + 1) * (n + 2) / 2);
        // Every mesh2's normals are its vertices.
        for (const auto& [name, m] : s.meshes) EXPECT_EQ(m.normal_texts, m.vertex_texts) << name;
        // The sphere of copies covers the closed sphere, each triangle once,
        // wound alike.
        const vertex_finder finder(sphere.vertices);
        const std::multiset<triangle_key> all = keys_of(truth, finder);
        std::vector<std::array<point, 3>> copies;
        flatten(s, "brevane", identity, &copies);
        EXPECT_EQ(copies.size(), truth.size());
        EXPECT_EQ(differences(keys_of(copies, finder), all), 0u);
        // The dome: the closed sphere's triangles with no corner below y = 0.
        std::vector<std::array<point, 3>> expected;
        for (const auto& t : truth) {
            if (t[0][1] >= -1e-12 && t[1][1] >= -1e-12 && t[2][1] >= -1e-12) expected.push_back(t);
        }
        // A dome with no triangle is not declared.
        if (expected.empty()) {
            EXPECT_EQ(s.unions.count("brevane_hemisphere") + s.meshes.count("brevane_hemisphere"),
                      0u);
            continue;
        }
        std::vector<std::array<point, 3>> dome;
        flatten(s, "brevane_hemisphere", identity, &dome);
        EXPECT_EQ(dome.size(), expected.size());
        EXPECT_EQ(differences(keys_of(dome, finder), keys_of(expected, finder)), 0u);
        // Where the plane y = 0 holds corners, it is the dome's rim: every
        // edge of the dome in one triangle alone has both ends there, and at
        // even n on the octahedron and the icosahedron the dome is a half.
        const bool even = n % 2 == 0 && c.faces != 4;
        // At odd n > 1 the icosahedral dome's lowest corners are the ten on
        // the band's edges just above the equator, at one height.
        if (c.faces == 20 && n % 2 == 1 && n > 1) {
            std::vector<double> heights;
            for (const auto& t : dome)
                for (const point& p : t) heights.push_back(p[1]);
            std::sort(heights.begin(), heights.end());
            std::set<key> lowest;
            for (const auto& t : dome)
                for (const point& p : t)
                    if (p[1] - heights[0] < 1e-9) lowest.insert(key_of(p, 1e-6));
            EXPECT_EQ(lowest.size(), 10u);
            EXPECT_GT(heights[0], 0);
        }
        if (even) {
            EXPECT_EQ(2 * dome.size(), truth.size());
            std::map<std::pair<key, key>, int> sides;
            for (const auto& t : dome) {
                for (int k = 0; k < 3; k++)
                    sides[{key_of(t[k], 1e-6), key_of(t[(k + 1) % 3], 1e-6)}]++;
            }
            for (const auto& [side, count] : sides) {
                if (sides.count({side.second, side.first})) continue;
                EXPECT_EQ(side.first[1], 0);
                EXPECT_EQ(side.second[1], 0);
            }
            for (const std::string& t : sphere.vertex_texts) {
                if (std::fabs(point_of_text(t)[1]) < 1e-9) {
                    EXPECT_NE(t.find(", 0.0000000000, "), std::string::npos) << t;
                }
            }
        }
    }
}

// A closed mesh: every edge in two faces, once each way; Euler's formula
// for a ball; wound outwards, so that its signed volume is positive.
// Returns the volume.
double check_solid(const mesh& m, const std::string& name) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(m.inside_vector);
    std::set<std::pair<std::size_t, std::size_t>> edges;
    std::set<std::size_t> used;
    double volume = 0;
    for (const auto& f : m.faces) {
        for (int k = 0; k < 3; k++) {
            EXPECT_LT(f[k], m.vertices.size());
            if (f[k] >= m.vertices.size()) return 0;
            used.insert(f[k]);
            EXPECT_TRUE(edges.insert({f[k], f[(k + 1) % 3]}).second) << "an edge twice one way";
        }
        const point &a = m.vertices[f[0]], &b = m.vertices[f[1]], &c = m.vertices[f[2]];
        volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                   a[2] * (b[0] * c[1] - b[1] * c[0])) /
                  6;
    }
    std::size_t open = 0;
    for (const auto& [p, q] : edges) open += edges.count({q, p}) == 0;
    EXPECT_EQ(open, 0u) << "edges in one face alone";
    EXPECT_EQ(used.size(), m.vertices.size()) << "vertices in no face";
    EXPECT_EQ(static_cast<long>(m.vertices.size()) - static_cast<long>(edges.size() / 2) +
                  static_cast<long>(m.faces.size()),
              2);
    EXPECT_GT(volume, 0) << "wound inwards";
    return volume;
}

// With -c every declared mesh2 is a solid: the sphere, the face unit closed
// by flat sides to the centre, the dome closed by walls and a flat base.
TEST(PolyhedralTest, EveryClosedObjectIsASolid) {
    const double ball = 4 * std::acos(-1.0) / 3;
    std::vector<split_case> cases = all_splits();
    for (int d = 1; d <= 4; d++) cases.push_back({"octahedron", d, 0, 8});
    for (const split_case& c : cases) {
        for (const bool smooth : {false, true}) {
            std::vector<std::string> args = split_args(c);
            SCOPED_TRACE(args[1] + " " + args[2] + " " + args[3] + (smooth ? " -s" : ""));
            args.push_back("-c");
            if (smooth) args.push_back("-s");
            const run_result r = run_mesh2(args);
            ASSERT_EQ(r.status, 0) << r.err;
            const scene s = read_scene(r.out);
            const std::size_t n =
                c.depth ? std::size_t{1} << c.depth : static_cast<std::size_t>(c.frequency);
            const std::string unit = c.faces == 8    ? "brevane_eighth"
                                     : c.faces == 20 ? "brevane_twentieth"
                                                     : "brevane_quarter";
            const double sphere = check_solid(s.meshes.at("brevane"), "brevane");
            const mesh& face = s.meshes.at(unit);
            const double face_volume = check_solid(face, unit);
            // The face's n^2 triangles and n for each side; its volume a
            // part of the sphere's as the face is of the base.
            EXPECT_EQ(face.faces.size(), n * n + 3 * n);
            EXPECT_NEAR(face_volume * c.faces, sphere, 1e-9);
            EXPECT_LT(sphere, ball);
            // The flat sides and base have their own normals, by index.
            for (const auto& [name, m] : s.meshes) {
                if (!smooth || name == "brevane") continue;
                EXPECT_EQ(m.normal_indices.size(), m.faces.size()) << name;
            }
            if (!s.meshes.count("brevane_hemisphere")) {
                // The tetrahedron at frequency 1 has no dome.
                EXPECT_TRUE(c.faces == 4 && c.frequency == 1);
                continue;
            }
            const mesh& dome = s.meshes.at("brevane_hemisphere");
            const double dome_volume = check_solid(dome, "brevane_hemisphere");
            EXPECT_LT(dome_volume, sphere);
            // The base: every corner of the triangles at the centre (the
            // last vertex) in one plane, with one text for its height.
            const std::size_t centre = dome.vertices.size() - 1;
            std::set<std::string> heights;
            std::size_t base = 0;
            for (const auto& f : dome.faces) {
                if (f[0] != centre && f[1] != centre && f[2] != centre) continue;
                base++;
                for (std::size_t k : f) {
                    const std::string& t = dome.vertex_texts[k];
                    heights.insert(t.substr(t.find(", ") + 2, t.rfind(", ") - t.find(", ") - 2));
                }
            }
            EXPECT_EQ(heights.size(), 1u) << *heights.begin();
            // On the octahedron and the icosahedron at even n the dome is a
            // half, closed by the disc in y = 0 over its rim alone (4 n and
            // 5 n edges): no walls.
            const bool even = n % 2 == 0 && c.faces != 4;
            if (even || c.faces == 8) {
                EXPECT_EQ(*heights.begin(), "0.0000000000");
                EXPECT_EQ(base, (c.faces == 8 ? 4 : 5) * n);
                EXPECT_EQ(dome.faces.size(), c.faces * n * n / 2 + base);
                EXPECT_NEAR(2 * dome_volume, sphere, 1e-9);
            }
        }
    }
}

// With -u every mesh2 has a uv for every corner of every face, as POV-Ray's
// spherical map would give its point, worked out here with the C library:
// u the angle about y from +x towards +z in turns, v 0.5 + latitude / pi;
// a face across the seam at +x has 1 added to the u of its corners below
// 0.5, and a corner on the y axis takes the mean u of the face's others.
// The centre of a closed object, its last vertex, takes the map of the
// direction its flat face faces (that face's own normal), or as a pole
// where that is straight down; a wall under an uneven rim may take at its
// first corner, on the base, the mean u of the others. No face's uv has
// no area, and each is wound against the face's corners: POV-Ray's axes
// are left-handed. The tetrahedron's bottom, where 3 does not divide n,
// has its middle triangle split at the axis: two faces more.
TEST(PolyhedralTest, UvOfEveryCorner) {
    const double pi = std::acos(-1.0);
    std::vector<split_case> cases = all_splits();
    for (int d = 1; d <= 4; d++) cases.push_back({"octahedron", d, 0, 8});
    auto map_of = [&](const point& p, double* u, double* v) {
        const double across = std::hypot(p[0], p[2]);
        const double latitude = across == 0 && p[1] == 0 ? 0 : std::atan2(p[1], across);
        *v = 0.5 + latitude / pi;
        *u = std::atan2(p[2], p[0]) / (2 * pi);
        if (*u < 0) *u += 1;
        return across;
    };
    for (const split_case& c : cases) {
        for (const bool closed : {false, true}) {
            std::vector<std::string> args = split_args(c);
            SCOPED_TRACE(args[1] + " " + args[2] + " " + args[3] + (closed ? " -c" : ""));
            args.push_back("-u");
            if (closed) args.push_back("-c");
            const run_result r = run_mesh2(args);
            ASSERT_EQ(r.status, 0) << r.err;
            const scene s = read_scene(r.out);
            // The sphere and the dome are one mesh2 each.
            EXPECT_TRUE(s.meshes.count("brevane"));
            EXPECT_TRUE(s.meshes.count("brevane_hemisphere") || (c.faces == 4 && c.frequency == 1));
            EXPECT_EQ(s.meshes.at("brevane").inside_vector, closed);
            const std::size_t n = c.depth ? std::size_t{1} << c.depth : c.frequency;
            const std::size_t split_at_axis = c.faces == 4 && n % 3 != 0 ? 2 : 0;
            EXPECT_EQ(s.meshes.at("brevane").faces.size(),
                      static_cast<std::size_t>(c.faces) * n * n + split_at_axis);
            for (const auto& named : s.meshes) {
                const mesh& m = named.second;
                SCOPED_TRACE(named.first);
                ASSERT_EQ(m.uv_indices.size(), m.faces.size());
                const std::size_t centre =
                    m.inside_vector && named.first != "brevane" ? m.vertices.size() - 1 : ~0u;
                double lowest = 9;
                for (const point& p : m.vertices) lowest = std::min(lowest, p[1]);
                for (std::size_t f = 0; f < m.faces.size(); f++) {
                    double u[3], v[3];
                    point at[3];
                    bool pole[3];
                    bool has_centre = false;
                    for (int k = 0; k < 3; k++) {
                        ASSERT_LT(m.uv_indices[f][k], m.uvs.size());
                        u[k] = m.uvs[m.uv_indices[f][k]][0];
                        v[k] = m.uvs[m.uv_indices[f][k]][1];
                        at[k] = m.vertices[m.faces[f][k]];
                        has_centre = has_centre || m.faces[f][k] == centre;
                    }
                    // The direction a flat face with the centre faces.
                    point facing = {0, 0, 0};
                    if (has_centre) {
                        const point ab = {at[1][0] - at[0][0], at[1][1] - at[0][1],
                                          at[1][2] - at[0][2]};
                        const point ac = {at[2][0] - at[0][0], at[2][1] - at[0][1],
                                          at[2][2] - at[0][2]};
                        facing = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
                                  ab[0] * ac[1] - ab[1] * ac[0]};
                    }
                    double expected_u[3], expected_v[3];
                    for (int k = 0; k < 3; k++) {
                        const bool is_centre = m.faces[f][k] == centre;
                        const double across =
                            map_of(is_centre ? facing : at[k], &expected_u[k], &expected_v[k]);
                        pole[k] =
                            across <= 1e-9 * std::hypot(across, (is_centre ? facing : at[k])[1]);
                        if (pole[k] && is_centre) expected_v[k] = facing[1] < 0 ? 0 : 1;
                        // The face's normal from its ten-decimal corners, for
                        // the centre's direction, is good to a few 1e-9.
                        const double within = is_centre ? 1e-6 : 2e-10;
                        EXPECT_NEAR(v[k], expected_v[k], within) << "corner " << k;
                    }
                    double low = 9, high = -9, sum = 0;
                    int others = 0;
                    for (int k = 0; k < 3; k++) {
                        if (pole[k]) continue;
                        double expected = expected_u[k];
                        // Within rounding of the seam, either side will do.
                        if (std::fabs(u[k] - expected) > 0.5) expected += u[k] > expected ? 1 : -1;
                        // A wall's corner on the base hangs below the others.
                        const bool wall = k == 0 && closed && at[0][1] == lowest && !has_centre;
                        const double mean = (u[1] + u[2]) / 2;
                        if (!wall || std::fabs(u[k] - mean) > 2e-10) {
                            const double within = m.faces[f][k] == centre ? 1e-6 : 2e-10;
                            EXPECT_NEAR(u[k], expected, within) << "corner " << k;
                        }
                        low = std::min(low, u[k]);
                        high = std::max(high, u[k]);
                        sum += u[k];
                        others++;
                    }
                    // A face with the centre spans more where its side
                    // faces the far side of the sphere.
                    if (!has_centre) {
                        EXPECT_LT(high - low, 0.5) << "a face across the seam";
                    }
                    for (int k = 0; k < 3; k++) {
                        if (pole[k]) {
                            EXPECT_NEAR(u[k], others ? sum / others : 0.5, 2e-10);
                        }
                    }
                    const double area =
                        (u[1] - u[0]) * (v[2] - v[0]) - (v[1] - v[0]) * (u[2] - u[0]);
                    EXPECT_LT(area, -1e-12) << "face " << f;
                }
            }
        }
    }
}

// A frame's struts and hubs in space: a blob's cylinders and spheres, and
// the balls placed at base corners.
struct frame_parts {
    std::vector<std::array<point, 2>> struts;
    std::vector<std::string> strut_textures;  // each strut's blob's first texture
    std::vector<point> hubs;
};

void flatten_frame(const scene& s, const std::string& name, const matrix& turn, const point& shift,
                   frame_parts* out) {
    auto place = [&](const point& p) {
        const point q = apply(turn, p);
        return point{q[0] + shift[0], q[1] + shift[1], q[2] + shift[2]};
    };
    if (auto b = s.blobs.find(name); b != s.blobs.end()) {
        for (const component& c : b->second.components) {
            if (c.strut) {
                out->struts.push_back({place(c.a), place(c.b)});
                out->strut_textures.push_back(b->second.texture);
            } else {
                out->hubs.push_back(place(c.a));
            }
        }
        return;
    }
    if (auto b = s.spheres.find(name); b != s.spheres.end()) {
        out->hubs.push_back(place({b->second[0], b->second[1], b->second[2]}));
        return;
    }
    auto u = s.unions.find(name);
    ASSERT_NE(u, s.unions.end()) << name << " is not declared";
    for (const placed& p : u->second) {
        const point moved = place(p.shift);
        flatten_frame(s, p.name, times(turn, p.turn), moved, out);
    }
}

// The least distance between the segments pq and rs, either of which may
// be a point: the closest points of the two lines, each clamped to its
// segment and the other's worked out again.
double segment_distance(const point& p, const point& q, const point& r, const point& s) {
    auto dot = [](const point& u, const point& v) {
        return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    };
    auto clamp = [](double x) { return std::min(1.0, std::max(0.0, x)); };
    const point d1 = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const point d2 = {s[0] - r[0], s[1] - r[1], s[2] - r[2]};
    const point w = {p[0] - r[0], p[1] - r[1], p[2] - r[2]};
    const double a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, w), c = dot(d1, w);
    double sp = 0, tp = 0;
    if (a == 0 && e == 0) {
    } else if (a == 0) {
        tp = clamp(f / e);
    } else if (e == 0) {
        sp = clamp(-c / a);
    } else {
        const double b = dot(d1, d2), denominator = a * e - b * b;
        sp = denominator > 0 ? clamp((b * f - c * e) / denominator) : 0;
        tp = (b * sp + f) / e;
        if (tp < 0) {
            tp = 0;
            sp = clamp(-c / a);
        } else if (tp > 1) {
            tp = 1;
            sp = clamp((b - c) / a);
        }
    }
    const point gap = {w[0] + sp * d1[0] - tp * d2[0], w[1] + sp * d1[1] - tp * d2[1],
                       w[2] + sp * d1[2] - tp * d2[2]};
    return std::sqrt(dot(gap, gap));
}

TEST(PolyhedralTest, SegmentDistanceByHand) {
    // Square to each other, in one line, skew, a point on a segment, two
    // points, parallel but offset, and skew with the nearest point of the
    // lines past the second segment's end: (2, -1, 1) nearest (2, 0, 0).
    EXPECT_DOUBLE_EQ(segment_distance({0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 3, 0}), 1);
    EXPECT_DOUBLE_EQ(segment_distance({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}), 2);
    EXPECT_DOUBLE_EQ(segment_distance({0, 0, 0}, {2, 0, 0}, {1, -1, 2}, {1, 1, 2}), 2);
    EXPECT_DOUBLE_EQ(segment_distance({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(segment_distance({0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}), 5);
    EXPECT_DOUBLE_EQ(segment_distance({0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}), std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(segment_distance({0, 0, 0}, {4, 0, 0}, {1, -3, 1}, {2, -1, 1}),
                     std::sqrt(2.0));
}

// The radius of a blob component's surface where no other component's
// field reaches it: the field strength (1 - d^2 / s^2)^2 is the threshold.
double surface_radius(const blob& b, const component& c) {
    return c.radius * std::sqrt(1 - std::sqrt(b.threshold / c.strength));
}

// Every blob of a frame: the surface of each component at the radius of
// its kind, and no two components near enough for their fields to meet,
// so that each is exactly a tube or a ball; struts and hubs in blobs of
// their own, each taking the texture of its kind where declared.
void check_blobs(const scene& s, double strut_radius, double hub_radius) {
    for (const auto& [name, b] : s.blobs) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(b.components.empty());
        const bool struts = !b.components.empty() && b.components[0].strut;
        for (const component& c : b.components) EXPECT_EQ(c.strut, struts);
        if (struts) {
            // Its kind's texture, else the struts'; the kind's struts all of
            // one length.
            ASSERT_EQ(b.textures.size(), 2u);
            EXPECT_EQ(b.textures[0].substr(0, 14), "brevane_strut_");
            EXPECT_EQ(b.textures[0].substr(b.textures[0].size() - 8), "_texture");
            EXPECT_EQ(b.textures[1], "brevane_strut_texture");
            for (const component& c : b.components) {
                EXPECT_NEAR(distance(c.a, c.b), distance(b.components[0].a, b.components[0].b),
                            1e-9);
            }
        } else {
            EXPECT_EQ(b.texture, "brevane_hub_texture");
        }
        for (std::size_t i = 0; i < b.components.size(); i++) {
            const component& c = b.components[i];
            EXPECT_NEAR(surface_radius(b, c), c.strut ? strut_radius : hub_radius, 1e-9);
            for (std::size_t j = 0; j < i; j++) {
                const component& d = b.components[j];
                EXPECT_GT(segment_distance(c.a, c.b, d.a, d.b), c.radius + d.radius)
                    << "two components of one blob meet";
            }
        }
    }
}

// The frame: for the sphere, the dome and the face unit, a hub at each
// vertex and a strut along each edge of the object's triangles, each once,
// every strut's ends two hubs; the default balls never touch, and every
// blob's components keep apart.
TEST(PolyhedralTest, FrameHasEachStrutAndHubOnce) {
    std::vector<split_case> cases;
    for (auto [base, faces] :
         {std::pair{"octahedron", 8}, {"icosahedron", 20}, {"tetrahedron", 4}}) {
        for (int f : {1, 2, 3, 4}) cases.push_back({base, 0, f, faces});
        for (int d : {1, 2}) cases.push_back({base, d, 0, faces});
    }
    for (const split_case& c : cases) {
        std::vector<std::string> args = split_args(c);
        SCOPED_TRACE(args[1] + " " + args[2] + " " + args[3]);
        const run_result closed = run_mesh2({args[0], args[1], args[2], args[3], "-c"});
        args.push_back("--frame");
        const run_result r = run_mesh2(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const scene truth_scene = read_scene(closed.out);
        const mesh& sphere = truth_scene.meshes.at("brevane");
        const vertex_finder finder(sphere.vertices);
        const scene s = read_scene(r.out);
        const std::string unit = c.faces == 8    ? "brevane_eighth"
                                 : c.faces == 20 ? "brevane_twentieth"
                                                 : "brevane_quarter";
        // The expected edges and vertices of each object, from the closed
        // sphere's triangles: all, the dome's, and the first face's.
        const std::size_t n =
            c.depth ? std::size_t{1} << c.depth : static_cast<std::size_t>(c.frequency);
        struct object_case {
            std::string name;
            std::vector<std::array<std::size_t, 3>> faces;
        } objects[3] = {{"brevane", {}}, {"brevane_hemisphere", {}}, {unit, {}}};
        for (std::size_t f = 0; f < sphere.faces.size(); f++) {
            const auto& t = sphere.faces[f];
            objects[0].faces.push_back(t);
            if (sphere.vertices[t[0]][1] >= -1e-12 && sphere.vertices[t[1]][1] >= -1e-12 &&
                sphere.vertices[t[2]][1] >= -1e-12) {
                objects[1].faces.push_back(t);
            }
            if (f < n * n) objects[2].faces.push_back(t);  // face 0 comes first
        }
        double shortest = 9;
        for (const object_case& o : objects) {
            SCOPED_TRACE(o.name);
            // An object with nothing in it is not declared.
            if (o.faces.empty()) {
                EXPECT_EQ(s.unions.count(o.name), 0u);
                continue;
            }
            frame_parts parts;
            flatten_frame(s, o.name, identity, {0, 0, 0}, &parts);
            std::set<std::pair<std::size_t, std::size_t>> edges;
            std::set<std::size_t> vertices;
            for (const auto& t : o.faces) {
                for (int k = 0; k < 3; k++) {
                    edges.insert(std::minmax(t[k], t[(k + 1) % 3]));
                    vertices.insert(t[k]);
                }
            }
            std::set<std::pair<std::size_t, std::size_t>> struts;
            for (const auto& st : parts.struts) {
                const std::size_t a = finder.find(st[0]), b = finder.find(st[1]);
                ASSERT_LT(a, sphere.vertices.size()) << "a strut's end at no vertex";
                ASSERT_LT(b, sphere.vertices.size()) << "a strut's end at no vertex";
                EXPECT_TRUE(struts.insert(std::minmax(a, b)).second) << "a strut twice";
                shortest = std::min(shortest, distance(st[0], st[1]));
            }
            std::set<std::size_t> hubs;
            for (const point& h : parts.hubs) {
                const std::size_t k = finder.find(h);
                ASSERT_LT(k, sphere.vertices.size()) << "a hub at no vertex";
                EXPECT_TRUE(hubs.insert(k).second) << "a hub twice";
            }
            EXPECT_EQ(struts, edges);
            EXPECT_EQ(hubs, vertices);
        }
        // The default radii: the balls apart, the tubes' round ends inside
        // them.
        ASSERT_TRUE(s.spheres.count("brevane_frame_hub"));
        const double radius = s.spheres.at("brevane_frame_hub")[3];
        EXPECT_LT(2 * radius, shortest) << "the default balls touch";
        EXPECT_GT(2 * radius, shortest / 10);
        double strut_radius = 0;
        for (const auto& [name, b] : s.blobs) {
            for (const component& c : b.components) {
                if (c.strut) strut_radius = surface_radius(b, c);
            }
        }
        EXPECT_GT(strut_radius, 0);
        EXPECT_LT(strut_radius, radius);
        check_blobs(s, strut_radius, radius);
    }
    // Radii as given.
    const run_result given = run_mesh2(
        {"--frame", "-b", "icosahedron", "-f", "3", "--strut-radius=0.02", "--hub-radius=0.03"});
    ASSERT_EQ(given.status, 0) << given.err;
    const scene s = read_scene(given.out);
    EXPECT_EQ(s.spheres.at("brevane_frame_hub")[3], 0.03);
    check_blobs(s, 0.02, 0.03);
}

// The lines of the strut table of a kind ("strut", "hub", ...), each split
// at its blanks, the kind left out.
std::vector<std::vector<std::string>> table_lines(const std::string& table,
                                                  const std::string& kind) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (!w.empty() && w[0] == kind) lines.push_back({w.begin() + 1, w.end()});
    }
    return lines;
}

using lines = std::vector<std::vector<std::string>>;

// The cut list by hand. Chord factors: 1V, the icosahedron's edge on its
// sphere, 1 / sin 72 = 1.051462, its bend asin(c / 2) = 31.72 degrees and
// its dihedral angle acos(-sqrt(5) / 3) = 138.19; its triangles
// equilateral, of area sqrt(3) / 4 c^2 = 0.478727; its hubs of five struts
// 72 degrees apart, the rim's of three, at 1 / sqrt(5) = 0.447214, the dome
// 1 - 0.447214 high. 2V: from a corner to an edge's middle and between two
// middles, 2 sin(0.5 * 31.717) = 0.546533 and 1 / phi = 0.618034, bends
// 15.86 and 18.00. The octahedron's first split: 2 sin 22.5 = 0.765367
// (bend 22.50) and 1 (bend 30.00); its corner triangles' angles by the law
// of cosines, acos((2 A^2 - 1) / (2 A^2)) = 81.58 opposite B and 49.21,
// area A^2 sin(81.58) / 2 = 0.289735; the middle ones equilateral of side
// 1, area 0.433013; at an edge's middle, seen along its axis, the struts
// to the two corners and the four other middles are 54.74 (the angle
// between a cube's face diagonal and edge, acos(1 / sqrt(3))), 70.53 (twice
// its complement), 54.74 apart; the rim's corners hold three struts 90
// apart. The tetrahedron at frequency 1: its edge sqrt(8/3) = 1.632993,
// bend asin(sqrt(2/3)) = 54.74, dihedral acos(1/3) = 70.53, faces of area
// sqrt(3) / 4 * 8 / 3 = 1.154701, hubs of three struts 120 apart; its dome
// is empty. The dome's counts by hand: 2V, the five top faces whole (their
// 30 short, 15 long struts) and the band's 10 triangles above the equator
// (20 long); the octahedron's four upper eighths.
TEST(PolyhedralTest, StrutTablesWorkedOutByHand) {
    const struct {
        std::vector<std::string> args;
        lines struts, triangles, hubs, rim_hubs, rim, height;
    } cases[] = {
        {{"-b", "icosahedron", "-f", "1"},
         {{"A", "1.051462", "1.051462", "1.051462", "31.72", "138.19(10/30)", "10", "30"}},
         {{"AAA", "60.00,60.00,60.00", "0.478727", "5", "20"}},
         {{"AAAAA", "72.00,72.00,72.00,72.00,72.00", "1", "12"}},
         {{"AAA", "72.00,72.00", "5", "0"}},
         {{"0.447214", "0.000000", "5", "0"}},
         {{"height", "0.552786", "2.000000"}}},
        {{"-b", "icosahedron", "-f", "2"},
         {{"A", "0.546533", "30", "60"}, {"B", "0.618034", "35", "60"}},
         {{"40", "80"}},
         {},
         {},
         {{"0.000000", "0.000000", "10", "0"}},
         {{"height", "1.000000", "2.000000"}}},
        {{"-b", "icosahedron", "-r", "1"},
         {{"A", "0.546533", "30", "60"}, {"B", "0.618034", "35", "60"}},
         {{"40", "80"}},
         {},
         {},
         {{"0.000000", "0.000000", "10", "0"}},
         {{"height", "1.000000", "2.000000"}}},
        {{"-r", "1"},
         {{"A", "0.765367", "0.765367", "0.765367", "22.50", "", "16", "24"},
          {"B", "1.000000", "1.000000", "1.000000", "30.00", "", "12", "24"}},
         {{"AAB", "49.21,49.21,81.58", "0.289735", "12", "24"},
          {"BBB", "60.00,60.00,60.00", "0.433013", "4", "8"}},
         {{"AAAA", "90.00,90.00,90.00,90.00", "1", "6"},
          {"ABBABB", "54.74,70.53,54.74,54.74,70.53,54.74", "4", "12"}},
         {{"AAA", "90.00,90.00", "4", "0"}, {"ABBA", "54.74,70.53,54.74", "4", "0"}},
         {{"0.000000", "0.000000", "8", "0"}},
         {{"height", "1.000000", "2.000000"}}},
        {{"-b", "tetrahedron", "-f", "1"},
         {{"A", "1.632993", "1.632993", "1.632993", "54.74", "70.53(0/6)", "0", "6"}},
         {{"AAA", "60.00,60.00,60.00", "1.154701", "0", "4"}},
         {{"AAA", "120.00,120.00,120.00", "0", "4"}},
         {},
         {},
         {{"height", "0.000000", "1.333333"}}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--struts");
        std::string label;
        for (const std::string& a : args) label += a + " ";
        SCOPED_TRACE(label);
        const run_result r = run_mesh2(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // Struts: in full, or the letter, chord and counts where the case
        // gives those alone; the dihedral angles where given.
        lines struts = table_lines(r.out, "strut");
        for (std::size_t k = 0; k < struts.size() && k < c.struts.size(); k++) {
            std::vector<std::string>& l = struts[k];
            if (c.struts[k].size() == 4) {
                l = {l[0], l[1], l[l.size() - 2], l.back()};
            } else if (c.struts[k][5].empty()) {
                l[5] = "";
            }
        }
        EXPECT_EQ(struts, c.struts);
        // Triangles: each kind, or their counts added up.
        lines triangles = table_lines(r.out, "triangle");
        if (!c.triangles.empty() && c.triangles[0].size() == 2) {
            long dome = 0, sphere = 0;
            for (const auto& l : triangles) {
                dome += std::stol(l[l.size() - 2]);
                sphere += std::stol(l.back());
            }
            triangles = {{std::to_string(dome), std::to_string(sphere)}};
        }
        EXPECT_EQ(triangles, c.triangles);
        if (!c.hubs.empty()) {
            EXPECT_EQ(table_lines(r.out, "hub"), c.hubs);
            EXPECT_EQ(table_lines(r.out, "rim_hub"), c.rim_hubs);
        }
        EXPECT_EQ(table_lines(r.out, "rim"), c.rim);
        lines height;
        for (const auto& l : table_lines(r.out, "total")) {
            if (l[0] == "height") height.push_back(l);
        }
        EXPECT_EQ(height, c.height);
        // Every other line is a comment.
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            const std::string kind = line.substr(0, line.find(' '));
            EXPECT_TRUE(kind == "strut" || kind == "triangle" || kind == "hub" ||
                        kind == "rim_hub" || kind == "rim" || kind == "footing" || kind == "cut" ||
                        kind == "total")
                << line;
        }
    }
}

// At every frequency the sphere's struts are 3/2 of its triangles, its hubs
// its vertices, and the 4V icosahedron's six lengths are the dome builders'.
TEST(PolyhedralTest, StrutTableTotals) {
    for (const char* base : {"octahedron", "icosahedron", "tetrahedron"}) {
        for (const char* split : {"-f5", "-f8", "-r3"}) {
            SCOPED_TRACE(std::string(base) + " " + split);
            const run_result r = run_mesh2({"--struts", "-b", base, split});
            ASSERT_EQ(r.status, 0) << r.err;
            long struts = 0, dome_struts = 0, hubs = 0, faces = 0, dome_faces = 0;
            for (const auto& l : table_lines(r.out, "strut")) {
                dome_struts += std::stol(l[l.size() - 2]);
                struts += std::stol(l.back());
            }
            for (const auto& l : table_lines(r.out, "hub")) hubs += std::stol(l.back());
            for (const auto& l : table_lines(r.out, "triangle")) {
                dome_faces += std::stol(l[l.size() - 2]);
                faces += std::stol(l.back());
            }
            EXPECT_EQ(2 * struts, 3 * faces);
            EXPECT_EQ(hubs - struts + faces, 2);
            EXPECT_LE(dome_struts, 3 * dome_faces);
            EXPECT_GE(2 * dome_struts, 3 * dome_faces);
        }
    }
    const run_result r = run_mesh2({"--struts", "-b", "icosahedron", "-f", "4"});
    std::vector<std::string> chords;
    for (const auto& l : table_lines(r.out, "strut")) chords.push_back(l[1]);
    EXPECT_EQ(chords, (std::vector<std::string>{"0.253185", "0.294531", "0.295242", "0.298588",
                                                "0.312869", "0.324920"}));
}

// A frame has as many struts and hubs as the strut table counts for the
// builder: its dome's and its sphere's, on every base, the dome cut where
// the charts cut it too.
TEST(PolyhedralTest, FrameCountsAreTheStrutTables) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-b", "icosahedron", "-f", "3"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "3", "--cut=-0.19"},
          std::vector<std::string>{"-b", "icosahedron", "-f", "4"},
          std::vector<std::string>{"-b", "tetrahedron", "-f", "4", "--cut=-0.5"},
          std::vector<std::string>{"-r", "2"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        std::vector<std::string> table_args = args, frame_args = args;
        table_args.push_back("--struts");
        frame_args.push_back("--frame");
        const run_result table = run_mesh2(table_args);
        const run_result frame = run_mesh2(frame_args);
        ASSERT_EQ(table.status, 0) << table.err;
        ASSERT_EQ(frame.status, 0) << frame.err;
        const scene s = read_scene(frame.out);
        // Each kind's struts textured by its letter, as many as the table's.
        for (const char* object : {"brevane_hemisphere", "brevane"}) {
            SCOPED_TRACE(object);
            frame_parts parts;
            flatten_frame(s, object, identity, {0, 0, 0}, &parts);
            std::map<std::string, std::size_t> by_kind, wanted;
            for (const std::string& t : parts.strut_textures) by_kind[t]++;
            for (const auto& l : table_lines(table.out, "strut")) {
                const std::size_t n = std::stoul(object[7] == '\0' ? l.back() : l[l.size() - 2]);
                if (n != 0) wanted["brevane_strut_" + l[0] + "_texture"] = n;
            }
            EXPECT_EQ(by_kind, wanted);
        }
        for (const auto& total : table_lines(table.out, "total")) {
            if (total[0] != "struts" && total[0] != "hubs") continue;
            for (const char* object : {"brevane_hemisphere", "brevane"}) {
                SCOPED_TRACE(object);
                frame_parts parts;
                flatten_frame(s, object, identity, {0, 0, 0}, &parts);
                const std::size_t want = std::stoul(total[object[7] == '\0' ? 2 : 1]);
                EXPECT_EQ(total[0] == "struts" ? parts.struts.size() : parts.hubs.size(), want)
                    << total[0];
            }
        }
    }
}

// Every table of a scene or of the strut table is known before the first
// is taken: where the process may not have them, one message naming what
// the run would take and what it may have, no text, status 1.
TEST(PolyhedralTest, MemoryIsTakenBeforeTheFirstByte) {
    if (sanitized) GTEST_SKIP() << "the sanitizer needs more address space than that";
    const std::size_t limit = 1024u << 20;
    struct {
        std::vector<std::string> args;
        int status;
        double wanted;  // at least, by the tables' arithmetic
    } cases[] = {
        // The face's and the dome parts' 128 MB each fit, the closed
        // sphere's 2.6 GB (4 bytes for each of F n^2 / 2 + 2 vertices) does
        // not.
        {{"-b", "icosahedron", "-c", "-f", "8000"}, 1, 4.0 * (10.0 * 8000 * 8000 + 2)},
        {{"-b", "tetrahedron", "-c", "-r", "14"}, 1, 4.0 * (2.0 * 16384 * 16384 + 2)},
        // The strut table's points, rows and counts, at least 50 bytes for
        // each of its 40 million hubs, 25 a triangle.
        {{"--struts", "-b", "icosahedron", "-f", "2000"}, 1, 25.0 * 20 * 2000 * 2000},
        // A frame's STL keeps every point of its 24 vertices a strut and 92
        // a hub, 24 bytes each: 1.6 GB at 200V.
        {{"--frame", "-F", "stl", "-b", "icosahedron", "-f", "200"},
         1,
         24.0 * (24.0 * 30 * 200 * 200 + 92.0 * (10 * 200 * 200 + 2))},
        // A shell's STL every point of the sphere and of its copy: 4.3 GB.
        {{"--shell=0.01", "-F", "stl", "-b", "icosahedron", "-f", "3000"},
         1,
         24.0 * 2 * (10.0 * 3000 * 3000 + 2)},
        // Without -c the sphere is copies of the face: 9 MB of tables.
        {{"-b", "tetrahedron", "-f", "1500"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        // Into a reader that stops after a few bytes, so that a run that
        // writes a part of its text ends there, by SIGPIPE.
        run_result r =
            run_mesh2(c.args, {.kind = c.status == 0 ? stdout_kind::dev_null : stdout_kind::pipe,
                               .address_space = limit,
                               .read_limit = 4096});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, "");
        if (c.status == 0) {
            EXPECT_EQ(r.err, "");
            continue;
        }
        const memory_refusal refused = read_memory_refusal(r.err, "address space");
        EXPECT_TRUE(refused.ok) << r.err;
        EXPECT_GE(refused.wanted, c.wanted) << r.err;
        EXPECT_NEAR(refused.allowed, static_cast<double>(limit), 0.01 * limit) << r.err;
    }
}

}  // namespace
}  // namespace brevane::test
