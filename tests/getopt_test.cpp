#include "cli/getopt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brevane::cli {
namespace {

struct scan_case {
    const char* label;
    std::vector<std::string> args;  // after argv[0]
    // Each result as the letter, then ":" and optarg when it is set.
    std::vector<std::string> results;
    int optind_after;
};

// Scans args to the first -1 and records what each call returned.
std::vector<std::string> scan(std::vector<std::string> args, int* optind_after) {
    args.insert(args.begin(), "brevane");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());

    restart_scan();
    std::vector<std::string> results;
    for (int letter; (letter = getopt(argc, argv.data(), "tmr:p:j:")) != -1;) {
        std::string r(1, static_cast<char>(letter));
        if (optarg != nullptr) {
            // optarg must point into argv itself, not at a copy.
            bool inside = false;
            for (int i = 1; i < argc; i++) {
                inside |= optarg >= argv[i] && optarg <= argv[i] + args[i].size();
            }
            EXPECT_TRUE(inside) << "optarg outside argv";
            r += std::string(":") + optarg;
        }
        results.push_back(r);
        if (results.size() > 20) break;
    }
    *optind_after = optind;
    return results;
}

TEST(GetoptTest, Table) {
    const scan_case cases[] = {
        {"no arguments", {}, {}, 1},
        {"value in the same argument", {"-r5"}, {"r:5"}, 2},
        {"value in the next argument", {"-r", "5"}, {"r:5"}, 3},
        {"shared letters", {"-tm"}, {"t", "m"}, 2},
        {"letter with value ends the argument", {"-tr5"}, {"t", "r:5"}, 2},
        {"value that looks like an option", {"-r", "-3"}, {"r:-3"}, 3},
        {"value that is an option letter", {"-r", "-m"}, {"r:-m"}, 3},
        {"missing value", {"-r"}, {"?"}, 2},
        {"missing value after letters", {"-mp"}, {"m", "?"}, 2},
        {"unknown letter, scan goes on", {"-x", "-t"}, {"?", "t"}, 3},
        {"unknown letter, same argument goes on", {"-xt"}, {"?", "t"}, 2},
        {"colon is never a letter", {"-:"}, {"?"}, 2},
        {"lone dash stops, not consumed", {"-", "-m"}, {}, 1},
        {"double dash stops, consumed", {"--", "-m"}, {}, 2},
        {"double dash after options", {"-t", "--", "-m"}, {"t"}, 3},
        {"non-option word stops the scan", {"foo", "-m"}, {}, 1},
        {"word after options", {"-m", "foo", "-t"}, {"m"}, 2},
        {"empty argument stops the scan", {"", "-m"}, {}, 1},
        {"empty value", {"-p", ""}, {"p:"}, 3},
        {"all options", {"-m", "-p", ".5", "-j1e-2", "-r", "4"}, {"m", "p:.5", "j:1e-2", "r:4"}, 7},
        {"letter without value clears optarg",
         {"-r3", "-t", "-j", "2", "-m"},
         {"r:3", "t", "j:2", "m"},
         6},
        {"high byte is unknown", {"-\xff"}, {"?"}, 2},
        {"three dashes", {"---"}, {"?", "?"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        int after = 0;
        EXPECT_EQ(scan(c.args, &after), c.results);
        EXPECT_EQ(after, c.optind_after);
    }
}

TEST(GetoptTest, OptoptHoldsTheLastLetterAsUnsigned) {
    int after = 0;
    scan({"-\xe9"}, &after);
    EXPECT_EQ(optopt, 0xe9);
    scan({"-tr", "3"}, &after);
    EXPECT_EQ(optopt, 'r');
}

TEST(GetoptTest, OptargStaysAfterUnknownLetter) {
    std::string a0 = "brevane", a1 = "-r3", a2 = "-x";
    char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    restart_scan();
    EXPECT_EQ(getopt(3, argv, "tmr:p:j:"), 'r');
    EXPECT_EQ(getopt(3, argv, "tmr:p:j:"), '?');
    EXPECT_EQ(optarg, argv[1] + 2);
    EXPECT_EQ(getopt(3, argv, "tmr:p:j:"), -1);
    EXPECT_EQ(getopt(3, argv, "tmr:p:j:"), -1);  // stays at the end
}

}  // namespace
}  // namespace brevane::cli
