// brevane-mesh2's options of the cut list and its drawings, apart from the
// scene's: the units, the cut plan's stock, kerf and spares, the hub
// templates and their plate, and which of the table's formats (text, CSV,
// the plan as SVG, the hub templates as SVG) is written. The scan of the
// command line (cli/mesh2_options.h) keeps their texts; they are checked
// here, after it, once the request is known.
#pragma once

#include "struts/cut_plan.h"
#include "struts/units.h"

namespace brevane::cli {

// What the strut table is written as.
enum class table_format { text, csv, plan_svg, hubs_svg };

// The texts of the options as the scan kept them, the last of each, or
// nullptr where not given.
struct table_option_texts {
    const char* units = nullptr;
    const char* stock = nullptr;
    const char* kerf = nullptr;
    const char* spares = nullptr;
    const char* plate = nullptr;
    bool hubs = false;  // --hubs
};

// What they choose.
struct table_choice {
    table_format as = table_format::text;
    const struts::unit* units = nullptr;
    struts::plan_options plan;
    double plate = 0;  // the hub templates' radius, in units (0: the default)
};

// Checks the options for a run that writes the table (table true: --struts
// or --hubs) or not, with --format's text and -o's file name (nullptr for
// none or standard output): their values, and the options that mean
// nothing with the others, each refused in one message naming it. Returns
// false after the message; sets *choice otherwise.
bool read_table_options(const table_option_texts& given, bool table, const char* format,
                        const char* file, table_choice* choice);

// The hub templates' plate radius where none is given: 75 mm, or 3 inches
// in feet and inches, in the chosen unit (in millimetres where none is).
double default_plate(const struts::unit* units);

}  // namespace brevane::cli
