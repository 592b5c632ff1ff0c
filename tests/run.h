// Runs the built program with given arguments and collects what it writes.
#pragma once

#include <string>
#include <vector>

namespace brevane::test {

struct run_result {
    std::string out;  // standard output
    std::string err;  // standard error
    int status;       // exit status, or 128 + signal
};

enum class stdout_kind { file, dev_full, closed, pipe_closed_early };

// Runs the program with argv[0] set to argv0 and the arguments args. With
// pipe_closed_early, standard output is a pipe whose reader stops after
// read_limit bytes.
run_result run_program(const std::vector<std::string>& args, const std::string& argv0 = "brevane",
                       stdout_kind kind = stdout_kind::file, std::size_t read_limit = 0);

}  // namespace brevane::test
