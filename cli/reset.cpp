#include "cli/reset.h"

#include "cli/getopt.h"
#include "cli/settings.h"
#include "mesh/mesh.h"
#include "scene/scene.h"

namespace brevane::cli {

void reset_run_state() {
    mode = triangle_mode;
    rec_depth = default_rec_depth;
    pipe_radius = default_pipe_radius;
    joint_radius = default_joint_radius;
    restart_scan();
    scene::reset_scene();
    mesh::close_mesh();
}

}  // namespace brevane::cli
