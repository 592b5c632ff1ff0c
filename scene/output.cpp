#include "scene/output.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace brevane::scene {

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
// is one, copies the finished ones to the output, oldest first.
constexpr int ring_size = 3;
struct block {
    char text[largest_block + max_item_text];
    std::size_t length;  // of a finished block
};
block ring[ring_size];

// The main thread's: the block it fills, and how much of it.
int current = 0;
std::size_t used = 0;
std::size_t block_size = largest_block;
int output_fd = STDOUT_FILENO;
bool sized = false;         // block_size and may_thread chosen for the output
bool may_thread = false;    // the output is worth a writer thread
bool writer_tried = false;  // a writer thread was asked for, once a run

// The first failure of a write or of the close, or 0: set by whichever
// thread meets it, read by both without a lock.
std::atomic<int> failure{0};

// Shared with the writer thread, under lock: which blocks are finished and
// not yet copied, and whether the run has ended.
pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
bool finished[ring_size] = {};
bool ending = false;
pthread_t writer;
bool writer_running = false;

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
    sized = true;
    struct stat st;
    if (fstat(output_fd, &st) != 0) return;
    may_thread = !S_ISCHR(st.st_mode);
    if (!may_thread) block_size = small_block;
#if defined(F_SETPIPE_SZ)
    if (S_ISFIFO(st.st_mode)) fcntl(output_fd, F_SETPIPE_SZ, 1 << 20);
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
    if (error != 0) failure.compare_exchange_strong(none, error);
}

// The writer thread: copies the finished blocks in order until the run ends
// and none is left. After a failure it drops them, so that the main thread,
// which stops at the failure, never waits for long.
void* copy_blocks(void*) {
    int next = 0;
    pthread_mutex_lock(&lock);
    for (;;) {
        while (!finished[next] && !ending) pthread_cond_wait(&changed, &lock);
        if (!finished[next]) break;
        pthread_mutex_unlock(&lock);
        if (failure.load(std::memory_order_relaxed) == 0) {
            note_failure(write_all(output_fd, ring[next].text, ring[next].length));
        }
        pthread_mutex_lock(&lock);
        finished[next] = false;
        next = (next + 1) % ring_size;
        pthread_cond_broadcast(&changed);
    }
    pthread_mutex_unlock(&lock);
    return nullptr;
}

// Copying a block into a file or a pipe takes about as long as formatting
// it, and the two take turns on one thread; on a thread of its own the copy
// overlaps the formatting. Started at the first full block, so that a small
// scene costs no thread. Where no thread can be had, the main thread copies.
void start_writer() {
    writer_tried = true;
    writer_running = pthread_create(&writer, nullptr, copy_blocks, nullptr) == 0;
}

void stop_writer() {
    if (!writer_running) return;
    pthread_mutex_lock(&lock);
    ending = true;
    pthread_cond_broadcast(&changed);
    pthread_mutex_unlock(&lock);
    pthread_join(writer, nullptr);
    writer_running = false;
    ending = false;
}

// Hands the block being filled on: to the writer thread, which copies it
// while the next one is filled, or else straight to the output. The last
// block of a run starts no thread.
void finish_block(bool last) {
    if (!sized) size_blocks();
    if (used == 0) return;
    if (failure.load(std::memory_order_relaxed) != 0) {
        used = 0;
        return;
    }
    if (!writer_tried && may_thread && !last) start_writer();
    if (!writer_running) {
        note_failure(write_all(output_fd, ring[current].text, used));
        used = 0;
        return;
    }
    pthread_mutex_lock(&lock);
    ring[current].length = used;
    finished[current] = true;
    pthread_cond_broadcast(&changed);
    current = (current + 1) % ring_size;
    while (finished[current]) pthread_cond_wait(&changed, &lock);
    pthread_mutex_unlock(&lock);
    used = 0;
}

}  // namespace

char* room() {
    if (used >= block_size) finish_block(false);
    return ring[current].text + used;
}

void commit(char* end) {
    used = static_cast<std::size_t>(end - ring[current].text);
}

void put(const char* text) {
    std::size_t n = std::strlen(text);
    char* p = room();
    std::memcpy(p, text, n);
    commit(p + n);
}

bool output_failed() {
    return failure.load(std::memory_order_relaxed) != 0;
}

int close_output() {
    // The last block is written on the main thread, after the writer's.
    stop_writer();
    finish_block(true);
    if (close(output_fd) != 0 && errno != EINTR) note_failure(errno);
    output_fd = -1;
    return failure.load();
}

void set_output(int fd) {
    stop_writer();
    output_fd = fd;
    current = 0;
    used = 0;
    failure.store(0);
    block_size = largest_block;
    sized = false;
    may_thread = false;
    writer_tried = false;
}

}  // namespace brevane::scene
