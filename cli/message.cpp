#include "cli/message.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "scene/output.h"

namespace brevane::cli {

namespace {
const char* name_for_messages = "brevane";
}  // namespace

void set_program_name(const char* name) {
    name_for_messages = name;
}

const char* program_name() {
    return name_for_messages;
}

void report(const char* format, ...) {
    std::va_list values;
    va_start(values, format);
    std::fprintf(stderr, "%s: ", name_for_messages);
    std::vfprintf(stderr, format, values);
    std::fputc('\n', stderr);
    va_end(values);
}

int close_scene() {
    if (int error = scene::close_output(); error != 0) {
        report("cannot write the scene: %s", std::strerror(error));
        return 1;
    }
    return 0;
}

}  // namespace brevane::cli
