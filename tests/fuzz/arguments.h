// What both fuzz targets share: a fuzzer's input as an argument vector, and
// the check that ends a run that breaks a rule.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace brevane::test {

// The input split at NUL bytes into at most 63 arguments after argv0, each
// a heap block of its own, so that reading past one is caught; argv ends
// with nullptr. Frees the blocks when it goes.
struct fuzz_arguments {
    std::vector<char*> argv;

    fuzz_arguments(const char* argv0, const std::uint8_t* data, std::size_t size) {
        std::vector<std::string> words{argv0};
        words.emplace_back();
        for (std::size_t i = 0; i < size && words.size() < 64; i++) {
            if (data[i] == 0) {
                words.emplace_back();
            } else {
                words.back() += static_cast<char>(data[i]);
            }
        }
        for (const std::string& w : words) {
            char* copy = static_cast<char*>(std::malloc(w.size() + 1));
            std::memcpy(copy, w.c_str(), w.size() + 1);
            argv.push_back(copy);
        }
        argv.push_back(nullptr);
    }
    fuzz_arguments(const fuzz_arguments&) = delete;
    fuzz_arguments& operator=(const fuzz_arguments&) = delete;
    ~fuzz_arguments() {
        for (char* a : argv) std::free(a);
    }

    int argc() const { return static_cast<int>(argv.size()) - 1; }
};

// Ends the run with what went wrong, for the fuzzer to keep the input.
inline void check(bool ok, const char* fuzzer, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", fuzzer, what);
        std::abort();
    }
}

}  // namespace brevane::test
