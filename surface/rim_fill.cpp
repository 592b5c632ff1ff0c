#include "surface/rim_fill.h"

namespace brevane::surface {

rim_fill::rim_fill(const rim& r) {
    const std::uint64_t corners = r.count();
    const std::uint64_t closing = close_dome(r, 0, [](auto&&...) { return true; });
    points_ = geometry::table<geometry::vertex>(corners + 2);
    faces_ = geometry::table<triangle>(corners + closing);
    if (points_.empty() || faces_.empty()) return;
    auto point = [&](std::uint64_t k) {
        geometry::vertex p = r.corner(k % corners).point;
        if (r.corner(k % corners).lowest) p.y = r.lowest();
        return p;
    };
    const auto centre = static_cast<std::uint32_t>(corners);
    const auto base_centre = centre + 1;
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        faces_[face_count_++] = {{a, b, c}};
    };
    auto number = [](std::uint64_t k) { return static_cast<std::uint32_t>(k); };
    // The fan from the centre over the rim edge from corner k, as the
    // dome's triangle runs it: the dome's pieces run it the other way.
    auto fan = [&](std::uint64_t k) { add(centre, number(k), number((k + 1) % corners)); };
    for (std::uint64_t k = 0; k < corners; k++) points_[k] = point(k);
    points_[centre] = {0, 0, 0};
    points_[base_centre] = {0, r.lowest(), 0};
    vertex_count_ = corners + 2;
    for (std::uint64_t k = 0; k < corners; k++) fan(k);
    close_dome(
        r, base_centre,
        [&](const closing_corner& a, const closing_corner& b, const closing_corner& c) {
            add(a.number, b.number, c.number);
            return true;
        },
        number);
    ready_ = true;
}

}  // namespace brevane::surface
