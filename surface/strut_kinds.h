// The kinds of a split's struts by length, worked out on one face: every
// face of a base is every other face turned (the base is regular, and its
// faces are wound alike), so a strut at one place of a face's lattice is as
// long as the strut at that place of any other face, and the kinds of one
// face are those of the sphere. The lengths are sorted and each run of
// lengths closer than same_length one to the next is one kind, kind 0 the
// shortest.
//
// The struts of a face of n sides lie along its lattice in three
// directions, each strut at the place (i, j) of its first end, i + j < n:
// along i, from (i, j) to (i + 1, j); along j, from (i, j) to (i, j + 1);
// and across, from (i + 1, j) to (i, j + 1). Side 0 of the face (from its
// corner a to b) is the struts along i with j = 0, side 1 (b to c) those
// across with i + j = n - 1, side 2 (c to a) those along j with i = 0.
#pragma once

#include <cstdint>

#include "geometry/lattice.h"
#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/patchwork.h"

namespace brevane::surface {

// Lengths closer than this are one length.
inline constexpr double same_length = 1e-9;

// The struts of a face of n sides: 3 n (n + 1) / 2.
inline std::uint64_t lattice_struts(std::uint64_t n) {
    return 3 * (n * (n + 1) / 2);
}

// The number of the strut between the neighbouring places p and q of a face
// of n sides, in either order: the struts along i first, then along j, then
// across, each direction's by geometry::triangle_index() of its place.
inline std::uint64_t lattice_strut(geometry::lattice_point p, geometry::lattice_point q,
                                   std::uint64_t n) {
    const std::uint64_t each = n * (n + 1) / 2;
    const std::uint64_t i = p.i < q.i ? p.i : q.i;
    const std::uint64_t j = p.j < q.j ? p.j : q.j;
    const std::uint64_t direction = p.j == q.j ? 0 : p.i == q.i ? 1 : 2;
    return direction * each + geometry::triangle_index(i, j, n - 1);
}

// Hands every lattice strut of a face of n sides to each(e, p, q), in the
// order of their numbers, with its ends in the order above.
template <class Each>
void each_lattice_strut(std::uint64_t n, Each&& each) {
    std::uint64_t e = 0;
    for (int direction = 0; direction < 3; direction++) {
        for (std::uint64_t j = 0; j < n; j++) {
            for (std::uint64_t i = 0; i + j < n; i++) {
                if (direction == 0)
                    each(e++, geometry::lattice_point{i, j}, geometry::lattice_point{i + 1, j});
                if (direction == 1)
                    each(e++, geometry::lattice_point{i, j}, geometry::lattice_point{i, j + 1});
                if (direction == 2)
                    each(e++, geometry::lattice_point{i + 1, j}, geometry::lattice_point{i, j + 1});
            }
        }
    }
}

class strut_kinds {
  public:
    // Works out the kinds of a face of n sides from its points, points[k]
    // the point at the place numbered k by geometry::triangle_index(i, j, n),
    // taking its tables first (20 bytes for each strut of the face). ready()
    // is false, with nothing held, when the memory cannot be had.
    strut_kinds(std::uint64_t n, const geometry::vertex* points);

    // The same from a face's patchwork (extent::face), its points worked
    // out as its walks work them out, taking 24 bytes a place more while it
    // does. A pattern's face unit has no lattice struts of a triangle of
    // places: its kinds are those of its triangles' sides, each side once
    // for each triangle, and of_strut() numbers those sides in the order of
    // its triangles and their corners.
    explicit strut_kinds(const patchwork& face);

    // The kinds of count struts of the given lengths, strut e of
    // lengths[e].
    strut_kinds(const double* lengths, std::uint64_t count);
    strut_kinds(const strut_kinds&) = delete;
    strut_kinds& operator=(const strut_kinds&) = delete;

    bool ready() const { return !kind_.empty(); }
    // The memory its tables hold.
    std::uint64_t table_bytes() const { return kind_.bytes() + low_.bytes() + high_.bytes(); }

    // How many lengths a face's struts have, up to most + 1 (most at most
    // 63), without tables: each length is one where it lies within
    // same_length of one found before. For an owner that wants the kinds
    // only where they are few.
    static std::uint64_t lengths_up_to(const patchwork& face, std::uint64_t most);
    std::uint64_t count() const { return count_; }

    // Kind k's shortest length, at radius 1.
    double shortest(std::uint64_t k) const { return low_[k]; }

    // The kind of lattice strut e (or of strut e of the lengths given).
    std::uint32_t of_strut(std::uint64_t e) const { return kind_[e]; }

    // The kind of a strut of this split of the given length at radius 1:
    // the kind whose lengths it lies among, within same_length, or the
    // nearest.
    std::uint32_t of_length(double length) const;

  private:
    void work_out(std::uint64_t n, const geometry::vertex* points);
    void work_out_lengths(const double* lengths, std::uint64_t count);

    std::uint64_t count_ = 0;
    geometry::table<std::uint32_t> kind_;  // by lattice strut
    geometry::table<double> low_, high_;   // each kind's shortest and longest length
};

}  // namespace brevane::surface
