/*
 * Turns a declared surface into a binary glTF file: a JSON description followed by the vertex and
 * index bytes it describes. The constructor runs plan(), which picks the meshes to write, keeps
 * their points, gives each mesh its place in the binary chunk and builds the whole JSON in memory.
 * write() then sends that JSON and streams the bytes mesh by mesh. The JSON states offsets and
 * counts before a single byte of geometry goes out, so piece_bytes, put_json and write_piece have
 * to agree on the order and size of the parts: positions, normals if asked for, uv if asked for,
 * indices.
 */
#include "gltf/gltf.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gltf/glb.h"
#include "surface/names.h"
#include "text/binary.h"
#include "text/format.h"

namespace brevane::gltf {

namespace {

using glb::json_text;

// A copy's place in glTF's frame: its linear map as f maps it, f R f^-1
// (entry (i, j) is R's at f's axes, signed by both), and its move, at the
// radius. False for none.
struct placement {
    // Row first, then column; put_json turns this round when it writes by columns.
    double m[3][3];
    double t[3];
};

// Entry (i, j) takes R's entry at the source axes that f puts at i and j, and the two signs
// multiply. With axis {0, 2, 1} and only the third axis negated, m[2][1] is -1 * 1 * r[1][2],
// which is -how.matrix[7]. An identity leaves *p unset, so the caller must look at the result
// first.
bool place_of(const surface::transform& how, const geometry::frame& f, double radius,
              placement* p) {
    if (surface::is_identity(how)) return false;
    // The matrix's columns, one after another.
    double r[3][3];
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) r[i][j] = how.matrix[3 * j + i];
    }
    // The shift is for the unit sphere, so it is scaled like the points are; the linear part needs
    // no scaling.
    const double t[3] = {how.shift.x * radius, how.shift.y * radius, how.shift.z * radius};
    for (int i = 0; i < 3; i++) {
        const double si = f.negate[i] ? -1 : 1;
        for (int j = 0; j < 3; j++) {
            const double sj = f.negate[j] ? -1 : 1;
            p->m[i][j] = si * sj * r[f.axis[i]][f.axis[j]];
        }
        p->t[i] = si * t[f.axis[i]];
    }
    return true;
}

}  // namespace

// plan() comes last because it reads the choices of uv, normals and whole set above it.
gltf_writer::gltf_writer(surface::surface& s, bool whole, const text::mesh_style& style,
                         const char* prefix)
    : s_(s),
      style_(style),
      prefix_(prefix),
      whole_(whole),
      uv_(s.chosen().uv),
      normals_(style.normals) {
    ready_ = plan();
}

// Each mesh counts once, however many nodes place it.
std::uint64_t gltf_writer::vertex_count() const {
    std::uint64_t n = 0;
    for (int k = 0; k < mesh_count_; k++) n += pieces_[k].vertices;
    return n;
}

std::uint64_t gltf_writer::triangle_count() const {
    std::uint64_t n = 0;
    for (int k = 0; k < mesh_count_; k++) n += pieces_[k].triangles;
    return n;
}

// A position or a normal is three 4-byte floats, a uv two, and a triangle three 4-byte numbers.
// With normals and no uv, 4 vertices and 2 triangles take 4 * 24 + 2 * 12 = 120 bytes. The sum is
// a multiple of 4, so pieces follow one another without padding.
std::uint64_t gltf_writer::piece_bytes(const piece& p) const {
    return p.vertices * (12 + (normals_ ? 12 : 0) + (uv_ ? 8 : 0)) + p.triangles * 12;
}

std::uint64_t gltf_writer::bin_bytes() const {
    std::uint64_t n = 0;
    for (int k = 0; k < mesh_count_; k++) n += piece_bytes(pieces_[k]);
    return n;
}

std::uint64_t gltf_writer::file_bytes() const {
    return glb::file_bytes(json_length_, bin_bytes());
}

