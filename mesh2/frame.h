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

#include <algorithm>
#include <cstdint>

#include "geometry/vertex.h"
#include "text/output.h"

namespace brevane::mesh2::frame {

struct shape {
    double strut_radius;
    double hub_radius;
};

// The classes of a group's struts, worked out as the struts come: each
// takes the first class that neither of its hubs has yet. A hub has six
// struts at most, so a strut meets ten others and there are eleven
// classes at most.
struct classes {
    std::uint16_t* taken = nullptr;  // by hub number: the classes at it, a bit each
    std::uint64_t hubs = 0;
};

// Takes the table for hub numbers below hubs, before any text; false
// where the memory cannot be had.
bool open_classes(classes& c, std::uint64_t hubs);
void close_classes(classes& c);

// "sphere { <0, 0, 0>, R }\n": the ball for placing at a base corner.
void write_ball(double radius);

// "union { blob { ... } ... }\n" of a group. each(strut, hub) hands out
// strut(a, b, u, v) for a strut from a to b between the hubs numbered u
// and v (below c.hubs), and hub(p) for a hub at p, each once and in the
// same order at every call, and may stop early once the output has failed.
// The group has a strut or a hub at least.
template <class Each>
void write_group(const shape& s, classes& c, Each&& each);

// The pieces of write_group(). A group of one blob is that blob alone, for
// POV-Ray warns of a union of one object: its lines are indented a tab
// less, from the indent given.
void clear_classes(classes& c);
int class_of(classes& c, std::uint32_t u, std::uint32_t v);
void open_blob(const char* indent);
void close_blob(const char* indent);
void put_strut(const char* indent, const geometry::vertex& a, const geometry::vertex& b,
               double radius);
void put_hub(const char* indent, const geometry::vertex& p, double radius);

template <class Each>
void write_group(const shape& s, classes& c, Each&& each) {
    int count = 0;
    bool hubs = false;
    clear_classes(c);
    each([&](const geometry::vertex&, const geometry::vertex&, std::uint32_t u,
             std::uint32_t v) { count = std::max(count, class_of(c, u, v) + 1); },
         [&](const geometry::vertex&) { hubs = true; });
    const bool alone = count + (hubs ? 1 : 0) == 1;
    const char* indent = alone ? "\t" : "\t\t";
    if (!alone) text::put("union {\n");
    for (int k = 0; k < count; k++) {
        open_blob(indent);
        clear_classes(c);
        each(
            [&](const geometry::vertex& a, const geometry::vertex& b, std::uint32_t u,
                std::uint32_t v) {
                if (class_of(c, u, v) == k) put_strut(indent, a, b, s.strut_radius);
            },
            [&](const geometry::vertex&) {});
        close_blob(indent);
    }
    if (hubs) {
        open_blob(indent);
        each([&](const geometry::vertex&, const geometry::vertex&, std::uint32_t, std::uint32_t) {},
             [&](const geometry::vertex& p) { put_hub(indent, p, s.hub_radius); });
        close_blob(indent);
    }
    if (!alone) text::put("}\n");
}

}  // namespace brevane::mesh2::frame
