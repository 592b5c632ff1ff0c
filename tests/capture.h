// Runs library code with the scene text going to a string instead of stdout.
#pragma once

#include <string>

namespace brevane::test {

// Starts capturing the scene text; drops anything buffered before.
void begin_capture();
// Flushes and returns everything written since begin_capture().
std::string end_capture();

// The whole text of a run with the given settings, as main writes it.
std::string scene_text(int mode, int depth);

// Restores the built-in settings and empties the mesh lists.
void reset_settings();

}  // namespace brevane::test
