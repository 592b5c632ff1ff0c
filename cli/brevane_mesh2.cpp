// brevane-mesh2: writes brevane's geodesic dome as POV-Ray 3.5+ mesh2 scene
// text, or one of its objects in a mesh format, on standard output or into
// a file. Its command line follows POSIX and GNU conventions: short options
// that may be bundled, long ones and their abbreviations, "--" to end them,
// and no operands.
#include <signal.h>

#include "cli/mesh2_program.h"
#include "text/message.h"

using namespace brevane;

int main(int argc, char* argv[]) {
    // A file too large for its limit, standard output's or -o's, is a
    // failed write, with its message and status 1, not a signal that ends
    // the run without a word.
    signal(SIGXFSZ, SIG_IGN);
    text::set_program_name("brevane-mesh2");
    return cli::run_mesh2_program(argc, argv);
}
