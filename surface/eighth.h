// The octahedron's recursive split, made of the eighth alone: the eighth's
// split as a mesh of numbered vertices and faces, or the upper hemisphere
// or the whole sphere made of the eighth turned into four or all eight
// octants, with every vertex on a seam numbered once. Turns are exact swaps
// and sign changes, so every vertex is one of the eighth's points, bit for
// bit. It knows no text: its owner visits the vertices in the order first
// met and the faces in order.
//
// The order is the subdivision's. Each last split meets its corners in the
// order of geometry::corners_of(), and its faces are its four leaves,
// geometry::leaf_corners; the octants come in the order of `turns`.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "geometry/frame.h"
#include "geometry/geometry.h"
#include "geometry/lattice.h"
#include "geometry/table.h"
#include "surface/point_move.h"

namespace brevane::surface {

// A turn of the eighth into an octant: coordinate k of the turned point is
// coordinate axis[k] of the point, negated where flip[k]. These are the turns
// of brevane's text as POV-Ray applies them: brevane_hemisphere's four copies
// of the eighth turned 0, 90, 180 and 270 degrees about y, then the same four
// turned 180 degrees about x. rotate <0, 90, 0> takes (x, y, z) to
// (z, y, -x), and rotate <180, 0, 0> takes it to (x, -y, -z).
struct turn {
    int axis[3];
    bool flip[3];
};
inline constexpr turn turns[8] = {
    {{0, 1, 2}, {false, false, false}}, {{2, 1, 0}, {false, false, true}},
    {{0, 1, 2}, {true, false, true}},   {{2, 1, 0}, {true, false, false}},
    {{0, 1, 2}, {false, true, true}},   {{2, 1, 0}, {false, true, false}},
    {{0, 1, 2}, {true, true, false}},   {{2, 1, 0}, {true, true, true}},
};

// A numbered split of the eighth or of its octants. index[slot] is 1 + the
// number of the vertex at that slot, 0 while it has none; numbers count from
// 0 in the order first met.
struct numbered {
    // Takes and touches the index of the eighth (octants 1), of the upper
    // hemisphere, the first four octants (octants 4), or of the whole sphere
    // (octants 8) split depth levels deep, before any text; the index is
    // empty when the memory cannot be had. Requires 1 <= depth and vertices
    // below 2^32 (to depth 16 for the eighth, 14 for the sphere).
    numbered(int depth, int octants);

    bool ready() const { return !index.empty(); }
    std::uint64_t table_bytes() const {
        return index.bytes() + places.bytes() + splits.bytes() + octant_numbers.bytes();
    }

    // Takes the tables of places and splits for an eighth whose points its
    // octants' meshes move: number_vertices() then keeps each vertex's place
    // on the lattice, by number, and each last split's six numbers, so that
    // the octants' vertices and faces can be listed from them without the
    // split's recursion for every octant (each_vertex_of_places(),
    // visit_faces_of_splits()). Requires
    // the eighth (octants 1) at depth 15 at most, and nothing numbered yet.
    // Returns false when the memory cannot be had.
    bool keep_places();

