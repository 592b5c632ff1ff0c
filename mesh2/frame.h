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
// hub, a blob for each kind of strut and class, and the balls into one blob
// of their own.
#pragma once

#include <cstdint>

#include "geometry/table.h"
#include "surface/framework.h"
#include "surface/strut_kinds.h"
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

    // Forgets every class taken, or those at hub u.
    void clear() { taken_.clear(); }
    void clear(std::uint32_t u) { taken_[u] = 0; }

    // The class of the next strut, between the hubs numbered u and v.
    int of(std::uint32_t u, std::uint32_t v);

  private:
    std::uint64_t hubs_;
    geometry::table<std::uint16_t> taken_;  // by hub number: the classes at it, a bit each
};

// What a group's struts are sorted in: each strut's hubs and its kind and
// class, and each hub's point, for the struts of a group written kind by
// kind (surface/strut_kinds.h, the cut list's letters) and class by class.
class group_struts {
  public:
    // Takes the tables for hub numbers below hubs before any text: the
    // classes', 2 bytes a hub; and where by_kind, for a split of at most
    // most_textured_kinds kinds, those of 3 hubs struts at most and of the
    // hubs' points, 84 bytes a hub more. ready() is false where the memory
    // cannot be had.
    group_struts(std::uint64_t hubs, bool by_kind);

    bool ready() const {
        return classes_of.ready() && (!by_kind_ || (!points_.empty() && !struts_.empty()));
    }
    bool by_kind() const { return by_kind_; }
    // The memory its tables hold.
    std::uint64_t table_bytes() const {
        return classes_of.table_bytes() + points_.bytes() + struts_.bytes();
    }

    struct strut {
        std::uint32_t u, v;
        std::uint32_t kind;
        std::uint32_t place;  // in the group
        std::uint8_t class_of;
    };
    classes classes_of;
    geometry::table<geometry::vertex> points_;
    geometry::table<strut> struts_;

  private:
    bool by_kind_;
};

// The most kinds of strut whose struts go into blobs of their own, each
// with its kind's texture: those named by one letter, A to Z, as many as a
// builder's dome has. A split of more kinds has its struts in blobs by class
// alone, as many as ever: each blob is an object in every placed copy, and
// POV-Ray's memory grows with them (at -r 8, 3,451 kinds, a blob for each
// kind and class took 479 MB to render against 201 MB).
inline constexpr std::uint64_t most_textured_kinds = 26;

// The names of the textures that a scene may declare before it includes
// the text: every blob of struts takes its kind's texture where the scene
// has declared it (PREFIX_strut_A_texture, for a split of at most
// most_textured_kinds kinds, and where the name fits POV-Ray's 40
// characters), else the struts', and every blob of hubs and every ball the
// hubs'; and is left to the object's own otherwise. So kinds of strut and
// hubs are textured apart in every object at little cost in objects.
struct textures {
    const char* struts;
    const char* hubs;
    const char* prefix;  // of the kinds' names, PREFIX_strut_A_texture
};

// "sphere {\n\t<0, 0, 0>, R\n\t#ifdef ...\n}\n": the ball for placing at
// a base corner.
void write_ball(text::sink& out, double radius, const textures& t);

// A group, "union { blob { ... } ... }\n": a blob for each kind of strut
// and class of it, the kinds from the shortest (or for each class alone,
// past most_textured_kinds kinds), then one of its hubs, each
// with its texture where declared, one blob alone where there is one, for
// POV-Ray warns of a union of one object. Every point times radius. Stops
// working once the output has failed. kinds may be nullptr where g is not
// by kind.
void write_group(text::sink& out, const shape& s, group_struts& g, const surface::framework& group,
                 const surface::strut_kinds* kinds, const textures& t, double radius = 1);

}  // namespace brevane::mesh2::frame
