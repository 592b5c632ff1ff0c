/*
 * Finds the first contradiction in a command line's options and names the two options concerned. A
 * constant table holds one row per contradiction: a message, two option names, and a test over the
 * options as given and the choice settled from them. refusal_of walks the table from the top and
 * hands back the first row whose test holds; refused_name then turns that row's names into the
 * spelling to show, with the value after an "=". Row order matters, since some later rows count on
 * earlier ones having caught a case. Nothing is printed and no state is kept here.
 */
#include "cli/refusals.h"

#include <cstdio>
#include <cstring>

#include "cli/mesh2_options.h"
#include "text/replacement.h"

namespace brevane::cli {

namespace {

using g = const given_options&;
using c = const mesh2_choice&;

// True for a run that makes no table. Rows that judge a mesh format's abilities ask this first, so
// that a table's format is not judged by them.
bool scene(g given) {
    return !given.table();
}
bool no_csg(c choice) {
    return !choice.format->csg;
}
// "all" counts as cut along with the dome, so --cut passes with --object=all and is refused with
// --object=sphere or --object=face.
bool cut_object(c choice) {
    const surface::chosen_object o = choice.settings.shape.object;
    return o == surface::chosen_object::dome || o == surface::chosen_object::all;
}

// In these shared messages the first %s takes the row's first name and the second %s its second,
// so a row must list its names in the order the sentence needs.
constexpr const char* without = "option '%s' has no meaning without '%s'";
constexpr const char* cut_list_alone =
    "option '%s' has no meaning without '%s': it shapes the cut list";
// For options that need --stock besides the table. Their rows come after the cut_list_alone ones,
// so --kerf alone is answered with "--struts", and only --kerf in a table run without --stock gets
// this message.
constexpr const char* plan_alone =
    "option '%s' has no meaning without '%s': it shapes the cut plan";
// Compares the format's name and not its kind, so the rows on hub templates, the cut plan and a
// dual's cut list all depend on that exact spelling.
bool svg(c choice) {
    return std::strcmp(choice.format->name, "svg") == 0;
}
// For options refused in a table run. The rows test what was given, not the settings, so a default
// never sets them off. --dual has no such row because a dual has a cut list of its own, limited by
// the last rows.
constexpr const char* scene_alone =
    "option '%s' has no meaning with '%s': it shapes the scene alone";

// The first row that applies is the one reported: --frame with both -c and -u is answered about
// -c. The tests capture nothing, and leave unnamed the parameter they do not read. A name ending
// in "=" is completed by refused_name with the value in use, while "--solid=placed" stands as
// written. A message may have no %s, or spell a third option out, as those with '-c' do.
constexpr refusal rows[] = {
    {"a frame is neither closed (-c) nor mapped (-u)", "--frame", "-c",
     [](g, c choice) { return choice.settings.frame && choice.settings.shape.closed; }},
    {"a frame is neither closed (-c) nor mapped (-u)", "--frame", "-u",
     [](g, c choice) { return choice.settings.frame && choice.settings.shape.uv; }},
    {without, "--solid", "-c",
     [](g given, c choice) { return given.has(option::solid) && !choice.settings.shape.closed; }},
    {"option '%s' cannot go with '%s': the sphere's uv runs across the pieces' seams",
     "--solid=placed", "-u",
     [](g, c choice) { return choice.settings.shape.placed && choice.settings.shape.uv; }},
    {"option '%s' has no meaning with '%s': a frame's tubes and balls are smooth", "-s", "--frame",
     [](g, c choice) { return choice.settings.frame && choice.settings.smooth; }},
    {"option '%s' has no meaning with '%s': a dual is shaded by its faces", "-s", "--dual",
     [](g, c choice) { return choice.settings.shape.dual && choice.settings.smooth; }},
    {"option '%s' cannot go with '%s': a dual is one mesh", "--solid=placed", "--dual",
     [](g, c choice) { return choice.settings.shape.dual && choice.settings.shape.placed; }},
    {"option '%s' cannot go with '%s': a dual has no face unit", "--object=", "--dual",
     [](g, c choice) {
         // Reads the settled object, so the name is completed to "--object=face", the one object a
         // dual cannot take.
         return choice.settings.shape.dual &&
                choice.settings.shape.object == surface::chosen_object::face;
     }},
    {"option '%s' cannot go with '%s': a shell is a solid of its own", "--shell", "-c",
     [](g given, c) { return given.has(option::shell) && given.has(option::closed); }},
    {"option '%s' cannot go with '%s': a shell keeps no uv", "--shell", "-u",
     [](g given, c choice) { return given.has(option::shell) && choice.settings.shape.uv; }},
    {"option '%s' cannot go with '%s': a shell's faces are flat, for printing", "-s", "--shell",
     [](g given, c choice) { return given.has(option::shell) && choice.settings.smooth; }},
    {"option '%s' cannot go with '%s': a frame is its struts and hubs", "--shell", "--frame",
     [](g given, c choice) { return given.has(option::shell) && choice.settings.frame; }},
    {"option '%s' cannot go with '%s': a shell is the triangles' surface", "--shell", "--dual",
     [](g given, c choice) { return given.has(option::shell) && choice.settings.shape.dual; }},
    {"a depth and a frequency cannot be given together", "--depth", "--frequency",
     [](g given, c) { return given.has(option::depth) && given.has(option::frequency); }},
    {"option '%s' has no meaning without '%s': it names a frequency's pattern", "--class",
     "--frequency",
     [](g given, c) { return given.has(option::pattern_class) && !given.has(option::frequency); }},
    {"option '%s' has no meaning without '%s': it is the table's format", "--format=", "--struts",
     [](g given, c choice) {
         // Needs the format to have been given: --format=csv without a table is refused here and
         // shown with its full name.
         return scene(given) && choice.format->kind == format_kind::table &&
                given.has(option::format);
     }},
    {"option '%s' has no meaning with '%s': the table is the sphere's and the dome's", "--object",
     "--struts", [](g given, c) { return given.table() && given.has(option::object); }},
    {scene_alone, "-s", "--struts",
     [](g given, c) { return given.table() && given.has(option::smooth); }},
    {scene_alone, "-c", "--struts",
     [](g given, c) { return given.table() && given.has(option::closed); }},
    {scene_alone, "-u", "--struts",
     [](g given, c) { return given.table() && given.has(option::uv); }},
    {scene_alone, "--frame", "--struts",
     [](g given, c) { return given.table() && given.has(option::frame); }},
    {scene_alone, "--shell", "--struts",
     [](g given, c) { return given.table() && given.has(option::shell); }},
    {scene_alone, "--name", "--struts",
     [](g given, c) { return given.table() && given.has(option::name); }},
    {scene_alone, "--up", "--struts",
     [](g given, c) { return given.table() && given.has(option::up); }},
    {scene_alone, "--open", "--struts",
     [](g given, c) { return given.table() && given.has(option::open); }},
    {"option '%s' has no meaning with '%s': its text keeps POV-Ray's axes", "--up", "--format=",
     [](g given, c choice) {
         return scene(given) && given.has(option::up) && choice.format->kind == format_kind::scene;
     }},
    {"option '%s' has no meaning with '%s': glTF is y up", "--up", "--format=",
     [](g given, c choice) {
         // The row above answers for scene formats with a reason of its own; leaving them out here
         // keeps the two reasons apart whatever the order.
         return scene(given) && given.has(option::up) &&
                choice.format->kind != format_kind::scene && choice.format->fixed_frame;
     }},
    {"options '%s' and '%s' cannot go together", "--open", "-c",
     [](g given, c) { return given.has(option::open) && given.has(option::closed); }},
    {"option '%s' has no meaning with '%s': its struts and hubs are closed solids", "--open",
     "--frame", [](g given, c choice) { return given.has(option::open) && choice.settings.frame; }},
    {"option '%s' has no meaning with '%s': a shell is a solid of its own", "--open", "--shell",
     [](g given, c) { return given.has(option::open) && given.has(option::shell); }},
    {"option '%s' has no meaning with '%s': it writes the open surface unless -c", "--open",
     "--format=",
     [](g given, c choice) {
         // A format that is open by default gains nothing from --open, so the option is refused as
         // meaningless, not as impossible.
         return scene(given) && given.has(option::open) && !choice.format->closed_by_default;
     }},
    {"option '%s' cannot go with '%s': the object it prints is a closed solid", "--open",
     "--format=",
     [](g given, c choice) {
         // Reached only by formats that close by default, since the row above has taken the
         // others.
         return scene(given) && given.has(option::open) && !choice.format->open_allowed;
     }},
    {"option '%s' has no meaning with '%s': it keeps no name", "--name", "--format=",
     [](g given, c choice) {
         // A format without a name_problem counts as one that has no place for a name.
         return scene(given) && given.has(option::name) && choice.format->name_problem == nullptr;
     }},
    {"option '%s' has no meaning without '%s': it writes standard output", "--no-sync", "-o FILE",
     [](g given, c choice) {
         // No output name, or one that stands for a descriptor, leaves no file of the run's own to
         // sync. There is no check for a scene here, so the row holds for tables too.
         return given.has(option::no_sync) &&
                (choice.output == nullptr || text::names_a_descriptor(choice.output));
     }},
    {"option '%s' has no meaning without '%s': it shortens the table's struts", "--allowance",
     "--struts", [](g given, c) { return scene(given) && given.has(option::allowance); }},
    {cut_list_alone, "--units", "--struts",
     [](g given, c) { return scene(given) && given.has(option::units); }},
    {cut_list_alone, "--stock", "--struts",
     [](g given, c) { return scene(given) && given.has(option::stock); }},
    {cut_list_alone, "--kerf", "--struts",
     [](g given, c) { return scene(given) && given.has(option::kerf); }},
    {cut_list_alone, "--spares", "--struts",
     [](g given, c) { return scene(given) && given.has(option::spares); }},
    {cut_list_alone, "--plate", "--struts",
     [](g given, c) { return scene(given) && given.has(option::plate); }},
    {plan_alone, "--kerf", "--stock",
     [](g given, c) { return given.has(option::kerf) && !given.has(option::stock); }},
    {plan_alone, "--spares", "--stock",
     [](g given, c) { return given.has(option::spares) && !given.has(option::stock); }},
    {"option '%s' cannot go with '%s': the templates are SVG", "--hubs",
     "--format=", [](g given, c choice) { return given.has(option::hubs) && !svg(choice); }},
    {"option '%s' has no meaning with '%s': the cut plan is the table's, in text or CSV", "--stock",
     "--hubs", [](g given, c) { return given.has(option::stock) && given.has(option::hubs); }},
    {"option '%s' has no meaning with '%s': the cut plan is the table's, in text or CSV", "--stock",
     "--format=", [](g given, c choice) { return given.has(option::stock) && svg(choice); }},
    {"option '%s' has no meaning without '%s': it sizes the hub templates", "--plate", "--hubs",
     [](g given, c) { return given.has(option::plate) && !given.has(option::hubs); }},
    {without, "--strut-radius", "--frame",
     [](g given, c choice) { return given.has(option::strut_radius) && !choice.settings.frame; }},
    {without, "--hub-radius", "--frame",
     [](g given, c choice) { return given.has(option::hub_radius) && !choice.settings.frame; }},
    {"option '%s' has no meaning with '%s': it keeps no vertex normals", "-s", "--format=",
     [](g given, c choice) {
         return scene(given) && choice.settings.smooth && !choice.format->normals;
     }},
    {"options '%s' and '-c' cannot go with '%s': a solid's flat faces need a second normal at "
     "their corners, and it keeps one",
     "-s", "--format=",
     [](g given, c choice) {
         // Formats without any normals were refused by the row before, so this one concerns those
         // that keep normals but only one at each vertex.
         return scene(given) && choice.settings.smooth && choice.settings.shape.closed &&
                !choice.format->flat_normals;
     }},
    {"option '%s' has no meaning with '%s': it keeps no uv", "-u", "--format=",
     [](g given, c choice) {
         return scene(given) && choice.settings.shape.uv && !choice.format->uv;
     }},
    {"options '%s' and '-c' cannot go with '%s': a solid's vertices on the seam need a second "
     "uv, and it keeps one",
     "-u", "--format=",
     [](g given, c choice) {
         // Tests uv as well as seam_uv, so a format that keeps no uv at all is never told that it
         // keeps one.
         return scene(given) && choice.settings.shape.uv && choice.settings.shape.closed &&
                choice.format->uv && !choice.format->seam_uv;
     }},
    {"option '%s' has no meaning with '%s': it writes one mesh", "--solid=placed", "--format=",
     [](g given, c choice) {
         return scene(given) && choice.settings.shape.placed && no_csg(choice);
     }},
    {"option '%s' has no meaning with '%s': the closed face unit is one piece", "--solid=placed",
     "--object=",
     [](g, c choice) {
         // Holds for every format, but a format without CSG has already been refused by the row
         // above, with its own name in the message.
         return choice.settings.shape.placed &&
                choice.settings.shape.object == surface::chosen_object::face;
     }},
    {"option '%s' has no meaning with '%s': only the dome is cut", "--cut", "--object=",
     [](g given, c choice) {
         // Both options must have been given: --cut with the object left to its default is not
         // refused here.
         return scene(given) && choice.cut_given && given.has(option::object) &&
                !cut_object(choice);
     }},
    {"option '%s' has no meaning with '%s': a dual's cut list is at the radius, in its unit",
     "--units", "--dual",
     [](g given, c choice) { return choice.settings.shape.dual && given.has(option::units); }},
    {"option '%s' has no meaning with '%s': a dual's cut list has no cut plan", "--stock", "--dual",
     [](g given, c choice) { return choice.settings.shape.dual && given.has(option::stock); }},
    {"option '%s' cannot go with '%s': a dual's cut list is text or CSV", "--hubs", "--dual",
     [](g given, c choice) { return choice.settings.shape.dual && given.has(option::hubs); }},
    {"option '%s' cannot go with '%s': a dual's cut list is text or CSV", "--format=", "--dual",
     [](g, c choice) { return choice.settings.shape.dual && svg(choice); }},
};

// Gives the word that follows "--object=" in a message.
const char* object_name(surface::chosen_object o) {
    switch (o) {
        case surface::chosen_object::sphere:
            return "sphere";
        case surface::chosen_object::dome:
            return "dome";
        case surface::chosen_object::face:
            return "face";
        case surface::chosen_object::all:
            // Leaves the switch for the return below, which also covers a value outside the
            // enumeration. With no default case, a compiler can warn when a new object is not
            // handled.
            break;
    }
    return "all";
}

}  // namespace

// The span views the constant table, so it stays valid for the whole run and shows the rows in the
// order refusal_of tries them.
std::span<const refusal> all_refusals() {
    return rows;
}

// Returns null when no row applies, else a pointer into the table that the caller must not free.
// choice.format must be set, since the tests read through it; choice.output may be null.
const refusal* refusal_of(const given_options& given, const mesh2_choice& choice) {
    for (const refusal& r : rows) {
        // r has to be a reference: the address of a copy would dangle once the loop is left.
        if (r.applies(given, choice)) return &r;
    }
    return nullptr;
}

// Writes one of a row's names into text as the user would spell it: "--format=" becomes
// "--format=csv" when that is the format, "--object=" becomes "--object=dome", and "-s" stays as
// it is. Call it once for each of the two names.
void refused_name(char* text, std::size_t size, const char* name, const mesh2_choice& choice) {
    // The cut list's options refused with the table's are refused with the
    // hub templates' where those were asked for.
    if (std::strcmp(name, "--struts") == 0 && choice.hubs) name = "--hubs";
    // Measured after the name may have been replaced above. The test for n > 0 below keeps an
    // empty name from reading before its start.
    const std::size_t n = std::strlen(name);
    const char* value = "";
    if (n > 0 && name[n - 1] == '=') {
        // Any name ending in "=" other than "--object=" gets the format's name, so a new option of
        // that form needs a case of its own here.
        value = std::strcmp(name, "--object=") == 0 ? object_name(choice.settings.shape.object)
                                                    : choice.format->name;
    }
    // A result longer than the buffer is cut to fit and still terminated, provided size is not 0.
    std::snprintf(text, size, "%s%s", name, value);
}

}  // namespace brevane::cli
