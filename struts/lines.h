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

#include "struts/cut_plan.h"
#include "struts/table.h"
#include "struts/units.h"

namespace brevane::struts {

// The columns of the CSV, in its order, which every line's figures fill
// some of: those of the first table, then those added since, at the end so
// that a reader of the first finds its columns where they were.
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
    x_column,
    z_column,
    riser_column,
    hub_column,
    spares_column,
    cuts_column,
    pieces_column,
    used_column,
    waste_column,
    unit_column,
    // The builder's forms, with feet or inches.
    length_feet_column,
    cut_length_feet_column,
    x_feet_column,
    z_feet_column,
    height_feet_column,
    riser_feet_column,
    step_feet_column,
    used_feet_column,
    waste_feet_column,
    column_count
};

// The columns' names, as the CSV's header row has them.
extern const char* const column_names[column_count];

// What the writers write: the table, its cut plan where one is asked for,
// and the unit its lengths are in where one is named.
struct cut_list {
    const strut_table& table;
    const cut_plan* plan = nullptr;
    const unit* units = nullptr;
};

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
    // The memory its table holds.
    std::uint64_t table_bytes() const { return buffer_.bytes(); }

    field at[column_count];

  private:
    geometry::table<char> buffer_;
};

// The most columns a section's lines fill.
inline constexpr int max_section_columns = 12;

// What a column of a section measures, for its label: nothing, a length, an
// area, a length's builder's form, or the line's unit.
enum class measure { none, length, area, feet_inches, unit };

// A section of the table: the kind that starts each of its lines, and the
// columns its lines fill in the text's order, with the labels of the text's
// header line and what each measures.
struct section {
    const char* kind;
    int columns[max_section_columns];
    const char* labels[max_section_columns];
    measure measures[max_section_columns];
    int count;
};

// The sections, in the order the table writes them.
enum section_id {
    strut_lines,
    triangle_lines,
    hub_lines,
    rim_hub_lines,
    rim_lines,
    footing_lines,
    cut_lines,
    cutting_lines,
    stock_lines,
    total_lines,
    section_count
};
extern const section sections[section_count];

// Whether the list has section id: the cut plan's with a plan alone.
bool has_section(const cut_list& list, section_id id);

// Into p, of size bytes, the words for the split of the table's sphere:
// "split 3 levels deep", "at frequency 5", or "in the pattern (2, 1), class
// III".
void put_split_words(char* p, std::size_t size, const surface::shape& chosen);

// Whether the text shows column k of section s: a builder's form with feet
// and inches alone, the unit with a unit alone.
bool shows_column(const cut_list& list, const section& s, int k);

// Writes the text's label of column k of section s: its label, and for a
// length or area the unit, as "length(m)" or "area(m2)". Requires
// max_label bytes at p.
inline constexpr std::size_t max_label = 48;
void put_label(char* p, const cut_list& list, const section& s, int k);

// Where a section's lines go, one by one: take(context, l) returns false to
// stop them.
struct line_sink {
    bool (*take)(void* context, line& l);
    void* context;
    bool operator()(line& l) const { return take(context, l); }
};

// Hands the lines of section id of the list to each, in order, until each
// returns false, each made in l (cleared first), which must have
// line_room(list). The same lines at every call.
void put_lines(const cut_list& list, section_id id, line& l, line_sink each);

// The room a field of the list's lines needs at most: its longest figure
// is a list of a strut kind's dihedral angles or of a cut's rim heights, or
// a pattern's cuts.
std::size_t line_room(const cut_list& list);

}  // namespace brevane::struts