namespace {

// The declared object of a name, or nullptr.
const surface::declared_object* object_named(surface::surface& s, const surface::object_name& n) {
    for (int k = 0; k < s.object_count(); k++) {
        const surface::declared_object& o = s.object(k);
        if (o.name.kind == n.kind && o.name.part == n.part) return &o;
    }
    return nullptr;
}

// The nodes of o and of every copy in it, o's own one.
std::uint64_t nodes_of(surface::surface& s, const surface::declared_object& o, int depth) {
    if (o.made_as != surface::declared_object::form::copies || depth > 8) return 1;
    std::uint64_t n = 1;
    for (int k = 0; k < o.copy_count; k++) {
        const surface::declared_object* of = object_named(s, o.copies[k].of);
        if (of != nullptr) n += nodes_of(s, *of, depth + 1);
    }
    return n;
}

// Whether o is part of what, or what itself: a mesh declared for a dome
// that places none of it (a face unit no face keeps whole) is not written.
bool holds(surface::surface& s, const surface::declared_object& what,
           const surface::declared_object& o, int depth) {
    if (&what == &o) return true;
    if (what.made_as != surface::declared_object::form::copies || depth > 8) return false;
    for (int k = 0; k < what.copy_count; k++) {
        const surface::declared_object* of = object_named(s, what.copies[k].of);
        if (of != nullptr && holds(s, *of, o, depth + 1)) return true;
    }
    return false;
}

}  // namespace

// Fills points in the order each_vertex lists them; write_piece later looks points up by that
// number. The caller gives room for the mesh's vertex_count() entries, starting at the piece's
// first_point.
bool gltf_writer::bound(piece& p, geometry::vertex* points) {
    // The box of the points as written: single floats of the coordinates
    // times the radius, in glTF's frame; the points kept for the writing.
    const double r = style_.radius;
    bool first = true;
    std::uint32_t number = 0;
    auto note = [&](const geometry::vertex& v) {
        // The box is taken after rounding to float because glTF's min and max must match the
        // stored values; a box of the doubles could miss a rounded point by a hair.
        const float q[3] = {static_cast<float>(v.x * r), static_cast<float>(v.y * r),
                            static_cast<float>(v.z * r)};
        for (int k = 0; k < 3; k++) {
            if (first || q[k] < p.low[k]) p.low[k] = q[k];
            if (first || q[k] > p.high[k]) p.high[k] = q[k];
        }
        first = false;
        points[number++] = v;
        return true;
    };
    if (!p.m->each_vertex(note)) return false;
    if (uv_ && !p.m->work_out_uv(surface::uv_list::referenced)) return false;
    // With uv the count replaces plan()'s first one and may be larger, while points keeps one
    // entry for each of the mesh's own vertices.
    p.vertices = uv_ ? p.m->uv_count() : p.m->vertex_count();
    p.triangles = p.m->face_count();
    return true;
}

// The order of steps matters: sizes are checked before memory is taken, bound() settles the final
// vertex counts, the offsets are summed from those counts, and the JSON quotes both offsets and
// boxes. False means too large, no memory, or a listing that failed.
bool gltf_writer::plan() {
    // The pieces: the one mesh, or each mesh the chosen object is made of,
    // in the order declared.
    const surface::declared_object& chosen = s_.object(s_.object_count() - 1);
    if (whole_) {
        pieces_[0] = {s_.object(0).whole, s_.object(0).name};
        mesh_count_ = 1;
        node_count_ = 1;
    } else {
        for (int k = 0; k < s_.object_count() && mesh_count_ < max_pieces; k++) {
            surface::declared_object& o = s_.object(k);
            if (o.made_as != surface::declared_object::form::mesh || !holds(s_, chosen, o, 0)) {
                continue;
            }
            // Set before bound() lists the points, which it takes as they come and merely scales.
            o.whole->set_frame(frame);
            pieces_[mesh_count_++] = {o.whole, o.name};
        }
        node_count_ = nodes_of(s_, chosen, 0);
    }
    std::uint64_t vertices = 0;
    for (int k = 0; k < mesh_count_; k++) {
        // All pieces share one table of points: meshes of 10 and 6 vertices start at 0 and 10 in a
        // table of 16.
        pieces_[k].first_point = vertices;
        vertices += pieces_[k].m->vertex_count();
        // The counts, at least (uv adds vertices on its seam), so that a
        // file too large is known before its tables are taken.
        pieces_[k].vertices = pieces_[k].m->vertex_count();
        pieces_[k].triangles = pieces_[k].m->face_count();
    }
    if (file_bytes() > largest_file) {
        // Tells a refusal for size apart from memory that could not be had.
        too_large_ = true;
        return false;
    }
    // An empty table is read as failed memory, so even a plan without vertices asks for one entry.
    points_ = geometry::table<geometry::vertex>(vertices != 0 ? vertices : 1);
    if (points_.empty()) return false;
    // For 36 nodes and 2 meshes this is 4096 + 36 * 2048 + 2 * 4096 = 86,016 bytes.
    json_ = geometry::table<char>(glb::json_base + node_count_ * glb::json_per_node +
                                  static_cast<std::uint64_t>(mesh_count_) * glb::json_per_piece);
    if (json_.empty()) return false;
    for (int k = 0; k < mesh_count_; k++) {
        if (!bound(pieces_[k], points_.data() + pieces_[k].first_point)) return false;
    }
    std::uint64_t offset = 0;
    for (int k = 0; k < mesh_count_; k++) {
        pieces_[k].offset = offset;
        offset += piece_bytes(pieces_[k]);
    }
    put_json();
    // put_json leaves a length of 0 when it cannot get its queue.
    return json_length_ != 0;
}

