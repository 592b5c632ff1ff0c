// What a run does when its standard output cannot take the text.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/run.h"

namespace brevane::test {
namespace {

TEST(OutputFailureTest, FullDeviceAndClosedStdoutEndTheRunWithStatusOne) {
    struct {
        const char* label;
        std::vector<std::string> args;
        stdout_kind kind;
        const char* reason;
    } cases[] = {
        {"full device, small scene", {"-r", "1"}, stdout_kind::dev_full, "No space left on device"},
        {"full device, large scene",
         {"-r", "12"},
         stdout_kind::dev_full,
         "No space left on device"},
        {"full device, mesh", {"-m", "-r", "7"}, stdout_kind::dev_full, "No space left on device"},
        {"closed stdout", {"-r", "12"}, stdout_kind::closed, "Bad file descriptor"},
    };
    // Depth 12 is 2.5 GB of text; a run that went on computing after the
    // first failed write would run into the test's time limit.
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        run_result r = run_program(c.args, "brevane", c.kind);
        EXPECT_EQ(r.status, 1);
        std::string message = std::string("brevane: cannot write the scene: ") + c.reason + "\n";
        ASSERT_GE(r.err.size(), message.size());
        EXPECT_EQ(r.err.substr(r.err.size() - message.size()), message);
    }
}

TEST(OutputFailureTest, ReaderThatStopsEndsTheRunBySigpipe) {
    run_result r = run_program({"-r", "12"}, "brevane", stdout_kind::pipe_closed_early, 1000);
    EXPECT_EQ(r.status, 128 + SIGPIPE);
    EXPECT_GE(r.out.size(), 1000u);
    EXPECT_EQ(r.out.substr(0, 40), "/* model data created by brevane V1.1  *");
}

}  // namespace
}  // namespace brevane::test
