// The cut list of a dual (surface/dual.h): a dome of panels, or of struts
// whose hubs each take three. Its struts by length, lettered from the
// shortest, with their chords, lengths and cut lengths, the bend at their
// ends where the hubs lie on the sphere, and the bevels (the angles between
// the two faces at them, 180 for one plane); its panels by their sides'
// letters, counterclockwise seen from outside from the side that puts them
// first in the alphabet (and among those, their corner angles), with the
// angle at each corner, the area and the bevel at each side; its hubs by
// their three struts' letters, counterclockwise seen from outside from the
// one that puts them first, and the angles between neighbouring struts seen
// along the hub's axis (the rim's hubs apart, by the struts of the dome's
// panels from the one along the rim that the dome lies counterclockwise
// of); the heights of the dome's rim; and totals. Each line of figures
// starts with its kind ("strut", "panel", "hub", "rim_hub", "rim",
// "total"), every other line of the text with "#"; or the same lines as CSV
// with a header row. A flat dual's hubs lie off the sphere, at its faces'
// corners: its struts have no one bend, and "-" stands for it.
//
// The dome is the faces of the dome's vertices (those at or above its cut);
// a strut is the dome's where a face of the dome has it, a hub where one of
// its faces is the dome's, and its rim the corners that lie on faces of
// the dome and on faces it leaves out.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "geometry/vertex.h"
#include "struts/table.h"
#include "surface/surface.h"
#include "text/sink.h"

namespace brevane::struts {

class dual_table {
  public:
    // Works out the table of s, made for the table (surface::purpose::table)
    // of a dual, taking all its memory first: some 200 bytes for each
    // corner of the sphere's dual. ready() is false, with nothing held,
    // when the memory cannot be had.
    dual_table(const surface::surface& s, const table_options& options);
    dual_table(const dual_table&) = delete;
    dual_table& operator=(const dual_table&) = delete;

    bool ready() const { return ready_; }

    // The shortest strut's cut length: its length at the radius less the
    // allowance at both ends.
    double shortest_cut() const;

    // The bytes of every table it took, those it keeps and those it let go
    // (a closed dome's dual among them): at least the most it held at once.
    std::uint64_t peak_bytes() const { return taken_; }

    // Writes the table as text, or as CSV. Stops once the output has failed.
    void write_text(text::sink& out) const;
    void write_csv(text::sink& out) const;

    // The most corners of a panel: a hexagon's six.
    static constexpr int max_sides = 6;

  private:
    struct kind_count {
        std::uint64_t dome = 0, sphere = 0;
    };
    struct run {
        double angle;
        kind_count number;
    };
    struct strut_kind {
        double chord;
        std::uint64_t first_bevel, end_bevel;
        kind_count number;
    };
    // A panel, or a hub, by its letters and angles: count sides (struts),
    // angles between them, and for a panel its bevels and area.
    struct ring_kind {
        int count, angles;
        std::uint32_t kinds[max_sides];
        double between[max_sides];
        std::int32_t on_grid[max_sides];
        double bevels[max_sides];
        double area;
        kind_count number;
    };
    struct line;

    template <class T>
    bool take(geometry::table<T>& t, std::uint64_t count) {
        t = geometry::table<T>(count != 0 ? count : 1);
        taken_ += t.bytes();
        return !t.empty();
    }
    bool work_out();
    template <class Line>
    void lines(Line&& each) const;

    const surface::surface& s_;
    table_options options_;
    bool ready_ = false;
    geometry::table<strut_kind> struts_;
    std::uint64_t strut_kinds_ = 0;
    geometry::table<run> bevels_;
    geometry::table<ring_kind> panels_;
    std::uint64_t panel_kinds_ = 0;
    geometry::table<ring_kind> hubs_;
    std::uint64_t hub_kinds_ = 0, rim_hub_kinds_ = 0;  // the sphere's, then the rim's
    geometry::table<run> rim_rows_;                    // heights, lowest first
    std::uint64_t rim_row_count_ = 0;
    struct totals {
        std::uint64_t struts = 0, hubs = 0, panels = 0;
        double strut_length = 0, area = 0, height = 0, volume = 0;
    };
    totals dome_, sphere_;
    bool round_ = false;  // corners on the sphere: the struts' bend is one
    std::uint64_t taken_ = 0;
};

}  // namespace brevane::struts
