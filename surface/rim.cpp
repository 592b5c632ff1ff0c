#include "surface/rim.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "geometry/table.h"

namespace brevane::surface {

namespace {

std::uint64_t key_of(std::uint32_t from, std::uint32_t to) {
    return (std::uint64_t{from} << 32) | to;
}

bool all_kept(const patchwork& dome, int f, const geometry::corner* const c[3]) {
    return detail::height_of(dome, f, *c[0]).sign >= 0 &&
           detail::height_of(dome, f, *c[1]).sign >= 0 &&
           detail::height_of(dome, f, *c[2]).sign >= 0;
}

}  // namespace

bool open_rim(rim& r, const patchwork& dome) {
    close_rim(r);
    const std::uint64_t entries =
        8 * static_cast<std::uint64_t>(dome.base.face_count) * dome.sides + 64;
    r.corners = static_cast<rim_corner*>(geometry::new_table(entries, sizeof(rim_corner)));
    r.keys = static_cast<std::uint64_t*>(geometry::new_table(entries, sizeof(std::uint64_t)));
    r.edges = static_cast<rim_edge*>(geometry::new_table(entries, sizeof(rim_edge)));
    r.marks = static_cast<std::uint64_t*>(
        geometry::new_table(dome.slots / 64 + 1, sizeof(std::uint64_t)));
    r.capacity = entries;
    if (r.corners == nullptr || r.keys == nullptr || r.edges == nullptr || r.marks == nullptr) {
        close_rim(r);
        return false;
    }
    return true;
}

void close_rim(rim& r) {
    std::free(r.corners);
    std::free(r.keys);
    std::free(r.edges);
    std::free(r.marks);
    r = {};
}

bool find_rim(rim& r, const patchwork& dome) {
    assert(r.corners != nullptr && dome.what == extent::dome);
    r.count = 0;
    // The whole sphere, walked on the dome's tables: its slots are the
    // dome's, and name every vertex once.
    patchwork sphere = dome;
    sphere.what = extent::sphere;
    auto slot = [&](int f, const geometry::corner& c) {
        return static_cast<std::uint32_t>(detail::slot(sphere, f, c));
    };
    // A rim edge runs from x to y in a dome triangle, and from y to x in a
    // triangle of the sphere that the dome leaves out although both its
    // ends are the dome's: those are few, all along the cut, and found first.
    std::uint64_t keys = 0;
    bool room = true;
    auto mark = [&](std::uint32_t k) { r.marks[k / 64] |= std::uint64_t{1} << (k % 64); };
    auto marked = [&](std::uint32_t k) { return (r.marks[k / 64] >> (k % 64) & 1) != 0; };
    auto phase_a = [&](int f, const geometry::corner& a, const geometry::corner& b,
                       const geometry::corner& c) {
        const geometry::corner* const t[3] = {&a, &b, &c};
        // Only a face that the cut crosses has both kinds of triangle.
        if (dome_keeps(dome.base, f) >= 0 || all_kept(dome, f, t)) return true;
        for (int k = 0; k < 3; k++) {
            const geometry::corner& u = *t[k];
            const geometry::corner& v = *t[(k + 1) % 3];
            if (detail::height_of(dome, f, u).sign < 0 || detail::height_of(dome, f, v).sign < 0) {
                continue;
            }
            if (keys == r.capacity) return room = false;
            r.keys[keys++] = key_of(slot(f, v), slot(f, u));
            mark(slot(f, u));
            mark(slot(f, v));
        }
        return true;
    };
    // The heights of the sphere's points are needed only where the cut is
    // decided by them.
    if (cut_by_points(dome.base, dome.how)) {
        visit_triangles<geometry::walk::points>(sphere, phase_a);
    } else {
        visit_triangles<geometry::walk::places>(sphere, phase_a);
    }
    if (!room) return false;
    std::sort(r.keys, r.keys + keys);
    std::uint64_t edges = 0;
    visit_triangles<geometry::walk::places>(
        dome, [&](int f, const geometry::corner& a, const geometry::corner& b,
                  const geometry::corner& c) {
            const geometry::corner* const t[3] = {&a, &b, &c};
            for (int k = 0; k < 3; k++) {
                const geometry::corner& x = *t[k];
                const geometry::corner& y = *t[(k + 1) % 3];
                if (!marked(slot(f, x)) || !marked(slot(f, y))) continue;
                const std::uint64_t key = key_of(slot(f, x), slot(f, y));
                if (!std::binary_search(r.keys, r.keys + keys, key)) continue;
                if (edges == r.capacity) return room = false;
                r.edges[edges++] = {number_of(dome, f, x), number_of(dome, f, y), f, x.place};
            }
            return true;
        });
    if (!room || edges < 3) return false;
    // Linked into one loop: each rim corner starts one rim edge.
    std::sort(r.edges, r.edges + edges,
              [](const rim_edge& p, const rim_edge& q) { return p.from < q.from; });
    std::uint64_t at = 0;
    for (std::uint64_t k = 0; k < edges; k++) {
        const rim_edge& e = r.edges[at];
        r.corners[k] = {e.from, point_of(dome, e.face, corner_at(dome, e.face, e.place)), false};
        const rim_edge* next = std::lower_bound(
            r.edges, r.edges + edges, e.to,
            [](const rim_edge& p, std::uint32_t number) { return p.from < number; });
        if (next == r.edges + edges || next->from != e.to) return false;
        at = static_cast<std::uint64_t>(next - r.edges);
        if ((at == 0) != (k + 1 == edges)) return false;  // more than one loop
    }
    r.count = edges;
    // The lowest corners, and the loop started at one of them.
    std::uint64_t first = 0;
    r.lowest = r.corners[0].point.y;
    for (std::uint64_t k = 1; k < r.count; k++) {
        if (r.corners[k].point.y < r.lowest) {
            r.lowest = r.corners[k].point.y;
            first = k;
        }
    }
    std::rotate(r.corners, r.corners + first, r.corners + r.count);
    r.lowest_count = 0;
    for (std::uint64_t k = 0; k < r.count; k++) {
        r.corners[k].lowest = r.corners[k].point.y - r.lowest <= same_height;
        r.lowest_count += r.corners[k].lowest;
    }
    return true;
}

}  // namespace brevane::surface
