// brevane: writes a geodesic dome as POV-Ray 2 scene text on standard output.
#include <signal.h>

#include <cstdio>

#include "cli/options.h"
#include "cli/settings.h"
#include "mesh/mesh.h"
#include "scene/scene.h"
#include "text/message.h"
#include "text/output.h"

using namespace brevane;

namespace {

void write_summary(const run_settings& s) {
    std::fprintf(stderr, "recursion depth: %i\n", s.rec_depth);
    std::fprintf(stderr, "           mode: %s\n", s.mode == triangle_mode ? "triangles" : "mesh");
    if (s.mode == mesh_mode) {
        std::fprintf(stderr, "    pipe radius: %5.4f\n", s.pipe_radius);
        std::fprintf(stderr, "   joint radius: %5.4f\n", s.joint_radius);
    }
}

int write_triangle_scene(const run_settings& s) {
    write_summary(s);
    text::output out;
    scene::body body(out);
    scene::write_opening(out);
    body.triangles(s.rec_depth);
    scene::write_closing(out);
    return text::finish_text(out, "scene");
}

int write_mesh_scene(const run_settings& s) {
    // The mesh's memory is taken before anything is written, so that a mesh
    // too large for this machine costs one message and no partial scene.
    mesh::pipe_mesh mesh(s.rec_depth);
    if (!mesh.ready()) {
        text::report("out of memory for a mesh of depth %d", s.rec_depth);
        return 1;
    }
    write_summary(s);
    text::output out;
    scene::body body(out);
    scene::write_opening(out);
    mesh.write(body, s.joint_radius, s.pipe_radius);
    scene::write_closing(out);
    return text::finish_text(out, "scene");
}

}  // namespace

int main(int argc, char* argv[]) {
    // A file too large for its limit is a failed write, with its message and
    // status 1, not a signal that ends the run without a word.
    signal(SIGXFSZ, SIG_IGN);
    text::set_program_name(cli::name_of_program(argc, argv));
    if (cli::handle_options(argc, argv) != 0) return 1;
    return settings.mode == mesh_mode ? write_mesh_scene(settings) : write_triangle_scene(settings);
}
