// brevane-mesh2: writes brevane's geodesic dome as POV-Ray 3.5+ mesh2 scene
// text on standard output. Its command line follows POSIX and GNU
// conventions: short options that may be bundled, long ones, "--" to end
// them, and no operands.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/message.h"
#include "mesh2/mesh2.h"

using namespace brevane;

namespace {

constexpr const char* program = "brevane-mesh2";

void usage() {
    std::printf(
        "Usage: brevane-mesh2 [OPTION]...\n"
        "Write a geodesic sphere of radius 1 as POV-Ray 3.5+ scene text on standard\n"
        "output: brevane_eighth, one mesh2 of the eighth with x, y and z >= 0, and\n"
        "brevane_hemisphere and brevane, unions of turned copies of it, as brevane\n"
        "declares them.\n"
        "\n"
        "  -r, --depth=DEPTH  levels of subdivision, %d to %d (%d with -c); default %d\n"
        "  -s, --smooth       give every vertex its normal, for smooth shading\n"
        "  -c, --closed       make brevane one closed mesh2 of the sphere, a solid\n"
        "                     for CSG\n"
        "  -h, --help         show this help and exit\n"
        "      --version      show the version and exit\n"
        "\n"
        "Exit status: 0 when the scene is written, 1 when it cannot be written or\n"
        "its memory cannot be had, 2 for a bad command line.\n",
        1, mesh2::max_depth, mesh2::max_closed_depth, 3);
}

void version() {
    std::printf(
        "brevane-mesh2 (brevane) 1.1\n"
        "Copyright (c) the brevane authors. MIT License: you may copy, change and\n"
        "pass it on, provided its copyright and permission notice go with it.\n");
}

// Follows the report of a bad command line with the hint, and returns the
// exit status for it.
int misuse() {
    std::fprintf(stderr, "Try '%s --help' for more information.\n", program);
    return 2;
}

// A depth is decimal digits and nothing else. Returns 0 for any other text,
// and for values above 1000, which no depth comes near.
int depth_of(const char* text) {
    if (text[0] == '\0') return 0;
    int depth = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (*p < '0' || *p > '9') return 0;
        depth = depth * 10 + (*p - '0');
        if (depth > 1000) return 0;
    }
    return depth;
}

enum class outcome { run, done, misuse };

struct command {
    mesh2::scene_options options{3, false, false};
    const char* depth_text = nullptr;  // as given, for the message
};

// The value of a long option: after "=", or else the next argument.
const char* long_value(const char* equals, int argc, char* argv[], int* i) {
    if (equals != nullptr) return equals + 1;
    if (*i + 1 < argc) return argv[++*i];
    return nullptr;
}

outcome read_command(int argc, char* argv[], command* c) {
    bool options_end = false;
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (options_end || arg[0] != '-' || arg[1] == '\0') {
            cli::report("unexpected operand '%s'", arg);
            return outcome::misuse;
        }
        if (arg[1] == '-') {
            if (arg[2] == '\0') {
                options_end = true;
                continue;
            }
            const char* equals = std::strchr(arg, '=');
            std::size_t length =
                equals != nullptr ? static_cast<std::size_t>(equals - arg) : std::strlen(arg);
            auto is = [&](const char* name) {
                return std::strlen(name) == length && std::strncmp(arg, name, length) == 0;
            };
            if (is("--depth")) {
                const char* value = long_value(equals, argc, argv, &i);
                if (value == nullptr) {
                    cli::report("option '--depth' requires an argument");
                    return outcome::misuse;
                }
                c->depth_text = value;
            } else if (equals != nullptr &&
                       (is("--smooth") || is("--closed") || is("--help") || is("--version"))) {
                cli::report("option '%.*s' does not take an argument", static_cast<int>(length),
                            arg);
                return outcome::misuse;
            } else if (is("--smooth")) {
                c->options.smooth = true;
            } else if (is("--closed")) {
                c->options.closed = true;
            } else if (is("--help")) {
                usage();
                return outcome::done;
            } else if (is("--version")) {
                version();
                return outcome::done;
            } else {
                cli::report("unrecognized option '%s'", arg);
                return outcome::misuse;
            }
            continue;
        }
        // Short options, bundled: -sc, -r5, -scr 5. A value ends the argument.
        for (const char* p = arg + 1; *p != '\0'; p++) {
            if (*p == 'r') {
                if (p[1] != '\0') {
                    c->depth_text = p + 1;
                } else if (i + 1 < argc) {
                    c->depth_text = argv[++i];
                } else {
                    cli::report("option requires an argument -- 'r'");
                    return outcome::misuse;
                }
                break;
            } else if (*p == 's') {
                c->options.smooth = true;
            } else if (*p == 'c') {
                c->options.closed = true;
            } else if (*p == 'h') {
                usage();
                return outcome::done;
            } else {
                cli::report("invalid option -- '%c'", *p);
                return outcome::misuse;
            }
        }
    }
    if (c->depth_text != nullptr) {
        c->options.depth = depth_of(c->depth_text);
        const int deepest = c->options.closed ? mesh2::max_closed_depth : mesh2::max_depth;
        if (c->options.depth < 1 || c->options.depth > deepest) {
            cli::report("invalid depth '%s': it must be 1 to %d%s", c->depth_text, deepest,
                        c->options.closed ? " with -c" : "");
            return outcome::misuse;
        }
    }
    return outcome::run;
}

}  // namespace

int main(int argc, char* argv[]) {
    cli::set_program_name(program);
    command c;
    switch (read_command(argc, argv, &c)) {
        case outcome::done:
            if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
                cli::report("cannot write the text: %s", std::strerror(errno));
                return 1;
            }
            return 0;
        case outcome::misuse:
            return misuse();
        case outcome::run:
            break;
    }
    // All the memory is taken before the first byte, so that a scene too
    // large for the machine costs one message and no partial text.
    if (!mesh2::open_tables(c.options)) {
        cli::report("out of memory for a scene of depth %d", c.options.depth);
        return 1;
    }
    mesh2::write_scene();
    mesh2::close_tables();
    return cli::close_scene();
}
