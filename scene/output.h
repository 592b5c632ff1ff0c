// The block buffer between the scene writers and standard output.
#pragma once

#include <cstddef>
#include <cstdio>

namespace brevane::scene {

// Largest item a writer may put in one go; room() never gives less.
inline constexpr std::size_t max_item_text = 4096;

// Returns a place for up to max_item_text bytes of text; hand the end of what
// was written to commit(). Whole blocks go to the stream as the buffer fills.
char* room();
void commit(char* end);

// Appends a fixed text of at most max_item_text bytes.
void put(const char* text);

// Writes what is buffered, then flushes the stream. Returns 0, or the errno
// of the first failed write (EIO where the system gave none).
int flush_output();

// True once a write has failed; from then on text is dropped.
bool output_failed();

// Sends the text to stream instead of standard output and clears any earlier
// failure; what is still buffered is dropped. For tests.
void set_output(std::FILE* stream);

}  // namespace brevane::scene
