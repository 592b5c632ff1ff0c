// brevane-mesh2: writes brevane's geodesic dome as POV-Ray 3.5+ mesh2 scene
// text on standard output. Its command line follows POSIX and GNU
// conventions: short options that may be bundled, long ones and their
// abbreviations, "--" to end them, and no operands.
#include "cli/mesh2_options.h"
#include "mesh2/mesh2.h"
#include "struts/struts.h"
#include "text/message.h"

using namespace brevane;

namespace {

// The strut table instead of the scene; its memory, too, is taken and its
// figures worked out before the first byte.
int write_struts(const mesh2::scene_options& options) {
    surface::split how;
    if (options.frequency != 0) {
        how.frequency = options.frequency;
    } else {
        how.depth = options.depth;
    }
    if (!struts::open_struts(geometry::make_base(options.base), how)) {
        text::report("out of memory for the strut table");
        return 1;
    }
    struts::write_struts();
    struts::close_struts();
    return text::finish_text("table");
}

}  // namespace

int main(int argc, char* argv[]) {
    text::set_program_name("brevane-mesh2");
    mesh2::scene_options options;
    switch (cli::read_mesh2_options(argc, argv, &options)) {
        case cli::mesh2_request::help:
            cli::write_mesh2_usage();
            return text::finish_text("text");
        case cli::mesh2_request::version:
            cli::write_mesh2_version();
            return text::finish_text("text");
        case cli::mesh2_request::misuse:
            cli::write_mesh2_hint();
            return 2;
        case cli::mesh2_request::struts:
            return write_struts(options);
        case cli::mesh2_request::run:
            break;
    }
    // All the memory is taken before the first byte, so that a scene too
    // large for the machine costs one message and no partial text.
    if (!mesh2::open_tables(options)) {
        if (options.frequency != 0) {
            text::report("out of memory for a scene of frequency %llu",
                         static_cast<unsigned long long>(options.frequency));
        } else {
            text::report("out of memory for a scene of depth %d", options.depth);
        }
        return 1;
    }
    mesh2::write_scene();
    mesh2::close_tables();
    return text::finish_text("scene");
}
