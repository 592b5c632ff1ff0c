// brevane-mesh2's scene: after the header, the values to place by (the
// sphere's radius, the dome's base height, a frame's radii), then the
// surface's declared objects as POV-Ray 3.5+ text, each "#declare NAME ="
// and its object: a mesh2 (mesh2/mesh2.h), a union of placed copies, a
// frame's blobs or ball (mesh2/frame.h). The names are those of
// mesh2/names.h, from brevane's by default.
#pragma once

#include <cstdint>
#include <optional>

#include "geometry/base.h"
#include "mesh2/frame.h"
#include "mesh2/mesh2.h"
#include "mesh2/names.h"
#include "surface/limits.h"
#include "surface/surface.h"
#include "text/sink.h"

namespace brevane::mesh2 {

// What the command line chose for the scene.
struct scene_options {
    surface::shape shape;
    bool smooth = false;      // every mesh2 has normal_vectors
    bool frame = false;       // every object a frame of tubes and balls
    double strut_radius = 0;  // the frame's; 0: default_strut_part of the shortest strut
    double hub_radius = 0;    // likewise, default_hub_part
    double radius = 1;        // every coordinate times this, and the default radii too
    const char* prefix = default_prefix;  // every declared name's start (mesh2/names.h)
    // Every object a hollow shell of this wall, in the radius's unit
    // (shape.wall, on the unit sphere, is it over the radius); 0 for none.
    double shell = 0;
};

// The deepest splits of the octahedron whose counts and indices fit
// POV-Ray's 32-bit integers: 4^15 faces for the eighth, 8 * 4^13 for the
// closed sphere.
inline constexpr int max_mesh2_depth = 15;
inline constexpr int max_closed_depth = 13;

// The frame's radii by default, as parts of the shortest strut: the balls'
// diameter is a fifth of it and the tubes' a twelfth, so that no two balls
// touch and every triangle of the frame stays open, at every split.
inline constexpr double default_strut_part = 1.0 / 24;
inline constexpr double default_hub_part = 0.1;

// A frame's radii at the radius: those chosen, or else the default parts of
// the shortest strut of s, a surface made for a frame.
frame::shape frame_radii(const surface::surface& s, const scene_options& options);

// The range of a frame's radii. The text writes every number with ten
// decimals: a radius of at least 1e-10 is written as a number above 0
// (and so is the slightly larger radius of its blob's component), and one
// of at most 1e243 in at most 255 characters, which POV-Ray reads as one
// number.
inline constexpr double smallest_radius = 1e-10;
inline constexpr double largest_radius = 1e243;

// The scene of a surface: the texts and tables its writing keeps, taken
// before the first byte. For the octahedron's recursive split: when smooth
// or closed 36 bytes of text for each vertex of the eighth; for a frame, 86
// bytes for each hub of its largest group, and the kinds of the face's
// struts, 20 bytes a strut and 24 a vertex while they are worked out.
class scene_writer {
  public:
    // Requires s made for the scene (purpose::scene, or purpose::frame with
    // options.frame) from options.shape.
    scene_writer(surface::surface& s, const scene_options& options);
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
    scene_options options_;
    mesh2_texts texts_;
    frame::shape shape_{};
    std::optional<surface::strut_kinds> kinds_;  // a frame's of few kinds
    std::optional<frame::group_struts> struts_;  // a frame's
    // The names of the textures a frame's blobs take where declared.
    char strut_texture_[name_room];
    char hub_texture_[name_room];
};

}  // namespace brevane::mesh2
