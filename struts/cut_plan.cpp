#include "struts/cut_plan.h"

#include <algorithm>
#include <cmath>

namespace brevane::struts {

namespace {

template <class T>
bool take(geometry::table<T>& t, std::uint64_t count) {
    t = geometry::table<T>(count != 0 ? count : 1);
    return !t.empty();
}

// A cut fits where it is no longer than the room left, but for rounding.
bool fits(double room, double cut, double stock) {
    return cut <= room + 1e-12 * stock;
}

double cut_length(const strut_table& t, std::uint64_t k) {
    return t.strut(k).chord * t.options().radius - 2 * t.options().allowance;
}

}  // namespace

double cut_plan::longest_cut(const strut_table& t, const plan_options& o) {
    double longest = 0;
    for (std::uint64_t k = 0; k < t.strut_kinds(); k++) {
        if (t.strut(k).number.dome != 0) longest = std::max(longest, cut_length(t, k) + o.kerf);
    }
    return longest;
}

cut_plan::cut_plan(const strut_table& t, const plan_options& o) : t_(t), o_(o) {
    ready_ = pack();
    if (!ready_) {
        kinds_ = {};
        patterns_ = {};
        cuts_ = {};
    }
}

bool cut_plan::pack() {
    const strut_table& t = t_;
    const plan_options& o = o_;
    // The kinds the dome has, longest first, with their spares.
    for (std::uint64_t k = 0; k < t.strut_kinds(); k++) kind_count_ += t.strut(k).number.dome != 0;
    if (!take(kinds_, kind_count_)) return false;
    std::uint64_t items = 0;
    std::uint64_t m = 0;
    double total = 0;
    for (std::uint64_t k = t.strut_kinds(); k-- > 0;) {
        const std::uint64_t dome = t.strut(k).number.dome;
        if (dome == 0) continue;
        std::uint64_t spares = o.spares;
        if (o.spare_percent >= 0) {
            spares = static_cast<std::uint64_t>(
                std::ceil(static_cast<double>(dome) * o.spare_percent / 100 - 1e-9));
        }
        kinds_[m++] = {static_cast<std::uint32_t>(k), dome, spares};
        items += dome + spares;
        total += static_cast<double>(dome + spares) * (cut_length(t, k) + o.kerf);
    }
    fewest_ = static_cast<std::uint64_t>(std::ceil(total / o.stock - 1e-9));
    // First fit decreasing, the first piece with room found in a tree of
    // the most room left under each node; pieces not yet opened have all
    // of theirs, so the first of them is the next to open.
    std::uint64_t leaves = 1;
    while (leaves < items) leaves *= 2;
    geometry::table<double> room;
    geometry::table<std::uint32_t> piece_of;  // each cut's piece, the cuts longest first
    if (!take(room, 2 * leaves) || !take(piece_of, items)) return false;
    for (std::uint64_t k = 0; k < 2 * leaves; k++) room[k] = o.stock;
    std::uint64_t cut = 0;
    for (std::uint64_t k = 0; k < kind_count_; k++) {
        const double length = cut_length(t, kinds_[k].kind) + o.kerf;
        for (std::uint64_t c = 0; c < kinds_[k].struts + kinds_[k].spares; c++) {
            std::uint64_t node = 1;
            while (node < leaves)
                node = fits(room[2 * node], length, o.stock) ? 2 * node : 2 * node + 1;
            const std::uint64_t piece = node - leaves;
            pieces_ = std::max(pieces_, piece + 1);
            piece_of[cut++] = static_cast<std::uint32_t>(piece);
            room[node] -= length;
            for (node /= 2; node >= 1; node /= 2)
                room[node] = std::max(room[2 * node], room[2 * node + 1]);
        }
    }
    // Each piece's cuts, in the order they were cut (longest first), and
    // its room left.
    geometry::table<std::uint64_t> starts;
    geometry::table<std::uint32_t> by_piece;
    if (!take(starts, pieces_ + 1) || !take(by_piece, items) || !take(cuts_, items)) return false;
    for (std::uint64_t c = 0; c < items; c++) starts[piece_of[c] + 1]++;
    for (std::uint64_t p = 0; p < pieces_; p++) starts[p + 1] += starts[p];
    {
        geometry::table<std::uint64_t> next;
        if (!take(next, pieces_)) return false;
        peak_bytes_ = kinds_.bytes() + room.bytes() + piece_of.bytes() + starts.bytes() +
                      by_piece.bytes() + cuts_.bytes() + next.bytes();
        for (std::uint64_t p = 0; p < pieces_; p++) next[p] = starts[p];
        std::uint64_t c = 0;
        for (std::uint64_t k = 0; k < kind_count_; k++) {
            for (std::uint64_t n = 0; n < kinds_[k].struts + kinds_[k].spares; n++) {
                by_piece[next[piece_of[c++]]++] = kinds_[k].kind;
            }
        }
    }
    piece_of = {};
    // Pieces alike: sorted by their cuts, then each pattern in the order its
    // first piece was opened.
    geometry::table<std::uint32_t> order;
    if (!take(order, pieces_)) return false;
    for (std::uint64_t p = 0; p < pieces_; p++) order[p] = static_cast<std::uint32_t>(p);
    auto cuts_of = [&](std::uint32_t p) {
        return std::make_pair(&by_piece[starts[p]], &by_piece[starts[p + 1]]);
    };
    auto before = [&](std::uint32_t a, std::uint32_t b) {
        const auto x = cuts_of(a), y = cuts_of(b);
        if (std::lexicographical_compare(x.first, x.second, y.first, y.second)) return true;
        if (std::lexicographical_compare(y.first, y.second, x.first, x.second)) return false;
        return a < b;
    };
    auto alike = [&](std::uint32_t a, std::uint32_t b) {
        const auto x = cuts_of(a), y = cuts_of(b);
        return std::equal(x.first, x.second, y.first, y.second);
    };
    std::sort(order.data(), order.data() + pieces_, before);
    for (std::uint64_t p = 0; p < pieces_; p++)
        pattern_count_ += p == 0 || !alike(order[p - 1], order[p]);
    if (!take(patterns_, pattern_count_)) return false;
    peak_bytes_ =
        std::max(peak_bytes_, kinds_.bytes() + room.bytes() + starts.bytes() + by_piece.bytes() +
                                  cuts_.bytes() + order.bytes() + patterns_.bytes());
    std::uint64_t k = 0, listed = 0;
    for (std::uint64_t p = 0; p < pieces_; p++) {
        if (p != 0 && alike(order[p - 1], order[p])) {
            patterns_[k - 1].pieces++;
            continue;
        }
        // Its first piece stands for it: order[p] is the first opened of
        // its run, which is sorted by piece within equal cuts.
        const std::uint32_t piece = order[p];
        pattern& q = patterns_[k++];
        q.first = piece;  // for the order below; set to its cuts after
        q.pieces = 1;
        double used = 0;
        for (std::uint64_t c = starts[piece]; c < starts[piece + 1]; c++) {
            used += cut_length(t, by_piece[c]) + o.kerf;
        }
        q.used = used;
        q.waste = o.stock - used;
    }
    std::sort(patterns_.data(), patterns_.data() + pattern_count_,
              [](const pattern& a, const pattern& b) { return a.first < b.first; });
    for (std::uint64_t q = 0; q < pattern_count_; q++) {
        pattern& pat = patterns_[q];
        const auto piece = static_cast<std::uint32_t>(pat.first);
        pat.first = listed;
        for (std::uint64_t c = starts[piece]; c < starts[piece + 1]; c++)
            cuts_[listed++] = by_piece[c];
        pat.end = listed;
        waste_ += pat.waste * static_cast<double>(pat.pieces);
    }
    return true;
}

std::uint64_t cut_plan::kept_bytes() const {
    return kinds_.bytes() + patterns_.bytes() + cuts_.bytes();
}

std::uint64_t cut_plan::table_bytes() const {
    return std::max(peak_bytes_, kept_bytes());
}

}  // namespace brevane::struts
