// The surface: the geodesic sphere that the command line chose, as one
// value that every writer reads. It is made once, takes all its tables
// before the first byte of text (and releases them when it goes), numbers
// what must be numbered, and offers the objects a scene declares, in the
// order they are declared: each one mesh (surface/mesh.h), a frame's group
// of struts and hubs (surface/framework.h), a ball, or a union of copies of
// objects declared before it, each placed by a turn (surface/placement.h).
// A writer decides the text of each; the surface decides what each is.
//
// The objects of a scene, by its base and split:
// - the face unit: the base's face, one mesh (with -c a solid, closed by
//   fans to the centre);
// - the dome, every triangle with no corner below the cut (y = 0 unless
//   chosen): closed or with uv, one mesh; else the face unit placed on
//   every face above the cut, and on every face the cut crosses a part (one
//   for each kind of such face, declared before the dome), placed likewise;
//   the octahedron's cut at y = 0, brevane's four turns of the face unit
//   about y. A cut below every corner keeps the whole sphere, a dome with
//   no rim: closed, it is the closed sphere;
// - the sphere: closed or with uv, one mesh; else the face unit placed on
//   every face; the octahedron's where its dome is cut at y = 0, the dome
//   and the dome turned 180 degrees about x.
// Closed and placed, each object is a union of closed pieces placed as the
// open objects' are: the face unit closed to the centre, and each part of
// the dome closed to the centre over its edges (surface/boundary.h). Their
// union is the cone from the centre over the object. The dome's fills
// (surface/rim_fill.h) make it the same solid as the whole dome: a base
// below the centre has what lies under its rim's cone added; a base above
// it is cut by the base's plane, and a rim that runs above the base has
// the wedges under its walls added or taken away. A dome whose rim's walls
// between two lowest corners face the centre both ways is made whole, one
// mesh. brevane's own dome cut at y = 0 is the closed face unit turned four
// times, and its sphere the dome and the dome turned over, as the open
// text places them.
// With one object chosen, only it is declared, and before it what it is
// made of. For a writer of one mesh (purpose::whole) the chosen object is
// that mesh: the sphere closed by its own triangles, the dome and the face
// unit open, or with -c closed as the scene's solids are.
//
// A pattern of class II or III places its unit (surface/unit.h): the face
// unit, or the third, three of which cover each face; its dome's parts are
// the face units' that the cut crosses, a face unit kept whole being placed
// as its thirds; closed, the unit and each part are closed to the centre
// over their edges, which zig-zag (surface/boundary.h). Its frame is one
// group of struts and hubs for each object: the unit, the dome, the sphere.
//
// The octahedron split recursively, without uv, is brevane's own dome: its
// face unit is the eighth, and closed its sphere is the eighth turned into
// eight octants, and its dome cut at y = 0 four, every vertex one of the
// eighth's points. A frame declares a ball for the base's corners, the group along
// an edge and the group inside a face, then the face unit, the dome and
// the sphere as unions of those groups placed on their faces, edges and
// corners (a dome that the cut crosses faces of is one group of its own).
// A dome with no triangle is not declared.
//
// With a wall (shape.wall), each object, for a scene or for a writer of one
// mesh, is a hollow shell of that wall (surface/shell.h), one mesh: the
// face unit and the dome open beneath and closed along their edges by a
// band, the sphere two closed surfaces.
//
// For a table (purpose::table) it holds the closed sphere with its corners
// below the cut marked, and the dome with its rim found: the closed dome
// that -c writes, for its floor and volume.
//
// A dual (shape::dual) declares the dome's dual and the sphere's, each one
// mesh (surface/dual.h: the dome closed where the objects are, the sphere
// a solid always), or as a frame each one group of its edges and corners;
// it has no face unit. For a table it holds the sphere, its cut marked,
// and the open duals of the dome and the sphere.
#pragma once

#include <cstdint>
#include <optional>

#include "geometry/base.h"
#include "surface/boundary.h"
#include "surface/cut.h"
#include "surface/dual.h"
#include "surface/eighth.h"
#include "surface/framework.h"
#include "surface/mesh.h"
#include "surface/patchwork.h"
#include "surface/placement.h"
#include "surface/rim.h"
#include "surface/rim_fill.h"
#include "surface/shell.h"
#include "surface/split.h"
#include "surface/unit.h"
#include "surface/uv.h"

