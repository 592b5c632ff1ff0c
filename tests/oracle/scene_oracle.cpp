// A deliberately plain model of brevane's scene text, for the tests only. It
// shares no code with the program: every line comes from one printf with the
// conversions of the format, the midpoints are worked out once more as the
// arithmetic is written, and the mesh keeps its joints and edges in ordinary
// sets keyed by the 24 stored bytes of each vertex.
//
// Usage: scene_oracle [-m] [-r depth] [-p radius] [-j radius], each value a
// separate argument. Writes the text to standard output.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

struct point {
    double x, y, z;
};

struct corners {
    point a, b, c;
};

bool mesh = false;
double pipe = 0.01;
double joint = 0.015;

// x, y, z as little-endian IEEE-754 doubles. std::array compares its bytes as
// unsigned char, first to last: the order in which an edge's ends are written.
using stored = std::array<unsigned char, 24>;

stored stored_form(const point& p) {
    stored s{};
    const double d[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; k++) {
        std::uint64_t bits;
        std::memcpy(&bits, &d[k], 8);
        for (int i = 0; i < 8; i++) s[8 * k + i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    return s;
}

std::set<stored> joints_seen;
std::vector<point> joints;
std::set<std::array<unsigned char, 48>> edges_seen;
std::vector<std::array<point, 2>> edges;

void add_joint(const point& p) {
    if (joints_seen.insert(stored_form(p)).second) joints.push_back(p);
}

void add_edge(const point& p, const point& q) {
    stored sp = stored_form(p), sq = stored_form(q);
    bool p_first = sp < sq;
    std::array<unsigned char, 48> key;
    std::memcpy(key.data(), (p_first ? sp : sq).data(), 24);
    std::memcpy(key.data() + 24, (p_first ? sq : sp).data(), 24);
    if (edges_seen.insert(key).second) {
        edges.push_back(p_first ? std::array<point, 2>{p, q} : std::array<point, 2>{q, p});
    }
}

// The point on the unit sphere above the middle of p and q. pow(x, 2.0) is
// the correctly rounded square, which is the product.
point midpoint(const point& p, const point& q) {
    point m{(p.x + q.x) / 2.0, (p.y + q.y) / 2.0, (p.z + q.z) / 2.0};
    double length = std::sqrt((m.x * m.x + m.y * m.y) + m.z * m.z);
    double ratio = 1.0 / length;
    return {m.x * ratio, m.y * ratio, m.z * ratio};
}

void leaf(const corners& t) {
    if (!mesh) {
        std::printf(
            "\ttriangle {\n\t\t<%.10f, %.10f, %.10f>\n\t\t<%.10f, %.10f, %.10f>\n"
            "\t\t<%.10f, %.10f, %.10f>\n\t}\n",
            t.a.x, t.a.y, t.a.z, t.b.x, t.b.y, t.b.z, t.c.x, t.c.y, t.c.z);
        return;
    }
    add_joint(t.a);
    add_joint(t.b);
    add_joint(t.c);
    add_edge(t.a, t.b);
    add_edge(t.b, t.c);
    add_edge(t.c, t.a);
}

void split(const corners& t, int depth) {
    point ac = midpoint(t.a, t.c);
    point ab = midpoint(t.a, t.b);
    point cb = midpoint(t.c, t.b);
    const corners parts[4] = {{t.a, ab, ac}, {ab, t.b, cb}, {ac, cb, t.c}, {cb, ac, ab}};
    for (const corners& part : parts) {
        if (depth == 1) {
            leaf(part);
        } else {
            split(part, depth - 1);
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    int depth = 3;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "-m") == 0) {
            mesh = true;
        } else if (std::strcmp(argv[i], "-t") == 0) {
            mesh = false;
        } else if (i + 1 < argc && std::strcmp(argv[i], "-r") == 0) {
            depth = std::atoi(argv[++i]);
        } else if (i + 1 < argc && std::strcmp(argv[i], "-p") == 0) {
            pipe = std::strtod(argv[++i], nullptr);
        } else if (i + 1 < argc && std::strcmp(argv[i], "-j") == 0) {
            joint = std::strtod(argv[++i], nullptr);
        } else {
            std::fprintf(stderr, "scene_oracle: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (depth < 1) return 2;

    std::printf("/* model data created by brevane V%d.%d  */\n", 1, 1);
    std::printf("/* by the brevane authors, <brevane@example.org>  */\n\n");
    std::printf("#declare brevane_eighth =\nunion {\n");
    split({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, depth);
    if (mesh) {
        std::printf("//\tjoints\n");
        for (const point& p : joints) {
            std::printf("\tsphere { <%.10f, %.10f, %.10f> %5.4f }\n", p.x, p.y, p.z, joint);
        }
        std::printf("\n//\tedges\n");
        for (const auto& e : edges) {
            std::printf("\tcone {\n");
            std::printf("\t\t<%.10f, %.10f, %.10f> %5.4f\n", e[0].x, e[0].y, e[0].z, pipe);
            std::printf("\t\t<%.10f, %.10f, %.10f> %5.4f\n\t}\n", e[1].x, e[1].y, e[1].z, pipe);
        }
    }
    std::printf("}\n");
    std::printf("\n\n#declare brevane_hemisphere = \nunion {\n");
    std::printf("\tobject { brevane_eighth }\n");
    std::printf("\tobject { brevane_eighth rotate <0, 90, 0> }\n");
    std::printf("\tobject { brevane_eighth rotate <0, 180, 0> }\n");
    std::printf("\tobject { brevane_eighth rotate <0, 270, 0> }\n");
    std::printf("}\n");
    std::printf("\n\n#declare brevane = \nunion {\n");
    std::printf("\tobject { brevane_hemisphere }\n");
    std::printf("\tobject { brevane_hemisphere rotate <180, 0, 0> }\n");
    std::printf("}\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}
