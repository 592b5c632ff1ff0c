// The cut list as plain text, for a person to read and awk(1) to split:
// comment lines (starting with "#") saying what each section holds, a header
// line of column labels over each section, and the lines of figures, each
// starting with its kind, in columns as wide as their widest figure (numbers
// flush right, names and lists flush left), with no blanks at a line's end;
// a figure of more than 319 characters goes on past its column.
#pragma once

#include "struts/lines.h"
#include "struts/table.h"
#include "text/sink.h"

namespace brevane::struts {

// Writes the list as text, each line made in l (of line_room(list)). Stops once the
// output has failed.
void write_text_table(text::sink& out, const cut_list& list, line& l);

}  // namespace brevane::struts
