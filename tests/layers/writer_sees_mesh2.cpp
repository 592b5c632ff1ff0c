// Planted: a mesh writer reads the run's settings and names from the
// surface, never from the POV-Ray writer's headers, whose folder it cannot
// see.
#include "mesh2/scene.h"

namespace brevane::obj {

double planted_scene_radius(const surface::run_settings& settings) {
    return settings.radius;
}

}  // namespace brevane::obj
