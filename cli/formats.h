// brevane-mesh2's formats, from one table: each one's name, the file name
// endings that choose it, what it keeps, and the code that writes it. The
// usage text, the messages that list formats or endings, the choice by a
// file's name and the bash completion (which reads the usage text) are all
// made from it: a format is one row here and the writer it names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "geometry/frame.h"
#include "text/sink.h"

namespace brevane::cli {

class mesh2_job;

// What a format holds: the POV-Ray scene of declared objects, one object as
// one mesh, or the strut table (--struts).
enum class format_kind { scene, mesh, table };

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
    const char* summary;     // for the usage text's list of formats
    format_kind kind;
    bool binary;             // never to a terminal
    bool normals;            // keeps a normal for each vertex
    bool flat_normals;       // and a solid's flat faces' own beside them
    bool uv;                 // keeps uv
    bool seam_uv;            // and a solid's second uv at its seam's vertices
    bool places_copies;      // places copies of an object declared once
    bool csg;                // its solids are for CSG: placed pieces, inside_vector
    bool blobs;              // writes a frame as blobs; else as closed solids
    geometry::frame frame;   // the axes its readers take (geometry/frame.h)
    bool fixed_frame;        // which the format fixes: --up is refused
    bool closed_by_default;  // a printers' format: the solid, unless --open
    bool open_allowed;       // and it may hold the open surface
    // The radii its numbers hold, every vertex apart and every triangle of
    // an area, as its readers read them (cli/formats.cpp), and their text.
    double smallest_radius;
    double largest_radius;
    const char* radius_range;  // "1e-3 to 1e12"
    // Where --name's prefix breaks the format's rule for names, a message
    // (for "invalid name 'PREFIX': MESSAGE"); else nullptr. It is given the
    // prefix and the name of the one object it makes (a mesh format's). A
    // format that keeps no name has none.
    const char* (*name_problem)(const char* prefix, const char* object_name);
    // Takes what writing needs before its first byte; false when the memory
    // cannot be had. Then writes.
    bool (*prepare)(mesh2_job& job);
    void (*write)(mesh2_job& job, text::sink& out);
    // What the text lists of job's surface, once written: what the size of
    // a run is worked out from (cli/mesh2_size.h). A format of binary
    // numbers lists no decimal ones.
    void (*list)(mesh2_job& job, text_listing& into);
};

// Every format, the scene's and the mesh formats first, POV-Ray's the one
// chosen without --format or -o; then the strut table's, text its default.
std::span<const format_entry> all_formats();

// The most bytes of the one object's name that a mesh format writes.
inline constexpr std::size_t longest_object_name = 200;

// The format chosen where nothing chooses one: POV-Ray's, or the strut
// table's text.
const format_entry& default_format(bool table);

// The format named name exactly, or whose ending (matched without regard to
// case) ends path; nullptr for none.
const format_entry* format_named(const char* name);
const format_entry* format_of_file(const char* path);

// Into text (of size bytes, which it fills with a string) the names, or the
// endings, of the strut table's formats (table) or the others', as a list:
// "pov, obj, stl, ply or off"; ".txt or .csv".
void list_formats(char* text, std::size_t size, bool table, bool endings);

}  // namespace brevane::cli
