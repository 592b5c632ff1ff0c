#include "mesh2/frame.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geometry/table.h"
#include "text/format.h"
#include "text/output.h"
#include "text/point_text.h"

namespace brevane::mesh2::frame {

namespace {

// ", S, 1 }\n" for the component of radius r: S = r sqrt(1.25), so that
// alone its surface lies at r.
char* put_component_end(char* p, double r) {
    std::memcpy(p, ", ", 2);
    p = text::format_coordinate(p + 2, r * std::sqrt(1.25));
    std::memcpy(p, ", 1 }\n", 6);
    return p + 6;
}

}  // namespace

bool open_classes(classes& c, std::uint64_t hubs) {
    close_classes(c);
    c.taken = static_cast<std::uint16_t*>(geometry::new_table(hubs, sizeof(std::uint16_t)));
    c.hubs = c.taken != nullptr ? hubs : 0;
    return c.taken != nullptr;
}

void close_classes(classes& c) {
    std::free(c.taken);
    c = {};
}

void clear_classes(classes& c) {
    if (c.hubs != 0) std::memset(c.taken, 0, c.hubs * sizeof(std::uint16_t));
}

int class_of(classes& c, std::uint32_t u, std::uint32_t v) {
    const int k = std::countr_one(static_cast<unsigned>(c.taken[u] | c.taken[v]));
    c.taken[u] = static_cast<std::uint16_t>(c.taken[u] | (1u << k));
    c.taken[v] = static_cast<std::uint16_t>(c.taken[v] | (1u << k));
    return k;
}

void write_ball(double radius) {
    char* p = text::room();
    std::memcpy(p, "sphere { ", 9);
    p = text::format_point_signless_zero(p + 9, {0, 0, 0});
    std::memcpy(p, ", ", 2);
    p = text::format_coordinate(p + 2, radius);
    std::memcpy(p, " }\n", 3);
    text::commit(p + 3);
}

// The lines of a blob: "blob {", its threshold and components a tab
// further in, and "}", all from the indent a tab out.
void open_blob(const char* indent) {
    char* p = text::room();
    const std::size_t n = std::strlen(indent);
    std::memcpy(p, indent + 1, n - 1);
    std::memcpy(p + n - 1, "blob {\n", 7);
    p += n + 6;
    std::memcpy(p, indent, n);
    std::memcpy(p + n, "threshold 0.04\n", 15);
    text::commit(p + n + 15);
}

void close_blob(const char* indent) {
    char* p = text::room();
    const std::size_t n = std::strlen(indent);
    std::memcpy(p, indent + 1, n - 1);
    std::memcpy(p + n - 1, "}\n", 2);
    text::commit(p + n + 1);
}

void put_strut(const char* indent, const geometry::vertex& a, const geometry::vertex& b,
               double radius) {
    char* p = text::room();
    const std::size_t n = std::strlen(indent);
    std::memcpy(p, indent, n);
    std::memcpy(p + n, "cylinder { ", 11);
    p = text::format_point_signless_zero(p + n + 11, a);
    std::memcpy(p, ", ", 2);
    p = text::format_point_signless_zero(p + 2, b);
    text::commit(put_component_end(p, radius));
}

void put_hub(const char* indent, const geometry::vertex& c, double radius) {
    char* p = text::room();
    const std::size_t n = std::strlen(indent);
    std::memcpy(p, indent, n);
    std::memcpy(p + n, "sphere { ", 9);
    p = text::format_point_signless_zero(p + n + 9, c);
    text::commit(put_component_end(p, radius));
}

}  // namespace brevane::mesh2::frame