namespace brevane::surface {

// Which of the objects to make: all three, or one (with what it needs).
enum class chosen_object { all, sphere, dome, face };

// What the command line chose of the sphere.
struct shape {
    geometry::base_kind base = geometry::base_kind::octahedron;
    split how = {3, 0};
    bool closed = false;  // every object a solid
    bool uv = false;      // every mesh with uv; the sphere and the dome one mesh each
    chosen_object object = chosen_object::all;
    double cut = 0;       // the dome's cut, the plane y = cut (surface/cut.h), -1 < cut < 1
    bool placed = false;  // closed: every object a union of closed pieces placed
    // The objects the sphere's dual and the dome's (surface/dual.h), in
    // this form.
    bool dual = false;
    dual_form dual_shape = dual_form::flat;
    // Every object a hollow shell (surface/shell.h) of this wall on the unit
    // sphere, one mesh; 0 for none. Neither closed nor with uv.
    double wall = 0;
};

// The thickest wall a shell of the objects can have, below which every
// one of them is a hollow shell whose copy inside is at least a part of the
// surface: the distance from the centre to the nearest plane of a face,
// times 1 less that part, or the dome's height where that is less.
struct wall_limit {
    double wall;
    bool dome_height;  // the dome's height limits it
};

// What the writer makes of the surface, which decides what it holds.
enum class purpose {
    scene,  // the objects as meshes and copies of them
    frame,  // the objects as a frame's groups and copies of them
    whole,  // the one object chosen as one mesh, each vertex once
    table   // the closed sphere and its dome, for the strut table
};

// The name of a declared object; a writer spells it.
enum class object_kind { face_unit, part, dome, sphere, hub, edge_group, face_group, fill, trim };
struct object_name {
    object_kind kind;
    int part = 0;        // of a part: 0, 1, ...
    bool third = false;  // of the face unit: a pattern's third of a face (surface/unit.h)
};

// One copy in a union: the object it copies, and how it is placed.
struct copy {
    object_name of;
    transform how;
};

// The most copies in a union: a frame's sphere places a group on each of
// the icosahedron's 20 faces, 30 edges and 12 corners.
inline constexpr int max_copies = 64;

struct declared_object {
    enum class form {
        mesh,    // whole, one mesh
        copies,  // a union of copies, perhaps empty
        group,   // a frame's group of struts and hubs
        ball,    // a hub at the origin, for placing at the base's corners
        fill     // what a placed dome adds to its pieces or takes away (surface/rim_fill.h)
    };
    object_name name;
    form made_as;
    mesh* whole = nullptr;
    const framework* group = nullptr;
    copy copies[max_copies] = {};
    int copy_count = 0;
    const rim_fill* below = nullptr;
    // A union of copies that is cut by the plane y = base, keeping what
    // lies above it, and that has the dome's trim (object_kind::trim, a
    // fill) taken away.
    bool cut_at_base = false;
    double base = 0;
    bool trimmed = false;
};

class surface {
  public:
    // Takes every table the purpose needs, before any text, and numbers the
    // meshes whose counts must be known before they are listed. ready() is
    // false, and nothing else may be asked, when the memory cannot be had.
    // Requires a split whose meshes have fewer than 2^30 vertices.
    surface(const shape& chosen, purpose what);
    surface(const surface&) = delete;
    surface& operator=(const surface&) = delete;

    bool ready() const { return ready_; }
    const shape& chosen() const { return chosen_; }

    // The memory its tables hold, for what a run takes (the tables it
    // took before a failure too).
    std::uint64_t table_bytes() const;
    const geometry::polyhedron& base() const { return base_; }

    // The declared objects, in order.
    int object_count() const { return object_count_; }
    declared_object& object(int k) { return objects_[k]; }
    const declared_object& object(int k) const { return objects_[k]; }

    // For shells: the thickest wall they can have (on the unit sphere),
    // leaving a copy inside of at least least_copy of the surface (at least
    // smallest_copy, surface/shell.h).
    wall_limit thickest_wall(double least_copy) const;

    // For a frame: the length of the shortest strut, on every face the
    // same; and the face unit's patchwork, face 0, whose struts' kinds are
    // every face's (surface/strut_kinds.h).
    double shortest_strut() const {
        return chosen_.dual ? dual_sphere_->shortest_edge()
                            : brevane::surface::shortest_strut(*face_);
    }
    const patchwork& face() const { return *face_; }

    // Of a dual (shape::dual): the dome's and the sphere's, as made for the
    // purpose (the dome's closed where the objects are, for a scene), or
    // nullptr. A frame's shortest strut is its sphere's shortest edge.
    const dual* dual_dome() const { return dual_dome_ ? &*dual_dome_ : nullptr; }
    const dual* dual_sphere() const { return dual_sphere_ ? &*dual_sphere_ : nullptr; }

