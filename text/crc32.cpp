#include "text/crc32.h"

#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define BREVANE_CRC_FOLDING 1
#endif

namespace brevane::text {

namespace {

constexpr std::uint32_t polynomial = 0xEDB88320;

// Slicing by eight: table k gives the CRC of a byte followed by k zero
// bytes, so that eight bytes are folded in with eight lookups and no
// dependence from one byte to the next.
constexpr std::array<std::array<std::uint32_t, 256>, 8> make_tables() {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    for (std::uint32_t b = 0; b < 256; b++) {
        std::uint32_t c = b;
        for (int k = 0; k < 8; k++) c = (c >> 1) ^ ((c & 1) != 0 ? polynomial : 0);
        t[0][b] = c;
    }
    for (std::size_t k = 1; k < 8; k++) {
        for (std::uint32_t b = 0; b < 256; b++)
            t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
    }
    return t;
}
constexpr auto tables = make_tables();

// The running value, all ones at the start, through the bytes.
std::uint32_t by_tables(std::uint32_t c, const unsigned char* p, std::size_t n) {
    for (; n >= 8; n -= 8, p += 8) {
        // Little-endian order of the bytes, whatever the host's.
        const std::uint32_t low =
            (static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
             static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24) ^
            c;
        c = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
            tables[4][low >> 24] ^ tables[3][p[4]] ^ tables[2][p[5]] ^ tables[1][p[6]] ^
            tables[0][p[7]];
    }
    for (; n > 0; n--, p++) c = (c >> 8) ^ tables[0][(c ^ *p) & 0xFF];
    return c;
}

#ifdef BREVANE_CRC_FOLDING

// x^k mod P in the reflected form the folding uses: bit 31 - i of the
// result is the coefficient of x^i, shifted up by one as the carry-less
// multiply of two reflected values leaves its product one bit low.
constexpr std::uint64_t x_to_the(unsigned k) {
    // The remainder of x^k by P, as a normal (unreflected) polynomial.
    std::uint32_t r = 1;  // x^0
    constexpr std::uint32_t p = 0x04C11DB7;
    for (unsigned i = 0; i < k; i++) r = (r & 0x80000000u) != 0 ? (r << 1) ^ p : r << 1;
    // Reflect the 32 bits, and shift up by one.
    std::uint32_t reflected = 0;
    for (int i = 0; i < 32; i++) reflected |= ((r >> i) & 1u) << (31 - i);
    return static_cast<std::uint64_t>(reflected) << 1;
}

// floor(x^64 / P), reflected, for the last step's Barrett reduction: long
// division of x^64 by P, of degree 32, a bit at a time.
constexpr std::uint64_t barrett_quotient() {
    constexpr std::uint64_t p = 0x104C11DB7;
    std::uint64_t rest = 0;
    std::uint64_t q = 0;
    for (int i = 64; i >= 0; i--) {
        rest = (rest << 1) | (i == 64 ? 1 : 0);
        if ((rest >> 32) != 0) {
            rest ^= p;
            q |= std::uint64_t{1} << i;
        }
    }
    std::uint64_t reflected = 0;
    for (int i = 0; i < 33; i++) reflected |= ((q >> i) & 1u) << (32 - i);
    return reflected;
}
static_assert(barrett_quotient() == 0x1F7011641);

// Folding 128 bits across 512 (four lanes) and across 128, then 128 to 64
// to 32 bits: the constants x^(512 + 32), x^(512 - 32), x^(128 + 32),
// x^(128 - 32) and x^64 mod P. A lane's low 64 bits, its first eight
// bytes, are the higher powers in the reflected order: they move by the
// larger power.
constexpr std::uint64_t fold_4_first = x_to_the(512 + 32);
constexpr std::uint64_t fold_4_second = x_to_the(512 - 32);
constexpr std::uint64_t fold_1_first = x_to_the(128 + 32);
constexpr std::uint64_t fold_1_second = x_to_the(128 - 32);
constexpr std::uint64_t fold_64 = x_to_the(64);
static_assert(fold_4_first == 0x154442BD4 && fold_1_second == 0xCCAA009E);
constexpr std::uint64_t mu = barrett_quotient();
constexpr std::uint64_t p_reflected = 0x1DB710641;

// a's low and high 64 bits times k's low and high constants, plus b: the
// lane a moved on by the distance k stands for, onto b.
[[gnu::target("pclmul,sse4.1")]] inline __m128i fold(__m128i a, __m128i k, __m128i b) {
    const __m128i low = _mm_clmulepi64_si128(a, k, 0x00);
    const __m128i high = _mm_clmulepi64_si128(a, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), b);
}

// The running value through n bytes, n a multiple of 16 and at least 64,
// by folding: four lanes of 128 bits at once, reduced to one, then to the
// 32-bit remainder (Intel's "Fast CRC Computation for Generic Polynomials
// Using PCLMULQDQ", 2009).
[[gnu::target("pclmul,sse4.1")]] std::uint32_t by_folding(std::uint32_t c, const unsigned char* p,
                                                          std::size_t n) {
    auto load = [](const unsigned char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    __m128i lane[4] = {load(p), load(p + 16), load(p + 32), load(p + 48)};
    lane[0] = _mm_xor_si128(lane[0], _mm_cvtsi32_si128(static_cast<int>(c)));
    p += 64;
    n -= 64;
    const __m128i by_four =
        _mm_set_epi64x(static_cast<long long>(fold_4_second), static_cast<long long>(fold_4_first));
    for (; n >= 64; n -= 64, p += 64) {
        for (int k = 0; k < 4; k++) lane[k] = fold(lane[k], by_four, load(p + 16 * k));
    }
    const __m128i by_one =
        _mm_set_epi64x(static_cast<long long>(fold_1_second), static_cast<long long>(fold_1_first));
    __m128i x = fold(lane[0], by_one, lane[1]);
    x = fold(x, by_one, lane[2]);
    x = fold(x, by_one, lane[3]);
    for (; n >= 16; n -= 16, p += 16) x = fold(x, by_one, load(p));
    // 128 bits to 96: the low half times x^(128 - 32) onto the high half;
    // then 96 to 64: the low 32 bits times x^64 onto the rest.
    const __m128i mask32 = _mm_setr_epi32(-1, 0, -1, 0);
    x = _mm_xor_si128(_mm_clmulepi64_si128(x, by_one, 0x10), _mm_srli_si128(x, 8));
    const __m128i k64 = _mm_set_epi64x(0, static_cast<long long>(fold_64));
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, mask32), k64, 0x00),
                      _mm_srli_si128(x, 4));
    // Barrett's reduction of 64 bits to the 32-bit remainder.
    const __m128i barrett =
        _mm_set_epi64x(static_cast<long long>(mu), static_cast<long long>(p_reflected));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, mask32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), barrett, 0x00);
    x = _mm_xor_si128(x, t);
    return static_cast<std::uint32_t>(_mm_extract_epi32(x, 1));
}

bool has_folding() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_PCLMUL) != 0 && (c & bit_SSE4_1) != 0;
}

#endif

}  // namespace

crc32::crc32(method how) {
#ifdef BREVANE_CRC_FOLDING
    folding_ = how == method::fastest && has_folding();
#else
    (void)how;
#endif
}

void crc32::add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
#ifdef BREVANE_CRC_FOLDING
    if (folding_ && n >= 64) {
        const std::size_t whole = n & ~std::size_t{15};
        c_ = by_folding(c_, p, whole);
        p += whole;
        n -= whole;
    }
#endif
    c_ = by_tables(c_, p, n);
}

std::uint32_t crc32_of(const void* p, std::size_t n) {
    crc32 c;
    c.add(p, n);
    return c.value();
}

}  // namespace brevane::text
