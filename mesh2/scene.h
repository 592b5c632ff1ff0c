// brevane-mesh2's scene: after the header, the values to place by (the
// sphere's radius, the dome's base height, a frame's radii), then the
// surface's declared objects as POV-Ray 3.5+ text, each "#declare NAME ="
// and its object: a mesh2 (mesh2/mesh2.h), a union of placed copies, a
// frame's blobs or ball (mesh2/frame.h). The names are those of
// surface/names.h, whose prefix mesh2/names.h checks against POV-Ray's rules.
#pragma once

#include <cstdint>
#include <optional>

#include "geometry/base.h"
#include "mesh2/frame.h"
#include "mesh2/mesh2.h"
#include "mesh2/names.h"
#include "surface/limits.h"
#include "surface/settings.h"
#include "surface/surface.h"
#include "text/sink.h"

namespace brevane::mesh2 {

// The scene of a surface: the texts and tables its writing keeps, taken
// before the first byte. For the octahedron's recursive split: when smooth
// or closed 36 bytes of text for each vertex of the eighth; for a frame, 86
// bytes for each hub of its largest group, and the kinds of the face's
// struts, 20 bytes a strut and 24 a vertex while they are worked out.
class scene_writer {
  public:
    // Requires s made for the scene (purpose::scene, or purpose::frame with
    // settings.frame) from settings.shape.
    scene_writer(surface::surface& s, const surface::run_settings& settings);
    scene_writer(const scene_writer&) = delete;
    scene_writer& operator=(const scene_writer&) = delete;

    bool ready() const {
        return texts_.ready() && (!kinds_ || kinds_->ready()) && (!struts_ || struts_->ready());
    }
    // The memory its tables hold.
    std::uint64_t table_bytes() const {
        return texts_.table_bytes() + (kinds_ ? kinds_->table_bytes() : 0) +
               (struts_ ? struts_->table_bytes() : 0);
    }

    // Writes the whole scene: the header and every declared object. Stops
    // working once the output has failed. May be called once.
    void write(text::sink& out);

    // Writes, instead, a scene that renders as it is: "#version 3.7;" and
    // the gamma before the same text, and after it a camera, lights and the
    // object on show, at the radius: the dome set down on a floor by its
    // base height (a frame's by its own), or else the sphere or the face
    // unit before the camera. May be called once, instead of write().
    void write_standalone(text::sink& out);

  private:
    void declare(text::sink& out, const surface::declared_object& o);
    void put_name(text::sink& out, const surface::object_name& name);
    void put_value(text::sink& out, const char* what, double value);
    void put_copies(text::sink& out, const surface::declared_object& o);
    frame::textures textures() const;

    surface::surface& s_;
    surface::run_settings options_;
    mesh2_texts texts_;
    frame::shape shape_{};
    std::optional<surface::strut_kinds> kinds_;  // a frame's of few kinds
    std::optional<frame::group_struts> struts_;  // a frame's
    // The names of the textures a frame's blobs take where declared.
    char strut_texture_[name_room];
    char hub_texture_[name_room];
};

}  // namespace brevane::mesh2
