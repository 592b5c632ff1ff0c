// The control: a writer reads a mesh through surface/mesh.h, which the
// surface's own headers make of the eighth's.
#include "surface/mesh.h"

namespace brevane::obj {

bool planted_mesh_kept(const surface::mesh& m) {
    return m.kept_point_count() != 0;
}

}  // namespace brevane::obj
