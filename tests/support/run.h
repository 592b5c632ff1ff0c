// Runs a program with given arguments and collects what it writes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brevane::test {

struct run_result {
    std::string out;  // standard output
    std::string err;  // standard error
    int status;       // exit status, or 128 + signal
    double seconds;   // wall time from start to exit
};

enum class stdout_kind { file, dev_full, closed, pipe_closed_early };

struct run_options {
    std::optional<std::string> argv0 = {};  // none: the program's path
    stdout_kind kind = stdout_kind::file;   // where standard output goes
    std::size_t read_limit = 0;             // pipe_closed_early: bytes read before closing
    std::string dir = {};                   // working directory; empty: this one
    std::size_t address_space = 0;          // limit in bytes (RLIMIT_AS); 0: none
};

// Runs program with the arguments args, standard input from /dev/null.
run_result run(const std::string& program, const std::vector<std::string>& args,
               const run_options& options = {});

// Runs the built brevane; argv0 "brevane" unless the options name another.
run_result run_program(const std::vector<std::string>& args, run_options options = {});

// The scene text that the plain model of the program writes for these
// arguments (-m, -t, -r N, -p X, -j Y, each value a separate argument).
std::string model_text(const std::vector<std::string>& args);

}  // namespace brevane::test
