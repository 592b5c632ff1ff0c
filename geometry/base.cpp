#include "geometry/base.h"

#include <cassert>
#include <cmath>

#include "geometry/vector.h"

namespace brevane::geometry {

namespace {

// The sign of (b - a) x (c - a) . a: positive for a face wound outwards.
double winding(const vertex& a, const vertex& b, const vertex& c) {
    return dot(cross(difference(b, a), difference(c, a)), a);
}

void add_face(polyhedron& b, int p, int q, int r) {
    assert(b.face_count < max_base_faces);
    int* f = b.faces[b.face_count++];
    f[0] = p;
    f[1] = q;
    f[2] = r;
    if (winding(b.corners[p], b.corners[q], b.corners[r]) < 0) {
        f[1] = r;
        f[2] = q;
    }
}

void add_corner(polyhedron& b, const vertex& v, exact_height h) {
    assert(b.corner_count < max_base_corners);
    b.heights[b.corner_count] = h;
    b.corners[b.corner_count++] = v;
}

// brevane's eighths: +y, +z, +x, then its turns about y, which take
// (x, y, z) to (z, y, -x), and the same turned about x, (x, -y, -z).
polyhedron octahedron() {
    polyhedron b{};
    b.kind = base_kind::octahedron;
    add_corner(b, {0, 1, 0}, {1, 0});
    add_corner(b, {0, 0, 1}, {0, 0});
    add_corner(b, {1, 0, 0}, {0, 0});
    add_corner(b, {0, 0, -1}, {0, 0});
    add_corner(b, {-1, 0, 0}, {0, 0});
    add_corner(b, {0, -1, 0}, {-1, 0});
    const int around[5] = {1, 2, 3, 4, 1};
    const int turned_about_x[5] = {5, 3, 2, 1, 4};  // corner k turned 180 degrees about x
    for (int m = 0; m < 4; m++) add_face(b, 0, around[m], around[m + 1]);
    for (int m = 0; m < 4; m++) {
        const int* f = b.faces[m];
        add_face(b, turned_about_x[f[0]], turned_about_x[f[1]], turned_about_x[f[2]]);
    }
    b.edge_count = 12;
    return b;
}

// The cosines and sines of multiples of 36 degrees from square roots
// alone: cos 36 = (sqrt 5 + 1) / 4, cos 72 = (sqrt 5 - 1) / 4, and the sines
// sqrt(10 +- 2 sqrt 5) / 4.
void multiple_of_36(int k, double* cosine, double* sine) {
    const double s5 = std::sqrt(5.0);
    const double c36 = (s5 + 1) / 4;
    const double c72 = (s5 - 1) / 4;
    const double s36 = std::sqrt(10 - 2 * s5) / 4;
    const double s72 = std::sqrt(10 + 2 * s5) / 4;
    const double c[10] = {1, c36, c72, -c72, -c36, -1, -c36, -c72, c72, c36};
    const double s[10] = {0, s36, s72, s72, s36, 0, -s36, -s72, -s72, -s36};
    *cosine = c[k % 10];
    *sine = s[k % 10];
}

polyhedron icosahedron() {
    polyhedron b{};
    b.kind = base_kind::icosahedron;
    const double s5 = std::sqrt(5.0);
    const double radius = 2 / s5;
    const double height = 1 / s5;
    add_corner(b, {0, 1, 0}, {5, 0});
    for (int ring = 0; ring < 2; ring++) {
        for (int k = 0; k < 5; k++) {
            double c, s;
            multiple_of_36(2 * k + ring, &c, &s);
            const double y = ring == 0 ? height : -height;
            add_corner(b, {radius * c, y, radius * s}, {0, ring == 0 ? 1 : -1});
        }
    }
    add_corner(b, {0, -1, 0}, {-5, 0});
    auto upper = [](int k) { return 1 + k % 5; };
    auto lower = [](int k) { return 6 + k % 5; };
    for (int m = 0; m < 5; m++) add_face(b, 0, upper(m + 1), upper(m));
    for (int m = 0; m < 5; m++) add_face(b, lower(m), upper(m), upper(m + 1));
    for (int m = 0; m < 5; m++) add_face(b, upper(m + 1), lower(m + 1), lower(m));
    for (int m = 0; m < 5; m++) add_face(b, 11, lower(m), lower(m + 1));
    b.edge_count = 30;
    return b;
}

polyhedron tetrahedron() {
    polyhedron b{};
    b.kind = base_kind::tetrahedron;
    const double radius = std::sqrt(8.0) / 3;  // 2 sqrt(2) / 3
    const double across = std::sqrt(6.0) / 3;  // its sine of 120 degrees
    const double y = -1.0 / 3;
    add_corner(b, {0, 1, 0}, {3, 0});
    add_corner(b, {radius, y, 0}, {-1, 0});
    add_corner(b, {-radius / 2, y, across}, {-1, 0});
    add_corner(b, {-radius / 2, y, -across}, {-1, 0});
    for (int m = 0; m < 3; m++) add_face(b, 0, 1 + (m + 1) % 3, 1 + m);
    add_face(b, 1, 2, 3);
    b.edge_count = 6;
    return b;
}

}  // namespace

polyhedron make_base(base_kind kind) {
    switch (kind) {
        case base_kind::icosahedron:
            return icosahedron();
        case base_kind::tetrahedron:
            return tetrahedron();
        case base_kind::octahedron:
            break;
    }
    return octahedron();
}

const char* base_name(base_kind kind) {
    switch (kind) {
        case base_kind::icosahedron:
            return "icosahedron";
        case base_kind::tetrahedron:
            return "tetrahedron";
        case base_kind::octahedron:
            break;
    }
    return "octahedron";
}

}  // namespace brevane::geometry
