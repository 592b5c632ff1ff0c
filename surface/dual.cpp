#include "surface/dual.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "geometry/vector.h"
#include "surface/cut.h"

namespace brevane::surface {

namespace {

// The pole of the plane through a, b and c: N / (N . a), N the plane's
// normal (b - a) x (c - a), so that p . a = p . b = p . c = 1.
geometry::vertex pole(const geometry::vertex& a, const geometry::vertex& b,
                      const geometry::vertex& c) {
    const geometry::vertex n =
        geometry::cross(geometry::difference(b, a), geometry::difference(c, a));
    const double d = geometry::dot(n, a);
    return {n.x / d, n.y / d, n.z / d};
}

std::uint64_t key_of(std::uint64_t from, std::uint64_t to) {
    return from << 32 | to;
}

}  // namespace

dual::dual(const patchwork& sphere, dual_form form, bool dome, bool closed, bool uv)
    : form_(form), closed_(closed), axis_fans_(uv) {
    ready_ = build(sphere, dome, closed && dome);
    if (!ready_) {
        face_starts_ = {};
        face_corners_ = {};
        centres_ = {};
        points_ = {};
        polygon_starts_ = {};
        polygon_corners_ = {};
        edge_keys_ = {};
    }
}

bool dual::build(const patchwork& sphere, bool dome, bool cut) {
    assert(sphere.what() == extent::sphere && sphere.complete());
    const std::uint64_t V = sphere.vertex_count(), F = sphere.face_count();
    geometry::table<std::uint32_t> triangles, around, number;
    geometry::table<std::uint64_t> starts;
    geometry::table<geometry::vertex> points, poles;
    geometry::table<std::uint8_t> kept, made;
    if (!take(triangles, 3 * F) || !take(around, 3 * F) || !take(number, F) ||
        !take(starts, V + 1) || !take(points, V) || !take(kept, V) || !take(made, V) ||
        !take(poles, F)) {
        return false;
    }
    std::uint64_t t = 0;
    sphere.each_face([&](const std::uint32_t n[3]) {
        for (int k = 0; k < 3; k++) {
            triangles[3 * t + k] = n[k];
            starts[n[k] + 1]++;
        }
        t++;
        return true;
    });
    sphere.each_vertex([&](int f, const geometry::corner& c, std::uint32_t v) {
        points[v] = sphere.point_of(f, c);
        // Below the cut: marked so, or met first on a face that the dome
        // keeps nothing of, which the marks leave out.
        kept[v] = !dome || ((sphere.entry_of(f, c) & below_cut) == 0 && sphere.keeps_of(f) != 0);
        return true;
    });
    for (std::uint64_t v = 0; v < V; v++) starts[v + 1] += starts[v];
    const bool fans = form_ == dual_form::sphere;
    for (std::uint64_t k = 0; k < F; k++) {
        const geometry::vertex* p[3];
        for (int m = 0; m < 3; m++) p[m] = &points[triangles[3 * k + m]];
        poles[k] = pole(*p[0], *p[1], *p[2]);
        // On the y axis, where the axis crosses a triangle at its centre
        // (the tetrahedron's bottom one where no vertex lies there), but
        // for rounding: on it, for the uv's pole.
        if (std::fabs(poles[k].x) < 1e-12 && std::fabs(poles[k].z) < 1e-12) {
            poles[k].x = 0;
            poles[k].z = 0;
        }
    }
    // Each vertex's triangles, in the order of their numbers, then turned
    // counterclockwise about it: in triangle (v, p, q) the next one about v
    // is the one that runs v to q.
    {
        geometry::table<std::uint64_t> filled;
        if (!take(filled, V)) return false;
        for (std::uint64_t k = 0; k < 3 * F; k++) {
            const std::uint32_t v = triangles[k];
            around[starts[v] + filled[v]++] = static_cast<std::uint32_t>(k / 3);
        }
        let_go(filled);
    }
    auto corner_of = [&](std::uint32_t tri, std::uint64_t v) {
        int k = 0;
        while (triangles[3 * tri + k] != v) k++;
        return k;
    };
    for (std::uint64_t v = 0; v < V; v++) {
        std::uint32_t* first = &around[starts[v]];
        const std::uint64_t count = starts[v + 1] - starts[v];
        for (std::uint64_t m = 0; m + 1 < count; m++) {
            const std::uint32_t q = triangles[3 * first[m] + (corner_of(first[m], v) + 2) % 3];
            std::uint64_t next = m + 1;
            while (next < count &&
                   triangles[3 * first[next] + (corner_of(first[next], v) + 1) % 3] != q) {
                next++;
            }
            if (next == count) return false;  // not one fan
            std::swap(first[m + 1], first[next]);
        }
    }
    // Folded: the sphere not convex at an edge, the far corner of the
    // triangle beside one outside the plane of the other (p . r > 1).
    for (std::uint64_t v = 0; v < V && !folded_; v++) {
        const std::uint32_t* first = &around[starts[v]];
        const std::uint64_t count = starts[v + 1] - starts[v];
        for (std::uint64_t m = 0; m < count; m++) {
            const std::uint32_t next = first[(m + 1) % count];
            const std::uint32_t r = triangles[3 * next + (corner_of(next, v) + 2) % 3];
            folded_ = folded_ || geometry::dot(poles[first[m]], points[r]) > 1 + 1e-12;
        }
    }
    if (fans) {
        for (std::uint64_t k = 0; k < F; k++) poles[k] = geometry::unit(poles[k]);
    }
    // The faces made: the dome's, and cut, those below its rim that reach
    // above the plane of its lowest corner.
    lowest_ = 2;
    double highest = -2;
    for (std::uint64_t v = 0; v < V; v++) {
        made[v] = kept[v];
        if (!kept[v]) continue;
        for (std::uint64_t m = starts[v]; m < starts[v + 1]; m++) {
            lowest_ = std::min(lowest_, poles[around[m]].y);
            highest = std::max(highest, poles[around[m]].y);
        }
    }
    // A dome of no height, flat faces in one plane, is no solid.
    if (highest - lowest_ <= same_height) cut = false;
    closed_ = closed_ && (!dome || cut);
    if (cut) {
        for (std::uint64_t v = 0; v < V; v++) {
            for (std::uint64_t m = starts[v]; m < starts[v + 1] && !made[v]; m++) {
                made[v] = poles[around[m]].y > lowest_ + same_height;
            }
        }
    }
    // The faces kept, and the corners of the faces made numbered in their
    // triangles' order.
    faces_ = 0;
    std::uint64_t entries = 0, made_entries = 0, made_faces = 0, rim = 0;
    for (std::uint64_t v = 0; v < V; v++) {
        if (!made[v]) continue;
        made_faces++;
        made_entries += starts[v + 1] - starts[v];
        for (std::uint64_t m = starts[v]; m < starts[v + 1]; m++) {
            number[around[m]] |= kept[v] ? 3 : 1;
        }
        if (!kept[v]) continue;
        faces_++;
        entries += starts[v + 1] - starts[v];
        // An edge between two faces kept is met twice, a rim edge once: the
        // edge from corner m to m + 1 lies across v's edge to the vertex the
        // two triangles share beside v.
        for (std::uint64_t m = starts[v]; m < starts[v + 1]; m++) {
            rim += !kept[triangles[3 * around[m] + (corner_of(around[m], v) + 2) % 3]];
        }
    }
    edges_ = (entries + rim) / 2;
    corners_ = 0;
    std::uint64_t made_corners = 0;
    for (std::uint64_t k = 0; k < F; k++) {
        corners_ += number[k] >> 1;
        number[k] = number[k] != 0 ? static_cast<std::uint32_t>(++made_corners) : 0;
    }
    // The polygons of the faces made: each face, or its fan from its centre
    // (the sphere form's, and with uv a face centred on the y axis).
    auto fanned = [&](std::uint64_t v) {
        return fans || (axis_fans_ && points[v].x == 0 && points[v].z == 0);
    };
    std::uint64_t fanned_faces = 0, fanned_entries = 0;
    for (std::uint64_t v = 0; v < V; v++) {
        if (!made[v] || !fanned(v)) continue;
        fanned_faces++;
        fanned_entries += starts[v + 1] - starts[v];
    }
    const std::uint64_t made_vertices = made_corners + fanned_faces;
    const std::uint64_t made_polygons = made_faces - fanned_faces + fanned_entries;
    if (!take(face_starts_, faces_ + 1) || !take(face_corners_, entries) ||
        !take(centres_, faces_) || !take(points_, made_vertices) ||
        !take(polygon_starts_, made_polygons + 1) ||
        !take(polygon_corners_, made_entries + 2 * fanned_entries)) {
        return false;
    }
    for (std::uint64_t k = 0; k < F; k++) {
        if (number[k] != 0) points_[number[k] - 1] = poles[k];
    }
    std::uint64_t f = 0, e = 0, polygon = 0, used = 0, centre = made_corners;
    for (std::uint64_t v = 0; v < V; v++) {
        if (!made[v]) continue;
        const std::uint32_t* n = &around[starts[v]];
        const std::uint64_t count = starts[v + 1] - starts[v];
        if (kept[v]) {
            centres_[f] = points[v];
            face_starts_[f++] = e;
            for (std::uint64_t m = 0; m < count; m++) face_corners_[e++] = number[n[m]] - 1;
        }
        if (fanned(v)) {
            points_[centre] = points[v];
            for (std::uint64_t m = 0; m < count; m++) {
                polygon_starts_[polygon++] = used;
                polygon_corners_[used++] = static_cast<std::uint32_t>(centre);
                polygon_corners_[used++] = number[n[m]] - 1;
                polygon_corners_[used++] = number[n[(m + 1) % count]] - 1;
            }
            centre++;
        } else {
            polygon_starts_[polygon++] = used;
            for (std::uint64_t m = 0; m < count; m++) polygon_corners_[used++] = number[n[m]] - 1;
        }
    }
    face_starts_[f] = e;
    polygon_starts_[polygon] = used;
    for (std::uint64_t g = 0; g < faces_ && !degenerate_; g++) {
        const std::uint64_t first = face_starts_[g], k = face_starts_[g + 1] - first;
        for (std::uint64_t m = 0; m < k; m++) {
            const geometry::vertex& p = points_[face_corners_[first + m]];
            const geometry::vertex& q = points_[face_corners_[first + (m + 1) % k]];
            degenerate_ = degenerate_ || geometry::distance(p, q) < 1e-9;
        }
    }
    vertices_ = made_vertices;
    polygons_ = made_polygons;
    base_polygon_ = UINT64_MAX;
    if (cut && !cut_at_lowest()) return false;
    // The edges, each once, and whether two faces have it.
    {
        geometry::table<std::uint64_t> sides;
        if (!take(sides, entries) || !take(edge_keys_, edges_)) return false;
        std::uint64_t k = 0;
        for (std::uint64_t g = 0; g < faces_; g++) {
            const std::uint64_t first = face_starts_[g], count = face_starts_[g + 1] - first;
            for (std::uint64_t m = 0; m < count; m++) {
                const std::uint64_t u = face_corners_[first + m];
                const std::uint64_t w = face_corners_[first + (m + 1) % count];
                sides[k++] = key_of(std::min(u, w), std::max(u, w));
            }
        }
        std::sort(sides.data(), sides.data() + k);
        std::uint64_t unique = 0;
        shortest_ = 4;
        for (std::uint64_t m = 0; m < k; m++) {
            if (m > 0 && sides[m] == sides[m - 1]) {
                edge_keys_[unique - 1] |= 1;
                continue;
            }
            if (unique == edges_) return false;
            edge_keys_[unique++] = sides[m] << 1;
            shortest_ = std::min(shortest_, geometry::distance(points_[sides[m] >> 32],
                                                               points_[sides[m] & 0xffffffff]));
        }
        if (unique != edges_) return false;
        let_go(sides);
    }
    most_corners_ = 3;
    triangles_ = 0;
    written_polygons_ = 0;
    for (std::uint64_t p = 0; p < polygons_; p++) {
        const std::uint64_t k = polygon_starts_[p + 1] - polygon_starts_[p];
        if (p != base_polygon_) most_corners_ = std::max(most_corners_, k);
        if (p != base_polygon_ && k > static_cast<std::uint64_t>(most_dual_corners)) return false;
        triangles_ += p == base_polygon_ ? k : k - 2;
        written_polygons_ += p == base_polygon_ ? k : 1;
    }
    return true;
}

bool dual::inner(std::uint32_t u, std::uint32_t v) const {
    const std::uint64_t key = key_of(std::min(u, v), std::max(u, v)) << 1;
    const std::uint64_t* first = edge_keys_.data();
    const std::uint64_t* at = std::lower_bound(first, first + edges_, key);
    return at != first + edges_ && (*at >> 1) == (key >> 1) && (*at & 1) != 0;
}

bool dual::cut_at_lowest() {
    const double low = lowest_;
    // Each vertex above (1), on (0) or below (-1) the plane y = low.
    auto side = [&](std::uint64_t v) {
        const double y = points_[v].y;
        return y > low + same_height ? 1 : y < low - same_height ? -1 : 0;
    };
    // The edges the plane crosses, each once, sorted: a new corner each.
    std::uint64_t crossings = 0;
    for (int pass = 0; pass < 2; pass++) {
        geometry::table<std::uint64_t> keys;
        if (!take(keys, crossings)) return false;
        struct let_go_at_end {
            dual& d;
            geometry::table<std::uint64_t>& t;
            ~let_go_at_end() { d.let_go(t); }
        } keys_go{*this, keys};
        std::uint64_t found = 0;
        for (std::uint64_t p = 0; p < polygons_; p++) {
            const std::uint32_t* n = &polygon_corners_[polygon_starts_[p]];
            const std::uint64_t k = polygon_starts_[p + 1] - polygon_starts_[p];
            for (std::uint64_t m = 0; m < k; m++) {
                const std::uint32_t u = n[m], w = n[(m + 1) % k];
                if (side(u) * side(w) >= 0) continue;
                if (pass == 1) keys[found] = key_of(std::min(u, w), std::max(u, w));
                found++;
            }
        }
        if (pass == 0) {
            crossings = found;
            continue;
        }
        std::sort(keys.data(), keys.data() + found);
        const std::uint64_t edges =
            static_cast<std::uint64_t>(std::unique(keys.data(), keys.data() + found) - keys.data());
        // The pieces: each polygon's corners at or above the plane, and a
        // new corner where an edge crosses it.
        geometry::table<std::uint64_t> starts;
        geometry::table<std::uint32_t> corners;
        geometry::table<geometry::vertex> points;
        const std::uint64_t most = polygon_starts_[polygons_] + found + 1;
        const std::uint64_t vertices = vertices_ + edges + 1;
        if (!take(starts, polygons_ + 2) || !take(corners, most + vertices) ||
            !take(points, vertices)) {
            return false;
        }
        for (std::uint64_t v = 0; v < vertices_; v++) points[v] = points_[v];
        for (std::uint64_t k = 0; k < edges; k++) {
            const geometry::vertex a = points_[keys[k] >> 32];
            const geometry::vertex b = points_[keys[k] & 0xffffffff];
            const double s = (low - a.y) / (b.y - a.y);
            points[vertices_ + k] = {a.x + (b.x - a.x) * s, low, a.z + (b.z - a.z) * s};
        }
        auto crossing = [&](std::uint32_t u, std::uint32_t w) {
            const std::uint64_t key = key_of(std::min(u, w), std::max(u, w));
            return static_cast<std::uint32_t>(
                vertices_ +
                static_cast<std::uint64_t>(std::lower_bound(keys.data(), keys.data() + edges, key) -
                                           keys.data()));
        };
        std::uint64_t pieces = 0, used = 0;
        for (std::uint64_t p = 0; p < polygons_; p++) {
            const std::uint32_t* n = &polygon_corners_[polygon_starts_[p]];
            const std::uint64_t k = polygon_starts_[p + 1] - polygon_starts_[p];
            bool above = false;
            for (std::uint64_t m = 0; m < k; m++) above = above || side(n[m]) > 0;
            if (!above) continue;
            starts[pieces++] = used;
            for (std::uint64_t m = 0; m < k; m++) {
                const std::uint32_t u = n[m], w = n[(m + 1) % k];
                if (side(u) >= 0) corners[used++] = u;
                if (side(u) * side(w) < 0) corners[used++] = crossing(u, w);
            }
        }
        // The base: the pieces' edges in the plane that no other piece runs
        // the other way, one loop, wound the other way.
        const std::uint64_t first_base = used;
        {
            geometry::table<std::uint64_t> in_plane;
            if (!take(in_plane, used)) return false;
            std::uint64_t count = 0;
            auto on = [&](std::uint32_t v) { return v >= vertices_ || side(v) == 0; };
            for (std::uint64_t q = 0; q < pieces; q++) {
                const std::uint64_t end = q + 1 < pieces ? starts[q + 1] : used;
                for (std::uint64_t m = starts[q]; m < end; m++) {
                    const std::uint32_t u = corners[m];
                    const std::uint32_t w = corners[m + 1 < end ? m + 1 : starts[q]];
                    if (on(u) && on(w)) in_plane[count++] = key_of(u, w);
                }
            }
            std::sort(in_plane.data(), in_plane.data() + count);
            auto has = [&](std::uint64_t key) {
                return std::binary_search(in_plane.data(), in_plane.data() + count, key);
            };
            std::uint64_t boundary = 0;
            for (std::uint64_t m = 0; m < count; m++) {
                const std::uint64_t key = in_plane[m];
                if (!has(key_of(key & 0xffffffff, key >> 32))) in_plane[boundary++] = key;
            }
            if (boundary < 3) return false;
            // Linked from the first: each step from u to w, sorted by u.
            std::uint64_t at = 0;
            for (std::uint64_t m = 0; m < boundary; m++) {
                const auto u = static_cast<std::uint32_t>(in_plane[at] >> 32);
                const auto w = static_cast<std::uint32_t>(in_plane[at] & 0xffffffff);
                corners[first_base + boundary - 1 - m] = u;
                const std::uint64_t* next =
                    std::lower_bound(in_plane.data(), in_plane.data() + boundary, key_of(w, 0));
                if (next == in_plane.data() + boundary || (*next >> 32) != w) return false;
                at = static_cast<std::uint64_t>(next - in_plane.data());
                if ((at == 0) != (m + 1 == boundary)) return false;  // more than one loop
            }
            starts[pieces++] = first_base;
            used = first_base + boundary;
            let_go(in_plane);
        }
        // The base's centre, then every vertex that a piece uses, in order.
        const std::uint64_t centre = vertices_ + edges;
        points[centre] = {0, low, 0};
        geometry::table<std::uint32_t> renumber;
        if (!take(renumber, vertices)) return false;
        for (std::uint64_t m = 0; m < used; m++) renumber[corners[m]] = 1;
        renumber[centre] = 1;
        std::uint32_t next = 0;
        for (std::uint64_t v = 0; v < vertices; v++) {
            if (renumber[v] == 0) continue;
            points[next] = points[v];
            renumber[v] = next++;
        }
        for (std::uint64_t m = 0; m < used; m++) corners[m] = renumber[corners[m]];
        for (std::uint64_t m = 0; m < face_starts_[faces_]; m++) {
            face_corners_[m] = renumber[face_corners_[m]];
        }
        starts[pieces] = used;
        let_go(renumber);
        let_go(points_);
        let_go(polygon_starts_);
        let_go(polygon_corners_);
        points_ = static_cast<geometry::table<geometry::vertex>&&>(points);
        polygon_starts_ = static_cast<geometry::table<std::uint64_t>&&>(starts);
        polygon_corners_ = static_cast<geometry::table<std::uint32_t>&&>(corners);
        vertices_ = next;
        polygons_ = pieces;
        base_polygon_ = pieces - 1;
    }
    return true;
}

}  // namespace brevane::surface
