// Zeroed tables whose memory is all there before the first byte of text.
#pragma once

#include <cstddef>

namespace brevane::geometry {

// Returns count zeroed elements of size bytes each, to be released with
// std::free, or nullptr when the memory cannot be had (or count * size
// overflows). calloc hands out pages that the system provides only when
// first written, and under a memory limit a page it cannot provide then
// kills the process, halfway through the scene. One byte of every page is
// written here instead, before any text: for 64 MB this takes about 30 ms.
void* new_table(std::size_t count, std::size_t size);

}  // namespace brevane::geometry
