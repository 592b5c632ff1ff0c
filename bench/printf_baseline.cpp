// The triangle dome written the plain way, one printf per item, for the
// benchmark to compare the block writer against. Same arithmetic, same text.
#include <cstdio>
#include <cstdlib>

#include "geometry/geometry.h"

using brevane::geometry::average;
using brevane::geometry::triangle;

static void divide(const triangle& t, int depth) {
    triangle new_t[4];
    new_t[0].a = t.a;
    new_t[1].b = t.b;
    new_t[2].c = t.c;
    new_t[3].b = new_t[2].a = new_t[0].c = average(t.a, t.c);
    new_t[3].c = new_t[1].a = new_t[0].b = average(t.a, t.b);
    new_t[3].a = new_t[2].b = new_t[1].c = average(t.c, t.b);
    for (const triangle& s : new_t) {
        if (depth > 1) {
            divide(s, depth - 1);
        } else {
            std::printf(
                "\ttriangle {\n\t\t<%.10f, %.10f, %.10f>\n\t\t<%.10f, %.10f, %.10f>\n"
                "\t\t<%.10f, %.10f, %.10f>\n\t}\n",
                s.a.x, s.a.y, s.a.z, s.b.x, s.b.y, s.b.z, s.c.x, s.c.y, s.c.z);
        }
    }
}

int main(int argc, char* argv[]) {
    int depth = argc > 1 ? std::atoi(argv[1]) : 3;
    if (depth < 1 || depth > 14) return 1;
    divide({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, depth);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
