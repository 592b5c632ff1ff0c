// brevane: writes a geodesic dome as POV-Ray 2 scene text on standard output.
#include <cstdio>
#include <cstring>

#include "cli/options.h"
#include "cli/settings.h"
#include "geometry/geometry.h"
#include "mesh/mesh.h"
#include "scene/scene.h"

using namespace brevane;

int main(int argc, char* argv[]) {
    if (cli::handle_options(argc, argv) != 0) return 1;
    const char* name = cli::program_name(argc, argv);

    // The mesh's memory is taken before anything is written, so that a mesh
    // too large for this machine costs one message and no partial scene.
    if (mode == mesh_mode && !mesh::open_mesh(rec_depth, joint_radius, pipe_radius)) {
        std::fprintf(stderr, "%s: out of memory for a mesh of depth %d\n", name, rec_depth);
        return 1;
    }

    std::fprintf(stderr, "recursion depth: %i\n", rec_depth);
    std::fprintf(stderr, "           mode: %s\n", mode == triangle_mode ? "triangles" : "mesh");
    if (mode == mesh_mode) {
        std::fprintf(stderr, "    pipe radius: %5.4f\n", pipe_radius);
        std::fprintf(stderr, "   joint radius: %5.4f\n", joint_radius);
    }

    const geometry::triangle t = geometry::starting_triangle();
    const geometry::lattice_triangle l = geometry::starting_lattice(rec_depth);
    scene::write_opening();
    if (mode == mesh_mode) {
        // Two passes over the same subdivision: the joints, then the edges.
        scene::write_joints_heading();
        geometry::divide_triangle(t, l, rec_depth, geometry::leaf_action::write_joints);
        scene::write_edges_heading();
        geometry::divide_triangle(t, l, rec_depth, geometry::leaf_action::write_edges);
        mesh::close_mesh();
    } else {
        geometry::divide_triangle(t, l, rec_depth, geometry::leaf_action::write_triangle);
    }
    scene::write_closing();

    if (int error = scene::finish_output(); error != 0) {
        std::fprintf(stderr, "%s: cannot write the scene: %s\n", name, std::strerror(error));
        return 1;
    }
    return 0;
}
