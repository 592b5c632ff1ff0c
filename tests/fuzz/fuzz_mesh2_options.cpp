// libFuzzer target: arbitrary argument vectors through brevane-mesh2's
// command line. The input is split at NUL bytes into arguments.
//
// Checks: no crash and no sanitizer report; every answer is one of the five
// requests; a run gets one split within its limits, radii within their
// range and no closed or mapped frame, and every other answer leaves the
// options as they were. Run it with -close_fd_mask=3 to keep the
// messages out of its log.
#include <getopt.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/mesh2_options.h"
#include "surface/limits.h"
#include "surface/settings.h"
#include "tests/fuzz/arguments.h"
#include "text/message.h"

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

    text::set_program_name("brevane-mesh2");
    surface::run_settings before;
    before.shape.how = {77, 0};
    surface::run_settings options = before;
    const cli::mesh2_request request = cli::read_mesh2_options(argc, argv.data(), &options);

    check(::optind >= 1 && ::optind <= argc, "optind outside the vector");
    const surface::shape& got = options.shape;
    switch (request) {
        case cli::mesh2_request::run:
        case cli::mesh2_request::struts: {
            const bool whole = got.closed || got.uv || request == cli::mesh2_request::struts;
            check((got.how.depth != 0) != (got.how.frequency != 0), "not one split");
            check(got.how.depth == 77 || got.how.depth == 0 ||
                      (got.how.depth >= 1 &&
                       got.how.depth <= surface::deepest_split(got.base, whole)),
                  "a depth out of range");
            check(got.how.frequency <= surface::highest_frequency(got.base, whole),
                  "a frequency out of range");
            check(!options.frame || (!got.closed && !got.uv), "a closed or mapped frame");
            for (double r : {options.strut_radius, options.hub_radius}) {
                check(r == 0 || (r >= surface::smallest_radius && r <= surface::largest_radius),
                      "a radius out of range");
            }
            break;
        }
        case cli::mesh2_request::help:
        case cli::mesh2_request::version:
        case cli::mesh2_request::misuse:
            check(got.how.depth == before.shape.how.depth && options.smooth == before.smooth &&
                      got.closed == before.shape.closed && got.uv == before.shape.uv &&
                      got.base == before.shape.base &&
                      got.how.frequency == before.shape.how.frequency &&
                      options.frame == before.frame,
                  "a refusal changed the options");
            break;
        default:
            check(false, "an answer that is none of the five");
    }

    return 0;
}
