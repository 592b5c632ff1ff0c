// The texts of points' coordinates, kept by number, for points that are
// written more than once, or moved by exact swaps and negations: a mesh's
// kept points (surface/mesh.h), whose moves make its vertices. Each
// coordinate of a kept point lies in [0, 1] and is never negative, so
// "%.10f" writes exactly twelve characters for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "geometry/table.h"
#include "geometry/vertex.h"

namespace brevane::text {

class coordinate_texts {
  public:
    static constexpr std::size_t coordinate_text = 12;

    // Takes the table for points points, 36 bytes each (none for 0), before
    // any text. ready() is false when it cannot be had.
    explicit coordinate_texts(std::uint64_t points);
    coordinate_texts(const coordinate_texts&) = delete;
    coordinate_texts& operator=(const coordinate_texts&) = delete;

    bool ready() const { return wanted_ == 0 || !texts_.empty(); }
    // The memory its table holds.
    std::uint64_t table_bytes() const { return texts_.bytes(); }
    bool empty() const { return texts_.empty(); }

    // Keeps point number's texts from the text "<x, y, z>" at point, as
    // format_point() writes a point with every coordinate in [0, 1].
    void keep(std::uint32_t number, const char* point);

    // Formats point number, every coordinate in [0, 1], and keeps its texts.
    void keep(std::uint32_t number, const geometry::vertex& p);

    // Writes point number's coordinates in the order of axis, each after a
    // "-" where negate says, with separator between them; returns the end.
    // Inlined, the separator's length a constant: a few copies and no loop.
    template <std::size_t N>
    char* put(char* p, std::uint32_t number, const int axis[3], const bool negate[3],
              const char (&separator)[N]) const {
        return put(p, number, axis, negate, separator, separator);
    }

    // The same with first between the first two coordinates and second
    // between the last two.
    template <std::size_t N, std::size_t M>
    char* put(char* p, std::uint32_t number, const int axis[3], const bool negate[3],
              const char (&first)[N], const char (&second)[M]) const {
        const point_texts& t = texts_[number];
        auto coordinate = [&](int k) {
            *p = '-';
            p += negate[k];
            std::memcpy(p, t.at[axis[k]], coordinate_text);
            p += coordinate_text;
        };
        coordinate(0);
        std::memcpy(p, first, N - 1);
        p += N - 1;
        coordinate(1);
        std::memcpy(p, second, M - 1);
        p += M - 1;
        coordinate(2);
        return p;
    }

    // Writes the 46 bytes ",\n\t\t<x, y, z>" of point number unmoved.
    char* put_unmoved(char* p, std::uint32_t number) const;

    // Whether every point's texts are kept.
    bool filled = false;

  private:
    struct point_texts {
        char at[3][coordinate_text];
    };
    std::uint64_t wanted_;
    geometry::table<point_texts> texts_;
};

}  // namespace brevane::text
