// Whole runs of the built program: arguments in, both streams and status out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run.h"

namespace brevane::test {
namespace {

const std::string usage_text =
    "BREVANE V1.1     Brevane generator for POV-Ray V2.n      23-01-94\n"
    "by the brevane authors, <brevane@example.org>\n"
    "\n"
    "usage:\n"
    "\tbrevane [-r depth] [-t | -m [-p radius] [-j radius]]\n"
    "\n"
    "\t-r depth      recursion depth (default: 3)\n"
    "\t-t            generate triangles (default)\n"
    "\t-m            generate pipe mesh\n"
    "\t-p radius     pipe radius (mesh only) (default: 0.0100)\n"
    "\t-j radius     joint radius (mesh only) (default: 0.0150)\n"
    "\n"
    "brevane is free software under the MIT License: you may copy, change and\n"
    "pass it on, provided its copyright and permission notice go with it.\n";

std::string summary(int depth, bool mesh, const char* pipe = "0.0100",
                    const char* joint = "0.0150") {
    std::string s = "recursion depth: " + std::to_string(depth) +
                    "\n           mode: " + (mesh ? "mesh\n" : "triangles\n");
    if (mesh) s += std::string("    pipe radius: ") + pipe + "\n   joint radius: " + joint + "\n";
    return s;
}

// The scene the plain model writes for these arguments.
std::string scene(int depth, bool mesh, const char* pipe = "0.01", const char* joint = "0.015") {
    std::vector<std::string> args{"-r", std::to_string(depth), "-p", pipe, "-j", joint};
    if (mesh) args.push_back("-m");
    return model_text(args);
}

struct run_case {
    const char* label;
    std::vector<std::string> args;
    std::string out, err;
    int status;
};

void expect_runs(const std::vector<run_case>& cases, const std::string& argv0 = "brevane") {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        run_result r = run_program(c.args, {.argv0 = argv0});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(r.out == c.out) << "standard output differs, " << r.out.size() << " bytes vs "
                                    << c.out.size() << "; starts: " << r.out.substr(0, 300);
    }
}

TEST(ProgramTest, SettingsReachTheSceneAndTheSummary) {
    expect_runs({
        {"defaults", {}, scene(3, false), summary(3, false), 0},
        {"depth 1", {"-r", "1"}, scene(1, false), summary(1, false), 0},
        {"depth in the same argument", {"-r5"}, scene(5, false), summary(5, false), 0},
        {"mesh", {"-m"}, scene(3, true), summary(3, true), 0},
        {"mesh depth 1", {"-r", "1", "-m"}, scene(1, true), summary(1, true), 0},
        {"radii in mesh mode",
         {"-m", "-p", ".5", "-j", "1e-2"},
         scene(3, true, "0.5", "0.01"),
         summary(3, true, "0.5000", "0.0100"),
         0},
        {"tiny radius, written 0.0000",
         {"-m", "-r2", "-p", "1e-300"},
         scene(2, true, "1e-300"),
         summary(2, true, "0.0000"),
         0},
        {"large radius is not cut",
         {"-mr1", "-j", "12.5"},
         scene(1, true, "0.01", "12.5"),
         summary(1, true, "0.0100", "12.5000"),
         0},
        {"radii ignored in triangle mode",
         {"-p", "2", "-j", "3"},
         scene(3, false),
         summary(3, false),
         0},
        {"trailing text after numbers",
         {"-r", "2x", "-m", "-p", "0.02mm"},
         scene(2, true, "0.02"),
         summary(2, true, "0.0200"),
         0},
        {"white space and sign", {"-r", " +2"}, scene(2, false), summary(2, false), 0},
        {"largest depth is accepted", {"-r", "32", "-x"}, usage_text, "", 1},
    });
}

TEST(ProgramTest, LaterOptionsOverrideEarlierOnes) {
    expect_runs({
        {"-t -m", {"-t", "-m", "-r1"}, scene(1, true), summary(1, true), 0},
        {"-tm", {"-tm", "-r1"}, scene(1, true), summary(1, true), 0},
        {"-m -t", {"-m", "-t", "-r1"}, scene(1, false), summary(1, false), 0},
        {"-m -t -m", {"-m", "-t", "-m", "-r1"}, scene(1, true), summary(1, true), 0},
        {"depth twice", {"-r", "4", "-r", "1"}, scene(1, false), summary(1, false), 0},
    });
}

TEST(ProgramTest, ScanStopsAtTheFirstNonOption) {
    expect_runs({
        {"word", {"foo", "-m"}, scene(3, false), summary(3, false), 0},
        {"lone dash", {"-r1", "-", "-m"}, scene(1, false), summary(1, false), 0},
        {"double dash", {"-r1", "--", "-m"}, scene(1, false), summary(1, false), 0},
    });
}

TEST(ProgramTest, RefusedValues) {
    const std::string depth = "brevane: invalid recursion depth\n";
    const std::string pipe = "brevane: invalid pipe radius\n";
    const std::string joint = "brevane: invalid joint radius\n";
    expect_runs({
        {"zero depth", {"-r", "0"}, "", depth, 1},
        {"depth without digits", {"-r", "x"}, "", depth, 1},
        {"empty depth", {"-r", ""}, "", depth, 1},
        {"an option as the depth", {"-r", "-m"}, "", depth, 1},
        {"negative depth", {"-r", "-3"}, "", depth, 1},
        {"depth above the maximum", {"-r", "33"}, "", depth, 1},
        {"huge depth", {"-r", "10000000"}, "", depth, 1},
        {"depth beyond long", {"-r", "99999999999999999999"}, "", depth, 1},
        {"depth that wraps in 32 bits", {"-r", "4294967297"}, "", depth, 1},
        {"zero pipe radius", {"-m", "-p", "0"}, "", pipe, 1},
        {"negative zero pipe radius", {"-p", "-0"}, "", pipe, 1},
        {"pipe radius that is no number", {"-p", "abc"}, "", pipe, 1},
        {"zero joint radius", {"-j", "0.0"}, "", joint, 1},
        {"negative pipe radius", {"-m", "-p", "-0.02"}, "", pipe, 1},
        {"negative pipe radius in triangle mode", {"-p", "-0.02"}, "", pipe, 1},
        {"negative joint radius", {"-m", "-j", "-1"}, "", joint, 1},
        {"negative joint radius in triangle mode", {"-j", "-1"}, "", joint, 1},
        {"tiny negative radius", {"-m", "-p", "-1e-300"}, "", pipe, 1},
        {"nan radius", {"-j", "nan"}, "", joint, 1},
        {"infinite radius", {"-p", "inf"}, "", pipe, 1},
        {"negative infinite radius", {"-p", "-inf"}, "", pipe, 1},
        {"overflowing radius", {"-j", "1e999"}, "", joint, 1},
        {"first refusal wins", {"-r", "0", "-p", "0"}, "", depth, 1},
        {"refusal before an unknown letter", {"-p", "0", "-x"}, "", pipe, 1},
    });
}

TEST(ProgramTest, UsageForUnknownLettersAndMissingValues) {
    expect_runs({
        {"unknown letter", {"-x"}, usage_text, "", 1},
        {"colon", {"-:"}, usage_text, "", 1},
        {"usage shows the built-in depth", {"-r", "5", "-x"}, usage_text, "", 1},
        {"missing depth", {"-r"}, usage_text, "", 1},
        {"missing pipe radius", {"-m", "-p"}, usage_text, "", 1},
        {"missing joint radius", {"-mj"}, usage_text, "", 1},
        {"unknown letter after a good one", {"-tx"}, usage_text, "", 1},
    });
}

TEST(ProgramTest, MessagesNameTheProgramAfterItsLastBackslash) {
    expect_runs({{"backslashes", {"-r", "0"}, "", "BREVANE.EXE: invalid recursion depth\n", 1}},
                "D:\\TOOLS\\BREVANE.EXE");
    expect_runs({{"slashes are kept", {"-p", "0"}, "", "./bin/brevane: invalid pipe radius\n", 1}},
                "./bin/brevane");
    // With nothing to name, the messages name the program as it is known.
    expect_runs({{"trailing backslash", {"-j", "0"}, "", "brevane: invalid joint radius\n", 1}},
                "C:\\");
    expect_runs({{"empty argv[0]", {"-r", "0"}, "", "brevane: invalid recursion depth\n", 1}}, "");
}

}  // namespace
}  // namespace brevane::test
