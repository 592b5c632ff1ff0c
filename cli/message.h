// Messages on standard error: one line each, "NAME: text", where NAME is the
// program's name as set once by main.
#pragma once

namespace brevane::cli {

// Sets the name that starts every message; name must outlive the run.
void set_program_name(const char* name);

// Returns the name set, or "brevane" before any.
const char* program_name();

// Writes "NAME: " and the printf-style text to standard error, then a line end.
[[gnu::format(printf, 1, 2)]] void report(const char* format, ...);

// Writes the rest of the scene and closes standard output. Returns 0, or 1
// after reporting "cannot write the scene: REASON" for the first write or
// close that failed: the exit status of a run.
int close_scene();

}  // namespace brevane::cli
