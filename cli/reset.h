// The state a fresh process starts with, for runs in one process (tests).
#pragma once

namespace brevane::cli {

// Puts back everything process-wide that a run reads or changes: the
// settings to their defaults, the option scanner to its start, the scene
// writers (output, kept point and radius texts) and the mesh's sets.
void reset_run_state();

}  // namespace brevane::cli
