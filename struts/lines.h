// The cut list's lines of figures, which the text and the CSV both write:
// the columns the figures fill, each line's fields as text, and the table's
// sections in order, each a kind of line with the columns it fills. A
// writer lays the fields out (struts/text_table.h, struts/csv_table.h);
// what each figure says, and with how many decimals, is decided here once.
//
// Names: a strut kind is its letter, A to Z, then AA, AB, ...; a triangle or
// a hub the letters of its struts, joined without a mark while every letter
// is one, else with ".".
#pragma once

#include <cstddef>
#include <cstdint>

#include "struts/table.h"

namespace brevane::struts {

// The columns of the CSV, in its order, which every line's figures fill
// some of.
enum column {
    kind_column,
    name_column,
    chord_column,
    length_column,
    cut_length_column,
    bend_column,
    dihedrals_column,
    angles_column,
    area_column,
    height_column,
    rim_heights_column,
    step_column,
    struts_column,
    hubs_column,
    triangles_column,
    dome_column,
    sphere_column,
    column_count
};

// The columns' names, as the CSV's header row has them.
extern const char* const column_names[column_count];

// A figure's text, appended to a fixed buffer and cut short where full.
struct field {
    char text[320] = "";
    std::size_t used = 0;
    void add(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// One line of figures: a field for every column, those it has no figure
// for empty.
struct line {
    field at[column_count];
};

// The most columns a section's lines fill.
inline constexpr int max_section_columns = 10;

// A section of the table: the kind that starts each of its lines, and the
// columns its lines fill in the text's order, with the labels of the text's
// header line.
struct section {
    const char* kind;
    int columns[max_section_columns];
    const char* labels[max_section_columns];
    int count;
};

// The sections, in the order the table writes them.
enum section_id {
    strut_lines,
    triangle_lines,
    hub_lines,
    rim_hub_lines,
    rim_lines,
    cut_lines,
    total_lines,
    section_count
};
extern const section sections[section_count];

// Where a section's lines go, one by one: take(context, l) returns false to
// stop them.
struct line_sink {
    bool (*take)(void* context, line& l);
    void* context;
    bool operator()(line& l) const { return take(context, l); }
};

// Hands the lines of section id of table t to each, in order, until each
// returns false. The same lines at every call.
void put_lines(const strut_table& t, section_id id, line_sink each);

// Writes the letter of strut kind k: A to Z, then AA, AB, ...
void letter_of(std::uint64_t k, char (&name)[16]);

}  // namespace brevane::struts
