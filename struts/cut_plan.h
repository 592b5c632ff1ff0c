// A cut plan: the dome's struts, and spares of each kind, cut from stock
// pieces of one length. Every strut takes its cut length and a kerf, the
// saw's width, from its piece (the last one too: the stock's end is not
// taken as square). The cuts are packed first fit decreasing: the longest
// first, each into the first piece with room for it, a new piece where none
// has; so no piece holds more than its length, and the pieces used are at
// most 11/9 of the fewest possible and 6/9 more. Pieces cut alike are one
// pattern: its cuts in order, longest first, and how many pieces.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "struts/table.h"

namespace brevane::struts {

struct plan_options {
    double stock = 0;           // the stock's length; 0 for no plan
    double kerf = 0;            // taken by each cut
    std::uint64_t spares = 0;   // of each kind the dome has
    double spare_percent = -1;  // or this part of each kind, rounded up; -1 for none
};

// A kind of strut to cut: its kind, the dome's struts and the spares.
struct to_cut {
    std::uint32_t kind;
    std::uint64_t struts, spares;
};

// Pieces cut alike: their cuts, cut(first) up to cut(end), kinds of strut
// longest first; how many; the length each uses (cuts and kerfs) and the
// rest, its waste.
struct pattern {
    std::uint64_t first, end;
    std::uint64_t pieces;
    double used, waste;
};

class cut_plan {
  public:
    // Packs the cuts of t's dome and their spares into stock, taking its
    // memory first (about 40 bytes for each cut). ready() is false, with
    // nothing held, when the memory cannot be had. Requires a stock that
    // holds the longest cut and its kerf (longest_cut()).
    cut_plan(const strut_table& t, const plan_options& o);
    cut_plan(const cut_plan&) = delete;
    cut_plan& operator=(const cut_plan&) = delete;

    // The longest cut of t's dome and its kerf: what the stock must hold.
    static double longest_cut(const strut_table& t, const plan_options& o);

    bool ready() const { return ready_; }
    const plan_options& options() const { return o_; }
    // The memory its tables hold at their most: while the cuts are packed,
    // with the packing's own tables beside them.
    std::uint64_t table_bytes() const;
    // The memory of the tables it keeps once packed.
    std::uint64_t kept_bytes() const;

    // The kinds to cut, longest first.
    std::uint64_t kinds() const { return kind_count_; }
    const to_cut& kind(std::uint64_t k) const { return kinds_[k]; }

    // The patterns, in the order their first piece was opened.
    std::uint64_t patterns() const { return pattern_count_; }
    const pattern& pattern_at(std::uint64_t k) const { return patterns_[k]; }
    std::uint32_t cut(std::uint64_t k) const { return cuts_[k]; }

    // The pieces used, their length, their waste, and the fewest that could
    // hold the cuts and kerfs, ceil(total / stock).
    std::uint64_t pieces() const { return pieces_; }
    double waste() const { return waste_; }
    std::uint64_t fewest() const { return fewest_; }

  private:
    bool pack();

    const strut_table& t_;
    plan_options o_;
    bool ready_ = false;
    std::uint64_t kind_count_ = 0, pattern_count_ = 0, pieces_ = 0, fewest_ = 0;
    double waste_ = 0;
    std::uint64_t peak_bytes_ = 0;  // of every table held at once while packing
    geometry::table<to_cut> kinds_;
    geometry::table<pattern> patterns_;
    geometry::table<std::uint32_t> cuts_;  // the patterns' cuts, as kinds of strut
};

}  // namespace brevane::struts
