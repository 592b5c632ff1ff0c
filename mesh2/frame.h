// A frame as POV-Ray text: a tube along each strut and a ball at each hub,
// as blobs. A blob keeps its components in one table that every placed
// copy of it shares, where a union of spheres and cylinders is copied in
// full for each object { } of it; and POV-Ray works out each component's
// surface exactly, as it does a sphere's.
//
// A component of strength 1 and radius s has the field (1 - d^2 / s^2)^2
// at distance d from its centre or its axis, and the blob's surface is
// where the fields add up to its threshold. With the threshold 0.04 a
// component alone has its surface at d = s sqrt(0.8): a sphere, or a tube
// with round ends. So each component is written with s = r sqrt(1.25) for
// the radius r, and no two components of one blob come near each other:
// the struts of a group go into classes, no two struts of a class at one
// hub, a blob for each class, and the balls into one blob of their own.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "surface/framework.h"
#include "text/sink.h"

namespace brevane::mesh2::frame {

struct shape {
    double strut_radius;
    double hub_radius;
};

// The classes of a group's struts, worked out as the struts come: each
// takes the first class that neither of its hubs has yet. A hub has six
// struts at most, so a strut meets ten others and there are eleven
// classes at most.
class classes {
  public:
    // Takes the table for hub numbers below hubs, before any text; ready()
    // is false where the memory cannot be had.
    explicit classes(std::uint64_t hubs) : hubs_(hubs) {
        if (hubs != 0) taken_ = geometry::table<std::uint16_t>(hubs);
    }

    bool ready() const { return hubs_ == 0 || !taken_.empty(); }
    // The memory its table holds.
    std::uint64_t table_bytes() const { return taken_.bytes(); }

    // Forgets every class taken.
    void clear() { taken_.clear(); }

    // The class of the next strut, between the hubs numbered u and v.
    int of(std::uint32_t u, std::uint32_t v);

  private:
    std::uint64_t hubs_;
    geometry::table<std::uint16_t> taken_;  // by hub number: the classes at it, a bit each
};

// The names of the textures that a scene may declare before it includes
// the text: every blob of struts and every blob of hubs, and every ball,
// takes its texture where the scene has declared it, and is left to the
// object's own otherwise. So hubs and struts are textured apart in every
// object at no cost in objects.
struct textures {
    const char* struts;
    const char* hubs;
};

// "sphere {\n\t<0, 0, 0>, R\n\t#ifdef ...\n}\n": the ball for placing at
// a base corner.
void write_ball(text::sink& out, double radius, const textures& t);

// A group, "union { blob { ... } ... }\n": a blob for each class of its
// struts, then one of its hubs, each with its texture where declared, one
// blob alone where there is one, for POV-Ray warns of a union of one
// object. Every point times radius. Stops working once the output has
// failed.
void write_group(text::sink& out, const shape& s, classes& c, const surface::framework& group,
                 const textures& t, double radius = 1);

}  // namespace brevane::mesh2::frame
