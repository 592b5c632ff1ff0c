#include "scene/output.h"

#include <cerrno>
#include <cstring>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace brevane::scene {

namespace {

// Large enough that a block costs one write call and little else; small enough
// to stay in the cache while it is filled.
constexpr std::size_t largest_block = 1 << 17;

char buffer[largest_block + max_item_text];
std::size_t block_size = largest_block;
std::size_t used = 0;
std::FILE* stream = nullptr;  // none yet: standard output
bool sized = false;           // block_size chosen for the stream
int failure = 0;

std::FILE* out() {
    return stream != nullptr ? stream : stdout;
}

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
    int fd = fileno(out());
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
    fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    int capacity = fcntl(fd, F_GETPIPE_SZ);
    if (capacity > 0) {
        std::size_t eighth = static_cast<std::size_t>(capacity) / 8;
        block_size = eighth < largest_block ? (eighth > 4096 ? eighth : 4096) : largest_block;
    }
#endif
}

void write_block() {
    if (!sized) size_blocks();
    if (failure == 0 && used != 0) {
        errno = 0;
        if (std::fwrite(buffer, 1, used, out()) != used) failure = errno != 0 ? errno : EIO;
    }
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

int flush_output() {
    write_block();
    if (failure == 0) {
        errno = 0;
        if (std::fflush(out()) != 0 || std::ferror(out())) failure = errno != 0 ? errno : EIO;
    }
    return failure;
}

bool output_failed() {
    return failure != 0;
}

void set_output(std::FILE* s) {
    stream = s;
    used = 0;
    failure = 0;
    block_size = largest_block;
    sized = false;
}

}  // namespace brevane::scene
