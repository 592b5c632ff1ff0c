#include "text/progress.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "text/message.h"

namespace brevane::text {

namespace {

std::int64_t now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The line's width: enough for the longest line, so that writing one over
// a longer one leaves nothing of it.
constexpr int width = 72;

}  // namespace

byte_text bytes_for_people(std::uint64_t n) {
    byte_text b;
    constexpr const char* units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (n < 1024) {
        std::snprintf(b.text, sizeof b.text, "%llu B", static_cast<unsigned long long>(n));
        return b;
    }
    double v = static_cast<double>(n) / 1024;
    int unit = 0;
    while (v >= 1024 && unit < 5) {
        v /= 1024;
        unit++;
    }
    // Three figures: 7.10, 12.3, 512.
    const int decimals = v < 10 ? 2 : v < 100 ? 1 : 0;
    std::snprintf(b.text, sizeof b.text, "%.*f %s", decimals, v, units[unit]);
    return b;
}

progress::progress(const char* what, std::uint64_t total, bool show)
    : what_(what), total_(total), show_(show) {}

void progress::show_line(const char* text) {
    char line[2 * width];
    const int n = std::snprintf(line, sizeof line, "\r%s: %-*.*s\r", program_name(), width - 20,
                                width - 20, text);
    if (n > 0) {
        const ssize_t written = write(STDERR_FILENO, line, static_cast<std::size_t>(n));
        (void)written;
    }
    shown_ = true;
}

void progress::note(const char* doing) {
    if (!show_) return;
    show_line(doing);
    last_ = now_ms();
}

void progress::advance(std::uint64_t done) {
    if (!show_) return;
    const std::int64_t t = now_ms();
    if (shown_ && t - last_ < 200) return;
    last_ = t;
    char text[width];
    if (total_ == 0) {
        // A text whose size is not known before (the strut table's): what
        // is written so far.
        std::snprintf(text, sizeof text, "writing the %s: %s", what_, bytes_for_people(done).text);
    } else {
        const unsigned percent = static_cast<unsigned>(done >= total_ ? 99 : 100 * done / total_);
        std::snprintf(text, sizeof text, "writing the %s: %u%% of %s", what_, percent,
                      bytes_for_people(total_).text);
    }
    show_line(text);
}

void progress::clear() {
    if (!shown_) return;
    char line[width + 3];
    line[0] = '\r';
    std::memset(line + 1, ' ', width);
    line[width + 1] = '\r';
    const ssize_t written = write(STDERR_FILENO, line, width + 2);
    (void)written;
    shown_ = false;
}

}  // namespace brevane::text
