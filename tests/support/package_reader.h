// An independent reader of the packages brevane-mesh2 writes, for the
// tests: a zip archive of stored entries (PKWARE's APPNOTE.TXT), by its
// central directory, its ZIP64 records where it has them, and each entry's
// local header, every CRC-32 worked out again here a bit at a time; and a
// 3MF package's model in it. It shares no code with the program's
// libraries. Malformed input is an error text, never a crash.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/mesh_reader.h"

namespace brevane::test {

struct zip_entry {
    std::string name;
    std::string data;
    std::uint16_t version_needed = 0;  // of the local header
    bool descriptor = false;           // sizes and CRC after the data
    bool zip64 = false;                // sizes in ZIP64's extra field
};

struct zip_read_result {
    std::vector<zip_entry> entries;  // in the central directory's order
    bool zip64_end = false;          // the ZIP64 end record and locator are there
    std::string error;

    bool ok() const { return error.empty(); }
};

// Returns the CRC-32 of zip (the reflected polynomial 0xEDB88320), one bit
// at a time.
std::uint32_t plain_crc32(std::string_view bytes) noexcept;

// Reads bytes as a zip archive whose entries are stored, not compressed:
// the end of the central directory (the last 22 bytes: no comment), the
// directory, and each entry's local header and bytes, each of whose CRC and
// sizes must agree with the directory's, and with its data descriptor's
// where its flag says there is one; nothing may lie between the parts.
zip_read_result read_zip(std::string_view bytes);

struct threemf_read_result {
    mesh_read_result model;  // the object's mesh; its name the object's
    std::string unit;        // the model's unit attribute
    std::string object_type;
    std::array<double, 12> transform{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};  // the build item's
    int objects = 0;
    int items = 0;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Reads a 3MF package: its [Content_Types].xml (the model's content type
// by the extension "model"), _rels/.rels (its start part, the model), and
// the model: one <object> with a <mesh> of <vertex x y z> and <triangle v1
// v2 v3>, each index within the vertices, and the <build>'s <item>s.
threemf_read_result read_3mf(std::string_view bytes);

}  // namespace brevane::test
