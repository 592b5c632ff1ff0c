// Runs a program with given arguments and collects what it writes.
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

struct run_options {
    std::string argv0;                     // empty: the program's path
    stdout_kind kind = stdout_kind::file;  // where standard output goes
    std::size_t read_limit = 0;            // pipe_closed_early: bytes read before closing
    std::string dir;                       // working directory; empty: this one
};

// Runs program with the arguments args, standard input from /dev/null.
run_result run(const std::string& program, const std::vector<std::string>& args,
               const run_options& options = {});

// Runs the built brevane, named argv0.
run_result run_program(const std::vector<std::string>& args, const std::string& argv0 = "brevane",
                       stdout_kind kind = stdout_kind::file, std::size_t read_limit = 0);

}  // namespace brevane::test
