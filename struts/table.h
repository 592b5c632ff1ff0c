// The figures of a builder's cut list, worked out on the surface: the
// struts by length, with their chords, dihedral angles and counts; the
// triangles by their sides, with their corner angles and areas; the hubs by
// the struts around them, with the angles between them (the rim's hubs
// apart); the rows of hubs by height, the dome's rim and the cuts a builder
// can choose between; and totals. No text: the writers (struts/lines.h and
// those that read it) decide how each figure is written.
//
// The struts are lettered by length, kind 0 (A) the shortest; lengths closer
// than same_length are one length. A triangle's kind is its sides' kinds in
// order; a hub's its struts' kinds counterclockwise seen from outside the
// sphere, from the strut that puts them first (and among those, its angles
// on the grid they are compared on); a rim hub's from the strut along the
// rim that the dome lies counterclockwise of. Every figure is at radius 1
// (angles in degrees) unless it says otherwise.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/surface.h"

namespace brevane::struts {

// Lengths closer than this are one length.
inline constexpr double same_length = 1e-9;

// The range of the table's radius and allowance, in which every figure is
// written in a line of its own width and lengths that differ print apart.
inline constexpr double smallest_radius = 1e-6;
inline constexpr double largest_radius = 1e9;

// What the table is worked out at.
struct table_options {
    double radius = 1;     // lengths, heights and areas at this radius
    double allowance = 0;  // taken off each end of a strut for its cut length
};

// How many of a kind the dome has, and how many the sphere.
struct counts {
    std::uint64_t dome = 0, sphere = 0;
};

// The most struts at a hub: six on every sphere here, with room.
inline constexpr int max_hub = 8;

// A kind of strut: its chord (the shortest length of its run), and its runs
// of one dihedral angle, dihedral(first_dihedral) up to end_dihedral.
struct strut_kind {
    double chord;
    counts number;
    std::uint64_t first_dihedral, end_dihedral;
};

// A dihedral angle of a kind of strut, in degrees, and how many have it.
struct dihedral_run {
    double angle;
    counts number;
};

// A kind of triangle: its sides' kinds in order, the angle opposite each
// (in the same order), and its flat area.
struct triangle_kind {
    std::uint32_t sides[3];
    double corners[3];
    double area;
    counts number;
};

// A kind of hub: its struts' kinds in order and the angles between
// neighbours (angles: count of them, or count - 1 for a rim hub), and the
// angles on the grid they are compared on.
struct hub_kind {
    int count;
    int angles;
    std::uint32_t struts[max_hub];
    double between[max_hub];
    std::int32_t on_grid[max_hub];
    counts number;
};

// A row of hubs at one height, from the top: its highest and lowest.
struct row {
    double high, low;
};

// A row of the dome's rim: its row and its hubs.
struct rim_row {
    std::uint32_t row;
    std::uint64_t hubs;
};

// A cut a builder can choose: the lowest row it keeps, and the dome's
// counts.
struct cut_choice {
    std::uint32_t lowest_row;
    std::uint64_t struts, hubs, triangles;
};

// Figures added up over the dome or the sphere.
struct totals {
    std::uint64_t struts = 0, hubs = 0, triangles = 0;
    double strut_length = 0, area = 0, height = 0, volume = 0;
    // The closed dome's base: the polygon of its lowest rim hubs (the
    // sphere has none).
    double base_area = 0, base_perimeter = 0;
};

class strut_table {
  public:
    // Works out the table of s, made for the table (surface::purpose::table),
    // taking all its memory first. ready() is false, with nothing held,
    // when the memory cannot be had.
    strut_table(const surface::surface& s, const table_options& options);
    strut_table(const strut_table&) = delete;
    strut_table& operator=(const strut_table&) = delete;

    bool ready() const { return ready_; }
    const surface::shape& shape() const { return s_.chosen(); }
    const table_options& options() const { return options_; }

    // The shortest strut's cut length: its length at the radius less the
    // allowance at both ends.
    double shortest_cut() const;

    // The kinds of strut, shortest first, and their dihedral runs.
    std::uint64_t strut_kinds() const { return kinds_; }
    const strut_kind& strut(std::uint64_t k) const { return strut_kinds_[k]; }
    const dihedral_run& dihedral(std::uint64_t r) const { return dihedral_runs_[r]; }

    // The kinds of triangle, by their sides' kinds in order.
    std::uint64_t triangle_kinds() const { return triangle_kinds_; }
    const triangle_kind& triangle(std::uint64_t k) const { return triangle_list_[k]; }

    // The kinds of hub of the sphere, then those of the dome's rim, each by
    // their struts' kinds and then their angles on the grid; a hub kind's
    // dome count leaves out its rim's hubs, a rim hub's sphere count is 0.
    std::uint64_t hub_kinds() const { return hub_kinds_; }
    const hub_kind& hub(std::uint64_t k) const { return hub_list_[k]; }
    std::uint64_t rim_hub_kinds() const { return rim_hub_kinds_; }
    const hub_kind& rim_hub(std::uint64_t k) const { return hub_list_[hub_kinds_ + k]; }

    // The rows of hubs at one height each, from the top.
    std::uint64_t rows() const { return row_count_; }
    const row& row_at(std::uint64_t r) const { return rows_[r]; }

    // The dome's rim, by rows from the top: its highest first.
    std::uint64_t rim_rows() const { return dome_rim_rows_; }
    const rim_row& rim(std::uint64_t k) const { return dome_rim_[k]; }

    // The cuts to choose from, in order from the top: each row that is
    // some triangle's lowest but the last, whose dome is the whole sphere.
    std::uint64_t cuts() const { return cut_count_; }

