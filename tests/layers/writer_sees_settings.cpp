// The control: a mesh writer reads the run's settings and the objects'
// names from the surface.
#include <cstddef>

#include "surface/names.h"
#include "surface/settings.h"

namespace brevane::obj {

void planted_object_name(char* text, std::size_t size, const surface::run_settings& settings) {
    surface::object_name_of(text, size, settings.prefix, settings.shape.base,
                            {surface::object_kind::sphere});
}

}  // namespace brevane::obj
