#include "mesh2/frame.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "geometry/angle.h"
#include "geometry/base.h"
#include "geometry/grid.h"
#include "geometry/vector.h"
#include "mesh2/lists.h"
#include "text/format.h"
#include "text/point_text.h"

namespace brevane::mesh2::frame {

namespace {

using geometry::cross;
using geometry::unit;
using geometry::vertex;

struct ball_state {
    vertex points[ball_vertices];
    std::uint32_t faces[ball_faces][3];
};
ball_state ball;

vertex plus(const vertex& p, const vertex& q, double k) {
    return {p.x + k * q.x, p.y + k * q.y, p.z + k * q.z};
}

void put_indices(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    text::commit(put_face(text::room(), text::number_text_of(a), text::number_text_of(b),
                          text::number_text_of(c)));
}

}  // namespace

void prepare_ball() {
    // The octahedron's eight faces at frequency 2, each point once.
    const geometry::polyhedron o = geometry::make_base(geometry::base_kind::octahedron);
    int count = 0;
    int face = 0;
    auto number = [&](const vertex& p) {
        for (int k = 0; k < count; k++) {
            const vertex& q = ball.points[k];
            if (q.x == p.x && q.y == p.y && q.z == p.z) return k;
        }
        ball.points[count] = p;
        return count++;
    };
    for (int f = 0; f < o.face_count; f++) {
        const geometry::triangle t = geometry::face_triangle(o, f);
        geometry::corner rows[2 * (ball_frequency + 1)];
        geometry::divide_grid(
            t, ball_frequency, rows,
            [&](const geometry::corner& a, const geometry::corner& b, const geometry::corner& c) {
                // Zeros of either sign are one point.
                auto tidy = [](vertex v) { return vertex{v.x + 0.0, v.y + 0.0, v.z + 0.0}; };
                ball.faces[face][0] = static_cast<std::uint32_t>(number(tidy(a.v)));
                ball.faces[face][1] = static_cast<std::uint32_t>(number(tidy(b.v)));
                ball.faces[face][2] = static_cast<std::uint32_t>(number(tidy(c.v)));
                face++;
                return true;
            });
    }
}

void put_strut_points(const vertex& a, const vertex& b, double radius, bool normals) {
    // Across the strut: u, towards the midpoint's side of the sphere, which
    // is square to the chord between two points of one sphere, and w.
    const vertex d = {b.x - a.x, b.y - a.y, b.z - a.z};
    const vertex u = unit({a.x + b.x, a.y + b.y, a.z + b.z});
    const vertex w = unit(cross(u, d));
    // The cosines and sines of multiples of 22.5 degrees from square roots.
    const double h = std::sqrt(0.5);
    const double c1 = std::sqrt(2 + std::sqrt(2.0)) / 2;
    const double s1 = std::sqrt(2 - std::sqrt(2.0)) / 2;  // sin(2 pi / tube_sides)
    const double first[5] = {1, c1, h, s1, 0};            // cos 0, 22.5, 45, 67.5, 90
    double cosines[tube_sides], sines[tube_sides];
    for (int k = 0; k < tube_sides; k++) {
        const int q = k % 8;  // within a half turn
        const double c = q <= 4 ? first[q] : -first[8 - q];
        const double sn = q <= 4 ? first[4 - q] : first[q - 4];
        cosines[k] = k < 8 ? c : -c;
        sines[k] = k < 8 ? sn : -sn;
    }
    // The polygon's corners are a little further out than the radius, so
    // that its area is the circle's: pi r^2 = (K / 2) R^2 sin(2 pi / K).
    const double outer = radius * std::sqrt(2 * geometry::pi / (tube_sides * s1));
    for (const vertex* end : {&a, &b}) {
        for (int k = 0; k < tube_sides; k++) {
            const vertex out =
                plus({cosines[k] * u.x, cosines[k] * u.y, cosines[k] * u.z}, w, sines[k]);
            put_point(normals ? out : plus(*end, out, outer));
        }
    }
}

void put_hub_points(const vertex& c, double radius, bool normals) {
    // The ball's triangles lie within its sphere, by up to 2% of the radius
    // at their middles: its corners a hundredth further out.
    for (const vertex& p : ball.points) put_point(normals ? p : plus(c, p, radius * 1.01));
}

void put_strut_faces(std::uint64_t first) {
    for (std::uint64_t k = 0; k < tube_sides; k++) {
        const std::uint64_t next = (k + 1) % tube_sides;
        put_indices(first + k, first + next, first + tube_sides + next);
        put_indices(first + k, first + tube_sides + next, first + tube_sides + k);
    }
}

void put_hub_faces(std::uint64_t first) {
    for (const auto& f : ball.faces) put_indices(first + f[0], first + f[1], first + f[2]);
}

}  // namespace brevane::mesh2::frame
