#include "scene/format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace brevane::scene {

namespace {

// GCC and Clang both have it; __extension__ keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 uint128;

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

// Writes n (< 10^10) without leading zeros, at least one digit.
char* put_integer(char* p, std::uint64_t n) {
    char digits[10];
    char* end = digits + sizeof digits;
    char* d = end;
    do {
        *--d = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    std::memcpy(p, d, static_cast<std::size_t>(end - d));
    return p + (end - d);
}

// Writes n (< 10^10) as exactly ten digits, zeros in front.
char* put_ten_digits(char* p, std::uint64_t n) {
    auto high = static_cast<unsigned>(n / 100'000);  // first five digits
    auto low = static_cast<unsigned>(n % 100'000);   // last five digits
    *p++ = static_cast<char>('0' + high / 10'000);
    p = put_two_digits(p, high / 100 % 100);
    p = put_two_digits(p, high % 100);
    *p++ = static_cast<char>('0' + low / 10'000);
    p = put_two_digits(p, low / 100 % 100);
    return put_two_digits(p, low % 100);
}

// |v| * 10^10 rounded to the nearest integer, ties to even, as printf
// rounds, for |v| < 2^30, from v's bit pattern.
std::uint64_t scaled_exactly(std::uint64_t bits) {
    auto biased = static_cast<int>(bits >> 52 & 0x7ff);
    // |v| = mantissa * 2^-shift exactly, with shift >= 1 here.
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

// The same for |v| <= 1, where every coordinate of the dome lies, mostly in
// double arithmetic: the product |v| * 10^10 is below 2^34, so it is within
// 2^-20 of the exact value, and unless it lies that close to a tie between
// two integers, both round to the same one. Only the rare near-ties take
// the exact path. On the dome's coordinates this takes the time per value
// from about 24 ns to 20 ns (bench/format_bench).
std::uint64_t scaled_unit(double magnitude, std::uint64_t bits) {
    double product = magnitude * 1e10;
    auto whole = static_cast<std::uint64_t>(product);
    double fraction = product - static_cast<double>(whole);
    // One predictable test; which way the product rounds is left to a
    // comparison, since it goes either way at random.
    if (std::fabs(fraction - 0.5) <= 0x1p-19) return scaled_exactly(bits);
    return whole + (fraction > 0.5);
}

}  // namespace

char* format_coordinate(char* p, double v) {
    auto bits = std::bit_cast<std::uint64_t>(v);
    auto biased = static_cast<int>(bits >> 52 & 0x7ff);
    // 2^30 * 10^10 still fits 64 bits after rounding; larger values, infinities
    // and NaNs are rare enough for printf.
    if (biased >= 1023 + 30) {
        int n = std::snprintf(p, max_coordinate_text, "%.10f", v);
        return p + n;
    }
    if (bits >> 63) *p++ = '-';
    double magnitude = std::bit_cast<double>(bits & ~(std::uint64_t{1} << 63));
    std::uint64_t rounded = magnitude <= 1.0 ? scaled_unit(magnitude, bits) : scaled_exactly(bits);

    p = put_integer(p, rounded / ten_to_the_10);
    *p++ = '.';
    return put_ten_digits(p, rounded % ten_to_the_10);
}

}  // namespace brevane::scene
