#include "surface/frame_solids.h"

#include <cassert>
#include <cmath>

#include "geometry/base.h"
#include "geometry/lattice.h"
#include "surface/patchwork.h"
#include "surface/surface.h"

namespace brevane::surface {

static_assert(max_frame_pieces >= max_copies, "a frame's union of copies has a piece each");

namespace {

constexpr prism_layout make_prism_layout() {
    prism_layout l{};
    int f = 0;
    for (int k = 0; k < prism_sides; k++) {
        const int next = (k + 1) % prism_sides;
        l.faces[f][0] = k, l.faces[f][1] = next, l.faces[f][2] = prism_sides + next;
        f++;
        l.faces[f][0] = k, l.faces[f][1] = prism_sides + next, l.faces[f][2] = prism_sides + k;
        f++;
    }
    for (int k = 1; k + 1 < prism_sides; k++) {
        l.faces[f][0] = 0, l.faces[f][1] = k + 1, l.faces[f][2] = k;
        f++;
    }
    for (int k = 1; k + 1 < prism_sides; k++) {
        l.faces[f][0] = prism_sides, l.faces[f][1] = prism_sides + k,
        l.faces[f][2] = prism_sides + k + 1;
        f++;
    }
    return l;
}

constexpr prism_layout the_prism_layout = make_prism_layout();

}  // namespace

const prism_layout& prism_faces_layout() {
    return the_prism_layout;
}

strut_axes axes_of(const geometry::vertex& a, const geometry::vertex& b) {
    const geometry::vertex d = geometry::difference(b, a);
    const geometry::vertex middle = {a.x + b.x, a.y + b.y, a.z + b.z};
    const geometry::vertex across = geometry::unit(geometry::cross(d, middle));
    return {across, geometry::cross(geometry::unit(d), across), d};
}

frame_solids::frame_solids(const surface& s, const declared_object& o, double strut_radius,
                           double hub_radius)
    : strut_radius_(strut_radius), hub_radius_(hub_radius) {
    assert(strut_radius > 0 && hub_radius > 0);
    // Twelve steps of 30 degrees from 7.5: cos and sin of 7.5, 37.5 and
    // 67.5 degrees, from the half angles of 30 and 15 degrees, turned by
    // quarter turns.
    const double half_root3 = std::sqrt(3.0) / 2;  // cos 30
    const double cos15 = std::sqrt((1 + half_root3) / 2);
    const double c = std::sqrt((1 + cos15) / 2), sine = std::sqrt((1 - cos15) / 2);
    const double first[3][2] = {{c, sine},
                                {half_root3 * c - 0.5 * sine, 0.5 * c + half_root3 * sine},
                                {0.5 * c - half_root3 * sine, half_root3 * c + 0.5 * sine}};
    for (int k = 0; k < prism_sides; k++) {
        double x = first[k % 3][0], y = first[k % 3][1];
        for (int q = 0; q < k / 3; q++) {
            const double turned = 0.0 - y;
            y = x;
            x = turned;
        }
        around_[k][0] = x;
        around_[k][1] = y;
    }
    // The pieces: the group itself, or each copy of a group or of the ball.
    auto declared = [&](const object_name& name) -> const declared_object* {
        for (int k = 0; k < s.object_count(); k++) {
            const declared_object& d = s.object(k);
            if (d.name.kind == name.kind && d.name.part == name.part) return &d;
        }
        return nullptr;
    };
    if (o.made_as == declared_object::form::group) {
        pieces_[piece_count_++] = {o.group, {}};
    } else {
        assert(o.made_as == declared_object::form::copies);
        for (int k = 0; k < o.copy_count; k++) {
            const declared_object* of = declared(o.copies[k].of);
            assert(of != nullptr && (of->made_as == declared_object::form::group ||
                                     of->made_as == declared_object::form::ball));
            pieces_[piece_count_++] = {
                of->made_as == declared_object::form::group ? of->group : nullptr, o.copies[k].how};
        }
    }
    each_strut([&](const geometry::vertex&, const geometry::vertex&) { return ++struts_ != 0; });
    each_hub([&](const geometry::vertex&) { return ++hubs_ != 0; });
    // The ball: the icosahedron's sphere at frequency 3, each face's places
    // in the order of their lattice numbers.
    patchwork ball(geometry::make_base(geometry::base_kind::icosahedron), split{0, ball_frequency},
                   extent::sphere);
    if (!ball.ready()) return;
    ball.number();
    assert(ball.vertex_count() == ball_vertices && ball.face_count() == ball_faces);
    ball.each_vertex([&](int f, const geometry::corner& c, std::uint32_t number) {
        ball_[number] = ball.point_of(f, c);
        return true;
    });
    auto place_of = [](const geometry::lattice_point& p) {
        return static_cast<int>(geometry::triangle_index(p.i, p.j, ball_frequency));
    };
    for (int f = 0; f < 20; f++) {
        for (std::uint64_t j = 0; j <= ball_frequency; j++) {
            for (std::uint64_t i = 0; i + j <= ball_frequency; i++) {
                geometry::corner c{};
                c.place = {i, j};
                ball_numbers_[f][place_of(c.place)] = ball.number_of(f, c);
            }
        }
    }
    int triangles[20] = {};
    ball.each_triangle<geometry::walk::places>(
        [&](int f, const met& a, const met& b, const met& c) {
            int* t = ball_layout_[f][triangles[f]++];
            t[0] = place_of(a.c->place), t[1] = place_of(b.c->place), t[2] = place_of(c.c->place);
            return true;
        });
    int face = 0;
    ball.each_face([&](const std::uint32_t n[3]) {
        for (int k = 0; k < 3; k++) ball_faces_[face][k] = n[k];
        face++;
        return true;
    });
    ready_ = true;
}

}  // namespace brevane::surface
