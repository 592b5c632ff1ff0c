// What the glTF writers share: the format's codes, the GLB
// container's header and chunk heads, and the JSON text they build in a
// table of room worked out before.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text/binary.h"
#include "text/sink.h"

namespace brevane::gltf::glb {

// The chunks' and accessors' codes of the format.
inline constexpr std::uint32_t magic = 0x46546C67;       // "glTF"
inline constexpr std::uint32_t json_chunk = 0x4E4F534A;  // "JSON"
inline constexpr std::uint32_t bin_chunk = 0x004E4942;   // "BIN\0"
inline constexpr int float_type = 5126;
inline constexpr int unsigned_int_type = 5125;
inline constexpr int array_buffer = 34962;
inline constexpr int element_array_buffer = 34963;

// The JSON's room: a few kilobytes, and for each node and each mesh more
// than its longest text (a name of up to 200 bytes, each escaped in at most
// 6, and sixteen numbers of at most 26 characters).
inline constexpr std::uint64_t json_base = 4096;
inline constexpr std::uint64_t json_per_node = 2048;
inline constexpr std::uint64_t json_per_piece = 4096;

inline std::uint64_t padded(std::uint64_t n) {
    return (n + 3) / 4 * 4;
}

// The file's bytes: its header, the JSON chunk of json bytes padded to
// whole words, and the BIN chunk of bin bytes.
inline std::uint64_t file_bytes(std::uint64_t json, std::uint64_t bin) {
    return 12 + 8 + padded(json) + 8 + bin;
}

// Writes the header, the JSON chunk and the BIN chunk's head: the bin
// bytes must follow.
inline void put_head(text::sink& out, const char* json, std::uint64_t json_length,
                     std::uint64_t bin) {
    char* p = out.room();
    p = text::put_u32(p, magic);
    p = text::put_u32(p, 2);
    p = text::put_u32(p, static_cast<std::uint32_t>(file_bytes(json_length, bin)));
    p = text::put_u32(p, static_cast<std::uint32_t>(padded(json_length)));
    p = text::put_u32(p, json_chunk);
    out.commit(p);
    out.put(json, json_length);
    out.put("   ", padded(json_length) - json_length);
    p = out.room();
    p = text::put_u32(p, static_cast<std::uint32_t>(bin));
    p = text::put_u32(p, bin_chunk);
    out.commit(p);
}

// JSON's text of a number: the shortest that reads back as the double, with
// no sign on a zero.
inline char* put_number(char* p, double v) {
    if (v == 0) v = 0;
    char text[32];
    for (int digits = 1; digits <= 17; digits++) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v) break;
    }
    const std::size_t n = std::strlen(text);
    std::memcpy(p, text, n);
    return p + n;
}

// A text as JSON's string holds it: its quotes and backslashes escaped (the
// names hold no control character).
inline char* put_string(char* p, const char* text) {
    *p++ = '"';
    for (const char* c = text; *c != '\0'; c++) {
        if (*c == '"' || *c == '\\') *p++ = '\\';
        *p++ = *c;
    }
    *p++ = '"';
    return p;
}

// A text growing in a table of room enough, as the constructor worked out.
struct json_text {
    char* at;
    char* end;

    void put(const char* text) {
        const std::size_t n = std::strlen(text);
        assert(at + n <= end);
        std::memcpy(at, text, n);
        at += n;
    }
    void number(double v) {
        assert(at + 32 <= end);
        at = put_number(at, v);
    }
    void count(std::uint64_t n) {
        char text[24];
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(n));
        put(text);
    }
    void string(const char* text) {
        assert(at + 2 * std::strlen(text) + 2 <= end);
        at = put_string(at, text);
    }
};

}  // namespace brevane::gltf::glb
