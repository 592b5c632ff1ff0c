#include "tests/support/run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace brevane::test {

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string temp_path(const char* what) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/brevane_test_" +
           std::to_string(getpid()) + "_" + what;
}

using deadline_clock = std::chrono::steady_clock;

// Waits until the program ends or the deadline passes, when it is killed;
// either way it is left unreaped, so that what the system counted of it
// can still be read. Returns false where it was killed.
bool wait_for_end(pid_t pid, deadline_clock::time_point deadline) {
    std::chrono::microseconds pause(50);
    for (;;) {
        siginfo_t info{};
        if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
            if (errno == EINTR) continue;
            return true;  // waitpid reports what is wrong
        }
        if (info.si_pid == pid) return true;
        if (deadline_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            while (waitid(P_PID, pid, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
            }
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10'000));
    }
}

// The write calls of the ended, unreaped process pid, its threads' included.
std::optional<std::size_t> write_calls_of(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    std::size_t value = 0;
    while (io >> key >> value) {
        if (key == "syscw:") return value;
    }
    return std::nullopt;
}

}  // namespace

run_result run(const std::string& program, const std::vector<std::string>& args,
               const run_options& options) {
    const stdout_kind kind = options.kind;
    std::string out_path = temp_path("out"), err_path = temp_path("err");
    std::vector<char*> argv;
    std::vector<std::string> words = args;
    words.insert(words.begin(), options.argv0.value_or(program));
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int pipe_fds[2] = {-1, -1};
    const bool piped = kind == stdout_kind::pipe || kind == stdout_kind::counted;
    if (piped && pipe(pipe_fds) != 0) std::abort();
    std::size_t prefilled = 0;
    if (options.fill_pipe) {
        fcntl(pipe_fds[1], F_SETPIPE_SZ, 1 << 20);
        fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);
        const std::vector<char> filler(65536, '#');
        for (ssize_t n; (n = write(pipe_fds[1], filler.data(), filler.size())) > 0;) {
            prefilled += static_cast<std::size_t>(n);
        }
        fcntl(pipe_fds[1], F_SETFL, 0);
    }
    if (options.nonblocking) fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);

    const auto deadline = deadline_clock::now() + std::chrono::seconds(options.hang_limit_seconds);
    pid_t pid = fork();
    if (pid == 0) {
        if (options.address_space != 0) {
            rlimit limit{options.address_space, options.address_space};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
        }
        if (options.file_size != 0) {
            rlimit limit{options.file_size, options.file_size};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
        }
        // As from a shell: a write past the limit raises SIGXFSZ, which the
        // programs must turn into a failed write themselves.
        signal(SIGXFSZ, SIG_DFL);
        // As from a shell, a reader that goes away ends the writer by SIGPIPE,
        // unless the test starts it with SIGPIPE ignored.
        signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL);
        dup2(open("/dev/null", O_RDONLY), 0);
        if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) _exit(126);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, 2);
        switch (kind) {
            case stdout_kind::file:
                dup2(open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
                break;
            case stdout_kind::dev_full:
                dup2(open("/dev/full", O_WRONLY), 1);
                break;
            case stdout_kind::dev_null:
                dup2(open("/dev/null", O_WRONLY), 1);
                break;
            case stdout_kind::closed:
                close(1);
                break;
            case stdout_kind::pipe:
            case stdout_kind::counted:
                dup2(pipe_fds[1], 1);
                close(pipe_fds[0]);
                close(pipe_fds[1]);
                break;
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }

    run_result r;
    r.prefilled = prefilled;
    if (piped) {
        close(pipe_fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(options.start_delay_ms));
        std::vector<char> block(options.read_block);
        while (options.read_limit == 0 || r.out.size() < options.read_limit) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - deadline_clock::now());
            pollfd readable{pipe_fds[0], POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) == 0) break;
            ssize_t n = read(pipe_fds[0], block.data(), block.size());
            if (n <= 0) break;
            r.out_bytes += static_cast<std::size_t>(n);
            if (kind == stdout_kind::pipe) r.out.append(block.data(), static_cast<std::size_t>(n));
            std::this_thread::sleep_for(std::chrono::microseconds(options.pause_us));
        }
        close(pipe_fds[0]);
    }
    if (!wait_for_end(pid, deadline)) {
        ADD_FAILURE() << program << " did not end within " << options.hang_limit_seconds
                      << " s, and was killed";
    }
    r.write_calls = write_calls_of(pid);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.peak_resident = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (kind == stdout_kind::file) r.out = slurp(out_path);
    r.err = slurp(err_path);
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    return r;
}

run_result run_program(const std::vector<std::string>& args, run_options options) {
    if (!options.argv0) options.argv0 = "brevane";
    return run(BREVANE_PROGRAM, args, options);
}

run_result run_mesh2(const std::vector<std::string>& args, run_options options) {
    if (!options.argv0) options.argv0 = "brevane-mesh2";
    return run(BREVANE_MESH2, args, options);
}

std::string model_text(const std::vector<std::string>& args) {
    run_result r = run(BREVANE_MODEL, args);
    if (r.status != 0) std::abort();
    return r.out;
}

memory_refusal read_memory_refusal(const std::string& message, const std::string& kind) {
    const std::regex pattern(
        "^brevane-mesh2: the (scene|model|table) would take ([0-9.]+) "
        "(B|KiB|MiB|GiB|TiB) of " +
        kind +
        ", and (the process|its control group) may have ([0-9.]+) "
        "(B|KiB|MiB|GiB|TiB) \\((its limit, ulimit -v|memory.max)\\)\n$");
    std::smatch m;
    memory_refusal r;
    if (!std::regex_match(message, m, pattern)) return r;
    auto bytes = [](const std::string& number, const std::string& unit) {
        double v = std::stod(number);
        for (const char* u : {"KiB", "MiB", "GiB", "TiB"}) {
            if (unit == "B") break;
            v *= 1024;
            if (unit == u) break;
        }
        return v;
    };
    r.ok = true;
    r.wanted = bytes(m[2], m[3]);
    r.allowed = bytes(m[5], m[6]);
    return r;
}

}  // namespace brevane::test
