#include "mesh/table.h"

#include <cstdlib>

namespace brevane::mesh {

void* new_table(std::size_t count, std::size_t size) {
    void* memory = std::calloc(count, size);
    if (memory == nullptr) return nullptr;
    // Through a volatile pointer, so that the writes of zeros into memory
    // known to be zero are not left out.
    volatile unsigned char* touch = static_cast<unsigned char*>(memory);
    constexpr std::size_t page = 4096;
    for (std::size_t at = 0; at < count * size; at += page) touch[at] = 0;
    return memory;
}

}  // namespace brevane::mesh
