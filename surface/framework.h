// The struts and hubs of a frame: a strut along every edge of the split, a
// hub at every vertex, each once. A frame is placed from three groups, as
// the face unit is placed on the faces: the struts along one base edge and
// the hubs between them, placed on every edge; the struts and hubs inside
// one face, placed on every face; and a hub at each base corner. A dome
// that the cut crosses faces of is one group of its own struts and hubs,
// and so is every object of a pattern, whose struts cross the base's edges:
// its unit, its dome and its sphere.
#pragma once

#include <cstdint>

#include "geometry/vertex.h"
#include "surface/boundary.h"
#include "surface/dual.h"
#include "surface/patchwork.h"
#include "surface/rim.h"

namespace brevane::surface {

class framework {
  public:
    enum class kind {
        edge,    // along face 0's side 0, from its corner 0 to 1, numbered along it
        inside,  // inside face 0, off its sides
        dome     // every strut and hub of the dome, or of any numbered patchwork
    };

    // The group kind of patchwork p: face 0 of the base for the edge and
    // the inside, the dome, numbered and with its rim r found (nullptr where
    // it has none, cut below every corner), for the dome. Any other
    // patchwork as a dome: the sphere, with no rim; a pattern's unit, with
    // its edges in one triangle alone as b finds them.
    framework(kind k, const patchwork& p, const rim* r = nullptr, const boundary* b = nullptr)
        : kind_(k), p_(&p), rim_(r), alone_(b) {}

    // The group of a dual's struts and hubs (surface/dual.h): an edge
    // between two of its faces, or along its rim, and every corner.
    explicit framework(const dual& d) : kind_(kind::dome), d_(&d) {}

    // Every hub number that each() hands out is below this.
    std::uint64_t hub_numbers() const;

    // Hands every strut to strut(a, b, u, v), from a to b between the hubs
    // numbered u and v, each once and in the same order at every call.
    // Stops, and returns false, as soon as strut does.
    template <class Strut>
    bool each_strut(Strut&& strut) const;

    // Hands every hub to hub(p), each once and in the same order at every
    // call. Stops, and returns false, as soon as hub does.
    template <class Hub>
    bool each_hub(Hub&& hub) const;

  private:
    // The points along face 0's side 0, t = 0 .. n.
    geometry::vertex on_edge(std::uint64_t t) const {
        return p_->point_of(0, p_->corner_at(0, {t, 0}));
    }

    kind kind_;
    const patchwork* p_ = nullptr;
    const dual* d_ = nullptr;
    const rim* rim_ = nullptr;
    const boundary* alone_ = nullptr;
};

// Whether the place c lies on side k of a face of n sides.
inline bool on_side(const geometry::lattice_point& c, std::uint64_t n, int k) {
    if (k == 0) return c.j == 0;
    if (k == 1) return c.i + c.j == n;
    return c.i == 0;
}

// Whether face 0 has struts or hubs off its sides, and so a face group: a
// face of one triangle has none.
inline bool has_inside(const patchwork& face) {
    return face.sides() > 1;
}

// The length of the shortest strut of a face: every strut of the split is
// the same on every face.
double shortest_strut(const patchwork& face);

// A strut on the edge from t to t + 1; inside the face, a strut of its
// split that lies on none of its sides, once, from the smaller number; on
// the dome, a strut once: from the smaller number, or along the rim (or the
// unit's edges), whose struts are in one triangle alone, as the triangle
// runs it.
template <class Strut>
bool framework::each_strut(Strut&& strut) const {
    if (d_ != nullptr) {
        return d_->each_face([&](const std::uint32_t* n, int k, const geometry::vertex&) {
            for (int m = 0; m < k; m++) {
                const std::uint32_t u = n[m], v = n[(m + 1) % k];
                if ((u < v || !d_->inner(u, v)) && !strut(d_->corner(u), d_->corner(v), u, v)) {
                    return false;
                }
            }
            return true;
        });
    }
    if (kind_ == kind::edge) {
        for (std::uint64_t t = 0; t < p_->sides(); t++) {
            if (!strut(on_edge(t), on_edge(t + 1), static_cast<std::uint32_t>(t),
                       static_cast<std::uint32_t>(t + 1))) {
                return false;
            }
        }
        return true;
    }
    const std::uint64_t n = p_->sides();
    return p_->each_triangle<geometry::walk::points>(
        [&](int f, const met& a, const met& b, const met& c) {
            const met* t[3] = {&a, &b, &c};
            for (int k = 0; k < 3; k++) {
                const met& x = *t[k];
                const met& y = *t[(k + 1) % 3];
                const std::uint32_t u = number_in(*x.entry);
                const std::uint32_t v = number_in(*y.entry);
                bool wanted;
                if (kind_ == kind::inside) {
                    bool side = false;
                    for (int s = 0; s < 3; s++) {
                        side = side || (on_side(x.c->place, n, s) && on_side(y.c->place, n, s));
                    }
                    wanted = !side && u < v;
                } else {
                    wanted = u < v || (u > v && ((rim_ != nullptr && rim_->runs(u, v)) ||
                                                 (alone_ != nullptr && alone_->has(u, v))));
                }
                if (wanted && !strut(p_->point_of(f, *x.c), p_->point_of(f, *y.c), u, v)) {
                    return false;
                }
            }
            return true;
        });
}

// A hub between the edge's struts; inside the face, at each place off its
// sides; on the dome, at every vertex.
template <class Hub>
bool framework::each_hub(Hub&& hub) const {
    if (d_ != nullptr) {
        for (std::uint64_t k = 0; k < d_->corner_count(); k++) {
            if (!hub(d_->corner(k))) return false;
        }
        return true;
    }
    if (kind_ == kind::edge) {
        for (std::uint64_t t = 1; t < p_->sides(); t++) {
            if (!hub(on_edge(t))) return false;
        }
        return true;
    }
    const std::uint64_t n = p_->sides();
    return p_->each_vertex([&](int f, const geometry::corner& c, std::uint32_t) {
        const bool off =
            kind_ == kind::dome ||
            (!on_side(c.place, n, 0) && !on_side(c.place, n, 1) && !on_side(c.place, n, 2));
        return !off || hub(p_->point_of(f, c));
    });
}

}  // namespace brevane::surface
