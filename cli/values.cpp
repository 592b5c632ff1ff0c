#include "cli/values.h"

#include <cstdlib>
#include <cstring>

namespace brevane::cli {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the digits that start at p.
const char* past_digits(const char* p) {
    while (is_digit(*p)) p++;
    return p;
}

// Whether text is a decimal number: [+-] (digits [. digits] | . digits)
// [(e|E) [+-] digits], and nothing more. strtod would take more than that
// (blanks before, hexadecimal, "inf", "nan"), and another host's more
// again; the syntax is checked first, so that every host takes the same.
bool is_decimal(const char* text) {
    const char* p = text;
    if (*p == '+' || *p == '-') p++;
    const char* whole = p;
    p = past_digits(p);
    bool digits = p != whole;
    if (*p == '.') {
        const char* fraction = p + 1;
        p = past_digits(fraction);
        digits = digits || p != fraction;
    }
    if (!digits) return false;
    if (*p == 'e' || *p == 'E') {
        p++;
        if (*p == '+' || *p == '-') p++;
        const char* exponent = p;
        p = past_digits(p);
        if (p == exponent) return false;
    }
    return *p == '\0';
}

}  // namespace

bool read_decimal(const char* text, double* value) {
    if (!is_decimal(text)) return false;
    // The syntax leaves strtod nothing of its own to decide but the
    // rounding, which is correct on every host the programs are built for.
    *value = std::strtod(text, nullptr);
    return true;
}

bool read_decimal_in(const char* text, double low, double high, bool open, double* value) {
    double v = 0;
    if (!read_decimal(text, &v)) return false;
    if (open ? !(v > low && v < high) : !(v >= low && v <= high)) return false;
    *value = v;
    return true;
}

bool read_count(const char* text, std::uint64_t most, std::uint64_t* value) {
    if (text[0] == '\0') return false;
    std::uint64_t n = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (!is_digit(*p)) return false;
        n = n * 10 + static_cast<std::uint64_t>(*p - '0');
        if (n > most) return false;
    }
    *value = n;
    return true;
}

bool read_base(const char* text, geometry::base_kind* base) {
    constexpr geometry::base_kind bases[] = {geometry::base_kind::octahedron,
                                             geometry::base_kind::icosahedron,
                                             geometry::base_kind::tetrahedron};
    const std::size_t length = std::strlen(text);
    int matches = 0;
    geometry::base_kind found = *base;
    for (geometry::base_kind b : bases) {
        const char* name = geometry::base_name(b);
        if (length == 0 || std::strncmp(name, text, length) != 0) continue;
        if (name[length] == '\0') {
            *base = b;
            return true;
        }
        matches++;
        found = b;
    }
    if (matches != 1) return false;
    *base = found;
    return true;
}

bool read_dual_form(const char* text, surface::dual_form* form) {
    if (std::strcmp(text, "flat") == 0 || std::strcmp(text, "sphere") == 0) {
        *form = text[0] == 'f' ? surface::dual_form::flat : surface::dual_form::sphere;
        return true;
    }
    return false;
}

bool read_class(const char* text, int* pattern_class) {
    const char* const names[] = {"I", "II", "III"};
    for (int k = 0; k < 3; k++) {
        if (std::strcmp(text, names[k]) == 0) {
            *pattern_class = k + 1;
            return true;
        }
    }
    return false;
}

bool read_pattern(const char* text, std::uint64_t most, std::uint64_t* b, std::uint64_t* c) {
    const char* comma = std::strchr(text, ',');
    if (comma == nullptr || comma - text > 30) return false;
    char first[32];
    std::memcpy(first, text, static_cast<std::size_t>(comma - text));
    first[comma - text] = '\0';
    return read_count(first, most, b) && read_count(comma + 1, most, c);
}

bool read_object(const char* text, surface::chosen_object* object) {
    const struct {
        const char* name;
        surface::chosen_object object;
    } names[] = {{"sphere", surface::chosen_object::sphere},
                 {"dome", surface::chosen_object::dome},
                 {"face", surface::chosen_object::face}};
    for (const auto& n : names) {
        if (std::strcmp(text, n.name) == 0) {
            *object = n.object;
            return true;
        }
    }
    return false;
}

}  // namespace brevane::cli