// The sections refer to each other by position alone: nodes to meshes, meshes to accessors,
// accessors to buffer views. Each section therefore walks pieces_ in the same order, and a part
// added to one has to be added to the others and to write_piece.
void gltf_writer::put_json() {
    json_text j{json_.data(), json_.data() + json_.size()};
    char name[512];
    const geometry::base_kind base = s_.chosen().base;
    // The text lives in the one buffer above, so it must be used or copied before the next call.
    auto name_at = [&](const surface::object_name& n) {
        surface::object_name_of(name, sizeof name, prefix_, base, n);
        return name;
    };
    const surface::declared_object& chosen = s_.object(s_.object_count() - 1);
    j.put("{\"asset\":{\"version\":\"2.0\",\"generator\":\"brevane-mesh2 1.1\"},");
    j.put("\"scene\":0,\"scenes\":[{\"name\":");
    j.string(style_.name);
    j.put(",\"nodes\":[0]}],\"nodes\":[");
    // The nodes breadth first, so that each node's children are numbered
    // one after another: the chosen object's, then its copies' and theirs.
    struct queued {
        const surface::declared_object* o;
        surface::object_name name;
        int copy;  // of its parent's copies, from 1; 0 for the root
        const surface::transform* how;
    };
    // A node's index in the queue is also its number in the JSON, so entries are written in the
    // order they were added.
    geometry::table<queued> queue(node_count_);
    if (queue.empty()) {
        json_length_ = 0;
        return;
    }
    std::uint64_t head = 0, tail = 0;
    // The root's name here goes unused in the text, since copy 0 is written with the style's name.
    queue[tail++] = {whole_ ? &s_.object(0) : &chosen, chosen.name, 0, nullptr};
    while (head < tail) {
        const queued q = queue[head++];
        if (head > 1) j.put(",");
        j.put("{\"name\":");
        if (q.copy == 0) {
            j.string(style_.name);
        } else {
            char copy_name[600];
            // The number is the copy's place in its parent's list, so a copy passed over leaves a
            // gap in the numbering.
            std::snprintf(copy_name, sizeof copy_name, "%s_%d", name_at(q.name), q.copy);
            j.string(copy_name);
        }
        placement p;
        // A node without a matrix stands unmoved by glTF's default, so the root and identity
        // copies leave it out.
        if (q.how != nullptr && place_of(*q.how, frame, style_.radius, &p)) {
            j.put(",\"matrix\":[");
            // glTF wants the sixteen numbers column by column: the move fills the fourth column,
            // so t[1] is number 3 * 4 + 1 = 13 counting from 0, and the bottom row is 0, 0, 0, 1.
            for (int col = 0; col < 4; col++) {
                for (int row = 0; row < 4; row++) {
                    if (col + row != 0) j.put(",");
                    j.number(col < 3 ? (row < 3 ? p.m[row][col] : 0) : (row < 3 ? p.t[row] : 1));
                }
            }
            j.put("]");
        }
        if (q.o->made_as == surface::declared_object::form::mesh) {
            // A mesh's number is its place in pieces_, not among the declared objects, as some of
            // those are left out; the pointer finds it.
            int mesh = 0;
            while (mesh < mesh_count_ && pieces_[mesh].m != q.o->whole) mesh++;
            j.put(",\"mesh\":");
            j.count(static_cast<std::uint64_t>(mesh));
        } else if (q.o->copy_count > 0) {
            j.put(",\"children\":[");
            int children = 0;
            for (int k = 0; k < q.o->copy_count; k++) {
                const surface::declared_object* of = object_named(s_, q.o->copies[k].of);
                if (of == nullptr) continue;
                if (children++ != 0) j.put(",");
                // tail is the number the child will have once it is queued on the next line, so it
                // must be written before the push. A root with 3 copies lists 1, 2, 3; if node 1
                // has two children, they become 4 and 5.
                j.count(tail);
                queue[tail++] = {of, of->name, k + 1, &q.o->copies[k].how};
            }
            j.put("]");
        }
        j.put("}");
    }
    j.put("],\"meshes\":[");
    // Accessors are numbered here before they are written below. With normals and no uv, mesh 0
    // uses 0, 1 and 2 and mesh 1 uses 3, 4 and 5.
    std::uint64_t accessor = 0;
    for (int k = 0; k < mesh_count_; k++) {
        if (k != 0) j.put(",");
        j.put("{\"name\":");
        j.string(whole_ ? style_.name : name_at(pieces_[k].name));
        j.put(",\"primitives\":[{\"attributes\":{\"POSITION\":");
        j.count(accessor++);
        if (normals_) {
            j.put(",\"NORMAL\":");
            j.count(accessor++);
        }
        if (uv_) {
            j.put(",\"TEXCOORD_0\":");
            j.count(accessor++);
        }
        j.put("},\"indices\":");
        j.count(accessor++);
        j.put(",\"mode\":4}]}");
    }
    j.put("],\"accessors\":[");
    std::uint64_t view = 0;
    // Accessor n reads buffer view n, which one counter serves for both. The object is left open
    // so that positions can add their box; the caller closes it.
    auto put_accessor = [&](int type, std::uint64_t count, const char* shape) {
        if (view != 0) j.put(",");
        j.put("{\"bufferView\":");
        j.count(view++);
        j.put(",\"componentType\":");
        j.count(static_cast<std::uint64_t>(type));
        j.put(",\"count\":");
        j.count(count);
        j.put(",\"type\":\"");
        j.put(shape);
        j.put("\"");
    };
    for (int k = 0; k < mesh_count_; k++) {
        const piece& p = pieces_[k];
        put_accessor(glb::float_type, p.vertices, "VEC3");
        j.put(",\"min\":[");
        for (int c = 0; c < 3; c++) {
            if (c != 0) j.put(",");
            // Widening a float to double is exact, so the text reads back as the very value
            // stored.
            j.number(static_cast<double>(p.low[c]));
        }
        j.put("],\"max\":[");
        for (int c = 0; c < 3; c++) {
            if (c != 0) j.put(",");
            j.number(static_cast<double>(p.high[c]));
        }
        j.put("]}");
        if (normals_) {
            put_accessor(glb::float_type, p.vertices, "VEC3");
            j.put("}");
        }
        if (uv_) {
            put_accessor(glb::float_type, p.vertices, "VEC2");
            j.put("}");
        }
        // Counts indices, not triangles, hence the 3.
        put_accessor(glb::unsigned_int_type, 3 * p.triangles, "SCALAR");
        j.put("}");
    }
    j.put("],\"bufferViews\":[");
    bool first = true;
    auto put_view = [&](std::uint64_t offset, std::uint64_t length, int target) {
        if (!first) j.put(",");
        first = false;
        j.put("{\"buffer\":0,\"byteOffset\":");
        j.count(offset);
        j.put(",\"byteLength\":");
        j.count(length);
        j.put(",\"target\":");
        j.count(static_cast<std::uint64_t>(target));
        j.put("}");
    };
    for (int k = 0; k < mesh_count_; k++) {
        const piece& p = pieces_[k];
        // Steps through the piece as write_piece will. For 4 vertices with normals and 2 triangles
        // at offset 0, the views start at 0, 48 and 96, and the last ends at 120, which is what
        // piece_bytes gives.
        std::uint64_t at = p.offset;
        put_view(at, 12 * p.vertices, glb::array_buffer);
        at += 12 * p.vertices;
        if (normals_) {
            put_view(at, 12 * p.vertices, glb::array_buffer);
            at += 12 * p.vertices;
        }
        if (uv_) {
            put_view(at, 8 * p.vertices, glb::array_buffer);
            at += 8 * p.vertices;
        }
        put_view(at, 12 * p.triangles, glb::element_array_buffer);
    }
    j.put("],\"buffers\":[{\"byteLength\":");
    j.count(bin_bytes());
    j.put("}]}");
    json_length_ = static_cast<std::uint64_t>(j.at - json_.data());
}

