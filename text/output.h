// The block buffer between the text writers and standard output. Every
// text a program writes on standard output goes through it, so that all of
// it is waited for, written whole and checked the same way.
#pragma once

#include <cstddef>

namespace brevane::text {

// Largest item a writer may put in one go; room() never gives less.
inline constexpr std::size_t max_item_text = 4096;

// Returns a place for up to max_item_text bytes of text; hand the end of what
// was written to commit(). Whole blocks go to the output as the buffer fills.
char* room();
void commit(char* end);

// Appends a fixed text of any length.
void put(const char* text);

// True once a write has failed; from then on text is dropped, and the
// caller should stop computing it.
bool output_failed();

// Writes what is buffered, then closes the output, which a file system may
// use to report a late failure. Returns 0, or the errno of the first write
// or close that failed in the run (EIO where the system gave none). A
// non-blocking output is waited for, never given up on.
int close_output();

// Sends the text to the descriptor fd (standard output until then), which
// close_output() will close; clears the buffer and any failure: the
// writer's state of a fresh process, but for the descriptor.
void set_output(int fd);

}  // namespace brevane::text
