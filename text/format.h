// Number text of the scene: exactly what printf writes, only faster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace brevane::text {

// The longest text format_coordinate writes: "%.10f" of the largest double.
inline constexpr std::size_t max_coordinate_text = 330;

// Writes v as printf's "%.10f" would (the exact binary value rounded to ten
// decimals, ties to even, "-" for a set sign bit, "nan"/"inf" as printf) and
// returns the end of the text. Requires max_coordinate_text bytes at p.
// Values within [-1, 1] take an exact integer path; others printf.
char* format_coordinate(char* p, double v);

// Writes v as format_coordinate() does, but for a value that rounds to zero,
// which it writes "0.0000000000" whatever its sign: a coordinate that is
// zero but for the rounding of the arithmetic has no sign in the text.
char* format_signless_zero(char* p, double v);

// The longest text format_fixed writes below 1e15 in magnitude.
inline constexpr std::size_t max_fixed_text = 40;

// Writes v as printf's "%.*f" with decimals from 0 to 17 would (the exact
// binary value rounded, ties to even, "-" for a set sign bit) and returns
// the end of the text. Requires max_fixed_text bytes at p for |v| < 1e15,
// which take an exact integer path, and max_coordinate_text for others,
// which printf writes.
char* format_fixed(char* p, double v, int decimals);

// The decimal text of a whole number, held in two registers rather than in
// memory, so that it can be worked out once and stored many times.
struct number_text {
    std::uint64_t head;  // the first head_length characters, as stored
    std::uint64_t tail;  // eight more characters where length > 8
    int head_length;
    int length;
};

// Returns the text of n, as printf's "%llu" writes it. Requires n < 10^16.
number_text number_text_of(std::uint64_t n);

// Writes t at p and returns the end of the text; writes 16 bytes, so p must
// have room for them.
inline char* put_number(char* p, const number_text& t) {
    std::memcpy(p, &t.head, 8);
    std::memcpy(p + t.head_length, &t.tail, 8);
    return p + t.length;
}

// Writes n as printf's "%llu" and returns the end of the text. Requires
// n < 10^16 and 16 bytes at p, which it may write past the text.
char* format_integer(char* p, std::uint64_t n);

}  // namespace brevane::text
