// An independent reader of what brevane-mesh2 writes, for the tests and a
// fuzzer: its POV-Ray scene text into the declared objects and their
// triangles in space, the mesh files (Wavefront OBJ, binary STL, binary
// little-endian PLY, OFF) into indexed triangles, and the checks a solid
// must pass. It shares no code with the program's libraries, so that a
// fault there cannot hide itself here. Nothing here throws: the readers and
// place() return a failure, a failure to allocate among them, as an error
// text ("line 12: ..."), for malformed input of any kind, never a crash;
// the rest are noexcept, so that an allocation they cannot have ends the
// process, as a fuzzer's memory limit would.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brevane::test {

using vec2 = std::array<double, 2>;
using vec3 = std::array<double, 3>;
using index3 = std::array<std::uint64_t, 3>;
using triangle = std::array<vec3, 3>;

// ---------------------------------------------------------------------------
// POV-Ray scene text

// A list of a mesh2 as written: whether it is there, the count it declares
// and its entries, as many as the count (the reader checks).
template <class T>
struct pov_list {
    bool present = false;
    std::uint64_t declared = 0;
    std::vector<T> entries;
};

// A mesh2. Every index is checked against the list it indexes: faces the
// vertices; normal_indices (one a face) the normals, or without them the
// faces index the normals, which are then one a vertex; uvs alike.
struct pov_mesh2 {
    pov_list<vec3> vertex_vectors;
    pov_list<vec3> normal_vectors;
    pov_list<vec2> uv_vectors;
    pov_list<index3> face_indices;
    pov_list<index3> normal_indices;
    pov_list<index3> uv_indices;
    std::optional<vec3> inside_vector;
};

enum class pov_transform_kind { none, rotate, matrix, translate };

// rotate: degrees about x, y, z in values[0..2]; translate: the vector in
// values[0..2]; matrix: the twelve numbers as written.
struct pov_transform {
    pov_transform_kind kind = pov_transform_kind::none;
    std::array<double, 12> values{};
};

// sphere { <a>, radius, strength } or cylinder { <a>, <b>, radius, strength };
// a sphere's b is its centre again.
struct pov_blob_component {
    bool cylinder = false;
    vec3 a{};
    vec3 b{};
    double radius = 0;
    double strength = 0;
};

// A blob or a sphere may take a texture that the scene declares:
// "#ifdef (NAME) texture { NAME } #end", its NAME here (empty without); a
// blob, the first of a chain of them that the scene declares, "#ifdef (NAME)
// texture { NAME } #else #ifdef (OTHER) ... #end #end", the first NAME in
// texture and each in textures.
struct pov_blob {
    double threshold = 1;  // POV-Ray's default where none is written
    std::vector<pov_blob_component> components;
    std::string texture;
    std::vector<std::string> textures;
};

struct pov_sphere {
    vec3 centre{};
    double radius = 0;
    std::string texture;
};

struct pov_object;

// A member of a union: object { NAME [transform] }, a placed copy of the
// last declaration of NAME before the union's own, or an object written
// inside the union (name empty, inline_object set).
struct pov_member {
    std::string name;
    std::size_t declaration = 0;  // its index in pov_scene::declarations
    pov_transform transform;
    std::shared_ptr<const pov_object> inline_object;
};

struct pov_union {
    std::vector<pov_member> members;  // in written order; none for union { }
    // intersection { OBJECT [plane { -y, D }] [object { NAME inverse }] },
    // read as a union of its one object, keeps what lies above the height
    // -D (that height, here) and takes NAME away (its declaration, here).
    std::optional<double> above;
    std::optional<std::size_t> removed;
};

enum class pov_kind { mesh2, union_of, blob, sphere };

struct pov_object {
    std::variant<pov_mesh2, pov_union, pov_blob, pov_sphere> value;

    pov_kind kind() const { return static_cast<pov_kind>(value.index()); }
};

struct pov_declaration {
    std::string name;
    std::size_t line = 0;  // of its #declare
    pov_object object;
};

// A value declared: "#declare NAME = NUMBER;".
struct pov_value {
    std::string name;
    double value = 0;
};
struct pov_scene {
    std::vector<pov_declaration> declarations;  // in written order
    std::vector<pov_value> values;              // likewise

