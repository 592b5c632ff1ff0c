#include "surface/rim_fill.h"

#include <cmath>

#include "geometry/vector.h"
#include "surface/cut.h"

namespace brevane::surface {

namespace {

// Rim corner k's point, a lowest corner at the base's height.
geometry::vertex point_of(const rim& r, std::uint64_t k) {
    const rim_corner& c = r.corner(k % r.count());
    geometry::vertex p = c.point;
    if (c.lowest) p.y = r.lowest();
    return p;
}

// Hands each stretch of the rim from a lowest corner over corners above the
// base to the next lowest corner, as visit(start, end) with end > start + 1
// (corner numbers taken modulo the count), and the facing of its walls.
template <class Visit>
void each_stretch(const rim& r, const geometry::vertex& apex, Visit&& visit) {
    std::uint64_t start = 0;
    for (std::uint64_t k = 1; k <= r.count(); k++) {
        if (!r.corner(k % r.count()).lowest) continue;
        if (k > start + 1) {
            // The walls as the dome is closed: from the stretch's first
            // corner over each pair of the corners above the base.
            int away = 0, towards = 0;
            for (std::uint64_t m = start + 1; m < k; m++) {
                const int f = rim_fill::facing(geometry::difference(point_of(r, start), apex),
                                               geometry::difference(point_of(r, m + 1), apex),
                                               geometry::difference(point_of(r, m), apex));
                away += f > 0;
                towards += f < 0;
            }
            visit(start, k, towards == 0 ? (away != 0 ? 1 : 0) : away == 0 ? -1 : 2);
        }
        start = k;
    }
}

}  // namespace

int rim_fill::facing(const geometry::vertex& a, const geometry::vertex& b,
                     const geometry::vertex& c) {
    // The side of the triangle's plane that the centre lies on, a plane
    // within same_height of the centre passing through it: walls along a
    // base face's side lie in its great circle's plane, but for rounding.
    const geometry::vertex n =
        geometry::cross(geometry::difference(b, a), geometry::difference(c, a));
    const double length = std::sqrt(geometry::dot(n, n));
    const double distance = length > 0 ? geometry::dot(n, a) / length : 0;
    return distance > same_height ? 1 : distance < -same_height ? -1 : 0;
}

rim_fill::walls rim_fill::walls_of(const rim& r) {
    walls w;
    const geometry::vertex centre = {0, 0, 0};
    each_stretch(r, centre, [&](std::uint64_t, std::uint64_t, int f) {
        w.away = w.away || f == 1;
        w.towards = w.towards || f == -1;
        w.mixed = w.mixed || f == 2;
    });
    // A wedge taken away is made from the apex below the centre: its walls
    // must face that the same way.
    if (w.towards) {
        each_stretch(r, centre, [&](std::uint64_t start, std::uint64_t end, int f) {
            if (f != -1) return;
            for (std::uint64_t m = start + 1; m < end; m++) {
                const geometry::vertex a = geometry::difference(point_of(r, start), removed_apex);
                const geometry::vertex b = geometry::difference(point_of(r, m + 1), removed_apex);
                const geometry::vertex c = geometry::difference(point_of(r, m), removed_apex);
                w.mixed = w.mixed || facing(a, b, c) != -1;
            }
        });
    }
    return w;
}

rim_fill::rim_fill(const rim& r, kind what) {
    const std::uint64_t corners = r.count();
    const std::uint64_t closing = close_dome(r, 0, [](auto&&...) { return true; });
    points_ = geometry::table<geometry::vertex>(2 * corners + 2);
    faces_ = geometry::table<triangle>(corners + closing);
    if (points_.empty() || faces_.empty()) return;
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        faces_[face_count_++] = {{a, b, c}};
    };
    auto number = [](std::uint64_t k) { return static_cast<std::uint32_t>(k); };
    if (what == kind::under_rim) {
        const auto centre = number(corners);
        const auto base_centre = centre + 1;
        for (std::uint64_t k = 0; k < corners; k++) points_[k] = point_of(r, k);
        points_[centre] = {0, 0, 0};
        points_[base_centre] = {0, r.lowest(), 0};
        vertex_count_ = corners + 2;
        // The fan from the centre over each rim edge as the dome's triangle
        // runs it: the dome's pieces run it the other way.
        for (std::uint64_t k = 0; k < corners; k++)
            add(centre, number(k), number((k + 1) % corners));
        close_dome(
            r, base_centre,
            [&](const closing_corner& a, const closing_corner& b, const closing_corner& c) {
                add(a.number, b.number, c.number);
                return true;
            },
            number);
        ready_ = true;
        return;
    }
    // Each wedge on points of its own, so that wedges meeting along the
    // line from the centre to a lowest corner are each closed apart; one
    // taken away is wound the other way, outward.
    const int wanted = what == kind::added_wedges ? 1 : -1;
    each_stretch(r, {0, 0, 0}, [&](std::uint64_t start, std::uint64_t end, int f) {
        if (f != wanted) return;
        const auto first = number(vertex_count_);
        for (std::uint64_t m = start; m <= end; m++) points_[vertex_count_++] = point_of(r, m);
        const auto centre = number(vertex_count_);
        points_[vertex_count_++] = wanted > 0 ? geometry::vertex{0, 0, 0} : removed_apex;
        auto at = [&](std::uint64_t m) { return number(first + (m - start)); };
        auto wound = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            if (wanted > 0) {
                add(a, b, c);
            } else {
                add(a, c, b);
            }
        };
        for (std::uint64_t m = start; m < end; m++) wound(centre, at(m), at(m + 1));
        for (std::uint64_t m = start + 1; m < end; m++) wound(at(start), at(m + 1), at(m));
        wound(centre, at(end), at(start));
    });
    ready_ = true;
}

}  // namespace brevane::surface
