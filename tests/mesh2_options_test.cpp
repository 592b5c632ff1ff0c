// brevane-mesh2's command line, in process: what each argument vector asks
// for, the options it leaves, and the one message of a refusal.
#include "cli/mesh2_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/capture.h"
#include "text/message.h"

namespace brevane::cli {
namespace {

struct read_result {
    mesh2_request request;
    mesh2::scene_options options;
    std::string err;
};

read_result read(std::vector<std::string> args) {
    args.insert(args.begin(), "brevane-mesh2");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    text::set_program_name("brevane-mesh2");
    read_result r;
    // Start from values no command line gives, to see what it leaves alone.
    r.options = {.depth = 99, .smooth = false, .closed = false};
    testing::internal::CaptureStderr();
    r.request = read_mesh2_options(static_cast<int>(args.size()), argv.data(), &r.options);
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

using Mesh2OptionsTest = test::clean_state;

TEST_F(Mesh2OptionsTest, AcceptedCommandLines) {
    struct {
        const char* label;
        std::vector<std::string> args;
        int depth;
        bool smooth, closed;
    } cases[] = {
        {"nothing: the options as they were", {}, 99, false, false},
        {"depth attached", {"-r5"}, 5, false, false},
        {"depth apart", {"-r", "5"}, 5, false, false},
        {"long depth with =", {"--depth=4"}, 4, false, false},
        {"long depth apart", {"--depth", "4"}, 4, false, false},
        {"bundled with the value attached", {"-scr2"}, 2, true, true},
        {"bundled, value apart", {"-cs", "-r", "2"}, 2, true, true},
        {"long flags", {"--smooth", "--closed", "-r1"}, 1, true, true},
        {"abbreviations", {"--dep=4", "--smo", "--clo"}, 4, true, true},
        {"shortest abbreviations", {"--d", "6", "--s", "--c"}, 6, true, true},
        {"the last depth wins", {"-r", "16", "-r", "7"}, 7, false, false},
        {"deepest", {"-r", "15"}, 15, false, false},
        {"deepest closed", {"-c", "-r", "13"}, 13, false, true},
        {"double dash ends the options", {"-r1", "--"}, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        read_result r = read(c.args);
        EXPECT_EQ(r.request, mesh2_request::run);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.options.depth, c.depth);
        EXPECT_EQ(r.options.smooth, c.smooth);
        EXPECT_EQ(r.options.closed, c.closed);
    }
}

TEST_F(Mesh2OptionsTest, HelpAndVersionWinOverWhatFollows) {
    struct {
        const char* label;
        std::vector<std::string> args;
        mesh2_request request;
    } cases[] = {
        {"help", {"--help"}, mesh2_request::help},
        {"short help", {"-h"}, mesh2_request::help},
        {"abbreviated help", {"--he"}, mesh2_request::help},
        {"help after options", {"-s", "-r", "2", "--help"}, mesh2_request::help},
        {"help before a bad depth", {"-h", "-r", "0"}, mesh2_request::help},
        {"version", {"--version"}, mesh2_request::version},
        {"abbreviated version", {"--v"}, mesh2_request::version},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        read_result r = read(c.args);
        EXPECT_EQ(r.request, c.request);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.options.depth, 99);
    }
}

TEST_F(Mesh2OptionsTest, RefusalsNameTheProblemAndLeaveTheOptions) {
    struct {
        const char* label;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"depth zero", {"-r", "0"}, "invalid depth '0': it must be 1 to 15"},
        {"too deep", {"-r", "16"}, "invalid depth '16': it must be 1 to 15"},
        {"too deep closed", {"-r", "14", "-c"}, "invalid depth '14': it must be 1 to 13 with -c"},
        {"trailing text", {"-r", "3x"}, "invalid depth '3x': it must be 1 to 15"},
        {"sign", {"-r", "+3"}, "invalid depth '+3': it must be 1 to 15"},
        {"empty depth", {"--depth="}, "invalid depth '': it must be 1 to 15"},
        {"huge depth",
         {"-r", "99999999999999999999"},
         "invalid depth '99999999999999999999': it must be 1 to 15"},
        {"an option as the depth",
         {"-r", "--smooth"},
         "invalid depth '--smooth': it must be 1 to 15"},
        {"unknown letter", {"-x"}, "invalid option -- 'x'"},
        {"unknown letter in a bundle", {"-sx"}, "invalid option -- 'x'"},
        {"unknown letter first in a bundle", {"-xs"}, "invalid option -- 'x'"},
        {"colon", {"-:"}, "invalid option -- ':'"},
        {"unknown long option", {"--depht=3"}, "unrecognized option '--depht=3'"},
        {"abbreviation of nothing", {"--smoother"}, "unrecognized option '--smoother'"},
        {"ambiguous abbreviation",
         {"--=3"},
         "option '--' is ambiguous; possibilities: '--depth' '--smooth' '--closed' '--help' "
         "'--version'"},
        {"value for a flag", {"--smooth=yes"}, "option '--smooth' does not take an argument"},
        {"value for an abbreviated flag", {"--he=1"}, "option '--help' does not take an argument"},
        {"missing depth", {"-r"}, "option requires an argument -- 'r'"},
        {"missing depth in a bundle", {"-sr"}, "option requires an argument -- 'r'"},
        {"missing long depth", {"--depth"}, "option '--depth' requires an argument"},
        {"missing abbreviated depth", {"--dep"}, "option '--depth' requires an argument"},
        {"operand", {"foo"}, "unexpected operand 'foo'"},
        {"operand after options", {"-s", "foo"}, "unexpected operand 'foo'"},
        {"operand before options", {"foo", "-s"}, "unexpected operand 'foo'"},
        {"operand after --", {"--", "-s"}, "unexpected operand '-s'"},
        {"lone dash", {"-"}, "unexpected operand '-'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        read_result r = read(c.args);
        EXPECT_EQ(r.request, mesh2_request::misuse);
        EXPECT_EQ(r.err, "brevane-mesh2: " + c.err + "\n");
        EXPECT_EQ(r.options.depth, 99);
        EXPECT_FALSE(r.options.smooth || r.options.closed);
    }
}

}  // namespace
}  // namespace brevane::cli
