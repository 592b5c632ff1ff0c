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
//
// The work follows the dome, not the sphere: every face of the base is
// every other face turned, so the kinds of strut, triangle and hub, with
// their lengths and angles, are worked out on one face (surface/
// strut_kinds.h) and the struts and hubs across its sides and corners; each
// other face's items take the kinds of their places on that face, and are
// only counted: by the dome, by the cuts, by the sphere. Time and memory
// grow with the sphere's triangles alone (table_bytes()). A pattern of
// class II or III, whose triangles cross its faces' sides, has no face of
// lattice places: its one face is the whole sphere, every strut, triangle
// and hub of it worked out (some 60 bytes more for each triangle).
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/strut_kinds.h"
#include "surface/surface.h"

namespace brevane::struts {

// The range of the table's radius and allowance, in which every figure is
// written in a line of its own width and lengths that differ print apart.
inline constexpr double smallest_radius = 1e-6;
inline constexpr double largest_radius = 1e9;
inline constexpr const char* radius_range = "1e-6 to 1e9";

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
    // The dome's footprint: the polygon of all its rim hubs seen from above.
    double footprint_area = 0, footprint_perimeter = 0;
};

// A hub of the dome's rim where it stands: its number on the sphere, its
// point at radius 1, its kind among the rim hubs, and its neighbours along
// the rim.
struct footing {
    std::uint32_t number;
    geometry::vertex point;
    std::uint32_t kind;
    std::uint32_t row;  // its row of hubs, whose height it is written at
    std::uint32_t ends[2];
};

// The bytes the table takes, at most, for a sphere of the given vertices
// and triangles whose base has faces faces of sides sides each, taken
// before the first byte of text (with the surface's own).
std::uint64_t table_bytes(std::uint64_t vertices, std::uint64_t triangles, std::uint64_t faces,
                          std::uint64_t sides);

// The bits set in w: worked out here, for the compiler's popcount is a
// routine of its runtime on a processor without the instruction.
inline std::uint64_t bits_in(std::uint64_t w) {
    w = w - ((w >> 1) & 0x5555555555555555);
    w = (w & 0x3333333333333333) + ((w >> 2) & 0x3333333333333333);
    w = (w + (w >> 4)) & 0x0f0f0f0f0f0f0f0f;
    return (w * 0x0101010101010101) >> 56;
}

// The rows on a cut's rim, each a row of hubs at one height.
class cut_rim {
  public:
    std::uint64_t count() const { return count_; }
    // Hands the rows to each(r), from the lowest up (or from the highest
    // down), until each returns false.
    template <class Each>
    void from_lowest(Each&& each) const;
    template <class Each>
    void from_highest(Each&& each) const;

  private:
    friend class strut_table;
    const std::uint64_t* bits_;   // a bit for each row with hubs on the rim
    std::uint64_t first_, last_;  // the rows it may hold, from the top: first_ to last_
    std::uint64_t count_;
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

    // The most memory its tables held at once while it was worked out,
    // those it keeps and those it used on the way, as far as it came.
    std::uint64_t peak_bytes() const { return peak_; }
    const table_options& options() const { return options_; }

    // The shortest strut's cut length: its length at the radius less the
    // allowance at both ends.
    double shortest_cut() const;

    // The kinds of strut, shortest first, and their dihedral runs.
    std::uint64_t strut_kinds() const { return strut_count_; }
    const strut_kind& strut(std::uint64_t k) const { return strut_list_[k]; }
    const dihedral_run& dihedral(std::uint64_t r) const { return dihedral_runs_[r]; }

    // The kinds of triangle, by their sides' kinds in order.
    std::uint64_t triangle_kinds() const { return triangle_count_; }
    const triangle_kind& triangle(std::uint64_t k) const { return triangle_list_[k]; }

