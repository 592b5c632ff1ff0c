// Number text of the scene: exactly what printf writes, only faster.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brevane::scene {

// The longest text format_coordinate writes: "%.10f" of the largest double.
inline constexpr std::size_t max_coordinate_text = 330;

// Writes v as printf's "%.10f" would (the exact binary value rounded to ten
// decimals, ties to even, "-" for a set sign bit, "nan"/"inf" as printf) and
// returns the end of the text. Requires max_coordinate_text bytes at p.
// Values within [-1, 1] take an exact integer path; others printf.
char* format_coordinate(char* p, double v);

// Writes n in decimal, as printf's "%llu" would, and returns the end of the
// text. Requires 20 bytes at p.
char* format_integer(char* p, std::uint64_t n);

}  // namespace brevane::scene
