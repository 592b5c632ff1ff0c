// The cut list's lines of figures, which the text and the CSV both write:
// the columns the figures fill, each line's fields as text, and the table's
// sections in order, each a kind of line with the columns it fills. A
// writer lays the fields out (struts/text_table.h, struts/csv_table.h);
// what each figure says, and with how many decimals, is decided here once.
//
// Names: a strut kind is its letters (text/letters.h); a triangle or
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

// A figure's text, appended to the line's room for it, and cut short where
// full (which a line of line_room() never is).
struct field {
    char* text = nullptr;
    std::size_t used = 0, room = 0;
    void add(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same as add("%.*f", decimals, v) and add("%llu", n), faster.
    void add_fixed(double v, int decimals);
    void add_count(std::uint64_t n);
    void add_mark(char c) {
        if (used + 1 < room) {
            text[used++] = c;
            text[used] = '\0';
        }
    }
    void clear() {
        used = 0;
        text[0] = '\0';
    }
};

// One line of figures: a field for every column, those it has no figure
// for empty; room bytes for each, taken once for all the lines a writer
// writes.
class line {
  public:
    explicit line(std::size_t room);
    line(const line&) = delete;
    line& operator=(const line&) = delete;

    bool ready() const { return !buffer_.empty(); }
    void clear();

    field at[column_count];

  private:
    geometry::table<char> buffer_;
};

// The room a field of t's lines needs at most: its longest figure is a
// list of a strut kind's dihedral angles or of a cut's rim heights.
std::size_t line_room(const strut_table& t);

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
// returns false, each made in l (cleared first), which must have
// line_room(t). The same lines at every call.
void put_lines(const strut_table& t, section_id id, line& l, line_sink each);

}  // namespace brevane::struts