// Sends exactly piece_bytes(p) bytes unless the output fails, in the order of the buffer views.
// The callbacks return false on a failed output to end the listing early.
void gltf_writer::write_piece(text::sink& out, piece& p) {
    const double r = style_.radius;
    const geometry::vertex* points = points_.data() + p.first_point;
    // The positions, then the normals: on the unit sphere a vertex's normal
    // is its point (the axis vertex's, the axis).
    auto put_points = [&](bool normals) {
        // Here k is the mesh's own vertex number, not the uv vertex's, so several uv vertices can
        // share one kept point.
        if (uv_) {
            return p.m->each_uv_vertex([&](double, double, std::uint32_t k) {
                const geometry::vertex& v = points[k];
                out.commit(text::put_point_f32(
                    out.room(),
                    normals ? p.m->normal_at(k, v) : geometry::vertex{v.x * r, v.y * r, v.z * r}));
                return !out.failed();
            });
        }
        // Without uv, p.vertices is the mesh's own count, so k runs over just this piece's points.
        for (std::uint64_t k = 0; k < p.vertices && !out.failed(); k++) {
            const geometry::vertex& v = points[k];
            out.commit(text::put_point_f32(
                out.room(), normals ? v : geometry::vertex{v.x * r, v.y * r, v.z * r}));
        }
        return !out.failed();
    };
    if (!put_points(false)) return;
    if (normals_ && !put_points(true)) return;
    if (uv_) {
        // glTF's uv starts at the picture's top left: v downwards.
        const bool listed = p.m->each_uv_vertex([&](double u, double v, std::uint32_t) {
            out.commit(text::put_f32(text::put_f32(out.room(), u), 1 - v));
            return !out.failed();
        });
        if (!listed) return;
    }
    // Faces must number the vertices as they were sent: uv vertices here, the mesh's own in the
    // groups below.
    if (uv_) {
        p.m->each_uv_face([&](const std::uint32_t n[3]) {
            char* q = out.room();
            for (int k = 0; k < 3; k++) q = text::put_u32(q, n[k]);
            out.commit(q);
            return !out.failed();
        });
        return;
    }
    // In the groups that share corners, each corner's bytes once.
    p.m->each_face_group([&](const auto& g) {
        // The whole group goes into one room(), 12 bytes a triangle, and is committed once.
        char* q = out.room();
        for (int f = 0; f < g.count; f++) {
            const int* corner = g.faces[f];
            for (int k = 0; k < 3; k++) q = text::put_u32(q, g.numbers[corner[k]]);
        }
        out.commit(q);
        return !out.failed();
    });
}

// The header already states the full length, so the pieces that follow must add up to bin_bytes().
// A failed output stops the loop, and the caller learns of it from the sink.
void gltf_writer::write(text::sink& out) {
    assert(ready_ && fits());
    glb::put_head(out, json_.data(), json_length_, bin_bytes());
    for (int k = 0; k < mesh_count_ && !out.failed(); k++) write_piece(out, pieces_[k]);
}

}  // namespace brevane::gltf
