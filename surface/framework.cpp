#include "surface/framework.h"

#include <algorithm>

#include "geometry/vector.h"

namespace brevane::surface {

std::uint64_t framework::hub_numbers() const {
    if (d_ != nullptr) return d_->corner_count();
    return kind_ == kind::edge ? p_->sides() + 1 : p_->slots();
}

double shortest_strut(const patchwork& face) {
    double shortest = 4;
    face.each_triangle<geometry::walk::points>([&](int f, const met& a, const met& b,
                                                   const met& c) {
        const met* t[3] = {&a, &b, &c};
        for (int k = 0; k < 3; k++) {
            shortest = std::min(shortest, geometry::distance(face.point_of(f, *t[k]->c),
                                                             face.point_of(f, *t[(k + 1) % 3]->c)));
        }
        return true;
    });
    return shortest;
}

}  // namespace brevane::surface
