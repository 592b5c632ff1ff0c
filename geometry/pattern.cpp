#include "geometry/pattern.h"

#include <cassert>
#include <cmath>

namespace brevane::geometry {

namespace {

__extension__ typedef __int128 int128;

std::int64_t floor_div(std::int64_t a, std::int64_t d) {
    std::int64_t q = a / d;
    if (a % d != 0 && a < 0) q--;
    return q;
}

std::int64_t ceil_div(std::int64_t a, std::int64_t d) {
    return -floor_div(-a, d);
}

std::int64_t signed_of(std::uint64_t v) {
    return static_cast<std::int64_t>(v);
}

// The change of the weights one step along e1 (i) and along e2 (j).
weights step_i(pattern p) {
    return {-signed_of(p.b), signed_of(p.b + p.c), -signed_of(p.c)};
}
weights step_j(pattern p) {
    return {-signed_of(p.b + p.c), signed_of(p.c), signed_of(p.b)};
}

// Three times the weights of the centre of the triangle facing f at q.
weights centre_of(pattern p, place q, facing f) {
    const weights w = weights_at(p, q);
    const weights di = step_i(p), dj = step_j(p);
    const std::int64_t k = f == facing::up ? 1 : 2;
    return {3 * w.a + k * (di.a + dj.a), 3 * w.b + k * (di.b + dj.b), 3 * w.c + k * (di.c + dj.c)};
}

bool in_face(const weights& s) {
    if (s.a < 0 || s.b < 0 || s.c < 0) return false;
    // A centre on a side: the face that runs the side from the corner it
    // lies nearer. No centre is a side's midpoint, nor a corner.
    if (s.c == 0) return s.a > s.b;
    if (s.a == 0) return s.b > s.c;
    if (s.b == 0) return s.c > s.a;
    return true;
}

// The third at side 0: the weight on corner 2 the least, and on the line
// to corner 0 (the weights on 1 and 2 equal), this third's.
bool in_third(const weights& s) {
    return in_face(s) && s.c < s.a && s.c <= s.b;
}

// A constraint on j along a row: value0 + slope j >= 0.
struct line {
    std::int64_t value0;
    std::int64_t slope;
};

// The j that every line allows.
span allowed(const line* lines, int count) {
    std::int64_t lo = INT64_MIN / 4, hi = INT64_MAX / 4;
    for (int k = 0; k < count; k++) {
        const line& l = lines[k];
        if (l.slope > 0) {
            const std::int64_t from = ceil_div(-l.value0, l.slope);
            if (from > lo) lo = from;
        } else if (l.slope < 0) {
            const std::int64_t to = floor_div(l.value0, -l.slope);
            if (to < hi) hi = to;
        } else if (l.value0 < 0) {
            return {1, 0};
        }
    }
    return {lo, hi};
}

}  // namespace

std::uint64_t edge_steps(pattern p) {
    std::uint64_t x = p.b, y = p.c;
    while (y != 0) {
        const std::uint64_t r = x % y;
        x = y;
        y = r;
    }
    return x;
}

std::uint64_t inside_vertices(pattern p) {
    return (triangles_per_face(p) + 2 - 3 * edge_steps(p)) / 2;
}

weights weights_at(pattern p, place q) {
    const std::int64_t b = signed_of(p.b), c = signed_of(p.c);
    const std::int64_t T = signed_of(triangles_per_face(p));
    const std::int64_t wb = q.i * (b + c) + q.j * c;
    const std::int64_t wc = q.j * b - q.i * c;
    return {T - wb - wc, wb, wc};
}

place place_of(pattern p, const weights& w) {
    const std::int64_t b = signed_of(p.b), c = signed_of(p.c);
    const std::int64_t T = signed_of(triangles_per_face(p));
    const std::int64_t i = b * w.b - c * w.c;
    const std::int64_t j = c * w.b + (b + c) * w.c;
    assert(i % T == 0 && j % T == 0);
    return {i / T, j / T};
}

neighbours neighbours_of(const polyhedron& base) {
    neighbours n{};
    for (int f = 0; f < base.face_count; f++) {
        for (int k = 0; k < 3; k++) {
            const int from = base.faces[f][k], to = base.faces[f][(k + 1) % 3];
            n.face[f][k] = -1;
            for (int g = 0; g < base.face_count; g++) {
                for (int m = 0; m < 3; m++) {
                    if (base.faces[g][m] == to && base.faces[g][(m + 1) % 3] == from) {
                        n.face[f][k] = g;
                        n.side[f][k] = m;
                    }
                }
            }
            assert(n.face[f][k] >= 0);
        }
    }
    return n;
}

held holder_of(const polyhedron& base, const neighbours& n, int f, const weights& w) {
    (void)base;
    const std::int64_t on[3] = {w.a, w.b, w.c};
    int below = -1;
    for (int k = 0; k < 3; k++) {
        if (on[k] < 0) {
            assert(below < 0);
            below = k;
        }
    }
    if (below < 0) return {f, w};
    // Across side k, opposite the corner below: the corner R beyond is
    // P + Q - D of the face beyond, unfolded, so the weights move onto P, Q
    // and D.
    const int k = (below + 1) % 3;
    const int g = n.face[f][k];
    const int m = n.side[f][k];
    std::int64_t there[3];
    there[m] = on[(k + 1) % 3] + on[below];
    there[(m + 1) % 3] = on[k] + on[below];
    there[(m + 2) % 3] = -on[below];
    assert(there[0] >= 0 && there[1] >= 0 && there[2] >= 0);
    return {g, {there[0], there[1], there[2]}};
}

vertex pattern_point(const triangle& t, const weights& w, std::uint64_t T) {
    (void)T;
    const double a = static_cast<double>(w.a);
    const double b = static_cast<double>(w.b);
    const double c = static_cast<double>(w.c);
    // The sum of the weighted corners, T times the point on the face: only
    // its direction counts.
    vertex p;
    p.x = (a * t.a.x + b * t.b.x) + c * t.c.x;
    p.y = (a * t.a.y + b * t.b.y) + c * t.c.y;
    p.z = (a * t.a.z + b * t.b.z) + c * t.c.z;
    const double length = std::sqrt((p.x * p.x + p.y * p.y) + p.z * p.z);
    const double ratio = brevane_radius / length;
    p.x = p.x * ratio;
    p.y = p.y * ratio;
    p.z = p.z * ratio;
    return p;
}

int weights_height_sign(const polyhedron& base, int f, const weights& w) {
    const exact_height& ha = base.heights[base.faces[f][0]];
    const exact_height& hb = base.heights[base.faces[f][1]];
    const exact_height& hc = base.heights[base.faces[f][2]];
    const int128 x = int128{w.a} * ha.p + int128{w.b} * hb.p + int128{w.c} * hc.p;
    const int128 y = int128{w.a} * ha.q + int128{w.b} * hb.q + int128{w.c} * hc.q;
    auto sign = [](int128 v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    if (sign(x) * sign(y) >= 0) return sign(x) != 0 ? sign(x) : sign(y);
    return sign(x) * sign(x * x - 5 * y * y);
}

bool in_unit(pattern p, unit_kind u, place q, facing f) {
    const weights s = centre_of(p, q, f);
    return u == unit_kind::face ? in_face(s) : in_third(s);
}

span unit_span(pattern p, unit_kind u, std::int64_t i, facing f) {
    // Three times the centre's weights along the row: s0 + 3 j step_j.
    const weights s0 = centre_of(p, {i, 0}, f);
    const weights dj = step_j(p);
    line lines[5] = {
        {s0.a, 3 * dj.a},
        {s0.b, 3 * dj.b},
        {s0.c, 3 * dj.c},
        {s0.a - s0.c, 3 * (dj.a - dj.c)},
        {s0.b - s0.c, 3 * (dj.b - dj.c)},
    };
    span s = allowed(lines, u == unit_kind::face ? 3 : 5);
    // The lines allow their ties; the rule of ties takes some away, at the
    // ends alone, since every unit is convex.
    while (s.lo <= s.hi && !in_unit(p, u, {i, s.lo}, f)) s.lo++;
    while (s.hi >= s.lo && !in_unit(p, u, {i, s.hi}, f)) s.hi--;
    return s;
}

span inside_span(pattern p, std::int64_t i) {
    const weights w0 = weights_at(p, {i, 0});
    const weights dj = step_j(p);
    const line lines[3] = {{w0.a - 1, dj.a}, {w0.b - 1, dj.b}, {w0.c - 1, dj.c}};
    return allowed(lines, 3);
}

}  // namespace brevane::geometry
