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
// Flushes and returns everything written since begin_capture().
std::string end_capture();

// How often what occurs in text, counting overlapping places.
std::size_t count_of(const std::string& text, const std::string& what);

// The lines of text without their line ends; text must end in one.
std::vector<std::string> lines_of(const std::string& text);

// Built-in settings, a scanner at its start, scene text to standard output
// with no failure, and no mesh open: before each test and after it.
void reset_state();

class clean_state : public ::testing::Test {
  protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }
};

}  // namespace brevane::test