    // The kinds of hub of the sphere, then those of the dome's rim, each by
    // their struts' kinds and then their angles on the grid; a hub kind's
    // dome count leaves out its rim's hubs, a rim hub's sphere count is 0.
    std::uint64_t hub_kinds() const { return hub_count_; }
    const hub_kind& hub(std::uint64_t k) const { return hub_list_[k]; }
    std::uint64_t rim_hub_kinds() const { return rim_hub_count_; }
    const hub_kind& rim_hub(std::uint64_t k) const { return rim_hub_list_[k]; }

    // The rows of hubs at one height each, from the top.
    std::uint64_t rows() const { return row_count_; }
    const row& row_at(std::uint64_t r) const { return rows_[r]; }

    // The dome's rim hubs in order: counterclockwise seen from above (+x to
    // the right, +z up), from the first counterclockwise from +x.
    std::uint64_t rim_hubs() const { return rim_hubs_; }
    const footing& rim_hub_at(std::uint64_t k) const { return footings_[k]; }
    // The height of the dome's lowest rim hub, at radius 1: what a riser is
    // measured from.
    double lowest_rim() const { return rows_[dome_rim_[dome_rim_rows_ - 1].row].high; }

    // Hands every strut of the dome to visit(a, b, kind), each once, its
    // ends' points at radius 1; and every hub to visit(p, rim, kind), rim
    // true for a rim hub and kind among the rim hubs' kinds, else among
    // the hubs'. Stop as soon as visit returns false.
    template <class Visit>
    bool each_dome_strut(Visit&& visit) const;
    template <class Visit>
    bool each_dome_hub(Visit&& visit) const;

    // The dome's rim, by rows from the top: its highest first.
    std::uint64_t rim_rows() const { return dome_rim_rows_; }
    const rim_row& rim(std::uint64_t k) const { return dome_rim_[k]; }

    // The cuts to choose from, in order from the top: each row that is
    // some triangle's lowest but the last, whose dome is the whole sphere.
    std::uint64_t cuts() const { return cut_count_; }

    // Hands each cut in order to visit(choice, rim), rim the rows on that
    // cut's rim, valid during the call. Stops as soon as visit returns
    // false. One sweep at a time.
    template <class Visit>
    void each_cut(Visit&& visit) const;

    const totals& dome() const { return dome_; }
    const totals& sphere() const { return sphere_; }
    // Whether the dome has a rim, and so a base.
    bool has_base() const { return has_base_; }

  private:
    // The memory of the tables it keeps; notes them and passing bytes of
    // tables used on the way.
    std::uint64_t held_bytes() const;
    void note_peak(std::uint64_t passing);
    std::uint64_t peak_ = 0;

    // A side of a triangle from a hub, as the hub's ring is made of: its
    // far end, the triangle's third corner, the lattice strut it is on its
    // face, and whether the dome keeps the triangle.
    struct half {
        std::uint32_t to, third, strut;
        std::uint8_t kept;
    };
    // A hub's halves, at most max_hub.
    struct ring {
        half at[max_hub];
        std::uint8_t count;
    };

    bool work_out();
    bool work_out_rows();
    bool collect_face_rings();
    bool work_out_face_struts();
    bool work_out_face_triangles();
    bool work_out_face_hubs();
    bool count_sphere();
    bool work_out_rim_hubs();
    bool work_out_cuts();
    void work_out_totals();
    // The hub key of v from its ring: all of it, or for a rim hub the struts
    // of its triangles that the dome keeps, and its two neighbours along
    // the rim, the first and the last listed, in rim_ends.
    hub_kind hub_of(std::uint32_t v, const ring& r, bool rim,
                    std::uint32_t* rim_ends = nullptr) const;
    bool order_rim();

    const surface::surface& s_;
    table_options options_;
    bool ready_ = false;
    std::uint64_t vertices_ = 0, triangles_ = 0, sides_ = 0, faces_ = 0;
    std::uint64_t face_vertices_ = 0;  // those of face 0, numbered first
    // A pattern's: the whole sphere as its one face, its struts numbered in
    // the order of their ends' numbers (the smaller first) and its
    // triangles in the walk's order, their corners kept.
    bool whole_ = false;
    geometry::table<std::uint64_t> strut_keys_;
    std::uint64_t strut_total_ = 0;
    geometry::table<std::uint32_t> corners_;
    // The number of the strut from u to w (face 0's lattice strut between
    // places p and q of the face walked).
    std::uint64_t strut_of(std::uint32_t u, std::uint32_t w) const;

