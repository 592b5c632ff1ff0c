#include "text/message.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "text/output.h"

namespace brevane::text {

namespace {
const char* name_for_messages = "brevane";
}  // namespace

void set_program_name(const char* name) {
    name_for_messages = name;
}

void report(const char* format, ...) {
    // Standard error is unbuffered: put the line together first, so that it
    // reaches the terminal or the log whole.
    char text[1024];
    std::va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    std::fprintf(stderr, "%s: %s\n", name_for_messages, text);
}

int finish_text(const char* what) {
    if (int error = close_output(); error != 0) {
        report("cannot write the %s: %s", what, std::strerror(error));
        return 1;
    }
    return 0;
}

}  // namespace brevane::text
