// brevane-mesh2's formats, from one table: each one's name, the file name
// endings that choose it, what it keeps, and the code that writes it.
#pragma once

#include <cstdint>

#include "mesh2/scene.h"
#include "text/sink.h"

namespace brevane::cli {

class mesh2_job;

// What a text lists, for the size of a run (cli/mesh2_size.h): the counts
// a size report gives, and every list of whole numbers written in decimal,
// whose digits grow with the counts, unlike the rest of the text.
struct index_list {
    std::uint64_t entries;  // the numbers written
    std::uint64_t range;    // each in [first, first + range)
    std::uint64_t first;
};
struct text_listing {
    std::uint64_t vertices = 0, triangles = 0;  // of its meshes, each mesh's own
    std::uint64_t struts = 0, hubs = 0;         // of its frame's groups
    static constexpr int max_lists = 64;
    index_list lists[max_lists] = {};
    int list_count = 0;

    // Adds a list of entries numbers from [first, first + range).
    void add(std::uint64_t entries, std::uint64_t range, std::uint64_t first = 0) {
        if (entries != 0 && list_count < max_lists) lists[list_count++] = {entries, range, first};
    }
};

struct format_entry {
    const char* name;        // as --format names it
    const char* endings[3];  // of a file name that chooses it, with their dot
    const char* title;       // for messages: "POV-Ray", "binary STL", ...
    bool binary;             // never to a terminal
    bool normals;            // keeps a normal for each vertex
    bool flat_normals;       // and a solid's flat faces' own beside them
    bool uv;                 // keeps uv
    bool places_copies;      // declares objects made of placed copies
    double largest_radius;   // the radius whose coordinates it still holds
    const char* largest_radius_text;
    // Takes what writing needs (for a frame or not) before its first byte;
    // false, with a message, when the memory cannot be had. Then writes.
    bool (*prepare)(mesh2_job& job);
    void (*write)(mesh2_job& job, text::sink& out);
    // What the text lists of job's surface, once written: what the size of
    // a run is worked out from (cli/mesh2_size.h). A format of binary
    // numbers lists no decimal ones.
    void (*list)(mesh2_job& job, text_listing& into);
};

// The formats, POV-Ray's first: the one chosen without --format or -o.
extern const format_entry formats[5];

// The format named name exactly, or chosen by a file name's ending; nullptr
// for none.
const format_entry* format_named(const char* name);
const format_entry* format_of_file(const char* path);

}  // namespace brevane::cli
