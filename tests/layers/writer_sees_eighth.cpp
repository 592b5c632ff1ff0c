// Planted: a writer may read a mesh through surface/mesh.h alone, never by
// the eighth's own header, though its folder may see the surface.
#include "surface/eighth.h"

namespace brevane::obj {

int planted_eighth_turns() {
    return surface::turns[1].axis[0];
}

}  // namespace brevane::obj
