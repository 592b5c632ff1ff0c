#include "cli/formats.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/choice.h"
#include "cli/mesh2_program.h"
#include "mesh2/names.h"
#include "mesh2/scene.h"
#include "obj/obj.h"
#include "off/off.h"
#include "ply/ply.h"
#include "stl/stl.h"
#include "struts/csv_table.h"
#include "struts/hub_svg.h"
#include "struts/plan_svg.h"
#include "struts/text_table.h"
#include "text/message.h"
#include "text/name_text.h"
#include "threemf/threemf.h"

namespace brevane::cli {

namespace {

// The name of the one object of a mesh format: the name the POV-Ray scene
// declares it by too.
void name_object(mesh2_job& job) {
    surface::object_name_of(job.object_name, sizeof job.object_name, job.choice.settings.prefix,
                            job.choice.settings.shape.base,
                            {one_object(job.choice.settings.shape.object)});
}

text::mesh_style style_of(const mesh2_job& job) {
    const surface::run_settings& o = job.choice.settings;
    return {job.object_name, o.radius, o.smooth};
}

// The one object as one mesh: the object's own, or its frame's closed
// struts and hubs.
surface::mesh& mesh_of(mesh2_job& job) {
    return job.solids_mesh ? *job.solids_mesh : *job.surface->object(0).whole;
}

bool prepare_pov(mesh2_job& job) {
    const surface::run_settings& o = job.choice.settings;
    job.surface.emplace(o.shape, o.frame ? surface::purpose::frame : surface::purpose::scene);
    if (!job.surface->ready()) return false;
    job.scene.emplace(*job.surface, o);
    return job.scene->ready();
}

void write_pov(mesh2_job& job, text::sink& out) {
    job.scene->write(out);
}

void write_pov_scene(mesh2_job& job, text::sink& out) {
    job.scene->write_standalone(out);
}

// The mesh in the format's frame, or --up's: the one object, or its
// frame's struts and hubs, each a closed solid, at the radii chosen or the
// frame's by default, on the unit sphere as the surface is. A dome with no
// triangle is not declared, and has no strut.
bool prepare_mesh(mesh2_job& job) {
    name_object(job);
    const surface::run_settings& o = job.choice.settings;
    job.surface.emplace(o.shape, o.frame ? surface::purpose::frame : surface::purpose::whole);
    if (!job.surface->ready()) return false;
    if (o.frame) {
        const surface::surface& s = *job.surface;
        surface::declared_object none;
        none.made_as = surface::declared_object::form::copies;
        const surface::declared_object* chosen = &none;
        for (int k = 0; k < s.object_count(); k++) {
            if (s.object(k).name.kind == one_object(o.shape.object)) chosen = &s.object(k);
        }
        const surface::frame_radii radii = surface::frame_radii_of(s, o);
        job.solids.emplace(s, *chosen, radii.strut_radius / o.radius, radii.hub_radius / o.radius);
        if (!job.solids->ready()) return false;
        job.solids_mesh.emplace(*job.solids);
    }
    mesh_of(job).set_frame(job.choice.up != nullptr ? *job.choice.up : job.choice.format->frame);
    return true;
}

bool prepare_obj(mesh2_job& job) {
    if (!prepare_mesh(job)) return false;
    const surface::mesh& m = mesh_of(job);
    job.obj.emplace(job.choice.settings.radius == 1 ? m.kept_point_count() : 0);
    return job.obj->ready();
}

void write_obj(mesh2_job& job, text::sink& out) {
    job.obj->write(out, mesh_of(job), style_of(job));
}

bool prepare_off(mesh2_job& job) {
    if (!prepare_mesh(job)) return false;
    const surface::mesh& m = mesh_of(job);
    job.off.emplace(job.choice.settings.radius == 1 ? m.kept_point_count() : 0);
    return job.off->ready();
}

void write_off(mesh2_job& job, text::sink& out) {
    job.off->write(out, mesh_of(job), style_of(job));
}

bool prepare_stl(mesh2_job& job) {
    if (!prepare_mesh(job)) return false;
    const surface::mesh& m = mesh_of(job);
    job.stl.emplace(m.point_count());
    return job.stl->ready();
}

void write_stl(mesh2_job& job, text::sink& out) {
    job.stl->write(out, mesh_of(job), style_of(job));
}

bool prepare_ply(mesh2_job& job) {
    if (!prepare_mesh(job)) return false;
    const surface::run_settings& o = job.choice.settings;
    const surface::mesh& m = mesh_of(job);
    const bool kept = !o.shape.uv && (!o.smooth || o.radius == 1);
    job.ply.emplace(m.vertex_count(), o.shape.uv, kept ? m.kept_point_count() : 0);
    return job.ply->ready();
}

void write_ply(mesh2_job& job, text::sink& out) {
    job.ply->write(out, mesh_of(job), style_of(job));
}

bool prepare_3mf(mesh2_job& job) {
    if (!prepare_mesh(job)) return false;
    const surface::mesh& m = mesh_of(job);
    job.threemf.emplace(job.choice.settings.radius == 1 ? m.kept_point_count() : 0);
    return job.threemf->ready();
}

void write_3mf(mesh2_job& job, text::sink& out) {
    job.threemf->write(out, mesh_of(job), style_of(job));
}

// glTF: an object of copies as a mesh for each kind of piece placed by
// nodes; with uv or closed, the one mesh; a frame as a prism for each kind
// of strut and a ball, placed by a node for each strut and hub.
bool prepare_glb(mesh2_job& job) {
    const surface::run_settings& o = job.choice.settings;
    const surface::shape& shape = o.shape;
    if (o.frame) {
        if (!prepare_mesh(job)) return false;
        job.gltf_frame.emplace(*job.solids, o.radius, o.prefix, job.object_name);
        if (job.gltf_frame->ready() && !job.gltf_frame->fits()) {
            std::snprintf(job.too_large, sizeof job.too_large,
                          "the glTF binary would take %llu bytes, past the 4 GiB its lengths "
                          "hold: choose a smaller split",
                          static_cast<unsigned long long>(job.gltf_frame->file_bytes()));
            return false;
        }
        return job.gltf_frame->ready();
    }
    const bool whole = shape.uv || shape.closed;
    if (whole) {
        if (!prepare_mesh(job)) return false;
    } else {
        name_object(job);
        job.surface.emplace(shape, surface::purpose::scene);
        if (!job.surface->ready()) return false;
    }
    job.gltf.emplace(*job.surface, whole, style_of(job), o.prefix);
    if (!job.gltf->fits()) {
        std::snprintf(job.too_large, sizeof job.too_large,
                      "the glTF binary would take %llu bytes, past the 4 GiB its lengths hold: "
                      "choose a smaller split",
                      static_cast<unsigned long long>(job.gltf->file_bytes()));
        return false;
    }
    return job.gltf->ready();
}

void write_glb(mesh2_job& job, text::sink& out) {
    if (job.gltf_frame) {
        job.gltf_frame->write(out);
    } else {
        job.gltf->write(out);
    }
}

void list_glb(mesh2_job& job, text_listing& into) {
    into.vertices += job.gltf_frame ? job.gltf_frame->vertex_count() : job.gltf->vertex_count();
    into.triangles +=
        job.gltf_frame ? job.gltf_frame->triangle_count() : job.gltf->triangle_count();
}

// glTF's names are JSON strings: printable UTF-8, its quotes and
// backslashes escaped as written.
const char* glb_name_problem(const char*, const char* name) {
    return text::name_problem(name, {longest_object_name, false, ""});
}

// Each format's rule for names: POV-Ray's identifiers for every name the
// scene declares; the one object's name, on a line of its own, for OBJ (where
// "#" starts a comment and "\\" at a line's end goes on to the next) and
// PLY; printable ASCII for STL's 80-byte header after "binary STL of ".
const char* pov_name_problem(const char* prefix, const char*) {
    return mesh2::prefix_problem(prefix);
}

const char* obj_name_problem(const char*, const char* name) {
    return text::name_problem(name, {longest_object_name, false, "#\\"});
}

const char* ply_name_problem(const char*, const char* name) {
    return text::name_problem(name, {longest_object_name, false, ""});
}

const char* stl_name_problem(const char*, const char* name) {
    return text::name_problem(name, {66, true, ""});
}

// 3MF's is an XML attribute's value, written as it is: none of the
// characters XML would read as markup.
const char* threemf_name_problem(const char*, const char* name) {
    return text::name_problem(name, {longest_object_name, false, "<>&\"'"});
}

// The radii each format's numbers hold, every vertex apart from the others
// and every triangle of an area, at every split the format takes, as its
// readers read them. The shortest edge of the finest split (a face at
// frequency 46340, near its corners) is some 2e-5 of the radius.
// - Ten decimals (the texts) round a coordinate by 5e-11 at most: from a
//   radius of 1e-3 on, the shortest edge is 400 times that.
// - Single floats (STL, PLY, and what the readers of OBJ, OFF and 3MF
//   mostly keep: Blender, assimp, slicers) hold 24 bits at any size: the
//   bounds are their range, which a reader's products must stay within: a
//   triangle's area (1e-12, the finest split's triangles above the floats'
//   least normal number, 1.2e-38) and a solid's volume (1e12, its cube
//   below their largest, 3.4e38). A text that floats read is held to both.
// - POV-Ray reads doubles and squares lengths for its triangles' normals:
//   up to 1e150 their squares stay finite.
constexpr double least_in_text = 1e-3;
constexpr double least_in_float = 1e-12;
constexpr double most_in_float = 1e12;
constexpr double most_in_povray = 1e150;

// A mesh's uv entries, listed as its format lists them: the meshes of a
// surface share one uv map, which holds the last one's once written, so
// each mesh's are worked out again.
std::uint64_t uv_entries(surface::mesh& m, surface::uv_list list) {
    return m.has_uv() && m.work_out_uv(list) ? m.uv_count() : 0;
}

// A mesh's counts, and its lists of indices as POV-Ray's mesh2 writes them:
// the faces', with normals the normal faces', with uv the uv faces'.
void list_mesh2(surface::mesh& m, bool smooth, text_listing& into) {
    into.vertices += m.vertex_count();
    into.triangles += m.face_count();
    into.add(3 * m.face_count(), m.vertex_count());
    if (smooth && m.has_normal_faces()) into.add(3 * m.face_count(), m.normal_count());
    if (m.has_uv()) into.add(3 * m.face_count(), uv_entries(m, surface::uv_list::every_vertex));
}

void list_pov(mesh2_job& job, text_listing& into) {
    surface::surface& s = *job.surface;
    for (int k = 0; k < s.object_count(); k++) {
        const surface::declared_object& o = s.object(k);
        switch (o.made_as) {
            case surface::declared_object::form::mesh:
                list_mesh2(*o.whole, job.choice.settings.smooth, into);
                break;
            case surface::declared_object::form::fill:
                into.vertices += o.below->vertex_count();
                into.triangles += o.below->face_count();
                into.add(3 * o.below->face_count(), o.below->vertex_count());
                break;
            case surface::declared_object::form::group:
                o.group->each_strut([&](const auto&, const auto&, std::uint32_t, std::uint32_t) {
                    into.struts++;
                    return true;
                });
                o.group->each_hub([&](const auto&) {
                    into.hubs++;
                    return true;
                });
                break;
            case surface::declared_object::form::copies:
            case surface::declared_object::form::ball:
                break;
        }
    }
}

// A frame's struts and hubs, where the mesh is its closed solids.
void list_solids(const mesh2_job& job, text_listing& into) {
    if (!job.solids) return;
    into.struts += job.solids->strut_count();
    into.hubs += job.solids->hub_count();
}

// OBJ's faces: each corner its vertex, and its uv and normal where written,
// all numbered from 1.
void list_obj(mesh2_job& job, text_listing& into) {
    surface::mesh& m = mesh_of(job);
    list_solids(job, into);
    into.vertices += m.vertex_count();
    into.triangles += m.face_count();
    into.add(3 * m.face_count(), m.vertex_count(), 1);
    if (m.has_uv()) into.add(3 * m.face_count(), uv_entries(m, surface::uv_list::referenced), 1);
    if (job.choice.settings.smooth) into.add(3 * m.face_count(), m.normal_count(), 1);
}

void list_off(mesh2_job& job, text_listing& into) {
    const surface::mesh& m = mesh_of(job);
    list_solids(job, into);
    into.vertices += m.vertex_count();
    into.triangles += m.face_count();
    into.add(3 * m.face_count(), m.vertex_count());
}

// 3MF's model: its triangles' corners numbered from 0, in a zip archive
// whose headers grow with nothing but the model's size.
void list_3mf(mesh2_job& job, text_listing& into) {
    list_off(job, into);
}

// The strut table's counts are its sphere's (cli/mesh2_size.cpp), and its
// bytes are worked out on the table itself: nothing to list.
void list_table(mesh2_job&, text_listing&) {}

// STL's and PLY's numbers are binary: the counts alone.
void list_binary(mesh2_job& job, text_listing& into) {
    const surface::mesh& m = mesh_of(job);
    list_solids(job, into);
    into.vertices += m.vertex_count();
    into.triangles += m.face_count();
}

// The cut list: the job works out its table, its cut plan and the room of
// its lines before the first byte (cli/mesh2_program.h), with the messages
// of what it refuses; then each format writes it.
bool prepare_table(mesh2_job& job) {
    return (job.table.has_value() && job.table->ready()) ||
           (job.dual_table.has_value() && job.dual_table->ready());
}

void write_text(mesh2_job& job, text::sink& out) {
    if (job.dual_table) return job.dual_table->write_text(out);
    struts::write_text_table(out, *job.cuts, *job.table_line);
}

void write_csv(mesh2_job& job, text::sink& out) {
    if (job.dual_table) return job.dual_table->write_csv(out);
    struts::write_csv_table(out, *job.cuts, *job.table_line);
}

// The plan, or with --hubs the hub templates.
void write_svg(mesh2_job& job, text::sink& out) {
    const mesh2_choice& c = job.choice;
    if (c.hubs) {
        struts::write_hub_templates(out, *job.cuts,
                                    c.plate > 0 ? c.plate : struts::default_plate(c.units));
    } else {
        struts::write_plan_svg(out, *job.cuts);
    }
}

const format_entry table[] = {
    {.name = "pov",
     .endings = {".inc"},
     .title = "POV-Ray",
     .summary = "POV-Ray 3.5+ include text, the default",
     .kind = format_kind::scene,
     .binary = false,
     .normals = true,
     .flat_normals = true,
     .uv = true,
     .seam_uv = true,
     .places_copies = true,
     .csg = true,
     .blobs = true,
     .frame = geometry::pov_frame,
     .fixed_frame = false,
     .closed_by_default = false,
     .open_allowed = true,
     .smallest_radius = least_in_text,
     .largest_radius = most_in_povray,
     .radius_range = "1e-3 to 1e150",
     .name_problem = pov_name_problem,
     .prepare = prepare_pov,
     .write = write_pov,
     .list = list_pov},
    {.name = "scene",
     .endings = {".pov"},
     .title = "POV-Ray",
     .summary = "the same with a camera and lights, to render",
     .kind = format_kind::scene,
     .binary = false,
     .normals = true,
     .flat_normals = true,
     .uv = true,
     .seam_uv = true,
     .places_copies = true,
     .csg = true,
     .blobs = true,
     .frame = geometry::pov_frame,
     .fixed_frame = false,
     .closed_by_default = false,
     .open_allowed = true,
     .smallest_radius = least_in_text,
     .largest_radius = most_in_povray,
     .radius_range = "1e-3 to 1e150",
     .name_problem = pov_name_problem,
     .prepare = prepare_pov,
     .write = write_pov_scene,
     .list = list_pov},
    {.name = "obj",
     .endings = {".obj"},
     .title = "Wavefront OBJ",
     .summary = "Wavefront OBJ text, y up",
     .kind = format_kind::mesh,
     .binary = false,
     .normals = true,
     .flat_normals = true,
     .uv = true,
     .seam_uv = true,
     .places_copies = false,
     .csg = false,
     .blobs = false,
     .frame = geometry::y_up_frame,
     .fixed_frame = false,
     .closed_by_default = false,
     .open_allowed = true,
     .smallest_radius = least_in_text,
     .largest_radius = most_in_float,
     .radius_range = "1e-3 to 1e12",
     .name_problem = obj_name_problem,
     .prepare = prepare_obj,
     .write = write_obj,
     .list = list_obj},
    {.name = "stl",
     .endings = {".stl"},
     .title = "binary STL",
     .summary = "binary STL, z up, a solid",
     .kind = format_kind::mesh,
     .binary = true,
     .normals = false,
     .flat_normals = false,
     .uv = false,
     .seam_uv = false,
     .places_copies = false,
     .csg = false,
     .blobs = false,
     .frame = geometry::z_up_frame,
     .fixed_frame = false,
     .closed_by_default = true,
     .open_allowed = true,
     .smallest_radius = least_in_float,
     .largest_radius = most_in_float,
     .radius_range = "1e-12 to 1e12",
     .name_problem = stl_name_problem,
     .prepare = prepare_stl,
     .write = write_stl,
     .list = list_binary},
    {.name = "ply",
     .endings = {".ply"},
     .title = "binary PLY",
     .summary = "binary little-endian PLY, y up",
     .kind = format_kind::mesh,
     .binary = true,
     .normals = true,
     .flat_normals = false,
     .uv = true,
     .seam_uv = false,
     .places_copies = false,
     .csg = false,
     .blobs = false,
     .frame = geometry::y_up_frame,
     .fixed_frame = false,
     .closed_by_default = false,
     .open_allowed = true,
     .smallest_radius = least_in_float,
     .largest_radius = most_in_float,
     .radius_range = "1e-12 to 1e12",
     .name_problem = ply_name_problem,
     .prepare = prepare_ply,
     .write = write_ply,
     .list = list_binary},
    {.name = "off",
     .endings = {".off"},
     .title = "OFF",
     .summary = "OFF text, y up",
     .kind = format_kind::mesh,
     .binary = false,
     .normals = false,
     .flat_normals = false,
     .uv = false,
     .seam_uv = false,
     .places_copies = false,
     .csg = false,
     .blobs = false,
     .frame = geometry::y_up_frame,
     .fixed_frame = false,
     .closed_by_default = false,
     .open_allowed = true,
     .smallest_radius = least_in_text,
     .largest_radius = most_in_float,
     .radius_range = "1e-3 to 1e12",
     .name_problem = nullptr,
     .prepare = prepare_off,
     .write = write_off,
     .list = list_off},
    {.name = "3mf",
     .endings = {".3mf"},
     .title = "3MF",
     .summary = "3MF, z up, a solid in millimetres",
     .kind = format_kind::mesh,
     .binary = true,
     .normals = false,
     .flat_normals = false,
     .uv = false,
     .seam_uv = false,
     .places_copies = false,
     .csg = false,
     .blobs = false,
     .frame = geometry::z_up_frame,
     .fixed_frame = false,
     .closed_by_default = true,
     .open_allowed = false,
     .smallest_radius = least_in_text,
     .largest_radius = most_in_float,
     .radius_range = "1e-3 to 1e12",
     .name_problem = threemf_name_problem,
     .prepare = prepare_3mf,
     .write = write_3mf,
     .list = list_3mf},
    {.name = "glb",
     .endings = {".glb"},
     .title = "glTF",
     .summary = "glTF 2.0 binary, y up, in metres",
     .kind = format_kind::mesh,
     .binary = true,
     .normals = true,
     .flat_normals = false,
     .uv = true,
     .seam_uv = false,
     .places_copies = true,
     .csg = false,
     .blobs = false,
     .frame = gltf::frame,
     .fixed_frame = true,
     .closed_by_default = false,
     .open_allowed = false,
     .smallest_radius = least_in_float,
     .largest_radius = most_in_float,
     .radius_range = "1e-12 to 1e12",
     .name_problem = glb_name_problem,
     .prepare = prepare_glb,
     .write = write_glb,
     .list = list_glb},
    {.name = "text",
     .endings = {".txt"},
     .title = "the strut table's text",
     .summary = "the cut list as text, the default",
     .kind = format_kind::table,
     .binary = false,
     .normals = false,
     .flat_normals = false,
     .uv = false,
     .seam_uv = false,
     .places_copies = false,
     .csg = false,
     .blobs = false,
     .frame = geometry::pov_frame,
     .fixed_frame = false,
     .closed_by_default = false,
     .open_allowed = false,
     .smallest_radius = struts::smallest_radius,
     .largest_radius = struts::largest_radius,
     .radius_range = struts::radius_range,
     .name_problem = nullptr,
     .prepare = prepare_table,
     .write = write_text,
     .list = list_table},
    {.name = "csv",
     .endings = {".csv"},
     .title = "CSV",
     .summary = "the cut list as CSV, with a header row",
     .kind = format_kind::table,
     .binary = false,
     .normals = false,
     .flat_normals = false,
     .uv = false,
     .seam_uv = false,
     .places_copies = false,
     .csg = false,
     .blobs = false,
     .frame = geometry::pov_frame,
     .fixed_frame = false,
     .closed_by_default = false,
     .open_allowed = false,
     .smallest_radius = struts::smallest_radius,
     .largest_radius = struts::largest_radius,
     .radius_range = struts::radius_range,
     .name_problem = nullptr,
     .prepare = prepare_table,
     .write = write_csv,
     .list = list_table},
    {.name = "svg",
     .endings = {".svg"},
     .title = "SVG",
     .summary = "the plan, or --hubs' templates, as SVG",
     .kind = format_kind::table,
     .binary = false,
     .normals = false,
     .flat_normals = false,
     .uv = false,
     .seam_uv = false,
     .places_copies = false,
     .csg = false,
     .blobs = false,
     .frame = geometry::pov_frame,
     .fixed_frame = false,
     .closed_by_default = false,
     .open_allowed = false,
     .smallest_radius = struts::smallest_radius,
     .largest_radius = struts::largest_radius,
     .radius_range = struts::radius_range,
     .name_problem = nullptr,
     .prepare = prepare_table,
     .write = write_svg,
     .list = list_table},
};

bool ends_in(const char* path, std::size_t length, const char* ending) {
    const std::size_t n = std::strlen(ending);
    if (length <= n || path[length - n - 1] == '/') return false;
    for (std::size_t k = 0; k < n; k++) {
        char c = path[length - n + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != ending[k]) return false;
    }
    return true;
}

}  // namespace

std::span<const format_entry> all_formats() {
    return table;
}

const format_entry& default_format(bool for_table) {
    for (const format_entry& f : table) {
        if ((f.kind == format_kind::table) == for_table) return f;
    }
    return table[0];
}

const format_entry* format_named(const char* name) {
    for (const format_entry& f : table) {
        if (std::strcmp(f.name, name) == 0) return &f;
    }
    return nullptr;
}

const format_entry* format_of_file(const char* path) {
    const std::size_t length = std::strlen(path);
    for (const format_entry& f : table) {
        for (const char* ending : f.endings) {
            if (ending != nullptr && ends_in(path, length, ending)) return &f;
        }
    }
    return nullptr;
}

void list_formats(char* text, std::size_t size, bool for_table, bool endings) {
    const char* items[3 * std::size(table)];
    std::size_t count = 0;
    for (const format_entry& f : table) {
        if ((f.kind == format_kind::table) != for_table) continue;
        if (!endings) {
            items[count++] = f.name;
            continue;
        }
        for (const char* ending : f.endings) {
            if (ending != nullptr) items[count++] = ending;
        }
    }
    std::size_t used = 0;
    text[0] = '\0';
    for (std::size_t k = 0; k < count && used < size; k++) {
        const char* join = k == 0 ? "" : k + 1 == count ? " or " : ", ";
        used += static_cast<std::size_t>(
            std::snprintf(text + used, size - used, "%s%s", join, items[k]));
    }
}

}  // namespace brevane::cli
