// libFuzzer target: arbitrary argument vectors through brevane-mesh2's
// command line. The input is split at NUL bytes into arguments.
//
// Checks: no crash and no sanitizer report; every answer is one of the four
// requests; a run gets a depth within its limit, and every other answer
// leaves the options as they were. Run it with -close_fd_mask=3 to keep the
// messages out of its log.
#include <getopt.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/mesh2_options.h"
#include "tests/support/reset.h"

using namespace brevane;

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_mesh2_options: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Words as separate heap blocks, so that reading past one is caught.
    std::vector<std::string> words{"brevane-mesh2"};
    words.emplace_back();
    for (std::size_t i = 0; i < size && words.size() < 64; i++) {
        if (data[i] == 0) {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    std::vector<char*> argv;
    for (auto& w : words) {
        char* copy = static_cast<char*>(std::malloc(w.size() + 1));
        std::memcpy(copy, w.c_str(), w.size() + 1);
        argv.push_back(copy);
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    test::reset_run_state();
    const mesh2::scene_options before{.depth = 77, .smooth = false, .closed = false};
    mesh2::scene_options options = before;
    const cli::mesh2_request request = cli::read_mesh2_options(argc, argv.data(), &options);

    check(::optind >= 1 && ::optind <= argc, "optind outside the vector");
    switch (request) {
        case cli::mesh2_request::run:
            check(options.depth == 77 ||
                      (options.depth >= 1 &&
                       options.depth <=
                           (options.closed ? mesh2::max_closed_depth : mesh2::max_mesh2_depth)),
                  "a depth out of range");
            break;
        case cli::mesh2_request::help:
        case cli::mesh2_request::version:
        case cli::mesh2_request::misuse:
            check(options.depth == before.depth && options.smooth == before.smooth &&
                      options.closed == before.closed,
                  "a refusal changed the options");
            break;
        default:
            check(false, "an answer that is none of the four");
    }

    for (char* a : argv) std::free(a);
    return 0;
}
