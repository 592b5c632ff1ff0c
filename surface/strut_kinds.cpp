/*
 * Sorts struts into kinds by length. Every constructor leads to work_out_lengths, with lengths
 * passed in, measured between lattice points or measured around triangles; it sorts them, starts a
 * kind at each gap wider than same_length and keeps each kind's shortest and longest length.
 * of_length searches those ranges, so it needs tables that were filled. lengths_up_to stands
 * apart: it counts distinct lengths with no table.
 */
#include "surface/strut_kinds.h"

#include <algorithm>
#include <cmath>

#include "geometry/vector.h"

namespace brevane::surface {

strut_kinds::strut_kinds(std::uint64_t n, const geometry::vertex* points) {
    work_out(n, points);
}

strut_kinds::strut_kinds(const double* lengths, std::uint64_t count) {
    work_out_lengths(lengths, count);
}

strut_kinds::strut_kinds(const patchwork& face) {
    if (is_pattern(face.how())) {
        // A pattern's struts are listed three to a triangle, in the walk's order, so one shared by
        // two of the triangles has an entry, and a kind, for each.
        geometry::table<double> lengths(3 * face.face_count());
        if (lengths.empty()) return;
        std::uint64_t e = 0;
        face.each_triangle<geometry::walk::points>(
            [&](int f, const met& a, const met& b, const met& c) {
                const met* t[3] = {&a, &b, &c};
                for (int k = 0; k < 3; k++) {
                    lengths[e++] = geometry::distance(face.point_of(f, *t[k]->c),
                                                      face.point_of(f, *t[(k + 1) % 3]->c));
                }
                return true;
            });
        work_out_lengths(lengths.data(), e);
        return;
    }
    const std::uint64_t n = face.sides();
    geometry::table<geometry::vertex> points((n + 1) * (n + 2) / 2);
    if (points.empty()) return;
    face.each_triangle<geometry::walk::points>(
        [&](int f, const met& a, const met& b, const met& c) {
            for (const met* m : {&a, &b, &c}) {
                const geometry::lattice_point& p = m->c->place;
                // Triangles that share a corner write the same slot again with the same point; n =
                // 4 gives 5 * 6 / 2 = 15 slots.
                points[geometry::triangle_index(p.i, p.j, n)] = face.point_of(f, *m->c);
            }
            return true;
        });
    work_out(n, points.data());
}

void strut_kinds::work_out(std::uint64_t n, const geometry::vertex* points) {
    const std::uint64_t struts = lattice_struts(n);
    geometry::table<double> lengths(struts);
    if (lengths.empty()) return;
    each_lattice_strut(
        n, [&](std::uint64_t e, geometry::lattice_point p, geometry::lattice_point q) {
            const geometry::vertex& a = points[geometry::triangle_index(p.i, p.j, n)];
            const geometry::vertex& b = points[geometry::triangle_index(q.i, q.j, n)];
            lengths[e] = geometry::distance(a, b);
        });
    work_out_lengths(lengths.data(), struts);
}

void strut_kinds::work_out_lengths(const double* lengths, std::uint64_t struts) {
    struct strut {
        double length;
        std::uint32_t number;
    };
    geometry::table<strut> sorted(struts);
    kind_ = geometry::table<std::uint32_t>(struts);
    if (sorted.empty() || kind_.empty()) {
        // An empty kind_ is what a failed allocation leaves behind, here and below.
        kind_ = {};
        return;
    }
    for (std::uint64_t e = 0; e < struts; e++) {
        sorted[e] = {lengths[e], static_cast<std::uint32_t>(e)};
    }
    std::sort(sorted.data(), sorted.data() + struts,
              [](const strut& a, const strut& b) { return a.length < b.length; });
    count_ = 0;
    for (std::uint64_t k = 0; k < struts; k++) {
        // The gap is measured from the neighbour in sorted order, not from the kind's first
        // length, so a kind may span more than same_length in all.
        if (k == 0 || sorted[k].length - sorted[k - 1].length > same_length) count_++;
        kind_[sorted[k].number] = static_cast<std::uint32_t>(count_ - 1);
    }
    low_ = geometry::table<double>(count_);
    high_ = geometry::table<double>(count_);
    if (low_.empty() || high_.empty()) {
        kind_ = {};
        low_ = {};
        high_ = {};
        return;
    }
    // The last write wins: running down the sorted lengths leaves each kind's shortest in low_,
    // and running up leaves its longest in high_.
    for (std::uint64_t k = struts; k-- > 0;) low_[kind_[sorted[k].number]] = sorted[k].length;
    for (std::uint64_t k = 0; k < struts; k++) high_[kind_[sorted[k].number]] = sorted[k].length;
}

std::uint64_t strut_kinds::lengths_up_to(const patchwork& face, std::uint64_t most) {
    // Holds up to most + 1 lengths, so most must be at most 63.
    double found[64];
    std::uint64_t count = 0;
    face.each_triangle<geometry::walk::points>(
        [&](int f, const met& a, const met& b, const met& c) {
            const met* t[3] = {&a, &b, &c};
            for (int k = 0; k < 3 && count <= most; k++) {
                const double length = geometry::distance(face.point_of(f, *t[k]->c),
                                                         face.point_of(f, *t[(k + 1) % 3]->c));
                bool known = false;
                for (std::uint64_t m = 0; m < count && !known; m++) {
                    known = std::fabs(found[m] - length) <= same_length;
                }
                if (!known) found[count++] = length;
            }
            // Once one length too many is found the walk stops, so a result of most + 1 means
            // "more than most", not an exact count.
            return count <= most;
        });
    return count;
}

std::uint32_t strut_kinds::of_length(double length) const {
    // The first kind whose longest length is not below length less the
    // tolerance; the one before it where that one is nearer.
    const double* first = high_.data();
    // The kinds are numbered by rising length, so high_ is ascending, as the binary search
    // requires.
    const double* at = std::lower_bound(first, first + count_, length - same_length);
    auto k = static_cast<std::uint64_t>(at - first);
    // Longer than every kind: the last one is the nearest. This needs at least one kind, or count_
    // - 1 would wrap.
    if (k == count_) return static_cast<std::uint32_t>(count_ - 1);
    // Between two kinds the nearer wins: with kinds at 0.50 and 0.60 and a tiny tolerance, 0.53
    // first finds the second, then steps back, as 0.03 is less than 0.07. A tie stays with the
    // longer kind.
    if (k > 0 && length < low_[k] - same_length && length - high_[k - 1] < low_[k] - length) k--;
    return static_cast<std::uint32_t>(k);
}

}  // namespace brevane::surface
