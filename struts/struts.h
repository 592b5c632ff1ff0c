// A builder's cut list of a geodesic sphere and its dome: the struts by
// length, with their lengths at a radius, their cut lengths, their bends
// and the dihedral angles at them; the triangles by their sides, with their
// corner angles and areas; the hubs by the struts around them, with the
// angles between them (the rim's hubs apart); the rim's heights; the cuts a
// builder can choose between; and totals. Each line of figures starts with
// its kind ("strut", "triangle", "hub", "rim_hub", "rim", "cut", "total"),
// every other line of the text with "#"; or the same lines as CSV, with a
// header row.
//
// The struts are lettered by length, A the shortest; lengths closer than
// same_length are one length. A triangle is named by its sides' letters in
// the alphabet's order, a hub by its struts' letters counterclockwise seen
// from outside the sphere, from the strut that puts the name first in the
// alphabet (a rim hub from the strut along the rim that the dome lies
// counterclockwise of). Names join letters without a mark while every
// letter is one, else with ".".
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/surface.h"
#include "text/sink.h"

namespace brevane::struts {

// Lengths closer than this are one length.
inline constexpr double same_length = 1e-9;

// The range of the table's radius and allowance, in which every figure is
// written in a line of its own width and lengths that differ print apart.
inline constexpr double smallest_radius = 1e-6;
inline constexpr double largest_radius = 1e9;
inline constexpr const char* radius_range = "1e-6 to 1e9";

// What the table is worked out at, and how it is written.
struct table_options {
    double radius = 1;     // lengths, heights and areas at this radius
    double allowance = 0;  // taken off each end of a strut for its cut length
    bool csv = false;      // CSV with a header row, instead of the text
};

class strut_table {
  public:
    // Works out the table of s, made for the table (surface::purpose::table),
    // taking all its memory first: about 110 bytes for each triangle of the
    // sphere and 140 for each vertex. ready() is false, with nothing held,
    // when the memory cannot be had.
    strut_table(const surface::surface& s, const table_options& options);
    strut_table(const strut_table&) = delete;
    strut_table& operator=(const strut_table&) = delete;

    bool ready() const { return ready_; }

    // The shortest strut's cut length: its length at the radius less the
    // allowance at both ends.
    double shortest_cut() const;

    // Writes the table worked out. Stops once the output has failed.
    void write(text::sink& out) const;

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
    // The most struts at a hub: six on every sphere here, with room.
    static constexpr int max_hub = 8;
    // A hub: its struts' kinds in their order and the angles between them.
    struct hub_key {
        std::uint8_t count;
        std::uint8_t angles;   // count, or count - 1 for a rim hub
        std::uint8_t in_dome;  // within the dome, not on its rim
        std::uint32_t kinds[max_hub];
        double between[max_hub];
        std::int32_t on_grid[max_hub];  // the angles on the grid they are compared on
    };
    // A run of one kind among sorted items, and its two counts.
    struct kind_run {
        std::uint64_t first;  // the first item of the run
        std::uint64_t dome, sphere;
    };
    // A dihedral angle of a kind of strut, and how many struts have it.
    struct angle_run {
        double angle;
        std::uint64_t dome, sphere;
    };
    // A row of hubs at one height, from the top: its highest and lowest.
    struct row {
        double high, low;
    };
    // A cut a builder can choose: the lowest row kept, and the counts.
    struct cut_choice {
        std::uint32_t lowest_row;
        std::uint64_t struts, hubs, triangles;
    };
    // A row on the dome's rim, and its hubs.
    struct rim_row {
        std::uint32_t row;
        std::uint64_t hubs;
    };

    bool work_out();
    bool work_out_edges();
    bool work_out_triangles();
    bool work_out_hubs();
    bool work_out_rows();
    bool work_out_totals();
    static bool hub_before(const hub_key& a, const hub_key& b);
    std::uint32_t kind_of(std::uint32_t u, std::uint32_t v) const;
    void put_name(char* p, std::size_t size, const std::uint32_t* kinds, int count) const;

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
    // The runs of one dihedral angle, each kind's from kind_dihedrals_[k]
    // to kind_dihedrals_[k + 1].
    geometry::table<angle_run> dihedral_runs_;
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

    struct totals {
        std::uint64_t struts = 0, hubs = 0, triangles = 0;
        double strut_length = 0, area = 0, height = 0, floor_area = 0, floor_perimeter = 0,
               volume = 0;
    };
    totals dome_, sphere_;
    double dome_low_ = 0;  // the dome's lowest corner's height
    bool has_floor_ = false;
};

}  // namespace brevane::struts
