// The units a builder measures in: --units names one, and the radius and
// every length and area of the cut list are in it, labelled with it. For
// feet and inches each length also has a builder's form, to the nearest
// sixteenth of an inch: 3'5-7/16" (feet, inches and a fraction, with no
// blank, so that a column of them stays one word), or 41-7/16" in inches.
#pragma once

#include <cstddef>

namespace brevane::struts {

struct unit {
    const char* name;    // as --units names it, and as labels show it
    double millimetres;  // in one of it
    bool feet_inches;    // whose lengths have a builder's form
};

// The units, metres first.
inline constexpr int unit_count = 5;
extern const unit units[unit_count];

// The unit named name exactly; nullptr for none.
const unit* unit_named(const char* name);

// The longest text of a builder's form.
inline constexpr std::size_t max_feet_inches = 48;

// Writes v (in u, which has feet_inches) in the builder's form, rounded to
// the nearest sixteenth of an inch, the fraction in its lowest terms, a
// "-" before a length below zero that does not round to 0; returns the end
// of the text, which it ends with a NUL. Requires max_feet_inches bytes at
// p and |v| below 1e12 inches.
char* put_feet_inches(char* p, double v, const unit& u);

}  // namespace brevane::struts
