// brevane-mesh2's formats, from one table: each one's name, the file name
// endings that choose it, what it keeps, and the code that writes it.
#pragma once

#include <cstdint>

#include "geometry/frame.h"
#include "mesh2/scene.h"
#include "text/sink.h"

namespace brevane::cli {

class mesh2_job;

struct format_entry {
    const char* name;        // as --format names it
    const char* endings[3];  // of a file name that chooses it, with their dot
    const char* title;       // for messages: "POV-Ray", "binary STL", ...
    bool binary;             // never to a terminal
    bool normals;            // keeps a normal for each vertex
    bool flat_normals;       // and a solid's flat faces' own beside them
    bool uv;                 // keeps uv
    bool seam_uv;            // and a solid's second uv at its seam's vertices
    bool places_copies;      // declares objects made of placed copies
    geometry::frame frame;   // the axes its readers take (geometry/frame.h)
    bool closed_by_default;  // a printers' format: the solid, unless --open
    bool open_allowed;       // and it may hold the open surface
    // The radii its numbers hold, every vertex apart and every triangle of
    // an area, as its readers read them (cli/formats.cpp), and their texts.
    double smallest_radius;
    double largest_radius;
    const char* radius_range;  // "1e-3 to 1e12"
    // Takes what writing needs (for a frame or not) before its first byte;
    // false, with a message, when the memory cannot be had. Then writes.
    bool (*prepare)(mesh2_job& job);
    void (*write)(mesh2_job& job, text::sink& out);
};

// The formats, POV-Ray's first: the one chosen without --format or -o.
extern const format_entry formats[6];

// The format named name exactly, or chosen by a file name's ending; nullptr
// for none.
const format_entry* format_named(const char* name);
const format_entry* format_of_file(const char* path);

}  // namespace brevane::cli
