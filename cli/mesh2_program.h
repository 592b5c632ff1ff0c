// brevane-mesh2's run, from its command line to the last byte of its text:
// the program's main runs it with standard output or a file, and the tests
// and the fuzzer with a sink of their own.
#pragma once

#include <optional>

#include "cli/mesh2_options.h"
#include "mesh2/scene.h"
#include "obj/obj.h"
#include "ply/ply.h"
#include "stl/stl.h"
#include "struts/lines.h"
#include "struts/table.h"
#include "surface/surface.h"
#include "text/sink.h"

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
    // Makes what request (run or struts) needs for choice. status() is 0
    // when it is ready, 1 after a message where the memory cannot be had,
    // and 2 after one where the choice proves to be misuse: a --cut that
    // leaves the dome no triangle, an allowance that leaves a strut nothing,
    // a wall too thick for the shell.
    mesh2_job(const mesh2_choice& choice, mesh2_request request);
    mesh2_job(const mesh2_job&) = delete;
    mesh2_job& operator=(const mesh2_job&) = delete;

    int status() const { return status_; }

    // What the text is, for a message about a failed write: "scene",
    // "model" or "table".
    const char* what() const { return what_; }

    // Writes the text to out. Requires status() 0.
    void write(text::sink& out);

    // What the format's entry (cli/formats.h) makes and writes with.
    const mesh2_choice& choice;
    std::optional<surface::surface> surface;
    // A frame in a mesh format: its object's struts and hubs as closed
    // solids, and the mesh of them that the format's writer reads.
    std::optional<surface::frame_solids> solids;
    std::optional<surface::mesh> solids_mesh;
    std::optional<mesh2::scene_writer> scene;
    std::optional<obj::obj_writer> obj;
    std::optional<stl::stl_writer> stl;
    std::optional<ply::ply_writer> ply;
    std::optional<struts::strut_table> table;
    std::optional<struts::cut_plan> plan;            // with --stock
    std::optional<struts::cut_list> list;            // what the table's writer writes
    std::optional<struts::line> table_line;          // the table's writer's room
    char object_name[longest_object_name + 1] = "";  // a mesh format's object's

  private:
    // Makes the strut table and what writes it, as the constructor does.
    void prepare_table();

    // Reports a --cut that leaves the dome nothing, or the dome alone where
    // it has nothing, and returns false.
    bool keeps_a_dome() const;

    // Reports a --shell too thick for the object, naming the thickest wall
    // it takes, and returns false.
    bool takes_the_wall() const;

    mesh2_request request_;
    int status_ = 0;
    const char* what_;
};

// Runs brevane-mesh2 with the arguments argv, its text to out whatever -o
// says: reads the options, takes all the memory the text needs, and writes
// it. Misuse and memory that cannot be had write nothing to out: one
// message on standard error (and for misuse the hint), and the status 2 or
// 1. The caller closes out, and reports a failed write of what.
mesh2_run run_mesh2(int argc, char* argv[], text::sink& out);

// The whole program: the same, its text to standard output or to -o's file,
// which appears whole or not at all. Returns the exit status.
int run_mesh2_program(int argc, char* argv[]);

}  // namespace brevane::cli
