#include "geometry/geometry.h"
#include "geometry/settings.h"
#include "mesh/mesh.h"
#include "scene/scene.h"

namespace brevane::geometry {

void divide_triangle(const triangle& t, int depth) {
    // Once standard output has failed, nothing more can reach the reader.
    if (scene::output_failed()) return;

    triangle new_t[4];
    new_t[0].a = t.a;
    new_t[1].b = t.b;
    new_t[2].c = t.c;

    // The midpoints are computed in this order and with the arguments in this
    // order; each is shared by three of the four sub-triangles.
    vertex ac = average(t.a, t.c);
    new_t[3].b = new_t[2].a = new_t[0].c = ac;
    vertex ab = average(t.a, t.b);
    new_t[3].c = new_t[1].a = new_t[0].b = ab;
    vertex cb = average(t.c, t.b);
    new_t[3].a = new_t[2].b = new_t[1].c = cb;

    depth = depth - 1;
    for (int subt = 0; subt < 4; subt++) {
        if (depth != 0) {
            divide_triangle(new_t[subt], depth);
        } else if (mode == triangle_mode) {
            scene::write_triangle(new_t[subt]);
        } else {
            // A failed insertion has already been reported; the dome goes on
            // without that joint or edge.
            mesh::add_triangle(new_t[subt]);
        }
    }
}

}  // namespace brevane::geometry
