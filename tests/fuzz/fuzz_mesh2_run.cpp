// libFuzzer target: the whole of brevane-mesh2 in the process, from its
// command line through the surface to the writers, into a sink in memory
// (-o names a file that run_mesh2 never opens), for small splits only. The
// input but its last two bytes is split at NUL bytes into arguments; those
// two choose the sink. The first, b, gives blocks of 64 + 31 b bytes, so
// that the writers' items begin at every place in a block (an item that
// overruns the room it was given is seen) and a failure is learnt at every
// place in the text. The last keeps the whole text below 0x80, and from
// 0x80 fails it after 97 (last - 0x80) bytes, as a full disk would.
//
// Checks: no crash and no sanitizer report (nothing read past a table);
// the options' scan permutes nothing; the status follows the request;
// misuse writes nothing; no memory is refused at these sizes; a run the
// options accept succeeds but where the manual refuses it once its surface
// is made: a --cut or --object=dome that leaves the dome no triangle, an
// allowance that leaves the shortest strut nothing. The text reads back
// with the tests' own readers (tests/support/mesh_reader.h), and is what a
// surface made here from the same options holds. A scene's declarations
// are its objects, one by one: a mesh2's lists count what the mesh holds, a
// union's members name and place its copies, a frame's blobs hold its
// groups' struts and hubs at their radii; the sphere placed from its
// copies is closed with F n^2 triangles, and the dome is its triangles with
// no corner below the cut (any --cut: a corner within 1e-9 of the plane
// lies on it); a frame's sphere has 3/2 F n^2 struts and F/2 n^2 + 2 hubs.
// A mesh file holds the one mesh's vertices and faces, or a frame's
// closed struts and hubs as made here. Every solid, and every sphere of one
// mesh, is closed: every edge in two faces, once each way; and at radius 1
// each of its shells (the faces that edges join: the placed pieces touch at
// the centre alone, a frame's struts and hubs overlap but share no point)
// is wound outwards, but for a hollow sphere's copy, wound inwards round
// its hollow. A wall too thick or too thin for a shell is refused. With --size
// the text is the size report, whose bytes are the whole text's, which the
// run makes again. A failing sink keeps exactly the first bytes of the
// whole text, and has failed where the text is longer. Run it with
// -close_fd_mask=3 to keep the program's messages out of its log.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/choice.h"
#include "cli/formats.h"
#include "cli/mesh2_options.h"
#include "cli/mesh2_program.h"
#include "geometry/base.h"
#include "mesh2/scene.h"
#include "surface/settings.h"
#include "surface/surface.h"
#include "tests/fuzz/arguments.h"
#include "tests/support/glb_reader.h"
#include "tests/support/memory_sink.h"
#include "tests/support/mesh_reader.h"
#include "tests/support/package_reader.h"
#include "text/message.h"

using namespace brevane;

