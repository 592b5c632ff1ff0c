// Messages on standard error: one line each, "NAME: text", where NAME is the
// program's name as set once by main; and the end of a run's text, with the
// message and the exit status for a failed write.
#pragma once

namespace brevane::text {

// Sets the name that starts every message; name must outlive the run.
void set_program_name(const char* name);

// Writes "NAME: ", the printf-style text and a line end to standard error,
// in one write; NAME is "brevane" until set_program_name().
[[gnu::format(printf, 1, 2)]] void report(const char* format, ...);

// Writes the rest of the text and closes standard output (close_output()).
// Returns 0, or 1 after reporting "cannot write the WHAT: REASON" for the
// first write or close that failed: the exit status of a run.
int finish_text(const char* what);

}  // namespace brevane::text
