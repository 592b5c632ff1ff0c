// Messages on standard error: one line each, "NAME: text", where NAME is the
// program's name as set once by main; and the end of a run's text, with the
// message and the exit status for a failed write.
#pragma once

#include <cstddef>

namespace brevane::text {

class output;

// Sets the name that starts every message; name must outlive the run.
void set_program_name(const char* name);
const char* program_name();

// Writes "NAME: ", the printf-style text and a line end to standard error,
// in one write; NAME is "brevane" until set_program_name().
[[gnu::format(printf, 1, 2)]] void report(const char* format, ...);

// A value from outside (an argument) as a message shows it, on one line
// and unmistakable: every byte but printable ASCII, and the backslash, as
// an escape (\n, \t, \r, \\, or \xHH); at most max_shown bytes of the
// value, and "..." after a longer one.
struct shown_value {
    static constexpr std::size_t max_shown = 200;
    char text[4 * max_shown + 4];
};
shown_value shown(const char* value);
shown_value shown(const char* value, std::size_t length);

// Writes the rest of the text and closes the output (output::close()).
// Returns 0, or 1 after reporting "cannot write the WHAT: REASON" for the
// first write or close that failed: the exit status of a run.
int finish_text(output& out, const char* what);

}  // namespace brevane::text
