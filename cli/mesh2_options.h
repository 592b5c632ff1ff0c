// brevane-mesh2's command line: GNU-style options read with the C library's
// getopt_long, from one table that also writes the usage text.
#pragma once

#include "cli/formats.h"
#include "cli/given_options.h"
#include "struts/cut_plan.h"
#include "struts/table.h"
#include "struts/units.h"
#include "surface/settings.h"
#include "text/sink.h"

namespace brevane::cli {

// What the command line asks for.
enum class mesh2_request { run, struts, help, version, misuse };

// What the command line chose: the settings every format shares, the
// format, and where it goes.
struct mesh2_choice {
    surface::run_settings settings;
    const format_entry* format = &default_format(false);
    const char* output = nullptr;         // -o FILE, or nullptr (or "-") for standard output
    bool cut_given = false;               // --cut: the dome must keep a triangle
    int pattern_class = 0;                // --class: 1, 2 or 3 for I, II or III; 0 where not given
    bool sync = true;                     // -o FILE flushed to the disk before it is put in place
    bool size_only = false;               // --size: print what the run would take, and exit
    const geometry::frame* up = nullptr;  // --up's frame, or nullptr for the format's own
    struts::table_options table;          // for --struts
    // The cut list's hub templates, units and cut plan.
    bool hubs = false;                    // --hubs: the hub templates, in SVG
    const struts::unit* units = nullptr;  // --units, or none
    struts::plan_options plan;            // --stock, --kerf, --spares
    double plate = 0;                     // --plate, in units; 0 for the default
};

// Reads the options of argv (argv[0] is not looked at): short options that
// may be bundled, long ones and their unambiguous abbreviations, a value
// after "=" or in the next argument, "--" to end the options, and no
// operands. Returns run (or struts, for the strut table) with *options set,
// help or version with *options unchanged, or misuse after reporting the
// problem in one message (text/message.h), *options unchanged; the caller
// adds the hint.
// An option given more than once takes its last value, and every value
// given is checked, each against the whole command line (a depth against
// the base's limit with or without -c, whichever option comes first), so
// that an earlier bad value is refused, not dropped. Numbers have one
// syntax (cli/values.h); a base is its name or an unambiguous beginning of
// it. The format is --format's, or else the one whose ending ends -o's
// file name, matched without regard to case. Options that mean nothing
// together are refused before any value is read, naming both
// (cli/refusals.h). Starts a fresh scan of its own.
mesh2_request read_mesh2_options(int argc, char* argv[], mesh2_choice* choice);

// The same, for the shared settings alone.
mesh2_request read_mesh2_options(int argc, char* argv[], surface::run_settings* options);

// An option's long name, without its dashes, and whether it takes a value.
const char* option_name(option o);
bool option_takes_value(option o);

// The usage text and the version text.
void write_mesh2_usage(text::sink& out);
void write_mesh2_version(text::sink& out);

// The line that follows a report of misuse, on standard error.
void write_mesh2_hint();

}  // namespace brevane::cli
