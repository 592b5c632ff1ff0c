// A text format's lines of a mesh's points, each "LEAD x FIRST y SECOND z
// TAIL" with ten decimals to every coordinate, as the POV-Ray text writes
// them, times the radius, and every coordinate that rounds to zero without
// a sign. A mesh whose vertices are moves of kept points is written at
// radius 1 from the kept points' texts (text/coordinate_texts.h), moved:
// each point worked out and formatted once. The mesh is surface::mesh, or any with its
// visits; text sees nothing of the surface but through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "geometry/box.h"
#include "text/coordinate_texts.h"
#include "text/format.h"
#include "text/sink.h"

namespace brevane::text {

// Writes every point of m, its producer's and its closing vertex, in the
// order of the numbers; with texts the table of the kept points'
// coordinates (36 bytes for each of m's kept points) where m has kept
// points at radius 1, else an empty one. Returns the box of the points written, in
// the mesh's frame, times the radius, where Boxed (else an empty box).
// Stops once the output has failed.
template <bool Boxed, class Mesh, std::size_t L, std::size_t F, std::size_t S, std::size_t T>
geometry::box put_point_lines(sink& out, Mesh& m, coordinate_texts& texts, double radius,
                              const char (&lead)[L], const char (&first)[F],
                              const char (&second)[S], const char (&tail)[T]) {
    geometry::box box;
    auto append = [](char* p, const char* text, std::size_t n) {
        std::memcpy(p, text, n);
        return p + n;
    };
    auto put_point = [&](const geometry::vertex& v) __attribute__((always_inline)) {
        const geometry::vertex p = {v.x * radius, v.y * radius, v.z * radius};
        if constexpr (Boxed) box.extend(p);
        char* q = append(out.room(), lead, L - 1);
        q = format_signless_zero(q, p.x);
        q = append(q, first, F - 1);
        q = format_signless_zero(q, p.y);
        q = append(q, second, S - 1);
        q = format_signless_zero(q, p.z);
        out.commit(append(q, tail, T - 1));
        return !out.failed();
    };
    if (texts.empty() || m.kept_point_count() == 0 || radius != 1) {
        m.each_vertex(put_point);
        return box;
    }
    geometry::box source;
    texts.filled = m.each_kept_point([&](std::uint32_t number, const geometry::vertex& p) {
        texts.keep(number, p);
        if constexpr (Boxed) source.extend(p);
        return true;
    });
    // Inlined into each of the walk's copies (one for each frame's turns).
    auto put_turned = [&](const auto& moves, std::uint32_t number) __attribute__((always_inline)) {
        char* q = append(out.room(), lead, L - 1);
        q = texts.put(q, number, moves.axis, moves.negate, first, second);
        out.commit(append(q, tail, T - 1));
        return !out.failed();
    };
    m.each_vertex_moved(put_turned);
    if (!out.failed()) {
        m.each_closing_vertex([&](const geometry::vertex& v) { return put_point(v); });
    }
    if constexpr (Boxed) box.extend(m.moved_box(source));
    return box;
}

}  // namespace brevane::text