    // Returns the last declaration of name, or null.
    const pov_declaration* find(std::string_view name) const noexcept;
};

struct pov_read_result {
    pov_scene scene;    // what was read up to the error
    std::string error;  // empty when the whole text was read

    bool ok() const { return error.empty(); }
};

// Returns the declarations of scene text: "#declare NAME = OBJECT" and
// "#declare NAME = NUMBER;" after one another, with /* */ and // comments and any white space
// between the words. An object is a mesh2, a union, a blob, a sphere or a placed copy (object {
// NAME [transform] }, read as a union of one) as brevane-mesh2 writes them, or an intersection of
// one of those with plane { -y, D }, object { NAME inverse } or both (a union of one with its
// height and what it takes away); a union's members are
// object { NAME } with at most one rotate, matrix or translate, or objects written inside it. The
// error names the line of the fault: a count that disagrees with its list, an index past its list,
// a name not declared before, a list out of mesh2's order, a number that is not one.
pov_read_result read_pov(std::string_view text);

// ---------------------------------------------------------------------------
// Placement

// An affine map of POV-Ray's: a point p, a row, goes to p m + t, that is
// x' = m[0] x + m[3] y + m[6] z + t[0], y' = m[1] x + m[4] y + m[7] z + t[1],
// z' = m[2] x + m[5] y + m[8] z + t[2].
struct affine {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    vec3 t{};
};

// Returns the map of a transform. rotate <a, b, c> turns about x by a, then
// y by b, then z by c, as POV-Ray's left-handed turns go: rotate <0, 90, 0>
// takes (x, y, z) to (z, y, -x), rotate <0, 0, 90> to (-y, x, z). Whole
// multiples of 90 degrees give exact 0 and +-1 entries.
affine affine_of(const pov_transform& transform) noexcept;

// Returns first, then second.
affine then(const affine& first, const affine& second) noexcept;

vec3 apply(const affine& map, const vec3& p) noexcept;

struct placement {
    std::vector<triangle> triangles;  // of the mesh2s, in written order
    std::size_t other_leaves = 0;     // blobs and spheres met, which have no triangles
    // The lowest point of their surfaces (each blob component's alone, its
    // field's own surface), for rigid placements: +inf where none.
    double lowest_surface = HUGE_VAL;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Returns the triangles of the last declaration of name in space, each
// corner as its face lists it, the unions resolved with their members'
// transforms. Fails where name is not declared, past max_triangles
// triangles or 4 max_triangles objects visited (a fuzzer's unions of
// copies of unions multiply), or below 64 levels of unions.
placement place(const pov_scene& scene, std::string_view name,
                std::size_t max_triangles = std::size_t{1} << 24);

// ---------------------------------------------------------------------------
// Indexed triangles, from any of the formats

// normal_faces and uv_faces are one a face where normals or uvs are given,
// else empty; each index triple of them indexes normals or uvs.
struct indexed_mesh {
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<index3> faces;
    std::vector<index3> normal_faces;
    std::vector<index3> uv_faces;
};

struct mesh_read_result {
    indexed_mesh mesh;
    std::string name;  // OBJ's o line; STL's header up to its first NUL
    std::string error;

