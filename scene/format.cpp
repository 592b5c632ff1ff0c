#include "scene/format.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "geometry/uint128.h"

namespace brevane::scene {

namespace {

constexpr std::uint64_t ten_to_the_10 = 10'000'000'000;

// "00" "01" ... "99": two digits at a time halve the divisions.
constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* put_two_digits(char* p, unsigned n) {
    std::memcpy(p, &digit_pairs[2 * n], 2);
    return p + 2;
}

// Writes x (< 10^5) as exactly five digits, zeros in front. x * 429497 is
// x / 10^4 in 32.32 fixed point, a little high: the integer part is the first
// digit, and the fraction times 100 gives the next two, twice over. The error
// stays below one part in 2^32 of a digit for every x below 10^5, which the
// tests check for each one.
char* put_five_digits(char* p, std::uint64_t x) {
    constexpr std::uint64_t low_32 = 0xffffffff;
    std::uint64_t t = x * 429497;
    *p++ = static_cast<char>('0' + (t >> 32));
    t = (t & low_32) * 100;
    p = put_two_digits(p, static_cast<unsigned>(t >> 32));
    t = (t & low_32) * 100;
    return put_two_digits(p, static_cast<unsigned>(t >> 32));
}

// Writes n (< 10^10) as exactly ten digits, zeros in front.
char* put_ten_digits(char* p, std::uint64_t n) {
    std::uint64_t high = n / 100'000;
    p = put_five_digits(p, high);
    return put_five_digits(p, n - high * 100'000);
}

// |v| * 10^10 rounded to the nearest integer, ties to even, as printf
// rounds, for |v| <= 1, from v's bit pattern.
std::uint64_t scaled_exactly(std::uint64_t bits) {
    auto biased = static_cast<int>(bits >> 52 & 0x7ff);
    // |v| = mantissa * 2^-shift exactly, with shift >= 52 for |v| <= 1.
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        shift = 1075 - biased;
    }
    // |v| * 10^10 = scaled * 2^-shift, with scaled < 2^87.
    if (shift > 88) return 0;  // |v| < 2^-35 rounds to zero
    uint128 scaled = static_cast<uint128>(mantissa) * ten_to_the_10;
    uint128 quotient = scaled >> shift;
    uint128 rest = scaled - (quotient << shift);
    uint128 half = static_cast<uint128>(1) << (shift - 1);
    if (rest > half || (rest == half && (quotient & 1) != 0)) quotient++;
    return static_cast<std::uint64_t>(quotient);
}

// The same in double arithmetic, for the common case. The product |v| * 10^10 is below 2^34, where
// every k + 1/2 is a double; rounding is monotone, so the rounded product lies on the same side of
// each such tie as the exact product, or on the tie itself. Only then, rarely, does the exact path
// decide. The integer part and the fraction of the product are exact. With the digits below, this
// nearly halves the time per value: bench/format_bench measured it at 2.7 times std::to_chars's
// speed before and 4.5 times after.
std::uint64_t scaled_unit(double magnitude, std::uint64_t bits) {
    double product = magnitude * 1e10;
    // Signed conversions are single instructions; the product is below 2^34.
    auto whole = static_cast<std::int64_t>(product);
    double fraction = product - static_cast<double>(whole);
    if (fraction == 0.5) return scaled_exactly(bits);
    // Which way the product rounds is as good as random: a comparison, not a
    // branch.
    return static_cast<std::uint64_t>(whole + (fraction > 0.5));
}

// Out of line, so that the common case saves no registers for it.
[[gnu::noinline]] char* format_by_printf(char* p, double v) {
    return p + std::snprintf(p, max_coordinate_text, "%.10f", v);
}

}  // namespace

char* format_coordinate(char* p, double v) {
    auto bits = std::bit_cast<std::uint64_t>(v);
    double magnitude = std::bit_cast<double>(bits & ~(std::uint64_t{1} << 63));
    // Every coordinate of the dome lies within [0, 1]; printf writes the
    // rest (radii, huge values, infinities and NaNs).
    if (!(magnitude <= 1.0)) return format_by_printf(p, v);
    if (bits >> 63) *p++ = '-';
    std::uint64_t rounded = scaled_unit(magnitude, bits);
    bool one = rounded == ten_to_the_10;
    *p++ = one ? '1' : '0';
    *p++ = '.';
    return put_ten_digits(p, one ? 0 : rounded);
}

char* format_integer(char* p, std::uint64_t n) {
    char digits[20];
    char* end = digits + sizeof digits;
    char* d = end;
    for (; n >= 100; n /= 100) {
        d -= 2;
        put_two_digits(d, static_cast<unsigned>(n % 100));
    }
    if (n >= 10) {
        d -= 2;
        put_two_digits(d, static_cast<unsigned>(n));
    } else {
        *--d = static_cast<char>('0' + n);
    }
    std::memcpy(p, d, static_cast<std::size_t>(end - d));
    return p + (end - d);
}

}  // namespace brevane::scene