    int depth;
    int octants;          // 1: the eighth; 4: the upper hemisphere; 8: the whole sphere
    std::uint64_t sides;  // n = 2^depth
    std::uint64_t vertices;
    std::uint64_t faces;
    geometry::table<std::uint32_t> index;
    // Where kept (keep_places()), places[number] is the place (i, j) of
    // vertex number, as i << 16 | j.
    geometry::table<std::uint32_t> places;
    // And splits[6 q + k] the number of corner k of last split q, in the
    // order of geometry::corners_of(), the splits in the walk's order; and
    // room for one octant's number of every vertex, which
    // visit_faces_of_splits() fills for each octant in turn.
    geometry::table<std::uint32_t> splits;
    geometry::table<std::uint32_t> octant_numbers;
    bool listed = false;  // number_vertices() has run
    bool whole = false;   // and numbered every vertex
};

// Whether coordinate k (x, y, z) of the eighth's point at c is zero: exactly
// where the place lies on the eighth's side opposite that axis's corner,
// since a midpoint of two points with a zero coordinate keeps it zero.
inline bool zero_coordinate(const geometry::corner& c, std::uint64_t sides, int k) {
    if (k == 0) return c.place.j == 0;
    if (k == 1) return c.place.i + c.place.j == sides;
    return c.place.i == 0;
}

// The turn t, then the frame f (geometry/frame.h): a swap and negation of
// the axes again, so that a point of the eighth is moved into an octant in
// a format's frame in one step, exactly as in two.
inline constexpr turn framed(const turn& t, const geometry::frame& f) {
    turn r{};
    for (int k = 0; k < 3; k++) {
        r.axis[k] = t.axis[f.axis[k]];
        r.flip[k] = f.negate[k] != t.flip[f.axis[k]];
    }
    return r;
}

// The turns into the octants, then the frame f.
inline constexpr std::array<turn, 8> framed_turns(const geometry::frame& f) {
    std::array<turn, 8> r{};
    for (std::size_t k = 0; k < 8; k++) r[k] = framed(turns[k], f);
    return r;
}

// The same for the frames the formats take, as constants.
inline constexpr std::array<turn, 8> pov_turns = framed_turns(geometry::pov_frame);
inline constexpr std::array<turn, 8> y_up_turns = framed_turns(geometry::y_up_frame);
inline constexpr std::array<turn, 8> z_up_turns = framed_turns(geometry::z_up_frame);

// How the texts of the eighth's point at c are moved to write it turned by
// t: coordinate k is coordinate axis[k], with a "-" where negate[k] (a
// coordinate the turn negates, unless it is zero).
[[gnu::always_inline]] inline point_move moves_of(const geometry::corner& c, std::uint64_t sides,
                                                  const turn& t) {
    point_move m;
    for (int k = 0; k < 3; k++) {
        m.axis[k] = t.axis[k];
        m.negate[k] = t.flip[k] && !zero_coordinate(c, sides, t.axis[k]);
    }
    return m;
}

// The turn t as a move of the points it turns.
inline constexpr point_move move_of(const turn& t) {
    return {{t.axis[0], t.axis[1], t.axis[2]}, {t.flip[0], t.flip[1], t.flip[2]}};
}

namespace detail {

// The places of the whole sphere are the integer points with
// |X| + |Y| + |Z| = n; a corner at (i, j) of the eighth is (j, n - i - j, i),
// whose coordinates vanish where the vertex's do (zero_coordinate), turned
// as its vertex. Those with Z >= 0 are numbered first, by (X, Y) in the
// diamond |X| + |Y| <= n, then those with Z < 0, in the diamond
// |X| + |Y| <= n - 1: 4n^2 + 2 in all. The upper hemisphere alone (the
// first four octants, Y >= 0) numbers its places by (X, Z) in the diamond
// |X| + |Z| <= n.
inline std::uint64_t diamond_size(std::uint64_t m) {
    return 2 * m * m + 2 * m + 1;
}

// Rows Y = -m .. m hold 2 (m - |Y|) + 1 points each; those below Y hold
// (Y + m)^2 for Y <= 0, and (m + 1)^2 + (Y - 1)(2m + 1) - (Y - 1) Y above.
inline std::uint64_t diamond_index(std::int64_t x, std::int64_t y, std::int64_t m) {
    std::int64_t before =
        y <= 0 ? (y + m) * (y + m) : (m + 1) * (m + 1) + (y - 1) * (2 * m + 1) - (y - 1) * y;
    std::int64_t row_start = m - (y < 0 ? -y : y);
    return static_cast<std::uint64_t>(before + x + row_start);
}

// The eighth alone, as an octant for slot() and each_octant().
inline constexpr int eighth_alone = -1;

// Where the vertex at c turned into octant O sits in s's index: in the
// eighth alone (O == eighth_alone), its place's number on the lattice; in
// the sphere, its number as above. The octant is a constant, so that each
// turn is a few negations and no lookups.
template <int O>
[[gnu::always_inline]] inline std::uint64_t slot(const numbered& s, const geometry::corner& c) {
    if constexpr (O == eighth_alone) {
        return geometry::triangle_index(c.place.i, c.place.j, s.sides);
    } else {
        constexpr turn t = turns[O];
        const auto n = static_cast<std::int64_t>(s.sides);
        const auto i = static_cast<std::int64_t>(c.place.i);
        const auto j = static_cast<std::int64_t>(c.place.j);
        const std::int64_t p[3] = {j, n - i - j, i};
        const std::int64_t x = t.flip[0] ? -p[t.axis[0]] : p[t.axis[0]];
        const std::int64_t y = t.flip[1] ? -p[t.axis[1]] : p[t.axis[1]];
        const std::int64_t z = t.flip[2] ? -p[t.axis[2]] : p[t.axis[2]];
        // The upper hemisphere alone: its places by (X, Z), Y >= 0.
        if constexpr (O < 4) {
            if (s.octants == 4) return diamond_index(x, z, n);
        }
        if (z >= 0) return diamond_index(x, y, n);
        return diamond_size(s.sides) + diamond_index(x, y, n - 1);
    }
}

// Calls body(std::integral_constant<int, O>) for each octant O of s in
// order, or once with eighth_alone, while it returns true; returns whether
// it always did.
template <class Body>
bool each_octant(const numbered& s, Body&& body) {
    if (s.octants == 1) return body(std::integral_constant<int, eighth_alone>{});
    auto octants = [&]<int... O>(std::integer_sequence<int, O...>) {
        return (body(std::integral_constant<int, O>{}) && ...);
    };
    if (s.octants == 4) return octants(std::make_integer_sequence<int, 4>{});
    return octants(std::make_integer_sequence<int, 8>{});
}

}  // namespace detail

// Numbers the vertices of s in the order first met and hands each to
// visit(c, octant, number) as it is numbered: the vertex is the eighth's
// point at c turned by turns[octant]. With walk::places the points are not
// worked out (c.v is zero), for a visitor that needs the places alone.
// Stops, and returns false, as soon as visit does. Requires an open s that
// nothing has numbered yet.
template <geometry::walk w, class Visit>
bool number_vertices(numbered& s, Visit&& visit) {
    assert(!s.listed);
    s.listed = true;
    std::uint32_t listed = 0;
    std::uint32_t* split = s.splits.empty() ? nullptr : &s.splits[0];
    const bool whole = detail::each_octant(s, [&](auto octant) {
        constexpr int o = decltype(octant)::value;
        return geometry::divide_eighth<w>(
            s.depth, [&](const geometry::patch& p, const geometry::midpoints& m) {
                for (const geometry::corner* c : geometry::corners_of(p, m).at) {
                    std::uint32_t& index = s.index[detail::slot<o>(s, *c)];
                    // The eighth alone keeps its splits and places where asked;
                    // the octants' walks test nothing more.
                    if constexpr (o == detail::eighth_alone) {
                        if (split != nullptr) *split++ = (index != 0 ? index : listed + 1) - 1;
                    }
                    if (index != 0) continue;
                    index = ++listed;
                    if constexpr (o == detail::eighth_alone) {
                        if (split != nullptr) {
                            s.places[listed - 1] =
                                static_cast<std::uint32_t>(c->place.i << 16 | c->place.j);
                        }
                    }
                    if (!visit(*c, o < 0 ? 0 : o, listed - 1)) return false;
                }
                return true;
            });
    });
    assert(!whole || listed == s.vertices);
    s.whole = whole;
    return whole;
}

// Visits the numbered vertices of s again in the order of their numbers, as
// visit(c, octant, number), with the places alone (c.v is zero) unless w is
// walk::points. Stops, and returns false, as soon as visit does. Requires s
// numbered whole.
template <class Visit, geometry::walk w = geometry::walk::places>
bool revisit_vertices(const numbered& s, Visit&& visit) {
    std::uint32_t listed = 0;
    return detail::each_octant(s, [&](auto octant) {
        constexpr int o = decltype(octant)::value;
        return geometry::divide_eighth<w>(
            s.depth, [&](const geometry::patch& p, const geometry::midpoints& m) {
                for (const geometry::corner* c : geometry::corners_of(p, m).at) {
                    if (s.index[detail::slot<o>(s, *c)] != listed + 1) continue;
                    if (!visit(*c, o < 0 ? 0 : o, listed++)) return false;
                }
                return true;
            });
    });
}

// Numbers the vertices of s, octants of the eighth kept, or visits them
// again where s is numbered already, in the order of their numbers, from
// the places kept keeps (numbered::keep_places()): as visit(c, octant,
// number), c the place alone (c.v is zero) and number the vertex's number
// in kept. Each octant's vertices are kept's in the order of kept's numbers,
// less those on a seam with an octant before it, so that the order is
// number_vertices()'s. Stops, and returns false, as soon as visit does.
// Requires kept numbered whole with its places, at s's depth.
template <class Visit>
bool each_vertex_of_places(numbered& s, const numbered& kept, Visit&& visit) {
    assert(kept.octants == 1 && kept.whole && !kept.places.empty() && kept.depth == s.depth);
    const bool numbering = !s.listed;
    if (!numbering && !s.whole) return false;
    s.listed = true;
    const auto count = static_cast<std::uint32_t>(kept.vertices);
    std::uint32_t listed = 0;
    const bool whole = detail::each_octant(s, [&](auto octant) {
        constexpr int o = decltype(octant)::value;
        geometry::corner c{};
        for (std::uint32_t k = 0; k < count; k++) {
            const std::uint32_t place = kept.places[k];
            c.place = {place >> 16, place & 0xffff};
            std::uint32_t& index = s.index[detail::slot<o>(s, c)];
            if (numbering) {
                if (index != 0) continue;
                index = ++listed;
            } else {
                if (index != listed + 1) continue;
                ++listed;
            }
            if (!visit(static_cast<const geometry::corner&>(c), o < 0 ? 0 : o, k)) return false;
        }
        return true;
    });
    if (numbering) s.whole = whole;
    assert(!whole || listed == s.vertices);
    return whole;
}

// The numbers of a last split's six corners, in the order of
// geometry::corners_of(): its four faces are the leaves of
// geometry::leaf_corners.
struct split_numbers {
    std::uint32_t at[6];
};

// Hands every last split of every octant of s, in order, to
// visit(split_numbers): 4 faces each, s.faces in all. Stops, and returns
// false, as soon as visit does. Requires s numbered whole.
template <class Visit>
bool visit_faces(const numbered& s, Visit&& visit) {
    return detail::each_octant(s, [&](auto octant) {
        constexpr int o = decltype(octant)::value;
        return geometry::divide_eighth<geometry::walk::places>(
            s.depth, [&](const geometry::patch& p, const geometry::midpoints& m) {
                const geometry::split_corners c = geometry::corners_of(p, m);
                split_numbers n;
                for (int k = 0; k < 6; k++) n.at[k] = s.index[detail::slot<o>(s, *c.at[k])] - 1;
                return visit(n);
            });
    });
}

// visit_faces() from the splits kept keeps (numbered::keep_places()):
// the same splits with the same numbers, in the same order. Requires s
// numbered whole, and kept numbered whole with its places and splits, at
// s's depth.
template <class Visit>
bool visit_faces_of_splits(const numbered& s, numbered& kept, Visit&& visit) {
    assert(s.whole && kept.octants == 1 && kept.whole && !kept.splits.empty() &&
           kept.depth == s.depth);
    const auto count = static_cast<std::uint32_t>(kept.vertices);
    const std::uint64_t splits = kept.faces / 4;
    return detail::each_octant(s, [&](auto octant) {
        constexpr int o = decltype(octant)::value;
        std::uint32_t* number = &kept.octant_numbers[0];
        geometry::corner c{};
        for (std::uint32_t k = 0; k < count; k++) {
            const std::uint32_t place = kept.places[k];
            c.place = {place >> 16, place & 0xffff};
            number[k] = s.index[detail::slot<o>(s, c)] - 1;
        }
        const std::uint32_t* at = &kept.splits[0];
        for (std::uint64_t q = 0; q < splits; q++, at += 6) {
            split_numbers n;
            for (int k = 0; k < 6; k++) n.at[k] = number[at[k]];
            if (!visit(static_cast<const split_numbers&>(n))) return false;
        }
        return true;
    });
}

// visit_faces() of the eighth kept from the splits it keeps: the same
// splits with the same numbers, in the same order. Requires kept numbered
// whole with its places and splits.
template <class Visit>
bool visit_kept_splits(const numbered& kept, Visit&& visit) {
    assert(kept.octants == 1 && kept.whole && !kept.splits.empty());
    const std::uint32_t* at = &kept.splits[0];
    for (std::uint64_t q = 0; q < kept.faces / 4; q++, at += 6) {
        split_numbers n;
        for (int k = 0; k < 6; k++) n.at[k] = at[k];
        if (!visit(static_cast<const split_numbers&>(n))) return false;
    }
    return true;
}

// The point p of the eighth turned by t: swaps and negations, exact. A zero
// negated stays 0, not -0, so that a point on a seam has the same bits from
// every octant it is in.
[[gnu::always_inline]] inline geometry::vertex turned(const geometry::vertex& p, const turn& t) {
    const double q[3] = {p.x, p.y, p.z};
    double r[3];
    for (int k = 0; k < 3; k++) r[k] = (t.flip[k] ? -q[t.axis[k]] : q[t.axis[k]]) + 0.0;
    return {r[0], r[1], r[2]};
}

// The point p of the eighth turned by turns[octant].
[[gnu::always_inline]] inline geometry::vertex turned(const geometry::vertex& p, int octant) {
    return turned(p, turns[octant]);
}

// The number of the eighth's vertex at c turned into octant o of s.
// Requires s numbered whole, and o one of its octants.
inline std::uint32_t number_in_octant(const numbered& s, int o, const geometry::corner& c) {
    std::uint32_t number = 0;
    detail::each_octant(s, [&](auto octant) {
        constexpr int k = decltype(octant)::value;
        if (k != o) return true;
        number = s.index[detail::slot<k>(s, c)] - 1;
        return false;
    });
    return number;
}

// The number the eighth's vertex at c has in the eighth's surface e.
inline std::uint32_t number_in_eighth(const numbered& e, const geometry::corner& c) {
    return e.index[detail::slot<detail::eighth_alone>(e, c)] - 1;
}

}  // namespace brevane::surface
