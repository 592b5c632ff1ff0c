// An object of the surface as glTF 2.0 binary (.glb): a scene of meshes
// placed by nodes, as glTF 2.0 has them: right-handed, y
// up, in metres (one unit a metre: --radius=50 is a dome of 50 m), faces
// wound counterclockwise seen from outside, and uv with its origin at the
// picture's top left (v is 1 less POV-Ray's v).
//
//   header         "glTF", version 2, the file's length
//   JSON chunk     the scene, its nodes and meshes, their accessors and
//                  buffer views, padded with blanks to 4 bytes
//   BIN chunk      each mesh's positions, normals (with -s), uv (with -u)
//                  and indices, floats of single precision and 32-bit
//                  indices, little-endian
//
// An object made of copies is one mesh for each kind of piece (the face
// unit, each part of the dome) and a node for each copy, holding its turn
// as a matrix: the sphere of the icosahedron is one mesh of its face unit
// placed by 20 nodes. A scene made for one mesh (purpose::whole: with uv, or
// closed) is that mesh alone, under one node. The nodes' and meshes' names
// are the objects' own; the scene's is the object's.
#pragma once

#include <cstdint>

#include "geometry/frame.h"
#include "geometry/table.h"
#include "geometry/vertex.h"
#include "surface/surface.h"
#include "text/mesh_style.h"
#include "text/sink.h"

namespace brevane::gltf {

// glTF's axes: right-handed, y up, POV-Ray's z towards the viewer.
inline constexpr geometry::frame frame = geometry::y_up_frame;

// The largest file the format's 32-bit lengths hold.
inline constexpr std::uint64_t largest_file = 0xFFFFFFFF;

class gltf_writer {
  public:
    // For s made for a scene (its objects meshes and unions of copies, the
    // chosen one last), or where whole for one mesh (purpose::whole, its
    // frame glTF's already): sets glTF's frame on every mesh the chosen
    // object holds, works out its nodes and the sizes of its chunks, and
    // takes the JSON's room and a table of the meshes' points (24 bytes a
    // vertex), before any text; the names are prefix's (surface/names.h).
    // ready() is false where the memory cannot be had; fits() where the
    // file's length fits its 32 bits.
    gltf_writer(surface::surface& s, bool whole, const text::mesh_style& style, const char* prefix);
    gltf_writer(const gltf_writer&) = delete;
    gltf_writer& operator=(const gltf_writer&) = delete;

    bool ready() const { return ready_; }
    bool fits() const { return !too_large_ && file_bytes() <= largest_file; }
    // The memory its tables hold.
    std::uint64_t table_bytes() const { return json_.bytes() + points_.bytes(); }

    // The meshes it writes, their vertices and triangles (each mesh's own,
    // however many nodes place it), and the nodes.
    int mesh_count() const { return mesh_count_; }
    std::uint64_t vertex_count() const;
    std::uint64_t triangle_count() const;
    std::uint64_t node_count() const { return node_count_; }

    // The file's bytes.
    std::uint64_t file_bytes() const;

    // Writes the file. Stops working once the output has failed. May be
    // called once.
    void write(text::sink& out);

  private:
    // A mesh of the file: the object it is, what its accessors hold.
    struct piece {
        surface::mesh* m;
        surface::object_name name;
        std::uint64_t vertices = 0, triangles = 0;
        float low[3] = {}, high[3] = {};
        std::uint64_t offset = 0;       // of its positions in the BIN chunk
        std::uint64_t first_point = 0;  // of its points in points_
    };
    static constexpr int max_pieces = 16;

    std::uint64_t bin_bytes() const;
    std::uint64_t piece_bytes(const piece& p) const;
    // The chunks' parts worked out: the pieces' counts and boxes, then the
    // JSON (which needs them) into json_.
    bool plan();
    bool bound(piece& p, geometry::vertex* points);
    void put_json();
    void write_piece(text::sink& out, piece& p);

    surface::surface& s_;
    text::mesh_style style_;
    const char* prefix_;
    bool whole_;  // one mesh, of purpose::whole
    bool uv_;
    bool normals_;
    bool ready_ = false;
    bool too_large_ = false;
    piece pieces_[max_pieces];
    int mesh_count_ = 0;
    std::uint64_t node_count_ = 0;
    geometry::table<char> json_;
    std::uint64_t json_length_ = 0;
    geometry::table<geometry::vertex> points_;  // every piece's, in its frame, at radius 1
};

}  // namespace brevane::gltf
