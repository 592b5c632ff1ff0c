// What a run of brevane-mesh2 takes, worked out before it takes it: the
// memory of its tables, the bytes of its text, and the counts of what the
// text lists; and the check of that memory against what the process may
// have, before the first table is taken.
//
// A split small enough is measured on the run's own tables, made and let
// go. A larger one is worked out from three smaller splits of the same
// kind and base (depths d - 2, d - 1 and d of the recursive split, or
// frequencies a third of the way apart with the same remainder by 12, so
// that the cut meets their grids alike), each measured so: every figure of
// a run is a sum of tables, lists and lines, each a whole quadratic in the
// triangles' sides n, but for the digits of the decimal numbers in its
// lists, which are added apart (cli/formats.h, text_listing). The figures
// are the quadratics through the three at the run's n: exact for every
// count the grid decides whole (the face, the sphere, brevane's octants),
// within a few parts in ten thousand where a cut decides by heights.
//
// Each format plugs in through its entry (cli/formats.h): its prepare and
// write make and count the smaller splits' texts, its list gives their
// numbers. The strut table's bytes depend on how many kinds of strut, hub
// and triangle it finds, which no smaller split foretells: its size report
// works the table out (after its memory is checked from the counts).
#pragma once

#include <cstdint>

#include "cli/memory_limits.h"
#include "cli/mesh2_options.h"

namespace brevane::cli {

struct mesh2_size {
    bool known = false;      // worked out; false for a split too small to be worth it
    bool exact = false;      // measured on the run's own tables and text
    bool has_bytes = false;  // the bytes worked out
    // Measured on the run's own: its job's status where that is a refusal
    // (2, misuse the job finds, such as a cut that leaves the dome nothing;
    // 1, memory), else 0.
    int refused = 0;
    std::uint64_t bytes = 0;   // of the text
    std::uint64_t tables = 0;  // the most memory the tables hold at once
    std::uint64_t vertices = 0, triangles = 0, struts = 0, hubs = 0;  // what the text lists
    // The program's own before anything was measured: its address space
    // and its resident memory (/proc/self/statm), 0 where unknown.
    std::uint64_t program_address_space = 0, program_resident = 0;
};

// Whether a split of choice is small enough that its own tables are made
// to measure it (at most 2^18 triangles on the sphere, 2^15 for the strut
// table, a few MB; for a frame in a mesh format and a shell, as many of
// their own triangles), rather than worked out from smaller splits.
bool small_enough_to_make(const mesh2_choice& choice, mesh2_request request);

// What the run of choice and request (run or struts) takes: unknown for a
// small split unless measure_small; the text's bytes where bytes is set.
// Writes no message.
mesh2_size size_of_run(const mesh2_choice& choice, mesh2_request request, bool bytes,
                       bool measure_small);

// The memory the run takes: its tables, the output's blocks for a text of
// more than one, and the resident memory of the program before them.
std::uint64_t memory_of(const mesh2_size& size);

// What the machine has for the run: its available memory, or what the
// control groups have left where that is less.
std::uint64_t available_for(const mesh2_size& size, const memory_limits& limits);

// Checks the size of the run against limits: refuses (returns 1, after one
// message naming both figures) where its address space would pass the
// process's limit (RLIMIT_AS) or its memory the control group's; warns on
// standard error, and returns 0, where its memory passes what the machine
// has available. what is the text's ("scene", "model", "table"). A size
// that is not known passes.
int check_memory(const mesh2_size& size, const char* what, const memory_limits& limits);

// The report of --size: "bytes N", "memory N" and the counts, one a line,
// each with its figure for people after it where it has one.
void write_size_report(text::sink& out, const mesh2_size& size, mesh2_request request);

}  // namespace brevane::cli
