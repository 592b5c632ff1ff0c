// A silent option scanner in the manner of POSIX getopt, with state of its own
// (not the C library's): it never writes a message and leaves all reporting
// to its caller.
#pragma once

namespace brevane::cli {

// Index in argv of the argument being scanned, or of the next one; starts at 1.
extern int optind;
// After an option that takes an argument, its text, pointing into argv itself;
// after one without, nullptr.
extern char* optarg;
// The last option character examined, as an unsigned byte value.
extern int optopt;

// Returns the next option letter of argv that occurs in opts (a letter
// followed by ':' there takes an argument), '?' for a letter not in opts, for
// ':', or for a missing argument, and -1 at the end of the options: at the end
// of argv, at an argument that does not start with '-' or is just "-" (left
// for the caller), or after "--" (consumed). Several letters may share one
// argument ("-tm"); a letter that takes an argument takes the rest of its own
// argument, or else the whole next one, even if that starts with '-'.
int getopt(int argc, char* const argv[], const char* opts);

// Starts a fresh scan: optind 1, optarg nullptr, optopt 0, at a new argument.
void restart_scan();

}  // namespace brevane::cli
