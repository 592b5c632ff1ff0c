// Runs a program with given arguments and collects what it writes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brevane::test {

// Whether this build runs under AddressSanitizer or ThreadSanitizer, whose
// allocators need far more address space than the programs do, and which
// write lines of their own ("==PID==WARNING: ...") about allocations they
// refuse.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif
#else
inline constexpr bool sanitized = false;
#endif

struct run_result {
    std::string out;  // standard output
    std::string err;  // standard error
    int status;       // exit status, or 128 + signal
    // The write calls the program made, on every descriptor (standard error
    // too), failed ones included, as the system counted them for the whole
    // process (/proc/PID/io, syscw); none where the system keeps no count.
    std::optional<std::size_t> write_calls;
    // pipe with fill_pipe: how many bytes of the test's own stood in the
    // pipe before the program started; out begins with them.
    std::size_t prefilled = 0;
    // counted: the bytes that came through the pipe, kept nowhere.
    std::size_t out_bytes = 0;
    // The most resident memory the program held, as the system measured
    // it (getrusage's ru_maxrss of the child), in bytes.
    std::size_t peak_resident = 0;
};

// Where standard output goes: a file, /dev/full, /dev/null (a whole run,
// without keeping its text), nowhere (closed), a pipe that this process
// reads (see run_options), or one it reads and counts, keeping nothing.
enum class stdout_kind { file, dev_full, dev_null, closed, pipe, counted };

struct run_options {
    std::optional<std::string> argv0 = {};  // none: the program's path
    stdout_kind kind = stdout_kind::file;   // where standard output goes
    std::string dir = {};                   // working directory; empty: this one
    std::size_t address_space = 0;          // limit in bytes (RLIMIT_AS); 0: none
    // file: the largest file the program may write (RLIMIT_FSIZE), with
    // SIGXFSZ as a shell leaves it, so that a write past it ends the
    // program unless it ignores the signal; 0: none.
    std::size_t file_size = 0;
    bool ignore_sigpipe = false;  // as a program started with SIGPIPE ignored
    // pipe: the reader closes the pipe after read_limit bytes (0: reads to
    // the end), starts reading after start_delay_ms, pauses pause_us after
    // each read of read_block bytes; nonblocking sets O_NONBLOCK on the
    // program's end.
    std::size_t read_limit = 0;
    int start_delay_ms = 0;
    int pause_us = 0;
    std::size_t read_block = 4096;
    bool nonblocking = false;
    // pipe: the pipe is enlarged as far as the program could enlarge it
    // and filled before the program starts, so that its first write finds
    // no room until the reader starts.
    bool fill_pipe = false;
    // A guard against a hang, not a measure of speed: a program still
    // running after this many seconds is killed and the test fails with a
    // message that it did not end.
    int hang_limit_seconds = 120;
};

// Runs program with the arguments args, standard input from /dev/null.
run_result run(const std::string& program, const std::vector<std::string>& args,
               const run_options& options = {});

// Runs the built brevane; argv0 "brevane" unless the options name another.
run_result run_program(const std::vector<std::string>& args, run_options options = {});

// Runs the built brevane-mesh2; argv0 "brevane-mesh2" unless the options
// name another.
run_result run_mesh2(const std::vector<std::string>& args, run_options options = {});

// A refusal of memory that the process may not have: what it says the
// run would take and what it may have, in bytes, read from "would take X
// of WHAT, and ... may have Y (LIMIT)" with X and Y in binary units ("7.10
// GiB"); kind is "address space" or "memory". ok is false where the
// message is not one.
struct memory_refusal {
    bool ok = false;
    double wanted = 0;
    double allowed = 0;
};
memory_refusal read_memory_refusal(const std::string& message, const std::string& kind);

// The scene text that the plain model of the program writes for these
// arguments (-m, -t, -r N, -p X, -j Y, each value a separate argument).
std::string model_text(const std::vector<std::string>& args);

}  // namespace brevane::test