    bool ok() const { return error.empty(); }
};

// A face of more than three corners, in OBJ, PLY and OFF, is fanned from
// its first corner into triangles, as readers do.
//
// Wavefront OBJ text: v (x y z [w]), vn, vt (u v [w]), f of three corners
// or more, each v, v/vt, v//vn or v/vt/vn, 1-based or negative (counted back from
// the last), every face in one form; one o line at most; g, s, usemtl,
// mtllib and # comments are passed over, any other statement is an error.
mesh_read_result read_obj(std::string_view text);

// Binary STL: an 80-byte header, a little-endian uint32 count n, then per
// triangle its normal and three corners as little-endian floats and a
// uint16; the size must be 84 + 50 n. Gives a soup: corners 3k, 3k + 1,
// 3k + 2 for triangle k, its normal as normals[k].
mesh_read_result read_stl(std::string_view bytes);

// Binary little-endian PLY 1.0: an element vertex with scalar properties x,
// y, z, optionally nx, ny, nz and u, v (or s, t, or texture_u, texture_v),
// and an element face with a list property vertex_indices (or
// vertex_index) of three integers or more; other properties and elements are read
// past. The data must fill the rest of the file exactly.
mesh_read_result read_ply(std::string_view bytes);

// OFF text: "OFF", then "V F E", V lines "x y z", F lines "k a b c ...";
// # comments and blank lines anywhere. The colour OFF allows after a face
// is refused: brevane writes none, and a checker should see stray text.
mesh_read_result read_off(std::string_view text);

// Returns the mesh2's lists as an indexed mesh; without normal_indices the
// faces index the normals, and the uvs alike.
indexed_mesh mesh_of(const pov_mesh2& mesh) noexcept;

// Returns triangles as a soup: corners 3k, 3k + 1, 3k + 2 for triangle k.
indexed_mesh soup_of(const std::vector<triangle>& triangles) noexcept;

// Returns the mesh with positions of equal coordinates (== on each, so that
// 0 and -0 are one) made one, each at its first place in the list; the
// faces renumbered, normals and uvs as they were. For soups such as STL's.
indexed_mesh weld_exact(const indexed_mesh& mesh) noexcept;

// The distance within which two positions are one place: each coordinate
// within 1e-9. brevane writes 10 decimals (an error of 5e-11), and places
// copies by matrices of 10 decimals (3 * 5e-11 more on the unit sphere),
// while distinct vertices lie about an edge apart, the base's edge over the
// frequency: above 1e-5 even at the finest split, 46340.
inline constexpr double weld_tolerance = 1e-9;

// Returns the mesh with each position that lies within tolerance (on each
// coordinate) of an earlier kept one made that one, greedily in list order.
indexed_mesh weld_within(const indexed_mesh& mesh, double tolerance = weld_tolerance) noexcept;

// ---------------------------------------------------------------------------
// Checks. Faces with an index past the positions are left out of every
// check but check_closed, which reports them.

struct duplicate_check {
    std::size_t duplicates = 0;  // positions within tolerance of an earlier one
    std::size_t first = 0;       // the first such pair: the earlier position,
    std::size_t second = 0;      // and the later one
};

// Returns how many positions repeat an earlier one within tolerance: how
// many weld_within would remove. A welded mesh has none.
duplicate_check duplicates(const indexed_mesh& mesh, double tolerance = weld_tolerance) noexcept;

struct closed_check {
    bool closed = true;
    std::size_t face = 0;  // the first offending face
    std::uint64_t a = 0;   // and its offending directed edge (a, b)
    std::uint64_t b = 0;
    std::string problem;  // empty when closed
};

// Returns whether every directed edge (a, b) of the faces is used exactly
// once and (b, a) exactly once: a closed surface wound one way throughout.
// Else the first offending edge in face order, or a face that repeats a
// corner or has an index past the positions.
closed_check check_closed(const indexed_mesh& mesh) noexcept;

struct outward_check {
    double volume = 0;             // signed, as enclosed_volume
    bool outward = false;          // volume > 0
    std::size_t inward_faces = 0;  // by the origin test below
    std::size_t first_inward = 0;  // meaningful when inward_faces > 0
};

// Returns the signed volume test (positive for a closed mesh wound outwards)
// and, for a convex body around the origin such as a sphere, the faces
// whose own normal (b - a) x (c - a) points towards the origin: whose
// cosine with the face's centroid is below -1e-9, so that a face in a plane
// through the origin (the flat sides of a face unit) counts as neither.
outward_check check_outward(const indexed_mesh& mesh) noexcept;

// Returns V - E + F: every position, the distinct undirected edges, the
// faces. A position no face uses counts, so that a stray one shows.
long long euler_characteristic(const indexed_mesh& mesh) noexcept;

// Returns the sum over the faces of det(a - g, b - g, c - g) / 6 about the
// mean g of the positions: for a closed mesh the volume it encloses,
// positive when wound outwards, and the same about any point.
double enclosed_volume(const indexed_mesh& mesh) noexcept;

struct bounds {
    bool empty = true;  // no positions
    vec3 min{};
    vec3 max{};
};

// Returns the bounding box of every position.
bounds bounding_box(const indexed_mesh& mesh) noexcept;

}  // namespace brevane::test
