#include "tests/support/reset.h"

#include <unistd.h>

#include "cli/getopt.h"
#include "cli/settings.h"
#include "mesh/mesh.h"
#include "mesh2/mesh2.h"
#include "scene/scene.h"
#include "text/message.h"
#include "text/output.h"
#include "text/point_text.h"

namespace brevane::test {

void reset_run_state() {
    settings = {};
    cli::restart_scan();
    text::set_program_name("brevane");
    text::set_output(STDOUT_FILENO);
    text::forget_points();
    scene::forget_radii();
    mesh::close_mesh();
    mesh2::close_tables();
}

}  // namespace brevane::test
