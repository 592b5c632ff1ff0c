/*
 * Derives the inner copy's scale from the triangle plane nearest the centre, and supplies the edge
 * count and side numbering with which the header's templates list the band. The patchwork and the
 * rim are held by reference and pointer, so both must outlive the shell.
 */
#include "surface/shell.h"

#include <algorithm>
#include <cassert>

#include "geometry/vector.h"

namespace brevane::surface {

double nearest_plane(const patchwork& p) {
    double nearest = 1;
    p.each_triangle<geometry::walk::points>([&](int f, const met& a, const met& b, const met& c) {
        const geometry::vertex pa = p.point_of(f, *a.c);
        const geometry::vertex n = geometry::cross(geometry::difference(p.point_of(f, *b.c), pa),
                                                   geometry::difference(p.point_of(f, *c.c), pa));
        // Dividing by the normal's length leaves the plane's distance from the centre, positive
        // for a triangle wound outward.
        nearest = std::min(nearest, geometry::dot(n, pa) / geometry::length_of(n));
        return true;
    });
    return nearest;
}

double height_of(const patchwork& p) {
    double low = 2, high = -2;
    p.each_vertex([&](int f, const geometry::corner& c, std::uint32_t) {
        const double y = p.point_of(f, c).y;
        low = std::min(low, y);
        high = std::max(high, y);
        return true;
    });
    return high - low;
}

shell::shell(const patchwork& p, double wall, const rim* r)
    : p_(p), rim_(r), scale_(1 - wall / nearest_plane(p)) {
    assert(p.numbered());
}

std::uint64_t shell::edges() const {
    if (p_.what() == extent::face) return 3 * p_.sides();
    return rim_ != nullptr ? rim_->count() : 0;
}

std::uint32_t shell::along_side(int k, std::uint64_t t) const {
    const std::uint64_t n = p_.sides();
    geometry::corner c{};
    // With n = 4 and t = 1 the sides give (1, 0), (3, 1) and (0, 3); t = n lands on the next
    // side's start.
    if (k == 0) c.place = {t, 0};
    if (k == 1) c.place = {n - t, t};
    if (k == 2) c.place = {0, n - t};
    return p_.number_of(p_.face(), c);
}

}  // namespace brevane::surface
