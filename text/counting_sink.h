// A sink that counts the text and keeps none of it: the size of a text,
// worked out by writing it.
#pragma once

#include <cstdint>

#include "text/sink.h"

namespace brevane::text {

class counting_sink final : public sink {
  public:
    counting_sink() : sink(hand_on_block) {}

    // The bytes written so far.
    std::uint64_t count() const { return counted_ + used_; }

  private:
    static void hand_on_block(sink& s);

    static constexpr std::size_t block_size = 1 << 16;
    char block_[block_size + max_item_text];
    std::uint64_t counted_ = 0;
};

}  // namespace brevane::text
