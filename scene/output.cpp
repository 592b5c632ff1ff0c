#include "scene/output.h"

#include <cerrno>
#include <cstring>

namespace brevane::scene {

namespace {

// Large enough that a block costs one write call and little else; small enough
// to stay in the cache while it is filled.
constexpr std::size_t block_size = 1 << 17;

char buffer[block_size + max_item_text];
std::size_t used = 0;
std::FILE* stream = nullptr;  // none yet: standard output
int failure = 0;

std::FILE* out() {
    return stream != nullptr ? stream : stdout;
}

void write_block() {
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
}

}  // namespace brevane::scene
