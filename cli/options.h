// The command line: options into settings, refusals, and the usage text.
#pragma once

namespace brevane::cli {

// Returns the part of pathname after its last backslash, or all of it when it
// has none; the result points into pathname.
const char* basename(const char* pathname);

// Returns the name for messages: basename(argv[0]), or "brevane" where that
// is empty (no argv[0], an empty one, or one that ends in a backslash).
const char* name_of_program(int argc, char* argv[]);

// Writes the usage text to standard output.
void usage();

// Reads the options of argv with getopt() and, when all are good, stores them
// in the settings; later options override earlier ones; the depth may be
// 1 to max_lattice_depth. Returns 0 to run. Returns 1 after reporting "invalid ..."
// (text/message.h) for a refused value, or the usage text to standard output for an unknown letter
// or a missing value; the settings are then left as they were. The caller exits with that status.
int handle_options(int argc, char* argv[]);

}  // namespace brevane::cli
