// The output: the sink that writes to a descriptor, standard output for a
// program. Every text a program writes there goes through it, so that all
// of it is waited for, written whole and checked the same way. Whole blocks
// are written as the sink fills; to a file or a pipe, a thread of their own
// copies them while the next one is filled.
#pragma once

#include <unistd.h>

#include <cstdint>

#include "text/progress.h"
#include "text/sink.h"

namespace brevane::text {

// One at a time in a process: it drives the process's one writer thread and
// its blocks.
class output final : public sink {
  public:
    // Sends the text to fd, which close() closes.
    explicit output(int fd = STDOUT_FILENO);
    ~output();

    // Writes what is buffered, then closes the descriptor, which a file
    // system may use to report a late failure. Returns 0, or the errno of
    // the first write or close that failed (EIO where the system gave none).
    // A non-blocking output is waited for, never given up on. Nothing may
    // be put after it.
    int close();

    // Tells p how much of the text has been handed on, at each block.
    void watch(progress* p) { progress_ = p; }

  private:
    static void hand_on_block(sink& s);
    bool closed_ = false;
    progress* progress_ = nullptr;
    std::uint64_t handed_ = 0;
};

}  // namespace brevane::text