    // For the strut table: the closed sphere, numbered, with its corners
    // below the dome's cut marked, so that each_dome_triangle() walks the
    // dome on the sphere's numbers.
    const patchwork& sphere() const { return *sphere_; }

    // For the strut table: the dome, numbered, and its rim, or nullptr where
    // the dome has none (it is empty, or the whole sphere).
    const patchwork& dome() const { return *dome_; }
    const rim* dome_rim() const { return dome_rim_; }

    // Whether the dome made is every triangle of the sphere: cut below
    // every corner. Requires the dome numbered.
    bool dome_is_sphere() const;

    // The number of the dome's triangles, however it is made. Requires the
    // dome among the objects made.
    std::uint64_t dome_triangles() const;

    // The lowest height of the dome's corners on the unit sphere, however it
    // is made: where a scene sets it down on a floor. NaN where no dome is
    // declared.
    double base_height() const;

  private:
    void make_scene();
    void make_eighth_scene();
    void make_frame();
    void make_pattern_frame();
    void make_dual(purpose what);
    void make_whole();
    void make_table();
    void make_placed();
    void make_shells();
    // A frame's dome as one group of its struts and hubs: numbered, its rim
    // found, declared where it keeps a triangle. Requires dome_ and rim_.
    void declare_dome_group();
    // The objects wanted, each one mesh of the patchwork, the sphere a
    // solid where solid_sphere; a dome with no triangle an empty union, or
    // for a writer of one mesh an empty mesh. False where the memory cannot
    // be had.
    bool make_whole_meshes(bool solid_sphere, bool one_mesh);
    // brevane's turns of the face unit, as far as the objects wanted need
    // them.
    void declare_turns();
    // Whether the objects are brevane's turns of the face unit: the
    // octahedron's class I or recursive split, cut at y = 0.
    bool turned_octants() const;
    // Declares the face unit (surface/unit.h), closed to the centre where
    // closed. False where the memory cannot be had.
    bool make_unit(bool closed);
    // Places the unit's copies that cover face f: the face unit turned onto
    // it, or the three thirds.
    void place_unit_on(declared_object& union_of, int f);
    // The dome of the face unit and the parts placed on the base's faces,
    // and the sphere of the face unit placed on every face, as far as the
    // objects wanted need them. False where the memory cannot be had.
    bool declare_placed(bool closed = false);
    // For the closed dome placed: its rim found, its fill made and the cut
    // at its base decided, or else that it is to be made whole (one mesh).
    enum class placed_dome { open, closed, cut_at_base, whole, failed };
    placed_dome close_placed_dome();
    // Numbers the dome and declares it as one mesh, closed by its rim (found
    // here) where closed, with uv where given.
    void declare_dome_mesh(bool closed, bool one_mesh, uv_map* uv);
    // Whether the object of kind is to be declared: it is the one chosen, or
    // all are.
    bool wants(object_kind kind) const;
    declared_object& declare(object_kind kind, declared_object::form form, int part = 0);
    void place(declared_object& union_of, object_kind of, const transform& how, int part = 0);

    shape chosen_;
    geometry::polyhedron base_{};
    bool ready_ = false;

    std::optional<patchwork> face_;
    std::optional<patchwork> parts_[max_parts];
    std::optional<patchwork> dome_;
    std::optional<patchwork> sphere_;
    std::optional<rim> rim_;
    const rim* dome_rim_ = nullptr;  // rim_, found
    std::optional<uv_map> uv_;
    std::optional<numbered> eighth_;
    std::optional<numbered> eighth_dome_;
    std::optional<numbered> eighth_sphere_;
    geometry::unit_kind unit_ = geometry::unit_kind::face;  // the unit declared
    std::optional<boundary> unit_boundary_;
    std::optional<mesh> face_mesh_;
    std::optional<mesh> part_meshes_[max_parts];
    std::optional<boundary> boundaries_[max_parts];
    std::optional<rim_fill> fill_;
    std::optional<rim_fill> trim_;
    std::optional<mesh> dome_mesh_;
    std::optional<mesh> sphere_mesh_;
    std::optional<framework> groups_[3];
    std::optional<dual> dual_dome_;
    std::optional<dual> dual_sphere_;
    std::optional<shell> face_shell_;
    std::optional<shell> dome_shell_;
    std::optional<shell> sphere_shell_;
    double nearest_plane_ = 1;  // of the shells' faces
    double dome_height_ = 2;    // of the dome's shell, where there is one

    declared_object objects_[16];
    int object_count_ = 0;
};

}  // namespace brevane::surface
