// The values of brevane-mesh2's options, read one way for every option.
// A number is written in decimal and nothing else: digits, with an optional
// sign, point and exponent where the value may be fractional ("-0.19",
// ".5", "1e-6", "2.5E3"), digits alone for a count (a depth, a frequency).
// No blank before or after it, no hexadecimal, no "inf" or "nan".
#pragma once

#include <cstdint>

#include "geometry/base.h"
#include "surface/surface.h"

namespace brevane::cli {

// The number in text, where text is a decimal number as above; false for
// any other text. A number beyond the doubles is infinite.
bool read_decimal(const char* text, double* value);

// The same, where the number also lies in [low, high], or where open in
// (low, high).
bool read_decimal_in(const char* text, double low, double high, bool open, double* value);

// The count in text, where text is decimal digits alone and the count at
// most most (which is below 2^63); false for any other text.
bool read_count(const char* text, std::uint64_t most, std::uint64_t* value);

// A base is its name or a beginning of it that no other name shares.
bool read_base(const char* text, geometry::base_kind* base);

// An object is its name: sphere, dome or face.
bool read_object(const char* text, surface::chosen_object* object);

// A dual's form is its name: flat or sphere.
bool read_dual_form(const char* text, surface::dual_form* form);

// A class is I, II or III, as dome builders name them: 1, 2 or 3.
bool read_class(const char* text, int* pattern_class);

// A pattern is "B,C", two counts each at most most; false for any other
// text, and for one number alone.
bool read_pattern(const char* text, std::uint64_t most, std::uint64_t* b, std::uint64_t* c);

}  // namespace brevane::cli
