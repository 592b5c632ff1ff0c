#include "surface/uv.h"

#include <cassert>
#include <cmath>

#include "geometry/angle.h"

namespace brevane::surface {

namespace {

// The u of a direction off the axis, and the v of any.
double u_of(const geometry::vertex& p) {
    const double u = geometry::angle_of(p.z, p.x) / (2 * geometry::pi);
    return u < 0 ? u + 1 : u;
}

double v_of(const geometry::vertex& p, double across) {
    return across == 0 && p.y == 0 ? 0.5 : 0.5 + geometry::angle_of(p.y, across) / geometry::pi;
}

double across_of(const geometry::vertex& p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

}  // namespace

uv_map::uv_map(std::uint64_t vertices) : us_(vertices), vs_(vertices), shifted_(vertices) {
    if (us_.empty() || vs_.empty() || shifted_.empty()) {
        us_ = {};
        vs_ = {};
        shifted_ = {};
    }
}

void uv_map::start(std::uint64_t vertices, std::uint64_t centre, uv_list list) {
    vertices_ = vertices;
    centre_ = centre;
    list_ = list;
    shifted_count_ = 0;
    apart_ = 0;
    on_axis_count_ = 0;
}

void uv_map::note(std::uint32_t number, const geometry::vertex& p) {
    const double across = across_of(p);
    us_[number] = across == 0 ? no_u : u_of(p);
    vs_[number] = v_of(p, across);
    if (across == 0) {
        assert(on_axis_count_ < most_on_axis);
        on_axis_[on_axis_count_++] = number;
    }
}

face_uv uv_map::of_closing_face(const std::uint32_t n[3], const closing_uv& closing) const {
    face_uv f{};
    double low = 2, high = -1;
    const geometry::vertex* facing = closing.facing;
    const bool wall = closing.wall;
    for (int k = 0; k < 3; k++) {
        f.u[k] = us_[n[k]];
        f.v[k] = vs_[n[k]];
        f.apart[k] = f.u[k] == no_u;
        if (f.apart[k]) continue;
        low = f.u[k] < low ? f.u[k] : low;
        high = f.u[k] > high ? f.u[k] : high;
    }
    // A wall's corner on the base hangs below the others: the seam is
    // theirs.
    if (wall) {
        f.u[0] = no_u;
        f.apart[0] = true;
        low = 2;
        high = -1;
        for (int k = 1; k < 3; k++) {
            if (f.apart[k]) continue;
            low = f.u[k] < low ? f.u[k] : low;
            high = f.u[k] > high ? f.u[k] : high;
        }
    }
    // Across the seam, the corners left of the middle move right by 1.
    double sum = 0;
    int counted = 0;
    for (int k = 0; k < 3; k++) {
        if (f.apart[k]) continue;
        f.shifted[k] = high - low > 0.5 && f.u[k] < 0.5;
        if (f.shifted[k]) f.u[k] = f.u[k] + 1;
        sum = sum + f.u[k];
        counted++;
    }
    // The centre of a solid faces where its face does: the uv of that
    // direction, within half the image of the others, the others moved
    // right by 1 where they lie more than half the image left of it.
    for (int k = 0; k < 3 && facing != nullptr; k++) {
        if (!f.apart[k] || n[k] != centre_) continue;
        const double across = across_of(*facing);
        f.v[k] = v_of(*facing, across);
        if (across == 0) continue;
        double u = u_of(*facing);
        if (counted != 0 && u - sum / counted > 0.5 && high - low <= 0.5) {
            sum = 0;
            for (int j = 0; j < 3; j++) {
                if (f.apart[j]) continue;
                f.shifted[j] = true;
                f.u[j] = f.u[j] + 1;
                sum = sum + f.u[j];
            }
        } else if (counted != 0 && sum / counted - u > 0.5) {
            u = u + 1;
        }
        f.u[k] = u;
        sum = sum + u;
        counted++;
    }
    // A pole, the centre facing along the axis and a wall's corner on the
    // base take the mean u of the others.
    for (int k = 0; k < 3; k++) {
        if (f.u[k] == no_u) f.u[k] = counted != 0 ? sum / counted : 0.5;
    }
    return f;
}

face_uv uv_map::of_surface_face(const std::uint32_t n[3]) const {
    face_uv f{};
    double low = 2, high = -1, sum = 0;
    int counted = 0;
    for (int k = 0; k < 3; k++) {
        f.u[k] = us_[n[k]];
        f.v[k] = vs_[n[k]];
        f.apart[k] = f.u[k] == no_u;
        if (f.apart[k]) continue;
        low = f.u[k] < low ? f.u[k] : low;
        high = f.u[k] > high ? f.u[k] : high;
    }
    for (int k = 0; k < 3; k++) {
        if (f.apart[k]) continue;
        f.shifted[k] = high - low > 0.5 && f.u[k] < 0.5;
        if (f.shifted[k]) f.u[k] = f.u[k] + 1;
        sum = sum + f.u[k];
        counted++;
    }
    for (int k = 0; k < 3; k++) {
        if (f.apart[k]) f.u[k] = counted != 0 ? sum / counted : 0.5;
    }
    return f;
}

}  // namespace brevane::surface
