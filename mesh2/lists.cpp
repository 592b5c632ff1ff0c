#include "mesh2/lists.h"

#include "text/output.h"
#include "text/point_text.h"

namespace brevane::mesh2 {

void open_list(const char* name, std::uint64_t count) {
    text::put("\t");
    text::put(name);
    text::put(" {\n\t\t");
    char* p = text::room();
    text::commit(text::format_integer(p, count));
}

void close_list() {
    text::put("\n\t}\n");
}

void put_point(const geometry::vertex& v) {
    char* q = text::room();
    std::memcpy(q, ",\n\t\t", 4);
    text::commit(text::format_point_signless_zero(q + 4, v));
}

}  // namespace brevane::mesh2
