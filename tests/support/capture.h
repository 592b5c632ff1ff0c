// What the unit tests share: the scene text captured in a string, counts in
// it, and a fixture that gives every test the state a fresh process has.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace brevane::test {

// Starts capturing the scene text; drops anything buffered before.
void begin_capture();
// Closes the output and returns everything written since begin_capture();
// the writer is back at standard output, with no point or radius texts kept.
std::string end_capture();

// How often what occurs in text, counting overlapping places.
std::size_t count_of(const std::string& text, const std::string& what);

// The lines of text without their line ends; text must end in one.
std::vector<std::string> lines_of(const std::string& text);

// The state of a fresh process (reset_run_state), and no capture under
// way: before each test and after it.
void reset_state();

class clean_state : public ::testing::Test {
  protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }
};

}  // namespace brevane::test
