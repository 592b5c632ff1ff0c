#include "text/counting_sink.h"

namespace brevane::text {

void counting_sink::hand_on_block(sink& s) {
    counting_sink& c = static_cast<counting_sink&>(s);
    c.counted_ += c.used_;
    c.use_block(c.block_, block_size);
}

}  // namespace brevane::text
