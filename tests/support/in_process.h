// brevane-mesh2 run in the test's own process, from its command line into a
// memory sink: the status, the text and what it said on standard error.
#pragma once

#include <string>
#include <vector>

namespace brevane::test {

struct ran {
    int status;
    std::string out;
    std::string err;
};

// Runs brevane-mesh2 with the arguments args (the program's name put
// before them), its messages under the name brevane-mesh2.
ran run_mesh2_in_process(std::vector<std::string> args);

// args with more after them.
std::vector<std::string> with(std::vector<std::string> args, std::vector<std::string> more);

}  // namespace brevane::test
