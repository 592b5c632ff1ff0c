// brevane: writes a geodesic dome as POV-Ray 2 scene text on standard output.
#include <cstdio>

#include "cli/options.h"
#include "cli/settings.h"
#include "mesh/mesh.h"
#include "scene/scene.h"
#include "text/message.h"

using namespace brevane;

int main(int argc, char* argv[]) {
    text::set_program_name(cli::name_of_program(argc, argv));
    if (cli::handle_options(argc, argv) != 0) return 1;
    const run_settings& s = settings;

    // The mesh's memory is taken before anything is written, so that a mesh
    // too large for this machine costs one message and no partial scene.
    if (s.mode == mesh_mode && !mesh::open_mesh(s.rec_depth)) {
        text::report("out of memory for a mesh of depth %d", s.rec_depth);
        return 1;
    }

    std::fprintf(stderr, "recursion depth: %i\n", s.rec_depth);
    std::fprintf(stderr, "           mode: %s\n", s.mode == triangle_mode ? "triangles" : "mesh");
    if (s.mode == mesh_mode) {
        std::fprintf(stderr, "    pipe radius: %5.4f\n", s.pipe_radius);
        std::fprintf(stderr, "   joint radius: %5.4f\n", s.joint_radius);
    }

    scene::write_opening();
    if (s.mode == mesh_mode) {
        mesh::write_mesh(s.joint_radius, s.pipe_radius);
        mesh::close_mesh();
    } else {
        scene::write_triangles(s.rec_depth);
    }
    scene::write_closing();
    return text::finish_text("scene");
}
