#include "scene/output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brevane::scene {

namespace {

// Large enough that a block costs one write call and little else; small enough
// to stay in the cache while it is filled.
constexpr std::size_t largest_block = 1 << 17;

char buffer[largest_block + max_item_text];
std::size_t block_size = largest_block;
std::size_t used = 0;
int output_fd = STDOUT_FILENO;
bool sized = false;  // block_size chosen for the output
int failure = 0;

// A pipe of the default 64 KB holds less than one block, so writer and reader
// take turns: the writer waits while the reader drains it, and the reader
// waits while the next block is formatted. Enlarged to 1 MB, where the system
// allows it, and fed in eighths of its size, the pipe keeps several blocks
// between them and both work at once; depth 10 into cat takes about a fifth
// less time, in either mode. Best effort: where the pipe cannot grow, the
// blocks shrink to fit it.
void size_blocks() {
    sized = true;
#if defined(F_SETPIPE_SZ) && defined(F_GETPIPE_SZ)
    struct stat st;
    if (fstat(output_fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
    fcntl(output_fd, F_SETPIPE_SZ, 1 << 20);
    int capacity = fcntl(output_fd, F_GETPIPE_SZ);
    if (capacity > 0) {
        std::size_t eighth = static_cast<std::size_t>(capacity) / 8;
        block_size = eighth < largest_block ? (eighth > 4096 ? eighth : 4096) : largest_block;
    }
#endif
}

// Writes all n bytes at p to fd. Returns 0, or the errno of the failure.
// Short writes go on with the rest; a descriptor that would block (a
// non-blocking pipe whose reader is behind) is waited for until it can take
// more, so a slow reader never fails the run.
int write_all(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t written = write(fd, p, n);
        if (written > 0) {
            p += written;
            n -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLOUT, 0};
            if (poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
        } else {
            return written < 0 ? errno : EIO;
        }
    }
    return 0;
}

void write_block() {
    if (!sized) size_blocks();
    if (failure == 0 && used != 0) failure = write_all(output_fd, buffer, used);
    used = 0;
}

}  // namespace

char* room() {
    if (used >= block_size) write_block();
    return buffer + used;
}

void commit(char* end) {
    used = static_cast<std::size_t>(end - buffer);
}

void put(const char* text) {
    std::size_t n = std::strlen(text);
    char* p = room();
    std::memcpy(p, text, n);
    commit(p + n);
}

bool output_failed() {
    return failure != 0;
}

int close_output() {
    write_block();
    if (close(output_fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
    output_fd = -1;
    return failure;
}

void set_output(int fd) {
    output_fd = fd;
    used = 0;
    failure = 0;
    block_size = largest_block;
    sized = false;
}

}  // namespace brevane::scene
