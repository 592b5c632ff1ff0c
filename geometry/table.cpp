#include "geometry/table.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace brevane::geometry {

namespace {

constexpr std::size_t page = 4096;
constexpr std::size_t huge_page = std::size_t{2} << 20;

// Asks for huge pages where the system gives them on request: a table of
// 19 MB takes some 4,800 faults of small pages, each zeroed on its own,
// against ten of huge ones. Best effort: where it is refused, small pages
// serve as before.
void ask_for_huge_pages(void* memory, std::size_t size) {
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t first = (start + huge_page - 1) & ~(huge_page - 1);
    if (first + huge_page > start + size) return;
    const std::uintptr_t length = (start + size - first) & ~(huge_page - 1);
#if defined(MADV_HUGEPAGE)
    madvise(reinterpret_cast<void*>(first), length, MADV_HUGEPAGE);
#endif
}

}  // namespace

void* new_table(std::size_t count, std::size_t size) {
    void* memory = std::calloc(count, size);
    if (memory == nullptr) return nullptr;
    ask_for_huge_pages(memory, count * size);
    // Through a volatile pointer, so that the writes of zeros into memory
    // known to be zero are not left out.
    volatile unsigned char* touch = static_cast<unsigned char*>(memory);
    for (std::size_t at = 0; at < count * size; at += page) touch[at] = 0;
    return memory;
}

}  // namespace brevane::geometry
