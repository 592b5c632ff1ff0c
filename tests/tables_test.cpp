// brevane-mesh2's tables and every list made from them: each format is in
// the usage text, in both messages that list formats or endings, in the
// bash completion's offers and in the manual's table of formats; each row of
// the refusals is reached by a command line of its own with its message, and
// is the manual's row; every option that takes a value takes its last one
// and checks every one; and every limit holds at its edge and not one past.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/formats.h"
#include "cli/mesh2_options.h"
#include "cli/refusals.h"
#include "cli/values.h"
#include "geometry/frame.h"
#include "tests/support/memory_sink.h"
#include "tests/support/run.h"
#include "text/message.h"

namespace brevane::cli {
namespace {

// What one parse of a command line leaves behind. The arguments sit behind a shared pointer, so
// returning or copying the result never moves or duplicates the strings; a plain vector member
// would be copied with it and leave the choice's texts pointing into the other copy.
struct read_result {
    mesh2_request request;
    mesh2_choice choice;
    std::string err;
    // The arguments, which the choice's texts point into, kept as long as
    // it is.
    std::shared_ptr<std::vector<std::string>> args;
};

// Parses a command line in this process, with no program started: it builds an argv as main would
// get one, calls read_mesh2_options and returns the outcome with whatever was written to standard
// error. The caller gives the arguments alone, without the program's name. Each argument reaches
// the reader exactly as given, since no shell splits or unquotes it.
read_result read(std::vector<std::string> given) {
    read_result r;
    r.args = std::make_shared<std::vector<std::string>>(std::move(given));
    std::vector<std::string>& args = *r.args;
    // The name goes in before any pointer is taken: inserting at the front moves every string, and
    // may reallocate the vector, so pointers gathered earlier would be stale.
    args.insert(args.begin(), "brevane-mesh2");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // The closing null is what argv[argc] holds in a real main. It is not counted in argc, which
    // comes from args.size().
    argv.push_back(nullptr);
    text::set_program_name("brevane-mesh2");
    // GoogleTest allows one capture of standard error at a time, so the capture covers just this
    // call and read must not be called inside another one.
    testing::internal::CaptureStderr();
    r.request = read_mesh2_options(static_cast<int>(args.size()), argv.data(), &r.choice);
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

std::string usage() {
    test::memory_sink out;
    write_mesh2_usage(out);
    return out.text();
}

// A file that cannot be opened gives an empty string and no error here; manual_table then reports
// it as a heading not found.
std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A line of roff as a reader sees it: "\-" a dash, font changes gone.
std::string plain(std::string line) {
    std::string out;
    for (std::size_t k = 0; k < line.size(); k++) {
        // A backslash that ends the line has nothing after it to interpret and is copied as it is,
        // as is any escape other than the two handled below.
        if (line[k] == '\\' && k + 1 < line.size()) {
            if (line[k + 1] == '-') {
                out += '-';
                k++;
                continue;
            }
            // A font change is taken as three characters, the backslash, the f and a one-letter
            // font name: two are skipped here and the third by the loop's own step. So "\fB\-c\fR"
            // comes out as "-c".
            if (line[k + 1] == 'f' && k + 2 < line.size()) {
                k += 2;
                continue;
            }
        }
        out += line[k];
    }
    return out;
}

// The rows of the first table after the line heading in the manual, each
// row's cells as a reader sees them, the header row left out.
std::vector<std::vector<std::string>> manual_table(const std::string& heading) {
    // Reads the manual's source in a single pass that moves through stages: look for the heading,
    // look for .TS, skip the format lines, skip the header row, then collect rows until .TE. Each
    // flag marks one stage, and each line is used up by the stage that meets it.
    std::istringstream in(file_text(BREVANE_SOURCE "/docs/brevane-mesh2.1"));
    std::string line;
    bool found = false, inside = false, format_line = false, header = false;
    std::vector<std::vector<std::string>> rows;
    while (std::getline(in, line)) {
        if (!found) {
            // The heading is sought as a substring of the raw roff line, before plain is applied,
            // so callers must spell it with its backslashes.
            found = line.find(heading) != std::string::npos;
            continue;
        }
        if (!inside) {
            inside = line == ".TS";
            format_line = inside;
            continue;
        }
        if (line == ".TE") break;
        if (format_line) {
            // In a tbl table the format section ends with the line whose last character is a dot.
            // A line such as "lb l." closes it and makes the next line the header, while an
            // options line ending in a semicolon keeps the section open.
            format_line = line.back() != '.';
            header = !format_line;
            continue;
        }
        if (header) {
            header = false;
            continue;
        }
        // Every line from here to .TE counts as one row, so the manual has to keep each row on a
        // line of its own, with nothing else between the rows. Cells are split at tabs: "a", tab,
        // "b" gives two cells, and an empty cell between two tabs is kept.
        std::vector<std::string> cells;
        std::istringstream cellsin(plain(line));
        std::string cell;
        while (std::getline(cellsin, cell, '\t')) cells.push_back(cell);
        rows.push_back(cells);
    }
    // A missing heading fails the test but still returns, with no rows. The callers compare the
    // row count before they index, so they stop there and do not read past the end.
    EXPECT_TRUE(found) << heading;
    return rows;
}

// The offers of brevane-mesh2's bash completion for the words given, the
// last one being completed, sorted.
std::set<std::string> completion_offers(const std::string& words) {
    // Sets up by hand what bash would set before calling a completion function, calls it, and
    // prints the replies one to a line. The words are pasted into the array as shell text, so
    // callers quote any that could be split, such as the program's path. COMP_CWORD is the last
    // index: for a path followed by --format= there are two words and it is 1.
    const std::string script =
        "source '" BREVANE_SOURCE "/completion/brevane-mesh2'; COMP_WORDS=(" + words +
        "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _brevane_mesh2; "
        "printf '%s\\n' \"${COMPREPLY[@]}\"";
    const test::run_result r = test::run("/bin/bash", {"-c", script});
    EXPECT_EQ(r.status, 0) << r.err;
    std::set<std::string> offers;
    std::istringstream in(r.out);
    std::string line;
    while (std::getline(in, line)) {
        // An offer for "--format=" as one word is the whole word.
        if (line.rfind("--format=", 0) == 0) line.erase(0, 9);
        // With no replies at all, printf still prints one empty line. Dropping empty lines makes
        // that an empty set and not a set holding an empty name.
        if (!line.empty()) offers.insert(line);
    }
    return offers;
}

TEST(TablesTest, EveryFormatIsInEveryListOfFormats) {
    // Each list is produced once, before the loop, because a single message names all the formats
    // or endings of its kind. The loop then looks for every format of the table in the list that
    // fits its kind: with --struts for the table formats, without it for the models.
    const std::string help = usage();
    const std::string unknown = read({"-F", "nope"}).err;
    const std::string unknown_table = read({"--struts", "-F", "nope"}).err;
    const std::string no_ending = read({"-o", "x.nope"}).err;
    const std::string table_ending = read({"--struts", "-o", "x.inc"}).err;
    const std::set<std::string> offered =
        completion_offers(std::string("'") + BREVANE_MESH2 + "' --format=");
    // The earlier --struts on the line is what must turn the offers from the model formats to the
    // table formats.
    const std::set<std::string> offered_table =
        completion_offers(std::string("'") + BREVANE_MESH2 + "' --struts --format=");
    const auto manual = manual_table(R"(\-\-format=" format)");
    std::set<std::string> model_names, table_names;
    std::size_t row = 0;
    for (const format_entry& f : all_formats()) {
        SCOPED_TRACE(f.name);
        const bool table = f.kind == format_kind::table;
        (table ? table_names : model_names).insert(f.name);
        // Joins the endings with single spaces, the form that both the usage text and the manual
        // print. Unused slots in the array are null and are skipped, here and in the loop further
        // down.
        std::string endings;
        for (const char* e : f.endings) {
            if (e != nullptr) endings += std::string(endings.empty() ? "" : " ") + e;
        }
        // The usage text's line, whose first word the completion reads.
        EXPECT_NE(help.find(std::string("\n  ") + f.name + " "), std::string::npos);
        // These searches and the one above pin a format's line from both ends. The name must open
        // an indented line and be followed by a space, so a longer name that begins with it does
        // not count; the endings must close a line, so an extra ending printed after them fails.
        EXPECT_NE(help.find(f.summary), std::string::npos);
        EXPECT_NE(help.find(endings + "\n"), std::string::npos);
        const std::string& listed = table ? unknown_table : unknown;
        EXPECT_NE(listed.find(std::string(" ") + f.name), std::string::npos) << listed;
        for (const char* e : f.endings) {
            if (e == nullptr) continue;
            const std::string& message = table ? table_ending : no_ending;
            EXPECT_NE(message.find(std::string(" ") + e), std::string::npos) << message;
            // The ending chooses the format, in capitals too.
            std::string upper = std::string("x") + e;
            // The whole file name is raised, its stem too, so an ending ".stl" is tried as
            // "X.STL". The cast is needed because toupper returns an int.
            for (char& c : upper) c = static_cast<char>(std::toupper(c));
            read_result r = read(table ? std::vector<std::string>{"--struts", "-o", upper}
                                       : std::vector<std::string>{"-o", upper});
            EXPECT_NE(r.request, mesh2_request::misuse) << r.err;
            EXPECT_STREQ(r.choice.format->name, f.name);
        }
        // The manual's table, in the same order.
        ASSERT_LT(row, manual.size());
        // The assertion above guards this index: a format beyond the manual's last row ends the
        // test there. Comparing by position means that a format added to the program must go at
        // the same place in the manual's table.
        EXPECT_EQ(manual[row][0], f.name);
        EXPECT_EQ(manual[row].back(), endings);
        row++;
    }
    // Catches the opposite mistake, a row left in the manual for a format that the program no
    // longer has.
    EXPECT_EQ(row, manual.size());
    // The offers are compared as whole sets, so a format that is missing fails, and so does one
    // offered for the wrong kind, such as a table format without --struts.
    EXPECT_EQ(offered, model_names);
    EXPECT_EQ(offered_table, table_names);
}

// A command line for each row of the refusals, and the message it gets.
struct refused_line {
    // The first two fields repeat the row's own pair of options and serve to check that this line
    // belongs to that row. The arguments leave out the program's name, and the message leaves out
    // the "brevane-mesh2: " in front and the newline behind; the test adds them.
    const char* first;
    const char* second;
    std::vector<std::string> args;
    const char* message;
};

// Kept in the same order as all_refusals, since the test pairs the two by index; a new refusal
// needs its line at the same position. The pair of names cannot serve as a key because some pairs
// occur more than once: "-s" with "--format=" has one row for stl and another for ply. Many lines
// give their options in the reverse of the row's order, which shows that a refusal does not depend
// on which option comes first.
const refused_line refused_lines[] = {
    {"--frame", "-c", {"--frame", "-c"}, "a frame is neither closed (-c) nor mapped (-u)"},
    {"--frame", "-u", {"-u", "--frame"}, "a frame is neither closed (-c) nor mapped (-u)"},
    {"--solid", "-c", {"--solid=whole"}, "option '--solid' has no meaning without '-c'"},
    {"--solid=placed",
     "-u",
     {"-c", "-u", "--solid=placed"},
     "option '--solid=placed' cannot go with '-u': the sphere's uv runs across the pieces' "
     "seams"},
    {"-s",
     "--frame",
     {"--frame", "-s"},
     "option '-s' has no meaning with '--frame': a frame's tubes and balls are smooth"},
    {"-s",
     "--dual",
     {"--dual", "-s"},
     "option '-s' has no meaning with '--dual': a dual is shaded by its faces"},
    {"--solid=placed",
     "--dual",
     {"-c", "--dual=sphere", "--solid=placed"},
     "option '--solid=placed' cannot go with '--dual': a dual is one mesh"},
    {"--object=",
     "--dual",
     {"--dual", "--object=face"},
     "option '--object=face' cannot go with '--dual': a dual has no face unit"},
    {"--shell",
     "-c",
     {"--shell=0.1", "-c", "-o", "x.stl"},
     "option '--shell' cannot go with '-c': a shell is a solid of its own"},
    {"--shell",
     "-u",
     {"-u", "--shell=0.1"},
     "option '--shell' cannot go with '-u': a shell keeps no uv"},
    {"-s",
     "--shell",
     {"--shell=0.1", "-s"},
     "option '-s' cannot go with '--shell': a shell's faces are flat, for printing"},
    {"--shell",
     "--frame",
     {"--frame", "--shell=0.1", "-F", "stl"},
     "option '--shell' cannot go with '--frame': a frame is its struts and hubs"},
    {"--shell",
     "--dual",
     {"--dual", "--shell=0.1", "-F", "stl"},
     "option '--shell' cannot go with '--dual': a shell is the triangles' surface"},
    {"--depth",
     "--frequency",
     {"-f", "2", "-r", "2"},
     "a depth and a frequency cannot be given together"},
    {"--class",
     "--frequency",
     {"--class=II", "-r", "2"},
     "option '--class' has no meaning without '--frequency': it names a frequency's pattern"},
    {"--format=",
     "--struts",
     {"-F", "csv"},
     "option '--format=csv' has no meaning without '--struts': it is the table's format"},
    {"--object",
     "--struts",
     {"--struts", "--object=dome"},
     "option '--object' has no meaning with '--struts': the table is the sphere's and the "
     "dome's"},
    {"-s",
     "--struts",
     {"--struts", "-s"},
     "option '-s' has no meaning with '--struts': it shapes the scene alone"},
    {"-c",
     "--struts",
     {"-c", "--struts"},
     "option '-c' has no meaning with '--struts': it shapes the scene alone"},
    {"-u",
     "--struts",
     {"--struts", "-u"},
     "option '-u' has no meaning with '--struts': it shapes the scene alone"},
    {"--frame",
     "--struts",
     {"--struts", "--frame"},
     "option '--frame' has no meaning with '--struts': it shapes the scene alone"},
    {"--shell",
     "--struts",
     {"--struts", "--shell=1"},
     "option '--shell' has no meaning with '--struts': it shapes the scene alone"},
    {"--name",
     "--struts",
     {"--struts", "--name=x"},
     "option '--name' has no meaning with '--struts': it shapes the scene alone"},
    {"--up",
     "--struts",
     {"--struts", "--up=z"},
     "option '--up' has no meaning with '--struts': it shapes the scene alone"},
    {"--open",
     "--struts",
     {"--struts", "--open"},
     "option '--open' has no meaning with '--struts': it shapes the scene alone"},
    {"--up",
     "--format=",
     {"--up=y"},
     "option '--up' has no meaning with '--format=pov': its text keeps POV-Ray's axes"},
    {"--up",
     "--format=",
     {"-o", "x.glb", "--up=z"},
     "option '--up' has no meaning with '--format=glb': glTF is y up"},
    {"--open", "-c", {"-F", "stl", "--open", "-c"}, "options '--open' and '-c' cannot go together"},
    {"--open",
     "--frame",
     {"--frame", "-o", "x.stl", "--open"},
     "option '--open' has no meaning with '--frame': its struts and hubs are closed solids"},
    {"--open",
     "--shell",
     {"--open", "--shell=1", "-F", "stl"},
     "option '--open' has no meaning with '--shell': a shell is a solid of its own"},
    {"--open",
     "--format=",
     {"-F", "obj", "--open"},
     "option '--open' has no meaning with '--format=obj': it writes the open surface unless -c"},
    {"--open",
     "--format=",
     {"-o", "x.3mf", "--open"},
     "option '--open' cannot go with '--format=3mf': the object it prints is a closed solid"},
    {"--name",
     "--format=",
     {"-F", "off", "--name=x"},
     "option '--name' has no meaning with '--format=off': it keeps no name"},
    {"--no-sync",
     "-o FILE",
     {"--no-sync", "-o", "/dev/stdout"},
     "option '--no-sync' has no meaning without '-o FILE': it writes standard output"},
    {"--allowance",
     "--struts",
     {"--allowance=0.1"},
     "option '--allowance' has no meaning without '--struts': it shortens the table's struts"},
    {"--units",
     "--struts",
     {"--units=m"},
     "option '--units' has no meaning without '--struts': it shapes the cut list"},
    {"--stock",
     "--struts",
     {"-r", "2", "--stock=6"},
     "option '--stock' has no meaning without '--struts': it shapes the cut list"},
    {"--kerf",
     "--struts",
     {"--kerf=0.003"},
     "option '--kerf' has no meaning without '--struts': it shapes the cut list"},
    {"--spares",
     "--struts",
     {"--spares=2"},
     "option '--spares' has no meaning without '--struts': it shapes the cut list"},
    {"--plate",
     "--struts",
     {"--plate=50"},
     "option '--plate' has no meaning without '--struts': it shapes the cut list"},
    {"--kerf",
     "--stock",
     {"--struts", "--kerf=0.003"},
     "option '--kerf' has no meaning without '--stock': it shapes the cut plan"},
    {"--spares",
     "--stock",
     {"--spares=5%", "--struts"},
     "option '--spares' has no meaning without '--stock': it shapes the cut plan"},
    {"--hubs",
     "--format=",
     {"--hubs", "-o", "hubs.CSV"},
     "option '--hubs' cannot go with '--format=csv': the templates are SVG"},
    {"--stock",
     "--hubs",
     {"--hubs", "--stock=6"},
     "option '--stock' has no meaning with '--hubs': the cut plan is the table's, in text or CSV"},
    {"--stock",
     "--format=",
     {"--struts", "--stock=6", "-o", "plan.svg"},
     "option '--stock' has no meaning with '--format=svg': the cut plan is the table's, in text "
     "or CSV"},
    {"--plate",
     "--hubs",
     {"--struts", "--plate=50"},
     "option '--plate' has no meaning without '--hubs': it sizes the hub templates"},
    {"--strut-radius",
     "--frame",
     {"--strut-radius=0"},
     "option '--strut-radius' has no meaning without '--frame'"},
    {"--hub-radius",
     "--frame",
     {"--hub-radius=0.1"},
     "option '--hub-radius' has no meaning without '--frame'"},
    {"-s",
     "--format=",
     {"-s", "-o", "x.STL"},
     "option '-s' has no meaning with '--format=stl': it keeps no vertex normals"},
    {"-s",
     "--format=",
     {"-s", "-c", "-F", "ply"},
     "options '-s' and '-c' cannot go with '--format=ply': a solid's flat faces need a second "
     "normal at their corners, and it keeps one"},
    {"-u",
     "--format=",
     {"-u", "-F", "off"},
     "option '-u' has no meaning with '--format=off': it keeps no uv"},
    {"-u",
     "--format=",
     {"-F", "ply", "-c", "-u"},
     "options '-u' and '-c' cannot go with '--format=ply': a solid's vertices on the seam need a "
     "second uv, and it keeps one"},
    {"--solid=placed",
     "--format=",
     {"-c", "--solid=placed", "-o", "dome.obj"},
     "option '--solid=placed' has no meaning with '--format=obj': it writes one mesh"},
    {"--solid=placed",
     "--object=",
     {"-c", "--solid=placed", "--object=face"},
     "option '--solid=placed' has no meaning with '--object=face': the closed face unit is "
     "one piece"},
    {"--cut",
     "--object=",
     {"--cut=0.1", "--object=sphere"},
     "option '--cut' has no meaning with '--object=sphere': only the dome is cut"},
    {"--units",
     "--dual",
     {"--struts", "--dual", "--units=m"},
     "option '--units' has no meaning with '--dual': a dual's cut list is at the radius, in its "
     "unit"},
    {"--stock",
     "--dual",
     {"--struts", "--dual", "--stock=3"},
     "option '--stock' has no meaning with '--dual': a dual's cut list has no cut plan"},
    {"--hubs",
     "--dual",
     {"--hubs", "--dual"},
     "option '--hubs' cannot go with '--dual': a dual's cut list is text or CSV"},
    {"--format=",
     "--dual",
     {"--struts", "--dual", "-F", "svg"},
     "option '--format=svg' cannot go with '--dual': a dual's cut list is text or CSV"},
};

// The manual's name of a row's option: a value to complete as its
// placeholder.
std::string manual_name(const std::string& name) {
    // Only the two names that end in an equals sign get a placeholder. "--object" without the sign
    // and "--solid=placed" with a fixed value are printed by the manual as they stand.
    if (name == "--format=") return "--format=FORMAT";
    if (name == "--object=") return "--object=OBJECT";
    return name;
}

TEST(TablesTest, EveryRefusalHasItsCommandLineAndItsMessageAndIsTheManuals) {
    const auto manual = manual_table(".SS Options refused together");
    const auto rows = all_refusals();
    // Both sizes are asserted before the loop, so one index is valid in all three lists. With
    // unequal lists every row after the gap would be compared with the wrong neighbour.
    ASSERT_EQ(rows.size(), std::size(refused_lines)) << "a row without a command line here";
    ASSERT_EQ(manual.size(), rows.size()) << "a row that the manual does not list";
    for (std::size_t k = 0; k < rows.size(); k++) {
        const refusal& row = rows[k];
        const refused_line& line = refused_lines[k];
        SCOPED_TRACE(std::string(row.first) + " " + row.second);
        EXPECT_STREQ(row.first, line.first);
        EXPECT_STREQ(row.second, line.second);
        EXPECT_EQ(manual[k][0], manual_name(row.first));
        EXPECT_EQ(manual[k][1], manual_name(row.second));
        // The command line is refused by this row, with its message, and
        // whatever bad value it holds is not what it is refused for.
        const read_result r = read(line.args);
        EXPECT_EQ(r.request, mesh2_request::misuse);
        // The whole of standard error is compared, not searched, so a second message or a usage
        // hint after the first would fail.
        EXPECT_EQ(r.err, std::string("brevane-mesh2: ") + line.message + "\n");
        // And the same with a bad value among its options: the pair is
        // refused before any value is read.
        std::vector<std::string> with_bad = line.args;
        // --depth can be added to any of these lines without setting off another refusal: the one
        // row that names it pairs it with --frequency, and the only line that gives a frequency is
        // that row's own.
        with_bad.push_back("--depth=abc");
        EXPECT_EQ(read(with_bad).err, r.err);
    }
}

// For every option that takes a value: a bad value and two good ones, the
// options the value needs, and what the choice keeps of it.
struct value_case {
    // The option is named without its dashes, as option_name gives it. The words in needs go first
    // on the line and are there to avoid a refused pair: "kerf" needs both --struts and --stock=6,
    // or the message would be about the missing option and not about the value. The values good
    // and other must both be accepted and must give different texts from kept, which is a plain
    // function pointer, so its lambdas capture nothing.
    const char* option;
    std::vector<std::string> needs;
    const char* bad;
    const char* good;
    const char* other;
    std::string (*kept)(const mesh2_choice&);
};

// Seventeen significant digits are enough to bring any double back exactly. Two different doubles
// therefore never give the same text, and a number put on a command line this way is read as the
// very same double.
std::string number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

const value_case value_cases[] = {
    {"base",
     {},
     "cube",
     "icosahedron",
     "tetra",
     [](const mesh2_choice& c) { return std::string(geometry::base_name(c.settings.shape.base)); }},
    {"depth",
     {},
     "16",
     "4",
     "7",
     [](const mesh2_choice& c) { return std::to_string(c.settings.shape.how.depth); }},
    {"frequency",
     {},
     "cn",
     "3",
     "5",
     [](const mesh2_choice& c) { return std::to_string(c.settings.shape.how.frequency); }},
    {"dual",
     {},
     "round",
     "sphere",
     "flat",
     [](const mesh2_choice& c) {
         return std::string(c.settings.shape.dual_shape == surface::dual_form::flat ? "flat"
                                                                                    : "sphere");
     }},
    {"class",
     {"-f", "4"},
     "IV",
     "II",
     "I",
     [](const mesh2_choice& c) {
         // Both numbers go into the text, so a class that changes either one is seen.
         return std::to_string(c.settings.shape.how.frequency) + "," +
                std::to_string(c.settings.shape.how.c);
     }},
    {"solid",
     {"-c"},
     "hollow",
     "placed",
     "whole",
     [](const mesh2_choice& c) {
         return std::string(c.settings.shape.placed ? "placed" : "whole");
     }},
    {"object",
     {},
     "cube",
     "dome",
     "face",
     [](const mesh2_choice& c) {
         // Any object besides the two tried here reads as "other", so an unexpected choice cannot
         // pass for one of them.
         return std::string(c.settings.shape.object == surface::chosen_object::dome   ? "dome"
                            : c.settings.shape.object == surface::chosen_object::face ? "face"
                                                                                      : "other");
     }},
    {"cut",
     {},
     "1",
     "-0.19",
     "0.5",
     [](const mesh2_choice& c) { return number(c.settings.shape.cut); }},
    {"radius",
     {},
     "abc",
     "2",
     "50",
     [](const mesh2_choice& c) { return number(c.settings.radius); }},
    {"format",
     {},
     "zzz",
     "stl",
     "obj",
     [](const mesh2_choice& c) { return std::string(c.format->name); }},
    {"output",
     {},
     "x.nope",
     "a.ply",
     "b.off",
     [](const mesh2_choice& c) { return std::string(c.format->name); }},
    {"name",
     {},
     "box",
     "dome",
     "other",
     [](const mesh2_choice& c) { return std::string(c.settings.prefix); }},
    {"up",
     {"-F", "obj"},
     "x",
     "y",
     "z",
     [](const mesh2_choice& c) {
         // The choice holds a pointer to a frame, so the address tells which one was chosen, and
         // null means that none was. The case needs a format that accepts --up: with none given
         // the format is pov, which refuses it.
         return std::string(c.up == nullptr ? "none" : c.up == &geometry::y_up_frame ? "y" : "z");
     }},
    {"strut-radius",
     {"--frame"},
     "0",
     "0.02",
     "0.5",
     [](const mesh2_choice& c) { return number(c.settings.strut_radius); }},
    {"hub-radius",
     {"--frame"},
     "-0.1",
     "0.03",
     "0.25",
     [](const mesh2_choice& c) { return number(c.settings.hub_radius); }},
    {"shell", {}, "0", "2", "0.5", [](const mesh2_choice& c) { return number(c.settings.shell); }},
    {"allowance",
     {"--struts"},
     "-5",
     "0",
     "0.001",
     [](const mesh2_choice& c) { return number(c.table.allowance); }},
    {"units",
     {"--struts"},
     "yd",
     "m",
     "ft",
     [](const mesh2_choice& c) { return std::string(c.units != nullptr ? c.units->name : "-"); }},
    {"stock",
     {"--struts"},
     "0",
     "6",
     "3.66",
     [](const mesh2_choice& c) { return number(c.plan.stock); }},
    {"kerf",
     {"--struts", "--stock=6"},
     "-1",
     "0.003",
     "0.01",
     [](const mesh2_choice& c) { return number(c.plan.kerf); }},
    {"spares",
     {"--struts", "--stock=6"},
     "1.5",
     "2",
     "10%",
     [](const mesh2_choice& c) {
         // Spares are given either as a count or as a percentage and are kept in two fields. The
         // text joins both, so "2" and "10%" differ whichever field each one sets.
         return std::to_string(c.plan.spares) + " " + number(c.plan.spare_percent);
     }},
    {"plate", {"--hubs"}, "0", "50", "30", [](const mesh2_choice& c) { return number(c.plate); }},
};

TEST(TablesTest, EveryOptionTakesItsLastValueAndChecksEveryOne) {
    std::set<std::string> covered;
    for (const value_case& v : value_cases) {
        SCOPED_TRACE(v.option);
        covered.insert(v.option);
        const std::string name = std::string("--") + v.option + "=";
        // Builds a line that gives the option twice, after the options it needs. Each value is
        // attached to its option by an equals sign, so one that begins with a dash, such as -0.19,
        // cannot be taken for an option.
        auto args = [&](const char* first, const char* last) {
            std::vector<std::string> a = v.needs;
            a.push_back(name + first);
            a.push_back(name + last);
            return a;
        };
        // The last of two good values wins, as a value given alone does.
        read_result alone = read(args(v.other, v.other));
        read_result both = read(args(v.good, v.other));
        EXPECT_NE(both.request, mesh2_request::misuse) << both.err;
        EXPECT_EQ(v.kept(both.choice), v.kept(alone.choice));
        // The same two values the other way round must give a different result. This keeps the
        // check above from passing emptily: for depth, 4 then 7 must keep 7 and 7 then 4 must not,
        // which a kept that always returned the same text would fail.
        read_result first = read(args(v.other, v.good));
        EXPECT_NE(v.kept(first.choice), v.kept(both.choice));
        // A bad value is refused wherever it stands, naming it.
        for (const auto& bad : {args(v.bad, v.good), args(v.good, v.bad)}) {
            read_result r = read(bad);
            EXPECT_EQ(r.request, mesh2_request::misuse);
            EXPECT_NE(r.err.find(std::string("'") + v.bad + "'"), std::string::npos) << r.err;
        }
    }
    // Walks every option by number, so one that is added later and takes a value fails here until
    // it has a row in value_cases.
    for (int k = 0; k < option_count; k++) {
        const option o = static_cast<option>(k);
        if (option_takes_value(o)) {
            EXPECT_TRUE(covered.count(option_name(o)) == 1) << option_name(o) << " has no case";
        }
    }
}

TEST(TablesTest, NumbersHaveOneSyntax) {
    struct {
        // For text that is not a decimal the value is a filler and is not compared; what
        // read_decimal leaves in its output is not checked then.
        const char* text;
        bool decimal;
        double value;
    } cases[] = {
        {"3", true, 3},      {"-0.19", true, -0.19}, {"+0.5", true, 0.5},   {".5", true, 0.5},
        {"5.", true, 5},     {"1e-6", true, 1e-6},   {"2.5E3", true, 2500}, {"1e+2", true, 100},
        {"0", true, 0},      {" 1.5", false, 0},     {"1.5 ", false, 0},    {"", false, 0},
        {".", false, 0},     {"-", false, 0},        {"e5", false, 0},      {"1e", false, 0},
        {"1e+", false, 0},   {"0x10", false, 0},     {"inf", false, 0},     {"nan", false, 0},
        {"1.2.3", false, 0}, {"1,5", false, 0},      {"--1", false, 0},     {"1e5.5", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set anew for each case to a number that no case expects, so a reader that accepts the
        // text without storing a value is caught.
        double v = -99;
        EXPECT_EQ(read_decimal(c.text, &v), c.decimal);
        if (c.decimal) {
            // The comparison is exact, with no tolerance: "1e-6" must give the same double as the
            // compiler makes of the literal 1e-6.
            EXPECT_EQ(v, c.value);
        }
    }
    // A count is digits alone.
    std::uint64_t n = 0;
    EXPECT_TRUE(read_count("12", 100, &n));
    EXPECT_EQ(n, 12u);
    // The second argument is the largest count allowed. "101" is well formed and fails by that
    // limit alone; the other texts fail by their syntax, even "3.0" and "1e1", which are whole
    // numbers in value.
    for (const char* bad : {"", "+3", "3.0", "1e1", " 3", "3 ", "101", "0x3"}) {
        EXPECT_FALSE(read_count(bad, 100, &n)) << bad;
    }
    // The same syntax for every option, on the whole command line.
    for (const char* bad : {" 1.5", "0x1p-2", "1.5 ", "inf"}) {
        EXPECT_EQ(read({std::string("--radius=") + bad}).request, mesh2_request::misuse) << bad;
        EXPECT_EQ(read({std::string("--cut=") + bad}).request, mesh2_request::misuse) << bad;
    }
}

// Each format's radius at its largest and smallest accepted, and one
// double past either refused, naming the format's range.
TEST(TablesTest, EachFormatsRadiusAtItsEdgesAndOnePast) {
    for (const format_entry& f : all_formats()) {
        SCOPED_TRACE(f.name);
        const bool table = f.kind == format_kind::table;
        std::vector<std::string> lead = {"-F", f.name};
        // A table format without --struts is refused as a pair before its radius is looked at, so
        // both halves of the test would then say nothing about the range.
        if (table) lead.insert(lead.begin(), "--struts");
        const double smallest = f.smallest_radius;
        for (double r : {smallest, f.largest_radius}) {
            std::vector<std::string> a = lead;
            a.push_back("--radius=" + number(r));
            const read_result ok = read(a);
            EXPECT_NE(ok.request, mesh2_request::misuse) << ok.err;
        }
        // nextafter gives the neighbouring double toward its second argument, so this steps just
        // below the smallest and just above the largest. It relies on the smallest being above
        // zero and the largest below 1e300. Were the largest 1000, the text would be
        // 1000.0000000000001, a step that fewer digits in number would round back to the accepted
        // edge.
        for (double r : {std::nextafter(smallest, 0.0), std::nextafter(f.largest_radius, 1e300)}) {
            std::vector<std::string> a = lead;
            a.push_back("--radius=" + number(r));
            const read_result refused = read(a);
            EXPECT_EQ(refused.request, mesh2_request::misuse);
            // The range is expected in the words that the format's own entry holds, so a message
            // that named another format's range would fail wherever the two texts differ.
            EXPECT_NE(refused.err.find(std::string("from ") + f.radius_range), std::string::npos)
                << refused.err;
        }
    }
}

}  // namespace
}  // namespace brevane::cli