    geometry::table<geometry::vertex> points_;  // by number
    geometry::table<std::uint32_t> row_of_;     // each vertex's row

    // Face 0: the kinds of its lattice struts, each strut's dihedral run,
    // each lattice triangle's kind, each place's hub kind; the rings of its
    // hubs.
    std::optional<surface::strut_kinds> kinds_;
    geometry::table<std::uint32_t> strut_run_;
    geometry::table<std::uint32_t> triangle_of_;
    geometry::table<std::uint32_t> hub_at_;
    geometry::table<ring> rings_;

    // Each vertex: its triangles, and those the dome keeps; the first and
    // last cut (by its lowest row) that has it in the dome; its hub kind,
    // and its place on the rim + 1 (0 off it).
    geometry::table<std::uint8_t> around_, kept_;
    geometry::table<std::uint32_t> from_, to_;
    geometry::table<std::uint32_t> hub_of_, rim_of_;
    geometry::table<footing> footings_;

    std::uint64_t strut_count_ = 0, triangle_count_ = 0, hub_count_ = 0, rim_hub_count_ = 0;
    geometry::table<strut_kind> strut_list_;
    geometry::table<dihedral_run> dihedral_runs_;
    geometry::table<triangle_kind> triangle_list_;
    geometry::table<hub_kind> hub_list_, rim_hub_list_;

    geometry::table<row> rows_;
    std::uint64_t row_count_ = 0;
    // For each row: the triangles, struts and hubs that first come into the
    // dome when it is its lowest.
    geometry::table<std::uint64_t> triangles_at_, struts_at_, hubs_at_;
    geometry::table<cut_choice> cuts_;
    std::uint64_t cut_count_ = 0;
    // The vertices by the first cut that has them on its rim, and by the
    // first that no longer does, each cut's from enter_at_[k] (leave_at_[k])
    // to [k + 1]; the hubs on the rim in each row as the cuts are swept,
    // with a bit for each row that has some; and the most rows a rim hub
    // lies above its cut's lowest row.
    geometry::table<std::uint32_t> enter_, leave_;
    geometry::table<std::uint64_t> enter_at_, leave_at_;
    geometry::table<std::uint32_t> on_rim_;
    geometry::table<std::uint64_t> on_rim_bits_;
    std::uint64_t span_ = 0;
    // The chosen dome's rim: its hubs, its rows and their hubs.
    std::uint64_t rim_hubs_ = 0;
    geometry::table<rim_row> dome_rim_;
    std::uint64_t dome_rim_rows_ = 0;

    totals dome_, sphere_;
    bool has_base_ = false;
};

template <class Each>
void cut_rim::from_lowest(Each&& each) const {
    for (std::uint64_t r = last_ + 1; r-- > first_;) {
        const std::uint64_t word = bits_[r / 64] & (~std::uint64_t{0} >> (63 - r % 64));
        if (word == 0) {
            r -= r % 64;  // the whole word is empty below r
            continue;
        }
        const std::uint64_t top = 63 - static_cast<std::uint64_t>(std::countl_zero(word));
        r = r - r % 64 + top;
        if (r < first_) return;
        if (!each(r)) return;
    }
}

template <class Each>
void cut_rim::from_highest(Each&& each) const {
    for (std::uint64_t r = first_; r <= last_; r++) {
        const std::uint64_t word = bits_[r / 64] & (~std::uint64_t{0} << (r % 64));
        if (word == 0) {
            r |= 63;  // the whole word is empty from r on
            continue;
        }
        r = r - r % 64 + static_cast<std::uint64_t>(std::countr_zero(word));
        if (r > last_) return;
        if (!each(r)) return;
    }
}

