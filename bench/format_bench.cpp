// Times three ways of writing "%.10f" on the coordinates of a depth-9 dome:
// our exact integer path, std::to_chars and snprintf. Checks they agree.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "geometry/geometry.h"
#include "geometry/settings.h"
#include "mesh/mesh.h"
#include "scene/format.h"

using namespace brevane;

template <class Write>
static double nanoseconds_per_value(const std::vector<double>& values, Write write) {
    static char text[64 * 1024];
    auto start = std::chrono::steady_clock::now();
    std::size_t used = 0;
    for (int round = 0; round < 5; round++) {
        for (double v : values) {
            if (used > sizeof text - 400) used = 0;
            used = static_cast<std::size_t>(write(text + used, v) - text);
        }
    }
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / (5.0 * static_cast<double>(values.size()));
}

int main() {
    mode = mesh_mode;
    geometry::divide_triangle({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, 9);
    std::vector<double> values;
    for (auto* j = mesh::first_joint; j != nullptr; j = j->next) {
        values.insert(values.end(), {j->v.x, j->v.y, j->v.z});
    }
    mesh::release_lists();

    auto ours = [](char* p, double v) { return scene::format_coordinate(p, v); };
    auto to_chars = [](char* p, double v) {
        return std::to_chars(p, p + 400, v, std::chars_format::fixed, 10).ptr;
    };
    auto printf = [](char* p, double v) { return p + std::snprintf(p, 400, "%.10f", v); };

    for (double v : values) {
        char a[400], b[400], c[400];
        *ours(a, v) = *to_chars(b, v) = *printf(c, v) = '\0';
        if (std::strcmp(a, c) != 0 || std::strcmp(b, c) != 0) {
            std::fprintf(stderr, "disagree on %a: %s %s %s\n", v, a, b, c);
            return 1;
        }
    }
    std::printf("%zu coordinates, ns per value:\n", values.size());
    std::printf("  integer path   %6.1f\n", nanoseconds_per_value(values, ours));
    std::printf("  std::to_chars  %6.1f\n", nanoseconds_per_value(values, to_chars));
    std::printf("  snprintf       %6.1f\n", nanoseconds_per_value(values, printf));
    return 0;
}
