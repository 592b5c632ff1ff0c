/*
 * Holds the table of units, finds one by its exact name, and writes a length in feet and inches by
 * counting whole sixteenths of an inch.
 */
#include "struts/units.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace brevane::struts {

const unit units[unit_count] = {
    {"m", 1000, false},  {"cm", 10, false},  {"mm", 1, false},
    {"ft", 304.8, true}, {"in", 25.4, true},
};

const unit* unit_named(const char* name) {
    for (const unit& u : units) {
        if (std::strcmp(u.name, name) == 0) return &u;
    }
    return nullptr;
}

char* put_feet_inches(char* p, double v, const unit& u) {
    const bool feet = std::strcmp(u.name, "ft") == 0;
    const double inches = feet ? v * 12 : v;
    // Rounding comes before the split, so that it carries into the feet: 0.9999 ft is 191.98
    // sixteenths, rounded to 192, and gives 1'0" and not 0'12". 3.453125 ft is 663 sixteenths: 3
    // feet and 87 over, which are 5 inches and 7/16.
    const auto sixteenths = static_cast<std::int64_t>(std::llround(std::fabs(inches) * 16));
    const bool negative = inches < 0 && sixteenths != 0;
    const std::int64_t whole_feet = feet ? sixteenths / (12 * 16) : 0;
    const std::int64_t rest = feet ? sixteenths % (12 * 16) : sixteenths;
    std::int64_t numerator = rest % 16, denominator = 16;
    // 8/16 comes down to 1/2; without the test for 0 the loop would not end.
    while (numerator != 0 && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    char* start = p;
    if (negative) *p++ = '-';
    if (feet)
        p += std::snprintf(p, max_feet_inches - 1, "%lld'", static_cast<long long>(whole_feet));
    p += std::snprintf(p, max_feet_inches - static_cast<std::size_t>(p - start), "%lld",
                       static_cast<long long>(rest / 16));
    if (numerator != 0) {
        p += std::snprintf(p, max_feet_inches - static_cast<std::size_t>(p - start), "-%lld/%lld",
                           static_cast<long long>(numerator), static_cast<long long>(denominator));
    }
    *p++ = '"';
    *p = '\0';
    return p;
}

}  // namespace brevane::struts
