// brevane: writes a geodesic dome as POV-Ray 2 scene text on standard output.
#include <cstdio>
#include <cstring>

#include "cli/options.h"
#include "geometry/geometry.h"
#include "geometry/settings.h"
#include "mesh/mesh.h"
#include "scene/scene.h"

using namespace brevane;

int main(int argc, char* argv[]) {
    mesh::release_lists();
    if (cli::handle_options(argc, argv) != 0) return 1;

    constexpr double r = brevane_radius;
    const geometry::triangle t{{0, r, 0}, {0, 0, r}, {r, 0, 0}};

    std::fprintf(stderr, "recursion depth: %i\n", rec_depth);
    std::fprintf(stderr, "           mode: %s\n", mode == triangle_mode ? "triangles" : "mesh");
    if (mode == mesh_mode) {
        std::fprintf(stderr, "    pipe radius: %5.4f\n", pipe_radius);
        std::fprintf(stderr, "   joint radius: %5.4f\n", joint_radius);
    }

    scene::write_opening();
    if (mode == mesh_mode) mesh::reserve_for_depth(rec_depth);
    geometry::divide_triangle(t, rec_depth);
    if (mode == mesh_mode) mesh::write_mesh();
    scene::write_closing();

    if (int error = scene::finish_output(); error != 0) {
        std::fprintf(stderr, "%s: cannot write the scene: %s\n", cli::program_name(argc, argv),
                     std::strerror(error));
        return 1;
    }
    return 0;
}
