#include "text/format.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "geometry/uint128.h"

namespace brevane::text {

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

// The eight decimal digits of n < 10^8, zeros in front, one a byte, the
// first in the lowest byte: worked out in one register, a lane per group.
// The products stay within their lanes: below 10^4 * 10486 < 2^32 in the
// lanes of 32 bits, below 100 * 103 < 2^16 in those of 16, and
// (v * 10486) >> 20 is v / 100 for v < 10^4, (v * 103) >> 10 is v / 10 for
// v < 100. About three times as fast as two digits at a time from a table.
std::uint64_t eight_digits(std::uint64_t n) {
    std::uint64_t x = n / 10'000 | (n % 10'000) << 32;
    std::uint64_t q = (x * 10486 >> 20) & 0x0000'007f'0000'007f;
    x = q | (x - q * 100) << 16;
    q = (x * 103 >> 10) & 0x000f'000f'000f'000f;
    return q | (x - q * 10) << 8;
}

constexpr std::uint64_t ascii_zeros = 0x3030'3030'3030'3030;

// The characters of digits in memory order, as a number to store.
std::uint64_t in_memory_order(std::uint64_t text) {
    if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(text);
    return text;
}

// Writes n (< 10^10) as exactly ten digits, zeros in front: two from the
// table, eight from eight_digits().
char* put_ten_digits(char* p, std::uint64_t n) {
    std::uint64_t high = n / 100'000'000;
    p = put_two_digits(p, static_cast<unsigned>(high));
    std::uint64_t low = in_memory_order(eight_digits(n - high * 100'000'000) | ascii_zeros);
    std::memcpy(p, &low, 8);
    return p + 8;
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

// The text of v as "%.10f", with the sign of a value that rounds to zero
// left out where signless.
template <bool signless>
[[gnu::always_inline]] inline char* format_value(char* p, double v) {
    auto bits = std::bit_cast<std::uint64_t>(v);
    double magnitude = std::bit_cast<double>(bits & ~(std::uint64_t{1} << 63));
    // Every coordinate of the dome lies within [0, 1]; printf writes the
    // rest (radii, huge values, infinities and NaNs), none of which rounds
    // to zero.
    if (!(magnitude <= 1.0)) return format_by_printf(p, v);
    std::uint64_t rounded = scaled_unit(magnitude, bits);
    if ((bits >> 63) != 0 && (!signless || rounded != 0)) *p++ = '-';
    bool one = rounded == ten_to_the_10;
    *p++ = one ? '1' : '0';
    *p++ = '.';
    return put_ten_digits(p, one ? 0 : rounded);
}

}  // namespace

char* format_coordinate(char* p, double v) {
    return format_value<false>(p, v);
}

char* format_signless_zero(char* p, double v) {
    return format_value<true>(p, v);
}

number_text number_text_of(std::uint64_t n) {
    assert(n < 10'000'000'000'000'000);
    const std::uint64_t high = n / 100'000'000;
    const std::uint64_t first = high != 0 ? high : n;
    const std::uint64_t digits = eight_digits(first);
    // The leading zero digits are the zero bytes below the first that is
    // not; the last digit counts as not zero, so that 0 keeps one.
    const int zeros = std::countr_zero(digits | std::uint64_t{1} << 56) / 8;
    number_text t;
    t.head = in_memory_order((digits | ascii_zeros) >> (8 * zeros));
    t.head_length = 8 - zeros;
    t.tail = 0;
    t.length = t.head_length;
    if (high != 0) {
        t.tail = in_memory_order(eight_digits(n - high * 100'000'000) | ascii_zeros);
        t.length += 8;
    }
    return t;
}

char* format_integer(char* p, std::uint64_t n) {
    return put_number(p, number_text_of(n));
}

char* format_fixed(char* p, double v, int decimals) {
    constexpr std::uint64_t powers[18] = {1,
                                          10,
                                          100,
                                          1'000,
                                          10'000,
                                          100'000,
                                          1'000'000,
                                          10'000'000,
                                          100'000'000,
                                          1'000'000'000,
                                          10'000'000'000,
                                          100'000'000'000,
                                          1'000'000'000'000,
                                          10'000'000'000'000,
                                          100'000'000'000'000,
                                          1'000'000'000'000'000,
                                          10'000'000'000'000'000,
                                          100'000'000'000'000'000};
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const double magnitude = std::bit_cast<double>(bits & ~(std::uint64_t{1} << 63));
    if (!(magnitude < 1e15) || decimals < 0 || decimals > 17) {
        return p + std::snprintf(p, max_coordinate_text, "%.*f", decimals, v);
    }
    // |v| = mantissa * 2^-shift exactly, shift > 0 below 2^52; |v| 10^d is
    // below 2^110, and rounded it is below 10^32.
    const auto biased = static_cast<int>(bits >> 52 & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        shift = 1075 - biased;
    }
    const std::uint64_t power = powers[decimals];
    const uint128 scaled = static_cast<uint128>(mantissa) * power;
    uint128 quotient = 0;
    if (shift < 128) {
        quotient = scaled >> shift;
        const uint128 rest = scaled - (quotient << shift);
        const uint128 half = static_cast<uint128>(1) << (shift - 1);
        if (rest > half || (rest == half && (quotient & 1) != 0)) quotient++;
    }
    if ((bits >> 63) != 0) *p++ = '-';
    // The whole part is |v|'s own, exact below 2^53, or one more where the
    // fraction rounds up to it; no division of 128 bits, which would need a
    // routine of the compiler's runtime.
    auto whole = static_cast<std::uint64_t>(magnitude);
    auto fraction = static_cast<std::uint64_t>(quotient - static_cast<uint128>(whole) * power);
    if (fraction == power) {
        whole++;
        fraction = 0;
    }
    p = format_integer(p, whole);
    if (decimals == 0) return p;
    *p = '.';
    for (int k = decimals; k > 0; k--) {
        p[k] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return p + decimals + 1;
}

}  // namespace brevane::text
