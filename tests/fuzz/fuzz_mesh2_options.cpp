// libFuzzer target: arbitrary argument vectors through brevane-mesh2's
// command line. The input is split at NUL bytes into arguments.
//
// Checks: no crash and no sanitizer report; every answer is one of the five
// requests; a run gets a depth and a frequency within their limits, and every other answer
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
#include "tests/fuzz/arguments.h"
#include "tests/support/reset.h"

using namespace brevane;

namespace {

void check(bool ok, const char* what) {
    test::check(ok, "fuzz_mesh2_options", what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test::fuzz_arguments args("brevane-mesh2", data, size);
    std::vector<char*>& argv = args.argv;
    const int argc = args.argc();

    test::reset_run_state();
    const mesh2::scene_options before{.depth = 77, .smooth = false, .closed = false};
    mesh2::scene_options options = before;
    const cli::mesh2_request request = cli::read_mesh2_options(argc, argv.data(), &options);

    check(::optind >= 1 && ::optind <= argc, "optind outside the vector");
    switch (request) {
        case cli::mesh2_request::run:
        case cli::mesh2_request::struts: {
            const bool whole =
                options.closed || options.uv || request == cli::mesh2_request::struts;
            check(
                options.depth == 77 || (options.depth >= 1 &&
                                        options.depth <= mesh2::deepest_split(options.base, whole)),
                "a depth out of range");
            check(options.frequency <= mesh2::highest_frequency(options.base, whole),
                  "a frequency out of range");
            break;
        }
        case cli::mesh2_request::help:
        case cli::mesh2_request::version:
        case cli::mesh2_request::misuse:
            check(options.depth == before.depth && options.smooth == before.smooth &&
                      options.closed == before.closed && options.uv == before.uv &&
                      options.base == before.base && options.frequency == before.frequency,
                  "a refusal changed the options");
            break;
        default:
            check(false, "an answer that is none of the five");
    }

    return 0;
}
