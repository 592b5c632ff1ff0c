#include "text/name_text.h"

#include <cstring>

namespace brevane::text {

namespace {

// The length of the UTF-8 sequence that starts at p, or 0 where none does:
// no overlong form, no surrogate, nothing past U+10FFFF.
std::size_t utf8_length(const unsigned char* p) {
    const unsigned c = p[0];
    std::size_t n = 0;
    unsigned least = 0;
    unsigned code = 0;
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2, least = 0x80, code = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3, least = 0x800, code = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4, least = 0x10000, code = c & 0x07;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < n; k++) {
        if ((p[k] & 0xc0) != 0x80) return 0;
        code = code << 6 | (p[k] & 0x3f);
    }
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return n;
}

}  // namespace

const char* name_problem(const char* name, const name_rule& rule) {
    const std::size_t length = std::strlen(name);
    if (length == 0) return "it must not be empty";
    if (name[0] == ' ' || name[length - 1] == ' ') return "it must not start or end with a blank";
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p != '\0';) {
        if (*p < 0x20 || *p == 0x7f) return "it may hold no control characters";
        if (*p >= 0x80) {
            const std::size_t n = rule.ascii ? 0 : utf8_length(p);
            if (n == 0) {
                return rule.ascii ? "it may hold printable ASCII alone"
                                  : "it must be printable UTF-8";
            }
            p += n;
            continue;
        }
        if (std::strchr(rule.forbidden, static_cast<char>(*p)) != nullptr) {
            return "it holds a character the format reads as more than a name";
        }
        p++;
    }
    if (length > rule.longest) return "the object's name it makes is too long for the format";
    return nullptr;
}

}  // namespace brevane::text
