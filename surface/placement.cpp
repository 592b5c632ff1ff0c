#include "surface/placement.h"

#include <cassert>

namespace brevane::surface {

transform map_between(const geometry::vertex from[3], const geometry::vertex to[3]) {
    double f[3][3], t[3][3];
    for (int k = 0; k < 3; k++) {
        const geometry::vertex u = from[k];
        const geometry::vertex v = to[k];
        f[0][k] = u.x, f[1][k] = u.y, f[2][k] = u.z;
        t[0][k] = v.x, t[1][k] = v.y, t[2][k] = v.z;
    }
    double inverse[3][3];
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inverse[r][c] = f[r1][c1] * f[r2][c2] - f[r1][c2] * f[r2][c1];
        }
    }
    const double determinant =
        (f[0][0] * inverse[0][0] + f[0][1] * inverse[1][0]) + f[0][2] * inverse[2][0];
    transform m;
    for (int c = 0; c < 3; c++) {
        for (int r = 0; r < 3; r++) {
            m.matrix[3 * c + r] =
                ((t[r][0] * inverse[0][c] + t[r][1] * inverse[1][c]) + t[r][2] * inverse[2][c]) /
                determinant;
        }
    }
    return m;
}

transform face_turn(const geometry::polyhedron& b, int from, int to) {
    if (from == to) return {};
    geometry::vertex f[3], t[3];
    for (int k = 0; k < 3; k++) {
        f[k] = b.corners[b.faces[from][k]];
        t[k] = b.corners[b.faces[to][k]];
    }
    return map_between(f, t);
}

namespace {

// A quarter turn of p about axis k, exact.
geometry::vertex quarter_turn(const geometry::vertex& p, int k) {
    if (k == 0) return {p.x, 0.0 - p.z, p.y};
    if (k == 1) return {p.z, p.y, 0.0 - p.x};
    return {0.0 - p.y, p.x, p.z};
}

// The turn by whole quarter turns about x, then y, then z, as the linear
// map of a column, r[i][j]; exact, its entries 0 and +-1.
void quarter_turns(const int degrees[3], double r[3][3]) {
    auto cos_sin = [](int d, double* c, double* s) {
        assert(d % 90 == 0);
        const int q = ((d / 90) % 4 + 4) % 4;
        const double cosines[4] = {1, 0, -1, 0};
        *c = cosines[q];
        *s = cosines[(q + 3) % 4];
    };
    double c, s;
    cos_sin(degrees[0], &c, &s);
    const double x[3][3] = {{1, 0, 0}, {0, c, 0.0 - s}, {0, s, c}};
    cos_sin(degrees[1], &c, &s);
    const double y[3][3] = {{c, 0, s}, {0, 1, 0}, {0.0 - s, 0, c}};
    cos_sin(degrees[2], &c, &s);
    const double z[3][3] = {{c, 0.0 - s, 0}, {s, c, 0}, {0, 0, 1}};
    // Rz Ry Rx: x first.
    double yx[3][3];
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            yx[i][j] = y[i][0] * x[0][j] + y[i][1] * x[1][j] + y[i][2] * x[2][j];
        }
    }
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            r[i][j] = z[i][0] * yx[0][j] + z[i][1] * yx[1][j] + z[i][2] * yx[2][j];
        }
    }
}

}  // namespace

transform rotation(int x, int y, int z) {
    transform r;
    r.in_degrees = true;
    r.degrees[0] = x;
    r.degrees[1] = y;
    r.degrees[2] = z;
    double m[3][3];
    quarter_turns(r.degrees, m);
    for (int c = 0; c < 3; c++) {
        for (int k = 0; k < 3; k++) r.matrix[3 * c + k] = m[k][c];
    }
    return r;
}

transform move_to(const geometry::vertex& p) {
    transform m;
    m.shift = p;
    return m;
}

bool keeps_axes(const transform& t) {
    static constexpr double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int k = 0; k < 9; k++) {
        if (t.matrix[k] != identity[k]) return false;
    }
    return true;
}

bool is_identity(const transform& t) {
    return keeps_axes(t) && t.shift.x == 0 && t.shift.y == 0 && t.shift.z == 0;
}

geometry::vertex moved(const transform& t, const geometry::vertex& p) {
    if (t.in_degrees) {
        geometry::vertex q = p;
        for (int k = 0; k < 3; k++) {
            assert(t.degrees[k] % 90 == 0);
            for (int turns = ((t.degrees[k] / 90) % 4 + 4) % 4; turns > 0; turns--) {
                q = quarter_turn(q, k);
            }
        }
        return q;
    }
    if (is_identity(t)) return p;
    if (keeps_axes(t)) return {p.x + t.shift.x, p.y + t.shift.y, p.z + t.shift.z};
    const double* m = t.matrix;
    const geometry::vertex q = {(m[0] * p.x + m[3] * p.y) + m[6] * p.z,
                                (m[1] * p.x + m[4] * p.y) + m[7] * p.z,
                                (m[2] * p.x + m[5] * p.y) + m[8] * p.z};
    if (t.shift.x == 0 && t.shift.y == 0 && t.shift.z == 0) return q;
    return {q.x + t.shift.x, q.y + t.shift.y, q.z + t.shift.z};
}

}  // namespace brevane::surface
