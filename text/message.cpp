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

const char* program_name() {
    return name_for_messages;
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

shown_value shown(const char* value) {
    return shown(value, std::strlen(value));
}

shown_value shown(const char* value, std::size_t length) {
    shown_value v;
    char* p = v.text;
    const std::size_t n = length < shown_value::max_shown ? length : shown_value::max_shown;
    for (std::size_t k = 0; k < n; k++) {
        const auto c = static_cast<unsigned char>(value[k]);
        const char* escape = c == '\\'   ? "\\\\"
                             : c == '\n' ? "\\n"
                             : c == '\t' ? "\\t"
                             : c == '\r' ? "\\r"
                                         : nullptr;
        if (escape != nullptr) {
            *p++ = escape[0];
            *p++ = escape[1];
        } else if (c < 0x20 || c > 0x7e) {
            p += std::snprintf(p, 5, "\\x%02x", c);
        } else {
            *p++ = static_cast<char>(c);
        }
    }
    if (n < length) {
        std::memcpy(p, "...", 3);
        p += 3;
    }
    *p = '\0';
    return v;
}

int finish_text(output& out, const char* what) {
    if (int error = out.close(); error != 0) {
        report("cannot write the %s: %s", what, std::strerror(error));
        return 1;
    }
    return 0;
}

}  // namespace brevane::text
