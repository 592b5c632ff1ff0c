// brevane: writes a geodesic dome as POV-Ray 2 scene text on standard output.
#include <cstdio>

#include "cli/message.h"
#include "cli/options.h"
#include "cli/settings.h"
#include "mesh/mesh.h"
#include "scene/scene.h"

using namespace brevane;

int main(int argc, char* argv[]) {
    cli::set_program_name(cli::name_of_program(argc, argv));
    if (cli::handle_options(argc, argv) != 0) return 1;

    // The mesh's memory is taken before anything is written, so that a mesh
    // too large for this machine costs one message and no partial scene.
    if (mode == mesh_mode && !mesh::open_mesh(rec_depth, joint_radius, pipe_radius)) {
        cli::report("out of memory for a mesh of depth %d", rec_depth);
        return 1;
    }

    std::fprintf(stderr, "recursion depth: %i\n", rec_depth);
    std::fprintf(stderr, "           mode: %s\n", mode == triangle_mode ? "triangles" : "mesh");
    if (mode == mesh_mode) {
        std::fprintf(stderr, "    pipe radius: %5.4f\n", pipe_radius);
        std::fprintf(stderr, "   joint radius: %5.4f\n", joint_radius);
    }

    scene::write_opening();
    if (mode == mesh_mode) {
        mesh::write_mesh();
        mesh::close_mesh();
    } else {
        scene::write_triangles(rec_depth);
    }
    scene::write_closing();
    return cli::close_scene();
}
