// The letters that name kinds, as a spreadsheet names its columns: kind 0
// is A, 25 is Z, then AA, AB, ... AZ, BA, ...
#pragma once

#include <cstdint>

namespace brevane::text {

// The letters of kind k, NUL-terminated (at most 14 for any 64-bit k).
struct letters {
    char text[16];
};

letters letters_of(std::uint64_t k);

}  // namespace brevane::text
