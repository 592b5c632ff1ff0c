// The CRC-32 of zip archives and PNG (ISO-HDLC: the reflected polynomial
// 0xEDB88320, started at and finished with all ones), run over bytes as
// they come.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brevane::text {

class crc32 {
  public:
    enum class method {
        fastest,   // folding where the processor can, else tables
        by_tables  // eight bytes at a time by tables, on any host
    };

    // Asks the processor once whether it multiplies without carries
    // (x86-64's PCLMULQDQ), which folds 64 bytes in a few instructions;
    // else eight bytes at a time by tables. The same value either way.
    explicit crc32(method how = method::fastest);

    // Runs the CRC on over the n bytes at p.
    void add(const void* p, std::size_t n);

    // The CRC-32 of every byte added, from none: 0.
    std::uint32_t value() const { return ~c_; }

  private:
    std::uint32_t c_ = 0xFFFFFFFF;
    bool folding_ = false;
};

// The CRC-32 of the n bytes at p.
std::uint32_t crc32_of(const void* p, std::size_t n);

}  // namespace brevane::text
