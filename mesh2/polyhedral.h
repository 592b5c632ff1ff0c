// The scene of any base and split but the octahedron's recursive one: the
// face unit, the dome and the sphere of surface/patchwork.h.
#pragma once

#include "mesh2/mesh2.h"

namespace brevane::mesh2::polyhedral {

// As open_tables(), write_scene() and close_tables() for such a scene.
bool open_polyhedral(const scene_options& options);
void write_polyhedral();
void close_polyhedral();

// The face unit alone, declared, after the header: with -c, brevane's own
// dome writes its dome and closed sphere from the eighth's texts, and its
// face unit, a solid, from here. write_face_unit() requires the tables of
// open_face_unit() or open_polyhedral(); close_polyhedral() releases them.
bool open_face_unit(const scene_options& options);
void write_face_unit();

}  // namespace brevane::mesh2::polyhedral
