#include "text/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace brevane::text {
namespace {

std::string printf_text(double v) {
    char text[max_coordinate_text];
    std::snprintf(text, sizeof text, "%.10f", v);
    return text;
}

std::string our_text(double v) {
    char text[max_coordinate_text];
    char* end = format_coordinate(text, v);
    return std::string(text, end);
}

void expect_like_printf(const std::vector<double>& values, const char* label) {
    SCOPED_TRACE(label);
    int mismatches = 0;
    for (double v : values) {
        if (our_text(v) != printf_text(v) && ++mismatches <= 5) {
            ADD_FAILURE() << std::hexfloat << v << ": " << our_text(v) << " vs " << printf_text(v);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FormatCoordinateTest, SimpleValues) {
    EXPECT_EQ(our_text(0.0), "0.0000000000");
    EXPECT_EQ(our_text(1.0), "1.0000000000");
    EXPECT_EQ(our_text(std::sqrt(0.5)), "0.7071067812");
    EXPECT_EQ(our_text(-0.0), "-0.0000000000");
    EXPECT_EQ(our_text(-1e-20), "-0.0000000000");
    EXPECT_EQ(our_text(123.456), "123.4560000000");
}

TEST(FormatCoordinateTest, RandomUnitInterval) {
    std::mt19937_64 gen(20261222);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> values;
    for (int i = 0; i < 200000; i++) values.push_back(unit(gen));
    expect_like_printf(values, "uniform in [0, 1]");

    // Every bit pattern of [2^-40, 2^30): all exponents the fast path covers.
    values.clear();
    std::uniform_int_distribution<std::uint64_t> bits(std::bit_cast<std::uint64_t>(0x1p-40),
                                                      std::bit_cast<std::uint64_t>(0x1p30) - 1);
    for (int i = 0; i < 200000; i++) values.push_back(std::bit_cast<double>(bits(gen)));
    expect_like_printf(values, "random bit patterns");
}

// The doubles next to k/10^10 and (k + 1/2)/10^10, where rounding turns over.
TEST(FormatCoordinateTest, RoundingBoundaries) {
    std::mt19937_64 gen(7);
    std::uniform_int_distribution<std::int64_t> ks(0, 10'000'000'000);
    std::vector<double> values;
    for (int i = 0; i < 20000; i++) {
        std::int64_t k = ks(gen);
        for (double mid : {k / 1e10, (k + 0.5) / 1e10}) {
            double below = std::nextafter(mid, 0.0);
            double above = std::nextafter(mid, 2.0);
            values.insert(values.end(), {std::nextafter(below, 0.0), below, mid, above,
                                         std::nextafter(above, 2.0)});
        }
    }
    expect_like_printf(values, "around ten-decimal boundaries");
}

// k/2^11 has eleven decimals ending in 5 for odd k: an exact tie at ten.
TEST(FormatCoordinateTest, ExactTiesRoundToEven) {
    std::vector<double> values;
    for (int k = 0; k <= 4096; k++) values.push_back(std::ldexp(k, -11));
    for (int k = 1; k < 4096; k += 2) values.push_back(std::ldexp(k, -12) * 10);
    expect_like_printf(values, "k / 2^11");
    EXPECT_EQ(our_text(0x1p-11), "0.0004882812");      // 0.00048828125
    EXPECT_EQ(our_text(3 * 0x1p-11), "0.0014648438");  // 0.00146484375
}

// The digits come in groups: the first two from a table, then two lanes of
// four worked out side by side. Every value of the first six digits after
// "0.", and of the last five, after "0." and after "1." alike, so that each
// lane sees every one of its values.
TEST(FormatCoordinateTest, EveryGroupOfDigits) {
    std::vector<double> values;
    for (int k = 0; k < 1'000'000; k++) values.push_back(k / 1e6);
    for (int k = 0; k < 100000; k++) {
        values.push_back(k / 1e10);
        values.push_back(1 - k / 1e10);
    }
    expect_like_printf(values, "k / 10^6, k / 10^10, 1 - k / 10^10");
}

TEST(FormatCoordinateTest, TinyHugeAndSpecialValues) {
    const double lim = std::numeric_limits<double>::max();
    std::vector<double> values = {5e-11,
                                  4.9999999999e-11,
                                  5.0000000001e-11,
                                  1.5e-10,
                                  2.5e-10,
                                  1e-300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  0x1p30,
                                  std::nextafter(0x1p30, 0.0),
                                  1e9 + 0.5,
                                  999999999.99999999,
                                  1e20,
                                  -1e20,
                                  1e300,
                                  lim,
                                  -lim,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (double v : std::vector<double>(values)) values.push_back(-v);
    expect_like_printf(values, "tiny, huge, special");
    EXPECT_EQ(our_text(lim).size(), 309u + 11u);
}

// A coordinate that rounds to zero has no sign in the signless text;
// every other value keeps printf's, huge ones included.
TEST(FormatCoordinateTest, SignlessZero) {
    struct {
        double v;
        const char* text;
    } cases[] = {
        {0.0, "0.0000000000"},
        {-0.0, "0.0000000000"},
        {-1e-300, "0.0000000000"},
        {-4.9999999999e-11, "0.0000000000"},
        {-5e-11, "-0.0000000001"},  // the double lies just above 5e-11
        {-5.0000000001e-11, "-0.0000000001"},
        {-0.5, "-0.5000000000"},
        {-1.0, "-1.0000000000"},
        {-0.99999999996, "-1.0000000000"},
        {-2.5, "-2.5000000000"},
        {0.25, "0.2500000000"},
    };
    for (const auto& c : cases) {
        char text[max_coordinate_text];
        EXPECT_EQ(std::string(text, format_signless_zero(text, c.v)), c.text) << c.v;
    }
}

// Whole numbers as "%llu": every digit count, each side of every power of
// ten, and random values, from 0 to just below 10^16.
TEST(FormatIntegerTest, LikePrintf) {
    std::vector<std::uint64_t> values = {0, 1, 9};
    for (std::uint64_t ten = 10; ten <= 1'000'000'000'000'000; ten *= 10) {
        values.insert(values.end(), {ten - 1, ten, ten + 1});
    }
    values.insert(values.end(), {4'294'967'295, 9'999'999'999'999'999});
    std::mt19937_64 gen(18);
    for (int digits = 1; digits <= 16; digits++) {
        std::uint64_t top = 1;
        for (int k = 0; k < digits; k++) top *= 10;
        std::uniform_int_distribution<std::uint64_t> below(0, top - 1);
        for (int i = 0; i < 2000; i++) values.push_back(below(gen));
    }
    int mismatches = 0;
    for (std::uint64_t n : values) {
        char ours[32], theirs[32];
        std::memset(ours, 'x', sizeof ours);
        char* end = format_integer(ours, n);
        std::snprintf(theirs, sizeof theirs, "%llu", static_cast<unsigned long long>(n));
        if (std::string(ours, end) != theirs && ++mismatches <= 5) {
            ADD_FAILURE() << n << ": " << std::string(ours, end);
        }
        number_text t = number_text_of(n);
        EXPECT_EQ(t.length, static_cast<int>(std::strlen(theirs)));
    }
    EXPECT_EQ(mismatches, 0);
}

// format_fixed writes what printf's "%.*f" writes for every number of
// decimals: random values of every size below 1e15 (its exact path) and
// above (printf's), exact ties at every place, values that round up into
// the whole part, signed zeros and tiny values, which keep their "-".
TEST(FormatFixedTest, LikePrintf) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  0.125,
                                  0.375,
                                  -2.5,
                                  9.9999999999,
                                  0.9999995,
                                  999999.9999995,
                                  1e-300,
                                  -1e-9,
                                  5e-324,
                                  999999999999999.9,
                                  1e15,
                                  1e300,
                                  1.0 / 3,
                                  2.0 / 3,
                                  123456.789};
    std::mt19937_64 random(40);
    for (int k = 0; k < 20000; k++) {
        const double scale = std::pow(10.0, static_cast<double>(random() % 34) - 17);
        const double v = std::bit_cast<double>(random() >> 12 | 0x3ff0000000000000ull) - 1;
        values.push_back((random() & 1) != 0 ? -v * scale : v * scale);
    }
    for (double v : values) {
        for (int d = 0; d <= 17; d++) {
            char expected[400], got[400] = "";
            std::snprintf(expected, sizeof expected, "%.*f", d, v);
            *format_fixed(got, v, d) = '\0';
            ASSERT_STREQ(got, expected) << "%.*f of " << std::hexfloat << v << " with " << d;
        }
    }
}

}  // namespace
}  // namespace brevane::text
