#include "mesh2/lists.h"

#include "text/output.h"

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

}  // namespace brevane::mesh2
