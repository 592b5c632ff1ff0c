/*
 * Writes the cut list as one CSV table: a header row, then the rows of each section in turn. The
 * column names go through the same put_row as the figures, and put_lines is given put_line as its
 * callback, with a section_writer carrying the sink and the section's kind.
 */
#include "struts/csv_table.h"

#include <cstring>

#include "struts/lines.h"

namespace brevane::struts {

namespace {

void put_field(text::sink& out, const char* text, bool last) {
    const bool quoted = std::strpbrk(text, ",\"\r\n") != nullptr;
    if (quoted) out.put("\"", 1);
    // Each quote doubled: the text up to and with it, then it again.
    for (const char* c = text;;) {
        // For a"b the first pass writes a" and one more quote, the second writes b, and the field
        // reads "a""b" within its own quotes.
        const char* quote = std::strchr(c, '"');
        if (quote == nullptr) {
            out.put(c);
            break;
        }
        out.put(c, static_cast<std::size_t>(quote - c) + 1);
        out.put("\"", 1);
        c = quote + 1;
    }
    if (quoted) out.put("\"", 1);
    out.put(last ? "\n" : ",", 1);
}

void put_row(text::sink& out, const line& l) {
    for (int c = 0; c < column_count; c++) put_field(out, l.at[c].text, c + 1 == column_count);
}

struct section_writer {
    text::sink& out;
    const char* kind;
};

bool put_line(void* context, line& l) {
    const section_writer& w = *static_cast<const section_writer*>(context);
    l.at[kind_column].add("%s", w.kind);
    put_row(w.out, l);
    return !w.out.failed();
}

}  // namespace

void write_csv_table(text::sink& out, const cut_list& list, line& l) {
    l.clear();
    for (int c = 0; c < column_count; c++) l.at[c].add("%s", column_names[c]);
    put_row(out, l);
    for (int s = 0; s < section_count && !out.failed(); s++) {
        section_writer w{out, sections[s].kind};
        put_lines(list, static_cast<section_id>(s), l, {put_line, &w});
    }
}

}  // namespace brevane::struts