namespace {

void check(bool ok, const char* what) {
    test::check(ok, "fuzz_mesh2_run", what);
}

void check(bool ok, const std::string& what) {
    check(ok, what.c_str());
}

// The largest splits run, so that every run takes a few milliseconds under
// the sanitizers; larger ones add time and no new paths.
constexpr int deepest_run = 4;
constexpr std::uint64_t highest_run = 12;

// Within those, the most text a scene may have (text_estimate()), and the
// most triangles of a strut table's sphere: at most about 5 ms a run under
// the sanitizers, most of it in the reader, and twice that with a failing
// sink, whose run is made again. A scene whose whole sphere is written (a
// solid, a map, a frame's dome group) passes the text above a few hundred
// triangles: past most_whole it is refused before its surface is made.
// The placed sphere and dome are checked up to most_placed triangles, and
// their welding counts as bytes_per_placed of text a triangle: the turns
// that place the copies are the same at every split.
constexpr std::uint64_t most_text = 21000;
constexpr std::uint64_t most_table_triangles = 1000;
constexpr std::uint64_t most_whole = 1000;
constexpr std::uint64_t most_placed = 256;
constexpr std::uint64_t bytes_per_placed = 48;
// A frame in a mesh format has 44 triangles a strut and 180 a hub: it is
// run only up to about two dozen of them.
constexpr std::uint64_t most_frame_faces = 4000;

// The sink that the input's last two bytes choose.
struct sink_choice {
    bool failing;
    std::size_t fail_after;
    std::size_t block;
};

sink_choice sink_of(std::uint8_t block, std::uint8_t failure) {
    const bool failing = failure >= 0x80;
    return {failing, failing ? std::size_t{97} * (failure - 0x80u) : static_cast<std::size_t>(-1),
            64 + std::size_t{31} * block};
}

// The base's faces, from geometry rather than from the surface.
std::uint64_t faces_of(geometry::base_kind base) {
    switch (base) {
        case geometry::base_kind::icosahedron:
            return 20;
        case geometry::base_kind::tetrahedron:
            return 4;
        case geometry::base_kind::octahedron:
            break;
    }
    return 8;
}

// The triangles of the sphere in each base face's area: n^2 with n the
// triangles' sides along each side of a base face, or a pattern's T.
std::uint64_t per_face(const surface::split& how) {
    return surface::triangles_per_face(how);
}

bool same_name(const surface::object_name& a, const surface::object_name& b) {
    return a.kind == b.kind && a.part == b.part;
}

// Whether a number as the text has it, ten decimals, is value.
bool near(double written, double value) {
    return std::fabs(written - value) <= 1e-10 + 1e-12 * std::fabs(value);
}

// A frame's struts (cylinders) and hubs (spheres) in an object, its
// unions' members resolved.
struct frame_count {
    std::uint64_t struts = 0;
    std::uint64_t hubs = 0;
};

// The frame's radii: the tubes' and the balls', 0 where not known.
struct frame_radii {
    double strut;
    double hub;
};

// Counts the struts and hubs of o, checking each one's radius: a blob's
// component of strength 1 has its surface at sqrt(0.8) of its radius with
// the threshold 0.04, and the ball for the base's corners is a sphere.
frame_count count_frame(const test::pov_scene& scene, const test::pov_object& o,
                        const frame_radii& r, int level) {
    frame_count n;
    check(level < 16, "a frame's unions nest too deep");
    const double blob_part = std::sqrt(1.25);
    switch (o.kind()) {
        case test::pov_kind::blob: {
            const test::pov_blob& blob = std::get<test::pov_blob>(o.value);
            check(blob.threshold == 0.04, "a frame's blob with another threshold");
            for (const test::pov_blob_component& c : blob.components) {
                const double radius = c.cylinder ? r.strut : r.hub;
                check(c.strength == 1 && (radius == 0 || near(c.radius, radius * blob_part)),
                      "a strut or hub of another radius");
                (c.cylinder ? n.struts : n.hubs)++;
            }
            break;
        }
        case test::pov_kind::sphere: {
            const test::pov_sphere& ball = std::get<test::pov_sphere>(o.value);
            check((r.hub == 0 || near(ball.radius, r.hub)) && ball.centre == test::vec3{0, 0, 0},
                  "a corner's ball of another radius, or not at the origin");
            n.hubs++;
            break;
        }
        case test::pov_kind::union_of:
            for (const test::pov_member& m : std::get<test::pov_union>(o.value).members) {
                const test::pov_object& of = m.inline_object != nullptr
                                                 ? *m.inline_object
                                                 : scene.declarations[m.declaration].object;
                const frame_count k = count_frame(scene, of, r, level + 1);
                n.struts += k.struts;
                n.hubs += k.hubs;
            }
            break;
        case test::pov_kind::mesh2:
            check(false, "a mesh2 in a frame");
    }
    return n;
}

// The signed volumes of a mesh's shells: the sets of faces that shared
// edges join, each a closed surface where the mesh is closed. Placed pieces
// closed to the centre meet there at a vertex alone.
std::vector<double> shell_volumes(const test::indexed_mesh& m) {
    std::vector<std::size_t> parent(m.faces.size());
    for (std::size_t f = 0; f < parent.size(); f++) parent[f] = f;
    auto root = [&](std::size_t f) {
        while (parent[f] != f) f = parent[f] = parent[parent[f]];
        return f;
    };
    std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, std::size_t>> edges;
    for (std::size_t f = 0; f < m.faces.size(); f++) {
        for (int k = 0; k < 3; k++) {
            const std::uint64_t a = m.faces[f][k], b = m.faces[f][(k + 1) % 3];
            edges.push_back({{std::min(a, b), std::max(a, b)}, f});
        }
    }
    std::sort(edges.begin(), edges.end());
    for (std::size_t k = 1; k < edges.size(); k++) {
        if (edges[k].first == edges[k - 1].first) {
            parent[root(edges[k].second)] = root(edges[k - 1].second);
        }
    }
    std::vector<std::size_t> shell_of(m.faces.size(), SIZE_MAX);
    std::vector<double> volumes;
    for (std::size_t f = 0; f < m.faces.size(); f++) {
        const std::size_t r = root(f);
        if (shell_of[r] == SIZE_MAX) {
            shell_of[r] = volumes.size();
            volumes.push_back(0);
        }
        const test::vec3& a = m.positions[m.faces[f][0]];
        const test::vec3& b = m.positions[m.faces[f][1]];
        const test::vec3& c = m.positions[m.faces[f][2]];
        volumes[shell_of[r]] +=
            (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
             a[2] * (b[0] * c[1] - b[1] * c[0])) /
            6;
    }
    return volumes;
}

// A solid, or a sphere of one mesh: closed, every edge in two faces once
// each way; at radius 1, where the numbers keep their digits, each shell
// wound outwards, and convex around the centre where it is the face unit
// (its fans lie in planes through the centre) or the sphere. The dome's
// flat base faces away from the centre's side of it, so it is left out of
// the last. A hollow shell's copy faces its hollow: of a sphere's, the
// copy's shell is wound inwards, and encloses less than the outer one.
void check_closed_mesh(const test::indexed_mesh& m, surface::object_kind kind, bool unit,
                       bool hollow = false) {
    const test::closed_check closed = test::check_closed(m);
    check(closed.closed, "a solid is not closed: " + closed.problem);
    if (!unit) return;
    double outward = 0, inward = 0;
    for (double volume : shell_volumes(m)) {
        check(volume > 0 || (hollow && inward == 0), "a shell of a solid is wound inwards");
        (volume > 0 ? outward : inward) += volume;
    }
    check(outward + inward > 0, "a hollow shell's copy encloses more than the surface");
    const test::outward_check out = test::check_outward(m);
    check(out.outward, "a solid is wound inwards");
    if (!hollow &&
        (kind == surface::object_kind::face_unit || kind == surface::object_kind::sphere)) {
        check(out.inward_faces == 0, "a face of a solid turns towards the centre");
    }
}

// A pattern's part of the dome may touch itself at a corner, where its
// zig-zag edges meet: closed to the centre it is a union of solids that
// meet at an edge there, every edge used as often one way as the other.
void check_balanced(const test::indexed_mesh& m) {
    std::map<std::pair<std::uint64_t, std::uint64_t>, long> uses;
    for (const test::index3& f : m.faces) {
        for (int k = 0; k < 3; k++) {
            const std::uint64_t a = f[k], b = f[(k + 1) % 3];
            uses[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
        }
    }
    for (const auto& [edge, balance] : uses) check(balance == 0, "a part's edge used unevenly");
    check(test::enclosed_volume(m) > 0, "a part wound inwards");
}

void check_mesh(const test::pov_object& p, surface::declared_object& o, bool smooth, bool unit,
                bool shell, bool pattern = false) {
    check(p.kind() == test::pov_kind::mesh2, "a mesh written as another object");
    const test::pov_mesh2& m = std::get<test::pov_mesh2>(p.value);
    const surface::mesh& want = *o.whole;
    check(m.vertex_vectors.present && m.vertex_vectors.declared == want.vertex_count() &&
              m.vertex_vectors.entries.size() == want.vertex_count(),
          "a mesh2's vertex_vectors are not the mesh's vertices");
    check(m.face_indices.present && m.face_indices.declared == want.face_count() &&
              m.face_indices.entries.size() == want.face_count(),
          "a mesh2's face_indices are not the mesh's faces");
    check(m.normal_vectors.present == smooth &&
              (!smooth || m.normal_vectors.entries.size() == want.normal_count()),
          "a mesh2's normal_vectors are not the mesh's normals");
    check(m.normal_indices.present == (smooth && want.has_normal_faces()) &&
              (!m.normal_indices.present || m.normal_indices.entries.size() == want.face_count()),
          "a mesh2's normal_indices are not one a face");
    check(m.uv_vectors.present == want.has_uv() && m.uv_indices.present == want.has_uv() &&
              (!want.has_uv() || m.uv_indices.entries.size() == want.face_count()),
          "a mesh2's uv lists are not the mesh's");
    check(m.inside_vector.has_value() == want.solid(), "an inside_vector where there is no solid");
    if (want.solid() && pattern && o.name.kind == surface::object_kind::part) {
        check_balanced(test::mesh_of(m));
    } else if (want.solid()) {
        check_closed_mesh(test::mesh_of(m), o.name.kind, unit, shell);
    }
}

// Whether a member's transform, as read, is the copy's: a move is times
// the radius.
bool same_placing(const test::pov_transform& t, const surface::transform& how, double radius) {
    if (surface::is_identity(how)) return t.kind == test::pov_transform_kind::none;
    // A turn in whole degrees is written as them; the map it makes is the
    // copy's either way.
    if (how.in_degrees) {
        const auto& v = t.values;
        if (t.kind != test::pov_transform_kind::rotate || v[0] != how.degrees[0] ||
            v[1] != how.degrees[1] || v[2] != how.degrees[2]) {
            return false;
        }
    }
    const test::affine a = test::affine_of(t);
    for (std::size_t k = 0; k < 9; k++) {
        if (!near(a.m[k], how.matrix[k])) return false;
    }
    return near(a.t[0], how.shift.x * radius) && near(a.t[1], how.shift.y * radius) &&
           near(a.t[2], how.shift.z * radius);
}

// A union of copies: one member for each copy, each naming the last
// declaration of the object copied before the union, placed as the copy.
void check_copies(const test::pov_object& p, surface::surface& s, int k, double radius) {
    check(p.kind() == test::pov_kind::union_of, "copies written as another object");
    const surface::declared_object& o = s.object(k);
    const test::pov_union* u = &std::get<test::pov_union>(p.value);
    // Cut at the base or trimmed: the union (or the one copy) inside an
    // intersection with the base's plane, or with the trim taken away.
    check(u->above.has_value() == o.cut_at_base, "copies cut otherwise than the surface cuts");
    check(u->removed.has_value() == o.trimmed, "copies trimmed otherwise than the surface's");
    if (o.cut_at_base) {
        check(std::abs(*u->above - o.base * radius) <= 1e-9 * std::max(1.0, radius),
              "copies cut elsewhere than at the base");
    }
    if (o.trimmed) {
        int trim = -1;
        for (int j = 0; j < k; j++) {
            if (s.object(j).name.kind == surface::object_kind::trim) trim = j;
        }
        check(trim >= 0 && *u->removed == static_cast<std::size_t>(trim),
              "copies trimmed by another object than the trim");
    }
    if (o.cut_at_base || o.trimmed) {
        if (o.copy_count > 1) {
            check(u->members.size() == 1 && u->members[0].inline_object != nullptr &&
                      u->members[0].inline_object->kind() == test::pov_kind::union_of,
                  "copies cut at the base are not one union");
            u = &std::get<test::pov_union>(u->members[0].inline_object->value);
        }
    }
    const std::vector<test::pov_member>& members = u->members;
    check(members.size() == static_cast<std::size_t>(o.copy_count),
          "a union's members are not its copies");
    for (int c = 0; c < o.copy_count; c++) {
        const test::pov_member& m = members[static_cast<std::size_t>(c)];
        int of = -1;
        for (int j = 0; j < k; j++) {
            if (same_name(s.object(j).name, o.copies[c].of)) of = j;
        }
        check(of >= 0, "the surface copies an object not declared before");
        check(m.inline_object == nullptr && m.declaration == static_cast<std::size_t>(of),
              "a member names another object than its copy");
        check(same_placing(m.transform, o.copies[c].how, radius),
              "a member placed otherwise than its copy");
    }
}

// Where a placed triangle lies against the dome's cut, the plane y = cut:
// kept where no corner is below it, a corner within same_height (1e-9) of
// the plane lying on it. The text's numbers and the placing matrices' are
// within a few 1e-10 of the points: a corner as near the edge of that band
// as that cannot be told, and the dome is then not counted.
enum class against_cut { kept, left, unknown };

against_cut place_of(const test::triangle& t, double cut) {
    constexpr double band = 1e-9, text = 4e-10;
    against_cut at = against_cut::kept;
    for (const test::vec3& p : t) {
        const double below = cut - p[1];
        if (below > band + text) return against_cut::left;
        if (below > band - text) at = against_cut::unknown;
    }
    return at;
}

// The sphere and the dome (where declared) placed from their copies and
// welded: the sphere closed, outwards and convex, with F n^2 triangles; the
// dome the sphere's triangles with no corner below the cut, each once.
void check_placed(const test::pov_scene& scene, surface::surface& s) {
    const test::placement placed = test::place(scene, scene.declarations.back().name);
    check(placed.ok(), "the sphere does not place: " + placed.error);
    // With uv, the tetrahedron's bottom triangle about the axis, where its
    // centre is no vertex (3 does not divide b - c; class I's n), is three.
    const surface::split& how = s.chosen().how;
    const std::uint64_t b = how.frequency != 0 ? how.frequency : std::uint64_t{1} << how.depth;
    const bool split_at_axis = s.chosen().uv &&
                               s.chosen().base == geometry::base_kind::tetrahedron &&
                               (b + 2 * how.c) % 3 != 0;
    check(placed.triangles.size() ==
              faces_of(s.chosen().base) * per_face(s.chosen().how) + (split_at_axis ? 2 : 0),
          "the placed sphere has not F n^2 triangles");
    const test::indexed_mesh sphere = test::weld_within(test::soup_of(placed.triangles));
    const test::closed_check closed = test::check_closed(sphere);
    check(closed.closed, "the placed sphere is not closed: " + closed.problem);
    check(test::euler_characteristic(sphere) == 2, "the placed sphere's Euler characteristic");
    const test::outward_check out = test::check_outward(sphere);
    check(out.outward && out.inward_faces == 0, "a face of the placed sphere turns inwards");

    std::size_t dome = 0;
    while (dome < scene.declarations.size() &&
           s.object(static_cast<int>(dome)).name.kind != surface::object_kind::dome) {
        dome++;
    }
    if (dome == scene.declarations.size()) return;  // the sphere alone, of face units
    const test::placement d = test::place(scene, scene.declarations[dome].name);
    check(d.ok(), "the dome does not place: " + d.error);
    const double cut = s.chosen().cut;
    check(std::none_of(
              d.triangles.begin(), d.triangles.end(),
              [cut](const test::triangle& t) { return place_of(t, cut) == against_cut::left; }),
          "a triangle of the placed dome lies below the cut");
    std::size_t kept = 0;
    for (const test::triangle& t : placed.triangles) {
        const against_cut at = place_of(t, cut);
        if (at == against_cut::unknown) return;
        kept += at == against_cut::kept;
    }
    check(d.triangles.size() == kept,
          "the placed dome has not the sphere's triangles above the cut");
    // Each of them once: a copy placed twice, or placed on the wrong face
    // above the cut, runs some edge the same way twice.
    const test::indexed_mesh welded = test::weld_within(test::soup_of(d.triangles));
    std::vector<std::pair<std::uint64_t, std::uint64_t>> edges;
    for (const test::index3& f : welded.faces) {
        for (int k = 0; k < 3; k++) edges.emplace_back(f[k], f[(k + 1) % 3]);
    }
    std::sort(edges.begin(), edges.end());
    check(std::adjacent_find(edges.begin(), edges.end()) == edges.end(),
          "the placed dome runs an edge the same way twice");
}

// A group's struts and hubs, as the surface hands them out.
frame_count count_group(const surface::framework& group) {
    frame_count n;
    group.each_strut([&](const auto&, const auto&, std::uint32_t, std::uint32_t) {
        n.struts++;
        return true;
    });
    group.each_hub([&](const auto&) {
        n.hubs++;
        return true;
    });
    return n;
}

// The scene's text as the writers format it, estimated from the surface's
// counts: a point 46 bytes, an index triple 24, a uv 30, a strut 120 and a
// hub 80. The reader's time, and the program's, go with it.
std::uint64_t text_estimate(surface::surface& s, const surface::run_settings& options) {
    std::uint64_t bytes = 0;
    for (int k = 0; k < s.object_count(); k++) {
        const surface::declared_object& o = s.object(k);
        if (o.made_as == surface::declared_object::form::mesh) {
            const surface::mesh& m = *o.whole;
            const std::uint64_t lists =
                1 + (options.smooth && m.has_normal_faces() ? 1 : 0) + (m.has_uv() ? 1 : 0);
            bytes += 46 * (m.vertex_count() + (options.smooth ? m.normal_count() : 0)) +
                     24 * lists * m.face_count() + (m.has_uv() ? 30 * m.vertex_count() : 0);
        } else if (o.made_as == surface::declared_object::form::group) {
            const frame_count g = count_group(*o.group);
            bytes += 120 * g.struts + 80 * g.hubs;
        }
    }
    return bytes;
}

// Whether the scene's last object is the sphere, placed from copies or
// one mesh that is not a solid, and so is checked by placing it.
bool placed_sphere(surface::surface& s, const surface::run_settings& options) {
    // An empty dome asked for alone declares nothing.
    if (s.object_count() == 0) return false;
    const surface::declared_object& sphere = s.object(s.object_count() - 1);
    // A dual's sphere is one mesh of its own faces, no copies.
    return !options.frame && !options.shape.closed && !options.shape.dual &&
           sphere.name.kind == surface::object_kind::sphere &&
           (sphere.made_as != surface::declared_object::form::mesh || !sphere.whole->solid());
}

void check_scene(const std::string& text, surface::surface& s,
                 const surface::run_settings& options) {
    const test::pov_read_result read = test::read_pov(text);
    check(read.ok(), "the scene does not read: " + read.error);
    const test::pov_scene& scene = read.scene;
    const bool unit = options.radius == 1;
    // A frame's radii as chosen, or the defaults' parts of the shortest
    // strut at the sphere's radius, where the face it is measured on is made
    // (the groups placed on faces, edges and corners are, with the ball for
    // the corners); 0 where neither.
    frame_radii radii = {options.strut_radius, options.hub_radius};
    bool face_made = false;
    for (int k = 0; k < s.object_count(); k++) {
        face_made = face_made || s.object(k).made_as == surface::declared_object::form::ball;
    }
    if (options.frame && face_made) {
        const double shortest = s.shortest_strut() * options.radius;
        if (radii.strut == 0) radii.strut = surface::default_strut_part * shortest;
        if (radii.hub == 0) radii.hub = surface::default_hub_part * shortest;
    }
    check(scene.declarations.size() == static_cast<std::size_t>(s.object_count()),
          "the declarations are not the surface's objects");
    for (int k = 0; k < s.object_count(); k++) {
        surface::declared_object& o = s.object(k);
        const test::pov_object& p = scene.declarations[static_cast<std::size_t>(k)].object;
        switch (o.made_as) {
            case surface::declared_object::form::mesh:
                check_mesh(p, o, options.smooth, unit, options.shape.wall != 0,
                           surface::is_pattern(options.shape.how));
                break;
            case surface::declared_object::form::copies:
                check_copies(p, s, k, options.radius);
                break;
            case surface::declared_object::form::group: {
                check(p.kind() == test::pov_kind::blob || p.kind() == test::pov_kind::union_of,
                      "a frame's group written as another object");
                const frame_count want = count_group(*o.group);
                const frame_count got = count_frame(scene, p, radii, 0);
                check(got.struts == want.struts && got.hubs == want.hubs,
                      "a group's blobs are not its struts and hubs");
                break;
            }
            case surface::declared_object::form::ball:
                check(p.kind() == test::pov_kind::sphere, "a hub ball written as another object");
                break;
            case surface::declared_object::form::fill: {
                check(p.kind() == test::pov_kind::mesh2, "a dome's fill written as another object");
                const test::pov_mesh2& m = std::get<test::pov_mesh2>(p.value);
                check(m.inside_vector.has_value(), "a dome's fill without an inside_vector");
                check(m.face_indices.entries.size() == o.below->face_count(),
                      "a dome's fill has not its faces");
                const test::closed_check closed = test::check_closed(test::mesh_of(m));
                check(closed.closed, "a dome's fill is not closed: " + closed.problem);
                break;
            }
        }
    }
    if (s.object(s.object_count() - 1).name.kind != surface::object_kind::sphere) return;
    const std::uint64_t triangles = faces_of(options.shape.base) * per_face(options.shape.how);
    if (!options.frame) {
        // A solid sphere has been checked as one; copies need placing, and
        // their numbers keep their digits at radius 1.
        if (unit && placed_sphere(s, options) && triangles <= most_placed) check_placed(scene, s);
        return;
    }
    // Every edge of the split a strut and every vertex a hub, each once.
    const frame_count got = count_frame(scene, scene.declarations.back().object, radii, 0);
    // A dual's: a strut across every edge and a hub at every triangle.
    const std::uint64_t hubs = options.shape.dual ? triangles : triangles / 2 + 2;
    check(got.struts == triangles * 3 / 2 && got.hubs == hubs,
          "the frame's sphere has not a strut on every edge and a hub at every vertex");
}

// A mesh file: the one mesh's vertices (STL's a corner of each triangle;
// PLY's again on the uv's seam, a pole once a face) and faces, normals and
// uv where chosen; a solid or a sphere closed. want is the frame's solids
// where the file holds them, else the surface's one mesh.
void check_model(const std::string& bytes, surface::surface& s, const cli::mesh2_choice& choice,
                 const std::optional<surface::mesh>& frame, std::uint64_t frame_pieces) {
    const std::string_view format = choice.format->name;
    const bool stl = format == "stl", ply = format == "ply";
    test::threemf_read_result three;
    if (format == "3mf") {
        three = test::read_3mf(bytes);
        if (!three.ok()) three.model.error = three.error;
    }
    const test::mesh_read_result read = stl               ? test::read_stl(bytes)
                                        : ply             ? test::read_ply(bytes)
                                        : format == "obj" ? test::read_obj(bytes)
                                        : format == "3mf" ? three.model
                                                          : test::read_off(bytes);
    check(read.ok(), "the mesh file does not read: " + read.error);
    check(frame || (s.object_count() == 1 &&
                    s.object(0).made_as == surface::declared_object::form::mesh),
          "the surface of one mesh holds another object");
    const surface::declared_object& o = s.object(frame ? s.object_count() - 1 : 0);
    const surface::mesh& want = frame ? *frame : *o.whole;
    const surface::run_settings& options = choice.settings;
    const test::indexed_mesh& got = read.mesh;
    check(got.faces.size() == want.face_count(), "a mesh file's faces are not the mesh's");
    if (stl) {
        check(got.positions.size() == 3 * want.face_count(), "an STL corner missing");
    } else if (ply && options.shape.uv) {
        check(got.positions.size() >= want.vertex_count(), "a PLY vertex missing");
    } else {
        check(got.positions.size() == want.vertex_count(),
              "a mesh file's vertices are not the mesh's");
    }
    if (!stl && want.vertex_count() != 0) {
        check(got.normals.empty() != options.smooth, "a mesh file's normals not as chosen");
        check(got.uvs.empty() != options.shape.uv, "a mesh file's uv not as chosen");
    }
    // The binary formats' copies of a vertex are the same floats.
    const test::indexed_mesh m = stl || ply ? test::weld_exact(got) : got;
    check(m.positions.size() == want.vertex_count(), "a vertex written at two places");
    if (frame) {
        // Each strut and hub a closed solid of its own, sharing no point
        // with another, each convex about its own middle rather than the
        // sphere's centre.
        check(shell_volumes(m).size() == frame_pieces, "a frame's struts and hubs joined");
        check_closed_mesh(m, surface::object_kind::hub, options.radius == 1);
    } else if (want.solid() || o.name.kind == surface::object_kind::sphere) {
        check_closed_mesh(m, o.name.kind, options.radius == 1, options.shape.wall != 0);
    }
}

// A scene that renders as it is (-F scene, -o FILE.pov): the include's text
// between a prologue and a camera, lights and the object shown, which the
// reader of declarations does not read: the include is checked as one.
void check_rendering_scene(const std::string& text, surface::surface& s,
                           const surface::run_settings& options) {
    const std::string prologue = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n\n";
    check(text.compare(0, prologue.size(), prologue) == 0,
          "a rendering scene without its prologue");
    const std::size_t scene = text.rfind("\n\n// The scene: a camera, lights and the object");
    const std::size_t end = scene == std::string::npos ? text.size() : scene;
    check(end >= prologue.size(), "a rendering scene's camera before its declarations");
    check_scene(text.substr(prologue.size(), end - prologue.size()), s, options);
    check(scene != std::string::npos || s.object_count() == 0,
          "a rendering scene without its camera, lights and object");
}

// A glTF binary: read whole by the tests' reader, its bounds its floats';
// a frame a node for each strut and hub; with uv or closed one mesh under
// one node, every vertex once; a shell its mesh under one node; else a mesh of each kind of piece,
// placed by a node for each copy, every placed point on the sphere of the radius.
void check_glb(const std::string& bytes, surface::surface& s, const cli::mesh2_choice& choice,
               std::uint64_t frame_pieces) {
    const test::glb_read_result read = test::read_glb(bytes);
    check(read.ok(), "the glTF binary does not read: " + read.error);
    const surface::run_settings& options = choice.settings;
    if (options.frame) {
        // A node for each strut and hub, each placing a mesh of its kind.
        check(read.placed.size() == frame_pieces, "a frame's glTF without a node a strut and hub");
        return;
    }
    if (options.shape.wall > 0 || options.shape.dual) {
        // A hollow shell and a dual are one mesh, the chosen object's, under
        // one node.
        check(read.meshes.size() == 1 && read.placed.size() == 1,
              "the glTF of a shell or a dual holds more than its mesh");
        if (options.shape.dual) return;
        const surface::mesh& want = *s.object(s.object_count() - 1).whole;
        check(read.meshes[0].indices.size() == 3 * want.face_count(),
              "the glTF shell's triangles are not the shell's");
        return;
    }
    check(!read.meshes.empty() || s.object_count() == 0, "a glTF binary of no mesh");
    if (options.shape.uv || options.shape.closed) {
        check(read.meshes.size() == 1 && read.placed.size() == 1,
              "the glTF of one mesh holds more");
        const surface::mesh& want = *s.object(0).whole;
        check(read.meshes[0].indices.size() == 3 * want.face_count(),
              "the glTF mesh's triangles are not the mesh's");
        check(options.shape.uv || read.meshes[0].positions.size() == want.vertex_count(),
              "the glTF mesh's vertices are not the mesh's");
        return;
    }
    for (const test::glb_placement& p : read.placed) {
        for (const auto& q : read.meshes[p.mesh].positions) {
            const std::array<double, 3> w = test::place_point(p.matrix, q);
            const double r = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
            check(std::fabs(r - options.radius) <= 1e-5 * options.radius,
                  "a placed glTF vertex off the sphere");
        }
    }
}

void check_text(const std::string& text, surface::surface& s, const cli::mesh2_choice& choice,
                const std::optional<surface::mesh>& frame, std::uint64_t frame_pieces) {
    if (std::string_view(choice.format->name) == "glb") {
        check_glb(text, s, choice, frame_pieces);
    } else if (std::string_view(choice.format->name) == "scene") {
        check_rendering_scene(text, s, choice.settings);
    } else if (choice.format->places_copies) {
        check_scene(text, s, choice.settings);
    } else {
        check_model(text, s, choice, frame, frame_pieces);
    }
}

// The size report of --size: a line for the bytes and one for the memory,
// each "NAME N (N for people)", then the counts, "NAME N"; at these sizes
// worked out on the run's own tables, so its bytes are those of the whole
// text, which the run's job writes here again.
void check_size_report(const std::string& report, const cli::mesh2_choice& choice,
                       cli::mesh2_request request) {
    std::uint64_t bytes = 0, memory = 0;
    check(std::sscanf(report.c_str(), "bytes %" SCNu64 " (", &bytes) == 1,
          "a size report without its bytes: " + report);
    const std::size_t second = report.find('\n') + 1;
    check(std::sscanf(report.c_str() + second, "memory %" SCNu64 " (", &memory) == 1 && memory > 0,
          "a size report without its memory: " + report);
    cli::mesh2_choice run = choice;
    run.size_only = false;
    cli::mesh2_job job(run, request);
    check(job.status() == 0, "the job of a size report does not make");
    test::memory_sink whole;
    job.write(whole);
    check(whole.text().size() == bytes, "a size report's bytes are not the text's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t length = size >= 2 ? size - 2 : 0;
    const sink_choice sink =
        sink_of(size >= 2 ? data[size - 2] : 0, size >= 1 ? data[size - 1] : 0);
    test::fuzz_arguments args("brevane-mesh2", data, length);
    const int argc = args.argc();
    text::set_program_name("brevane-mesh2");

    // The request and the split, read on a copy so that the run gets the
    // vector as given.
    std::vector<char*> copy = args.argv;
    cli::mesh2_choice choice;
    const cli::mesh2_request request = cli::read_mesh2_options(argc, copy.data(), &choice);
    check(copy == args.argv, "the options' scan permuted the arguments");
    const surface::run_settings& options = choice.settings;
    const surface::shape& shape = options.shape;
    const bool makes = request == cli::mesh2_request::run;  // a scene or a mesh file
    const bool table = request == cli::mesh2_request::struts;
    const bool pov = choice.format->kind == cli::format_kind::scene;
    // glTF's objects of copies, placed by nodes as the scene places them;
    // a shell and a dual one mesh each.
    const bool nodes = !pov && choice.format->places_copies && !shape.closed && !shape.uv &&
                       !options.frame && shape.wall == 0 && !shape.dual;
    const bool shell_glb = !pov && choice.format->places_copies && (shape.wall > 0 || shape.dual);
    // A pattern's b + c, as class I's frequency.
    if ((makes || table) &&
        (shape.how.depth > deepest_run || shape.how.frequency + shape.how.c > highest_run)) {
        return 0;
    }
    const std::uint64_t triangles = faces_of(shape.base) * per_face(shape.how);  // the sphere's
    if (table && triangles > most_table_triangles) return 0;
    const bool whole = shape.closed || shape.uv || options.frame || shape.dual ||
                       (!pov && !nodes && shape.object != surface::chosen_object::face);
    if (makes && whole && triangles > most_whole) return 0;
    // The run's own surface, for its size and for the checks; for a frame
    // in a mesh format, the frame's closed struts and hubs made here too.
    std::optional<surface::surface> s;
    std::optional<surface::frame_solids> solids;
    std::optional<surface::mesh> frame;
    std::uint64_t frame_pieces = 0;
    if (makes) {
        s.emplace(shape, options.frame               ? surface::purpose::frame
                         : pov || nodes || shell_glb ? surface::purpose::scene
                                                     : surface::purpose::whole);
        check(s->ready(), "no memory for the fuzzer's own surface");
        const bool placed = pov && placed_sphere(*s, options) && triangles <= most_placed;
        if (text_estimate(*s, options) + (placed ? bytes_per_placed * triangles : 0) > most_text) {
            return 0;
        }
        if (!pov && options.frame) {
            surface::declared_object none;
            none.made_as = surface::declared_object::form::copies;
            const surface::declared_object* chosen = &none;
            for (int k = 0; k < s->object_count(); k++) {
                if (s->object(k).name.kind == cli::one_object(shape.object)) chosen = &s->object(k);
            }
            const surface::frame_radii radii = surface::frame_radii_of(*s, options);
            solids.emplace(*s, *chosen, radii.strut_radius / options.radius,
                           radii.hub_radius / options.radius);
            check(solids->ready(), "no memory for the fuzzer's own frame");
            if (solids->face_count() > most_frame_faces) return 0;
            frame.emplace(*solids);
            frame_pieces = solids->strut_count() + solids->hub_count();
        }
    }

    test::memory_sink out(sink.fail_after, sink.block);
    const cli::mesh2_run run = cli::run_mesh2(argc, args.argv.data(), out);
    check(args.argv == copy, "the run permuted its arguments");
    const std::string& text = out.text();
    check(run.what != nullptr, "a run that names nothing it wrote");

    if (run.status == 2 || run.status == 1) check(text.empty(), "a refused run wrote text");
    check(run.status != 1, "memory refused at a small split");
    if (request == cli::mesh2_request::misuse) {
        check(run.status == 2, "misuse without the status 2");
        return 0;
    }
    // What the manual refuses once the surface is made: a dome asked for by
    // its cut or alone that keeps no triangle; for the strut table also an
    // allowance that leaves the shortest strut nothing, which is checked
    // here on the shortest edge of a face (the same on every face), where
    // it is not too near to tell.
    if (makes || table) {
        std::optional<surface::surface> dome_of_table;
        if (table) dome_of_table.emplace(shape, surface::purpose::table);
        const surface::surface& with_dome = table ? *dome_of_table : *s;
        check(with_dome.ready(), "no memory for the fuzzer's own surface");
        if ((choice.cut_given || shape.object == surface::chosen_object::dome) &&
            with_dome.dome_triangles() == 0) {
            check(run.status == 2, "a dome of no triangle not refused");
            return 0;
        }
        // A dual whose corners would be one point, or whose faces would
        // fold (its sphere not convex), or whose dome of one plane -c
        // cannot close.
        if (shape.dual) {
            bool refused = false;
            for (const surface::dual* d : {with_dome.dual_dome(), with_dome.dual_sphere()}) {
                refused = refused || (d != nullptr && (d->degenerate() || d->folded()));
            }
            const surface::dual* dome = with_dome.dual_dome();
            refused = refused || (makes && shape.closed && dome != nullptr &&
                                  dome->face_count() != 0 && !dome->closed());
            if (refused) {
                check(run.status == 2, "a dual that cannot be made not refused");
                return 0;
            }
        }
    }
    if (table && choice.table.allowance > 0) {
        const surface::surface face(shape, surface::purpose::frame);
        check(face.ready(), "no memory for the fuzzer's own surface");
        const double shortest = face.shortest_strut() * choice.table.radius;
        const double left = shortest - 2 * choice.table.allowance;
        if (std::fabs(left) <= 1e-9 * shortest) return 0;
        if (left < 0) {
            check(run.status == 2, "an allowance that leaves a strut nothing not refused");
            return 0;
        }
    }
    // A wall too thick for the shell, or too thin for the numbers, is
    // refused once the surface is made.
    if (makes && shape.wall != 0 &&
        (shape.wall >= s->thickest_wall(std::max(surface::smallest_copy,
                                                 choice.format->smallest_radius / options.radius))
                           .wall ||
         shape.wall < surface::thinnest_wall)) {
        check(run.status == 2, "a wall too thick or too thin not refused");
        return 0;
    }
    check(run.status == 0, "a run that the options accept did not succeed");
    if (!sink.failing) {
        check(!text.empty(), "a run that wrote nothing");
        if (choice.size_only) {
            check_size_report(text, choice, request);
        } else if (makes) {
            check_text(text, *s, choice, frame, frame_pieces);
        }
        return 0;
    }

    // The whole text, from the same run again into a sink that keeps it all.
    test::memory_sink again;
    const cli::mesh2_run second = cli::run_mesh2(argc, args.argv.data(), again);
    check(second.status == 0, "the same run again did not succeed");
    const std::string& whole_text = again.text();
    check(!again.failed(), "a sink that keeps everything failed");
    // A size report's memory is the program's as it is at the time, which
    // two runs need not share: its first line, the bytes, is compared.
    const std::size_t same = choice.size_only ? whole_text.find('\n') : std::string::npos;
    auto alike = [&](std::size_t n) {
        return whole_text.compare(0, std::min(n, same), text, 0, std::min(n, same)) == 0;
    };
    if (whole_text.size() > sink.fail_after) {
        check(out.failed(), "a sink that lost text did not fail");
        check(text.size() == sink.fail_after && alike(sink.fail_after),
              "a failing sink kept other text than the whole text's first bytes");
    } else {
        check(!out.failed() && (choice.size_only ? alike(whole_text.size()) : text == whole_text),
              "a sink that had room for it all failed");
    }
    if (choice.size_only) {
        check_size_report(whole_text, choice, request);
    } else if (makes) {
        check_text(whole_text, *s, choice, frame, frame_pieces);
    }
    return 0;
}
