// brevane-mesh2's run, from its command line to the last byte of its text:
// the program's main runs it with standard output or a file, and the tests
// and the fuzzer with a sink of their own.
#pragma once

#include <optional>

#include "cli/mesh2_options.h"
#include "gltf/frame.h"
#include "gltf/gltf.h"
#include "mesh2/scene.h"
#include "obj/obj.h"
#include "off/off.h"
#include "ply/ply.h"
#include "stl/stl.h"
#include "struts/dual_table.h"
#include "struts/lines.h"
#include "struts/table.h"
#include "surface/surface.h"
#include "text/sink.h"
#include "threemf/threemf.h"

namespace brevane::cli {

// What a run of brevane-mesh2 ended with.
struct mesh2_run {
    int status;        // the exit status, but for a failed write: 0, 1 or 2
    const char* what;  // what was written, for a message about a failed write
};

// The work of one run, made before its first byte: the surface and the
// writer, all their memory taken.
class mesh2_job {
  public:
    // Makes what request (run or struts) needs for choice, and writes no
    // message: status() is 0 when it is ready, 1 where the memory cannot be
    // had, and 2 where the choice proves to be misuse (a --cut that leaves
    // the dome no triangle, an allowance that leaves a strut nothing, a wall
    // too thick or too thin for the shell); report() then writes the
    // message.
    mesh2_job(const mesh2_choice& choice, mesh2_request request);
    mesh2_job(const mesh2_job&) = delete;
    mesh2_job& operator=(const mesh2_job&) = delete;

    int status() const { return status_; }
    void report() const;
    // Whether the job is refused only for its dual's folds, which are
    // found once everything is made: a smaller split, the sample of a
    // larger one's size, is measured all the same.
    bool refused_for_folds() const { return problem_ == problem::dual_folded; }

    // Where status() is 2 for a shell's wall too thick for this split, the
    // thickest it takes (on the unit sphere); else 0.
    double thickest_wall_taken() const;

    // What the text is, for a message about a failed write: "scene",
    // "model", "table", "plan" or "hub templates".
    const char* what() const { return what_; }

    // The memory its tables hold (the strut table's at their most while it
    // was worked out), as far as they were taken.
    std::uint64_t table_bytes() const;

    // Writes the text to out. Requires status() 0, or refused_for_folds().
    void write(text::sink& out);

    // What the text lists (cli/formats.h), once written: for its size.
    void list(text_listing& into);

    // What the format's entry (cli/formats.h) makes and writes with.
    const mesh2_choice& choice;
    std::optional<surface::surface> surface;
    // A frame in a mesh format: its object's struts and hubs as closed
    // solids, and the mesh of them that the format's writer reads.
    std::optional<surface::frame_solids> solids;
    std::optional<surface::mesh> solids_mesh;
    std::optional<mesh2::scene_writer> scene;
    std::optional<obj::obj_writer> obj;
    std::optional<off::off_writer> off;
    std::optional<stl::stl_writer> stl;
    std::optional<ply::ply_writer> ply;
    std::optional<threemf::threemf_writer> threemf;
    std::optional<gltf::gltf_writer> gltf;
    std::optional<gltf::frame_writer> gltf_frame;  // --frame
    // Where a format's prepare() finds the object more than the format
    // holds, the message it refuses it with (status 2), instead of memory
    // that cannot be had.
    char too_large[160] = "";
    std::optional<struts::strut_table> table;
    std::optional<struts::dual_table> dual_table;    // a dual's cut list, instead
    std::optional<struts::cut_plan> plan;            // with --stock
    std::optional<struts::cut_list> cuts;            // what the table's writer writes
    std::optional<struts::line> table_line;          // the table's writer's room
    char object_name[longest_object_name + 1] = "";  // a mesh format's object's

  private:
    // Makes the strut table and what writes it, as the constructor does.
    void prepare_table();

    enum class problem {
        none,
        memory,
        table_memory,
        too_large,
        empty_cut,
        empty_dome,
        empty_drawing,
        allowance,
        stock,
        dual_corners,
        dual_folded,
        dual_flat,
        thin_wall,
        thick_wall
    };
    // The problem of a --cut that leaves the dome nothing, or of the dome
    // alone where it has nothing; of a dual whose corners would be one
    // point, or whose faces would fold (a sphere not convex), or whose dome
    // -c cannot close; none where it keeps a triangle.
    problem dome_problem() const;

    // The problem of a --shell too thick for the object (the message names
    // the thickest wall it takes) or too thin for the formats' numbers;
    // none where it takes the wall.
    problem wall_problem() const;

    // The smallest copy a shell's wall may leave, as a part of the surface:
    // a thousandth (surface/shell.h), or where more, the format's smallest
    // radius over the radius, so that the copy is a sphere whose numbers the
    // format holds apart.
    double least_copy() const;

    mesh2_request request_;
    int status_ = 0;
    problem problem_ = problem::none;
    double longest_cut_ = 0;  // with --stock, the longest cut and its kerf
    const char* what_;
};

// Runs brevane-mesh2 with the arguments argv, its text to out whatever -o
// says: reads the options, works out the memory the run takes and checks
// it (cli/mesh2_size.h), takes all of it, and writes the text, or with
// --size the size report. Misuse and memory that cannot be had write
// nothing to out: one message on standard error (and for misuse the hint),
// and the status 2 or 1. The caller closes out, and reports a failed write
// of what.
mesh2_run run_mesh2(int argc, char* argv[], text::sink& out);

// The whole program: the same, its text to standard output or to -o's:
// the descriptor it names, or a file that appears whole or not at all
// (text/replacement.h), opened once the memory is checked and before the
// work. Returns the exit status.
int run_mesh2_program(int argc, char* argv[]);

}  // namespace brevane::cli
