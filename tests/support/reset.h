// The state a fresh process starts with, for runs in one process (the tests
// and the fuzzers).
#pragma once

namespace brevane::test {

// Puts back everything process-wide that a run reads or changes: brevane's
// settings and option scanner, the program name of messages, the writer
// (standard output, nothing buffered, no failure), the kept point and
// radius texts, the pipe mesh's sets and brevane-mesh2's tables.
void reset_run_state();

}  // namespace brevane::test
