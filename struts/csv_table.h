// The cut list as CSV (RFC 4180), for a spreadsheet: a header row of the
// column names (struts/lines.h), then a row for each line of figures, every
// column present and those a line has no figure for empty; a field with a
// comma, a quote or a line end quoted, its quotes doubled; lines end in LF.
#pragma once

#include "struts/lines.h"
#include "struts/table.h"
#include "text/sink.h"

namespace brevane::struts {

// Writes the list as CSV, each line made in l (of line_room(list)). Stops once the
// output has failed.
void write_csv_table(text::sink& out, const cut_list& list, line& l);

}  // namespace brevane::struts
