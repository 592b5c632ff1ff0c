#include "surface/settings.h"

namespace brevane::surface {

frame_radii frame_radii_of(const surface& s, const run_settings& settings) {
    // The radii by default, from the shortest strut, the same on every face.
    const double shortest = s.shortest_strut() * settings.radius;
    return {settings.strut_radius != 0 ? settings.strut_radius : default_strut_part * shortest,
            settings.hub_radius != 0 ? settings.hub_radius : default_hub_part * shortest};
}

}  // namespace brevane::surface
