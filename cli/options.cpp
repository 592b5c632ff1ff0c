#include "cli/options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/getopt.h"
#include "cli/settings.h"
#include "geometry/vertex.h"
#include "text/message.h"

namespace brevane::cli {

namespace {

// Leading white space, an optional sign, decimal digits; anything after them
// is ignored. Returns 0 for text without digits and for values out of range,
// which the caller refuses as it refuses 0.
int depth_of(const char* text) {
    errno = 0;
    long value = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || value < 1 || value > max_lattice_depth) return 0;
    return static_cast<int>(value);
}

// The standard decimal conversion; text that is no number gives 0. A radius
// must be positive and finite: "nan" or "inf" in the scene cannot be read by
// POV-Ray, and neither can a negative one, since "<x, y, z> -0.0200" reads
// as a vector minus a number.
bool radius_of(const char* text, double* radius) {
    *radius = std::strtod(text, nullptr);
    return *radius > 0.0 && std::isfinite(*radius);
}

int refuse(const char* what) {
    text::report("invalid %s", what);
    return 1;
}

}  // namespace

const char* basename(const char* pathname) {
    const char* slash = std::strrchr(pathname, '\\');
    return slash != nullptr ? slash + 1 : pathname;
}

const char* name_of_program(int argc, char* argv[]) {
    const char* name = argc > 0 && argv[0] != nullptr ? basename(argv[0]) : "";
    return name[0] != '\0' ? name : "brevane";
}

void usage() {
    std::printf("BREVANE V%d.%d     Brevane generator for POV-Ray V2.n      23-01-94\n", 1, 1);
    std::printf("by the brevane authors, <brevane@example.org>\n\n");
    std::printf("usage:\n\tbrevane [-r depth] [-t | -m [-p radius] [-j radius]]\n\n");
    std::printf("\t-r depth      recursion depth (default: %i)\n", default_rec_depth);
    std::printf("\t-t            generate triangles (default)\n");
    std::printf("\t-m            generate pipe mesh\n");
    std::printf("\t-p radius     pipe radius (mesh only) (default: %5.4f)\n", default_pipe_radius);
    std::printf("\t-j radius     joint radius (mesh only) (default: %5.4f)\n",
                default_joint_radius);
    std::printf("\nbrevane is free software under the MIT License: you may copy, change and\n");
    std::printf("pass it on, provided its copyright and permission notice go with it.\n");
}

int handle_options(int argc, char* argv[]) {
    run_settings c = settings;
    for (;;) {
        int letter = getopt(argc, argv, "tmr:p:j:");
        if (letter == -1) break;
        switch (letter) {
            case 't':
                c.mode = triangle_mode;
                break;
            case 'm':
                c.mode = mesh_mode;
                break;
            case 'r':
                c.rec_depth = depth_of(optarg);
                if (c.rec_depth == 0) return refuse("recursion depth");
                break;
            case 'p':
                if (!radius_of(optarg, &c.pipe_radius)) return refuse("pipe radius");
                break;
            case 'j':
                if (!radius_of(optarg, &c.joint_radius)) return refuse("joint radius");
                break;
            case '?':
                usage();
                return 1;
            default:
                break;
        }
    }
    settings = c;
    return 0;
}

}  // namespace brevane::cli
