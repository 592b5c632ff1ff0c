/*
 * Finds the edges of a patchwork that lie in one triangle alone, and gives each its fan's normal
 * and a point beside it. The constructor packs every directed edge into a 64-bit key, sorts the
 * keys and keeps the edges whose reverse is not found. They stay in that sorted order, on which
 * simple() and has() both rely.
 */
#include "surface/boundary.h"

#include <algorithm>

#include "geometry/vector.h"

namespace brevane::surface {

namespace {

// The start takes the high half, so keys sort by from and then by to.
std::uint64_t key_of(std::uint32_t from, std::uint32_t to) {
    return std::uint64_t{from} << 32 | to;
}

}  // namespace

boundary::boundary(const patchwork& p) {
    // Every triangle's edges as it runs them, sorted: an edge whose reverse
    // is not among them lies in that triangle alone.
    geometry::table<std::uint64_t> keys(3 * p.face_count() + 1);
    geometry::table<geometry::vertex> points(p.vertex_count() + 1);
    // Each table is asked for one entry more than it needs, so an empty one means that memory ran
    // out, not that there was nothing to hold.
    if (keys.empty() || points.empty()) return;
    std::uint64_t k = 0;
    p.each_face([&](const std::uint32_t n[3]) {
        for (int side = 0; side < 3; side++) keys[k++] = key_of(n[side], n[(side + 1) % 3]);
        return true;
    });
    p.each_vertex([&](int f, const geometry::corner& c, std::uint32_t number) {
        points[number] = p.point_of(f, c);
        return true;
    });
    std::uint64_t* first = keys.data();
    std::uint64_t* last = first + k;
    std::sort(first, last);
    auto alone = [&](std::uint64_t key) {
        const auto from = static_cast<std::uint32_t>(key >> 32);
        const auto to = static_cast<std::uint32_t>(key);
        return !std::binary_search(first, last, key_of(to, from));
    };
    const auto count = static_cast<std::uint64_t>(std::count_if(first, last, alone));
    edges_ = geometry::table<boundary_edge>(count + 1);
    peak_ = keys.bytes() + points.bytes() + edges_.bytes();
    if (edges_.empty()) return;
    for (const std::uint64_t* key = first; key != last; key++) {
        if (!alone(*key)) continue;
        const auto from = static_cast<std::uint32_t>(*key >> 32);
        const auto to = static_cast<std::uint32_t>(*key);
        // The fan (centre, to, from): its normal is to x from.
        const geometry::vertex normal = geometry::unit(geometry::cross(points[to], points[from]));
        const geometry::vertex& a = points[from];
        const geometry::vertex& b = points[to];
        const double chord = geometry::distance(a, b);
        const geometry::vertex beside =
            geometry::unit({(a.x + b.x) / 2 + normal.x * chord, (a.y + b.y) / 2 + normal.y * chord,
                            (a.z + b.z) / 2 + normal.z * chord});
        edges_[count_++] = {from, to, normal, beside};
    }
    ready_ = true;
}

// Edges with the same start are neighbours in the order of the keys, so comparing each with the
// one before is enough. With no edges the answer is true, also where ready() is false, so ready()
// must be asked first.
bool boundary::simple() const {
    for (std::uint64_t k = 1; k < count_; k++) {
        if (edges_[k].from == edges_[k - 1].from) return false;
    }
    return true;
}

// The direction counts: where has(u, v) is true, has(v, u) is false, since the reverse would have
// ruled the edge out.
bool boundary::has(std::uint32_t u, std::uint32_t v) const {
    // The edges were found in the order of their keys.
    const boundary_edge* first = edges_.data();
    const boundary_edge* last = first + count_;
    const boundary_edge* at = std::lower_bound(
        first, last, key_of(u, v),
        [](const boundary_edge& e, std::uint64_t key) { return key_of(e.from, e.to) < key; });
    return at != last && at->from == u && at->to == v;
}

}  // namespace brevane::surface
