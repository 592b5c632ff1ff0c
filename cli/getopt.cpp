#include "cli/getopt.h"

#include <cstring>

namespace brevane::cli {

int optind = 1;
char* optarg = nullptr;
int optopt = 0;

namespace {

// Position in argv[optind] of the next letter; 1 means a new argument starts.
int arg_offset = 1;

void next_argument() {
    optind++;
    arg_offset = 1;
}

}  // namespace

int getopt(int argc, char* const argv[], const char* opts) {
    if (arg_offset == 1) {
        if (optind >= argc) return -1;
        const char* arg = argv[optind];
        if (arg[0] != '-' || arg[1] == '\0') return -1;
        if (std::strcmp(arg, "--") == 0) {
            optind++;
            return -1;
        }
    }

    char* arg = argv[optind];
    char c = arg[arg_offset];
    optopt = static_cast<unsigned char>(c);
    const char* cptr = c != ':' ? std::strchr(opts, c) : nullptr;

    if (cptr == nullptr) {
        // Not a letter of ours; go on with the next letter next time.
        if (arg[++arg_offset] == '\0') next_argument();
        return '?';
    }

    if (cptr[1] == ':') {
        if (arg[arg_offset + 1] != '\0') {
            optarg = &arg[arg_offset + 1];
            next_argument();
        } else {
            next_argument();
            if (optind >= argc) return '?';
            optarg = argv[optind];
            next_argument();
        }
        return optopt;
    }

    if (arg[++arg_offset] == '\0') next_argument();
    optarg = nullptr;
    return optopt;
}

void restart_scan() {
    optind = 1;
    optarg = nullptr;
    optopt = 0;
    arg_offset = 1;
}

}  // namespace brevane::cli