    // Hands each cut in order to visit(choice, rim_rows), where
    // rim_rows(each) hands each row on that cut's rim to each(r), from the
    // lowest up. Stops as soon as visit returns false.
    template <class Visit>
    void each_cut(Visit&& visit) const;

    const totals& dome() const { return dome_; }
    const totals& sphere() const { return sphere_; }
    // Whether the dome has a rim, and so a base.
    bool has_base() const { return has_floor_; }

  private:
    // An edge of the sphere: its two vertices' numbers, the smaller first;
    // the third corners and the numbers of its two triangles, the one that
    // runs it from low to high first; how many of them the dome keeps.
    struct edge {
        std::uint32_t low, high;
        std::uint32_t third[2];
        std::uint32_t triangle[2];
        double length;
        double dihedral;  // in degrees, between its two triangles
        std::uint32_t kind;
        std::uint8_t kept;
    };
    // A side of a triangle, from its corner to the next, with the third
    // corner and the triangle's number.
    struct half {
        std::uint32_t from, to, third, triangle;
    };
    // A triangle by its sides' kinds, sorted, with its corners in order.
    struct triangle_key {
        std::uint32_t kinds[3];
        std::uint32_t corners[3];
        bool kept;
    };
    // A hub: its struts' kinds in their order and the angles between them.
    struct hub_key {
        std::uint8_t count;
        std::uint8_t angles;   // count, or count - 1 for a rim hub
        std::uint8_t in_dome;  // within the dome, not on its rim
        std::uint32_t kinds[max_hub];
        double between[max_hub];
        std::int32_t on_grid[max_hub];
    };
    // A run of one kind among sorted items, and its two counts.
    struct kind_run {
        std::uint64_t first;  // the first item of the run
        std::uint64_t dome, sphere;
    };

    bool work_out();
    bool work_out_edges();
    bool work_out_triangles();
    bool work_out_hubs();
    bool work_out_rows();
    bool work_out_totals();
    bool list_kinds();
    static bool hub_before(const hub_key& a, const hub_key& b);
    std::uint32_t kind_of(std::uint32_t u, std::uint32_t v) const;

    const surface::surface& s_;
    table_options options_;
    bool ready_ = false;
    std::uint64_t vertices_ = 0, triangles_ = 0, edge_count_ = 0;

    geometry::table<geometry::vertex> points_;  // by number
    geometry::table<std::uint8_t> in_dome_;     // each vertex: in a triangle of the dome
    geometry::table<std::uint8_t> kept_;        // each triangle: kept by the dome
    geometry::table<half> halves_;              // three for each triangle
    geometry::table<edge> edges_;               // each once, sorted by their ends
    geometry::table<double> kind_length_;       // each kind's shortest length
    std::uint64_t kinds_ = 0;
    geometry::table<dihedral_run> dihedral_runs_;
    geometry::table<std::uint64_t> kind_dihedrals_;
    geometry::table<kind_run> kind_counts_;
    geometry::table<triangle_key> triangle_keys_;
    geometry::table<kind_run> triangle_runs_;
    std::uint64_t triangle_kinds_ = 0;
    geometry::table<hub_key> hubs_;  // the sphere's, then the rim's
    std::uint64_t rim_hubs_ = 0;
    geometry::table<kind_run> hub_runs_;
    std::uint64_t hub_kinds_ = 0, rim_hub_kinds_ = 0;
    geometry::table<row> rows_;
    std::uint64_t row_count_ = 0;
    geometry::table<std::uint32_t> row_of_;  // each vertex's
    geometry::table<cut_choice> cuts_;
    std::uint64_t cut_count_ = 0;
    // The vertices by the first cut that has them on its rim, and by the
    // first that no longer does, each cut's from enter_at_[k] (leave_at_[k])
    // to [k + 1]; the hubs on the rim in each row as the cuts are swept, and
    // the most rows a rim hub lies above its cut's lowest row.
    geometry::table<std::uint32_t> enter_, leave_;
    geometry::table<std::uint64_t> enter_at_, leave_at_;
    geometry::table<std::uint64_t> on_rim_;
    std::uint64_t span_ = 0;
    // The chosen dome's rim: its rows and their hubs.
    geometry::table<rim_row> dome_rim_;
    std::uint64_t dome_rim_rows_ = 0;

    // The kinds as the writers read them.
    geometry::table<strut_kind> strut_kinds_;
    geometry::table<triangle_kind> triangle_list_;
    geometry::table<hub_kind> hub_list_;

    totals dome_, sphere_;
    double dome_low_ = 0;  // the dome's lowest corner's height
    bool has_floor_ = false;
};

template <class Visit>
void strut_table::each_cut(Visit&& visit) const {
    // The cuts in order, each rim's hubs counted by row as they come.
    on_rim_.clear();
    std::uint64_t k = 0;
    for (std::uint64_t lowest = 0; lowest < row_count_ && k < cut_count_; lowest++) {
        for (std::uint64_t e = enter_at_[lowest]; e < enter_at_[lowest + 1]; e++) {
            on_rim_[row_of_[enter_[e]]]++;
        }
        for (std::uint64_t e = leave_at_[lowest]; e < leave_at_[lowest + 1]; e++) {
            on_rim_[row_of_[leave_[e]]]--;
        }
        const cut_choice& c = cuts_[k];
        if (c.lowest_row != lowest) continue;
        k++;
        // The rim's rows lie at most span_ rows above the lowest.
        auto rim_rows = [&](auto&& each) {
            for (std::uint64_t m = lowest + 1; m-- > (lowest > span_ ? lowest - span_ : 0);) {
                if (on_rim_[m] != 0) each(m);
            }
        };
        if (!visit(c, rim_rows)) return;
    }
}

}  // namespace brevane::struts
