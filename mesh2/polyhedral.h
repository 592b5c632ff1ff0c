// The scene of any base and split but the octahedron's recursive one: the
// face unit, the dome and the sphere of surface/patchwork.h.
#pragma once

#include "mesh2/mesh2.h"

namespace brevane::mesh2::polyhedral {

// As open_tables(), write_scene() and close_tables() for such a scene.
bool open_polyhedral(const scene_options& options);
void write_polyhedral();
void close_polyhedral();

}  // namespace brevane::mesh2::polyhedral
