// A frame (surface/frame_solids.h) as glTF 2.0 binary, a model for viewers:
// one mesh of a strut's prism for each kind of strut, by length as the cut
// list letters them (A the shortest), and one of the hub's ball; a node for
// each strut, whose matrix turns its kind's prism onto the strut and moves
// it to its first hub, and one for each hub, moved to its centre, all under
// the root; a material for each kind of strut, in the kinds' colours
// (text/palette.h), and one for the hubs. In glTF's frame and units as for
// the other objects (gltf/gltf.h); every mesh wound outwards.
//
// The prism of kind k lies along its node's z axis from 0 to the kind's
// length (the shortest of its struts'), its corners at the strut's radius
// about it; a node's axes are the strut's, so that every prism stands where
// the printable frame's does, to within the lengths that count as one kind.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "surface/frame_solids.h"
#include "text/sink.h"

namespace brevane::gltf {

class frame_writer {
  public:
    // Works out f's kinds of strut and every node, and takes the JSON's
    // room (at most 1,200 bytes a strut and hub) and a table of each
    // strut's kind, before any text; names with prefix (PREFIX_strut_A,
    // PREFIX_hub) and the scene's name. ready() is false where the memory
    // cannot be had, fits() where the file's lengths hold it.
    frame_writer(const surface::frame_solids& f, double radius, const char* prefix,
                 const char* name);
    frame_writer(const frame_writer&) = delete;
    frame_writer& operator=(const frame_writer&) = delete;

    bool ready() const { return ready_; }
    bool fits() const;
    std::uint64_t table_bytes() const { return json_.bytes() + lengths_.bytes() + kind_.bytes(); }

    std::uint64_t kinds() const { return kinds_; }
    std::uint64_t file_bytes() const;
    // The meshes' vertices and triangles, each mesh's own.
    std::uint64_t vertex_count() const;
    std::uint64_t triangle_count() const;

    // Writes the file. Stops working once the output has failed.
    void write(text::sink& out);

  private:
    bool plan();
    void put_json();
    std::uint64_t bin_bytes() const;

    const surface::frame_solids& f_;
    double radius_;
    const char* prefix_;
    const char* name_;
    bool ready_ = false;
    std::uint64_t kinds_ = 0;
    geometry::table<double> lengths_;      // each kind's, shortest first
    geometry::table<std::uint32_t> kind_;  // each strut's
    geometry::table<char> json_;
    std::uint64_t json_length_ = 0;
};

}  // namespace brevane::gltf
