#include "text/output.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>

#include <atomic>
#include <cassert>
#include <cerrno>

namespace brevane::text {

namespace {

// Without a writer thread, a block is large enough that it costs one write
// call and little else, and small enough to stay in the cache while it is
// filled. With one it is larger: the writer thread wakes for each block, and
// with blocks of 128 KB (or 256 KB in a ring of eight) the two threads
// waited on each other so often that depth 10 into a file on tmpfs took 1.4
// times as long as with three of 1 MB.
constexpr std::size_t small_block = 1 << 17;
constexpr std::size_t largest_block = 1 << 20;

// The blocks: the main thread fills one while the writer thread, once there
// is one, copies the finished ones to the output, oldest first. They are
// the process's: a program has one output, and its 3 MB cost nothing until
// written.
constexpr int ring_size = 3;
struct block {
    char text[largest_block + max_item_text];
    std::size_t length;  // of a finished block
};
block ring[ring_size];

// What the writer thread and the output share, in one place: an output
// starts with one assignment of writer_state{}. The main thread owns all of
// it but for the fields marked shared: failure, set by whichever thread
// meets a failure and read by both without a lock (through atomic_ref), and
// finished and ending, which change only under lock while a writer thread
// runs.
struct writer_state {
    int current = 0;  // the block being filled
    std::size_t block_size = largest_block;
    int fd = STDOUT_FILENO;
    bool open = false;          // an output uses the ring
    bool sized = false;         // block_size and may_thread chosen for fd
    bool may_thread = false;    // the output is worth a writer thread
    bool writer_tried = false;  // a writer thread was asked for, once an output
    bool writer_running = false;
    pthread_t writer{};
    int failure = 0;                // shared: the first failed write or close, or 0
    bool finished[ring_size] = {};  // shared: blocks finished and not yet copied
    bool ending = false;            // shared: the output has ended
};
writer_state state;

pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t changed = PTHREAD_COND_INITIALIZER;

std::atomic_ref<int> failure() {
    return std::atomic_ref<int>(state.failure);
}

// A character device (a terminal, /dev/null) takes a block at once or is
// read by a person: it gets no writer thread, and blocks that stay in the
// cache. Files and pipes get the writer thread and large blocks.
//
// A pipe of the default 64 KB holds less than one block, so writer and
// reader take turns: the writer waits while the reader drains it, and the
// reader waits while the next block is copied in. Enlarged to 1 MB, where the
// system allows it, the pipe holds a whole block and both work at once.
// Best effort: a pipe that cannot grow is fed all the same.
void size_blocks() {
    state.sized = true;
    struct stat st;
    if (fstat(state.fd, &st) != 0) return;
    state.may_thread = !S_ISCHR(st.st_mode);
    if (!state.may_thread) state.block_size = small_block;
#if defined(F_SETPIPE_SZ)
    if (S_ISFIFO(st.st_mode)) fcntl(state.fd, F_SETPIPE_SZ, 1 << 20);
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

void note_failure(int error) {
    int none = 0;
    if (error != 0) failure().compare_exchange_strong(none, error);
}

bool write_failed() {
    return failure().load(std::memory_order_relaxed) != 0;
}

// The writer thread: copies the finished blocks in order until the output
// ends and none is left. After a failure it drops them, so that the main
// thread, which stops at the failure, never waits for long.
void* copy_blocks(void*) {
    int next = 0;
    pthread_mutex_lock(&lock);
    for (;;) {
        while (!state.finished[next] && !state.ending) pthread_cond_wait(&changed, &lock);
        if (!state.finished[next]) break;
        pthread_mutex_unlock(&lock);
        if (!write_failed()) note_failure(write_all(state.fd, ring[next].text, ring[next].length));
        pthread_mutex_lock(&lock);
        state.finished[next] = false;
        next = (next + 1) % ring_size;
        pthread_cond_broadcast(&changed);
    }
    pthread_mutex_unlock(&lock);
    return nullptr;
}

// Copying a block into a file or a pipe takes about as long as formatting
// it, and the two take turns on one thread; on a thread of its own the copy
// overlaps the formatting. Started at the first full block, so that a small
// text costs no thread. Where no thread can be had, the main thread copies.
void start_writer() {
    state.writer_tried = true;
    state.writer_running = pthread_create(&state.writer, nullptr, copy_blocks, nullptr) == 0;
}

void stop_writer() {
    if (!state.writer_running) return;
    pthread_mutex_lock(&lock);
    state.ending = true;
    pthread_cond_broadcast(&changed);
    pthread_mutex_unlock(&lock);
    pthread_join(state.writer, nullptr);
    state.writer_running = false;
    state.ending = false;
}

// Hands the used bytes of the block being filled on: to the writer thread,
// which copies them while the next block is filled, or else straight to the
// output. The last block of an output starts no thread.
void finish_block(std::size_t used, bool last) {
    if (!state.sized) size_blocks();
    if (used == 0) return;
    if (write_failed()) return;
    if (!state.writer_tried && state.may_thread && !last) start_writer();
    if (!state.writer_running) {
        note_failure(write_all(state.fd, ring[state.current].text, used));
        return;
    }
    pthread_mutex_lock(&lock);
    ring[state.current].length = used;
    state.finished[state.current] = true;
    pthread_cond_broadcast(&changed);
    state.current = (state.current + 1) % ring_size;
    while (state.finished[state.current]) pthread_cond_wait(&changed, &lock);
    pthread_mutex_unlock(&lock);
}

}  // namespace

output::output(int fd) : sink(hand_on_block) {
    assert(!state.open);
    state = {};
    state.fd = fd;
    state.open = true;
}

output::~output() {
    if (!closed_) close();
    state.open = false;
}

void output::hand_on_block(sink& s) {
    output& out = static_cast<output&>(s);
    out.handed_ += out.used_;
    if (out.progress_ != nullptr) out.progress_->advance(out.handed_);
    finish_block(out.used_, false);
    out.use_block(ring[state.current].text, state.block_size);
    out.failed_ = write_failed();
}

int output::close() {
    assert(!closed_);
    closed_ = true;
    // The last block is written on the main thread, after the writer's.
    stop_writer();
    finish_block(used_, true);
    used_ = 0;
    if (::close(state.fd) != 0 && errno != EINTR) note_failure(errno);
    state.fd = -1;
    failed_ = true;  // nothing more goes out
    return failure().load();
}

}  // namespace brevane::text
