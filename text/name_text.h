// The rule of a name written on a line of its own in a mesh format's file
// (OBJ's "o" line, PLY's obj_info, STL's header): what a reader of the
// format keeps as written.
#pragma once

#include <cstddef>

namespace brevane::text {

struct name_rule {
    std::size_t longest;    // bytes
    bool ascii;             // printable ASCII alone; else UTF-8 too
    const char* forbidden;  // characters the format reads as more than a name
};

// Where name breaks the rule, a message that says how (for "invalid name
// 'NAME': MESSAGE"); else nullptr. A name is never empty, holds no control
// character and no blank at either end, and is valid UTF-8.
const char* name_problem(const char* name, const name_rule& rule);

}  // namespace brevane::text