template <class Visit>
bool strut_table::each_dome_strut(Visit&& visit) const {
    // From each triangle the dome keeps, its sides that run from the
    // smaller number, and those along the rim, whose other triangle it
    // leaves out.
    const surface::patchwork& s = s_.sphere();
    const std::uint64_t n = sides_;
    auto along_rim = [&](std::uint32_t u, std::uint32_t v) {
        if (rim_of_[u] == 0 || rim_of_[v] == 0) return false;
        const footing& h = footings_[rim_of_[u] - 1];
        return h.ends[0] == v || h.ends[1] == v;
    };
    return s.each_triangle<geometry::walk::places>(
        [&](int f, const surface::met& a, const surface::met& b, const surface::met& c) {
            const int keeps = surface::dome_keeps(s.base(), f, s.cut_height());
            const surface::met* t[3] = {&a, &b, &c};
            bool kept = keeps != 0;
            for (int k = 0; k < 3 && keeps < 0; k++) {
                kept = kept && (*t[k]->entry & surface::below_cut) == 0;
            }
            if (!kept) return true;
            for (int k = 0; k < 3; k++) {
                const std::uint32_t u = surface::number_in(*t[k]->entry);
                const std::uint32_t v = surface::number_in(*t[(k + 1) % 3]->entry);
                if (u > v && !along_rim(u, v)) continue;
                const std::uint64_t e =
                    surface::lattice_strut(t[k]->c->place, t[(k + 1) % 3]->c->place, n);
                if (!visit(points_[u], points_[v], kinds_->of_strut(e))) return false;
            }
            return true;
        });
}

template <class Visit>
bool strut_table::each_dome_hub(Visit&& visit) const {
    for (std::uint64_t v = 0; v < vertices_; v++) {
        if (kept_[v] == 0) continue;
        const bool rim = rim_of_[v] != 0;
        if (!visit(points_[v], rim, rim ? footings_[rim_of_[v] - 1].kind : hub_of_[v])) {
            return false;
        }
    }
    return true;
}

template <class Visit>
void strut_table::each_cut(Visit&& visit) const {
    // The cuts in order, each rim's hubs counted by row as they come.
    on_rim_.clear();
    on_rim_bits_.clear();
    auto add = [&](std::uint32_t row, int by) {
        on_rim_[row] += static_cast<std::uint32_t>(by);
        const std::uint64_t bit = std::uint64_t{1} << (row % 64);
        if (on_rim_[row] != 0) {
            on_rim_bits_[row / 64] |= bit;
        } else {
            on_rim_bits_[row / 64] &= ~bit;
        }
    };
    std::uint64_t k = 0;
    for (std::uint64_t lowest = 0; lowest < row_count_ && k < cut_count_; lowest++) {
        for (std::uint64_t e = enter_at_[lowest]; e < enter_at_[lowest + 1]; e++) {
            add(row_of_[enter_[e]], 1);
        }
        for (std::uint64_t e = leave_at_[lowest]; e < leave_at_[lowest + 1]; e++) {
            add(row_of_[leave_[e]], -1);
        }
        const cut_choice& c = cuts_[k];
        if (c.lowest_row != lowest) continue;
        k++;
        // The rim's rows lie at most span_ rows above the lowest.
        cut_rim rim;
        rim.bits_ = on_rim_bits_.data();
        rim.first_ = lowest > span_ ? lowest - span_ : 0;
        rim.last_ = lowest;
        rim.count_ = 0;
        for (std::uint64_t w = rim.first_ / 64; w <= rim.last_ / 64; w++) {
            std::uint64_t word = on_rim_bits_[w];
            if (w == rim.first_ / 64) word &= ~std::uint64_t{0} << (rim.first_ % 64);
            if (w == rim.last_ / 64) word &= ~std::uint64_t{0} >> (63 - rim.last_ % 64);
            rim.count_ += bits_in(word);
        }
        if (!visit(c, static_cast<const cut_rim&>(rim))) return;
    }
}

}  // namespace brevane::struts
