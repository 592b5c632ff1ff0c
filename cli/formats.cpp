#include "cli/formats.h"

#include <cstring>

#include "cli/mesh2_program.h"
#include "mesh2/scene.h"
#include "obj/obj.h"
#include "off/off.h"
#include "ply/ply.h"
#include "stl/stl.h"
#include "text/message.h"

namespace brevane::cli {

namespace {

// The name of the one object of a mesh format: its POV-Ray name.
void name_object(mesh2_job& job) {
    surface::object_kind kind = surface::object_kind::sphere;
    switch (job.choice.scene.shape.object) {
        case surface::chosen_object::dome:
            kind = surface::object_kind::dome;
            break;
        case surface::chosen_object::face:
            kind = surface::object_kind::face_unit;
            break;
        case surface::chosen_object::sphere:
        case surface::chosen_object::all:
            break;
    }
    mesh2::object_name_of(job.object_name, sizeof job.object_name, job.choice.scene.prefix,
                          job.choice.scene.shape.base, {kind});
}

text::mesh_style style_of(const mesh2_job& job) {
    const mesh2::scene_options& o = job.choice.scene;
    return {job.object_name, o.radius, o.smooth};
}

// The one object as one mesh.
surface::mesh& mesh_of(mesh2_job& job) {
    return *job.surface->object(0).whole;
}

bool prepare_pov(mesh2_job& job) {
    const mesh2::scene_options& o = job.choice.scene;
    job.surface.emplace(o.shape, o.frame ? surface::purpose::frame : surface::purpose::scene);
    if (!job.surface->ready()) return false;
    job.scene.emplace(*job.surface, o);
    return job.scene->ready();
}

void write_pov(mesh2_job& job, text::sink& out) {
    job.scene->write(out);
}

bool prepare_mesh(mesh2_job& job) {
    name_object(job);
    job.surface.emplace(job.choice.scene.shape, surface::purpose::whole);
    return job.surface->ready();
}

bool prepare_obj(mesh2_job& job) {
    if (!prepare_mesh(job)) return false;
    const surface::mesh& m = mesh_of(job);
    job.obj.emplace(m.turns_eighth() && job.choice.scene.radius == 1 ? m.source_vertices() : 0);
    return job.obj->ready();
}

void write_obj(mesh2_job& job, text::sink& out) {
    job.obj->write(out, mesh_of(job), style_of(job));
}

void write_off(mesh2_job& job, text::sink& out) {
    off::write_off(out, mesh_of(job), style_of(job));
}

bool prepare_stl(mesh2_job& job) {
    if (!prepare_mesh(job)) return false;
    const surface::mesh& m = mesh_of(job);
    job.stl.emplace(m.turns_eighth() && !m.has_closing() ? m.source_vertices() : m.vertex_count());
    return job.stl->ready();
}

void write_stl(mesh2_job& job, text::sink& out) {
    job.stl->write(out, mesh_of(job), style_of(job));
}

bool prepare_ply(mesh2_job& job) {
    if (!prepare_mesh(job)) return false;
    job.ply.emplace(mesh_of(job).vertex_count(), job.choice.scene.shape.uv);
    return job.ply->ready();
}

void write_ply(mesh2_job& job, text::sink& out) {
    job.ply->write(out, mesh_of(job), style_of(job));
}

// A mesh's uv entries: the meshes of a surface share one uv map, which
// holds the last one's once written, so each mesh's are worked out again.
std::uint64_t uv_entries(surface::mesh& m) {
    return m.has_uv() && m.work_out_uv() ? m.uv_count() : 0;
}

// A mesh's counts, and its lists of indices as POV-Ray's mesh2 writes them:
// the faces', with normals the normal faces', with uv the uv faces'.
void list_mesh2(surface::mesh& m, bool smooth, text_listing& into) {
    into.vertices += m.vertex_count();
    into.triangles += m.face_count();
    into.add(3 * m.face_count(), m.vertex_count());
    if (smooth && m.has_normal_faces()) into.add(3 * m.face_count(), m.normal_count());
    if (m.has_uv()) into.add(3 * m.face_count(), uv_entries(m));
}

void list_pov(mesh2_job& job, text_listing& into) {
    surface::surface& s = *job.surface;
    for (int k = 0; k < s.object_count(); k++) {
        const surface::declared_object& o = s.object(k);
        switch (o.made_as) {
            case surface::declared_object::form::mesh:
                list_mesh2(*o.whole, job.choice.scene.smooth, into);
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

// OBJ's faces: each corner its vertex, and its uv and normal where written,
// all numbered from 1.
void list_obj(mesh2_job& job, text_listing& into) {
    surface::mesh& m = mesh_of(job);
    into.vertices += m.vertex_count();
    into.triangles += m.face_count();
    into.add(3 * m.face_count(), m.vertex_count(), 1);
    if (m.has_uv()) into.add(3 * m.face_count(), uv_entries(m), 1);
    if (job.choice.scene.smooth) into.add(3 * m.face_count(), m.normal_count(), 1);
}

void list_off(mesh2_job& job, text_listing& into) {
    const surface::mesh& m = mesh_of(job);
    into.vertices += m.vertex_count();
    into.triangles += m.face_count();
    into.add(3 * m.face_count(), m.vertex_count());
}

// STL's and PLY's numbers are binary: the counts alone.
void list_binary(mesh2_job& job, text_listing& into) {
    const surface::mesh& m = mesh_of(job);
    into.vertices += m.vertex_count();
    into.triangles += m.face_count();
}

// The largest radius a text format holds: every coordinate, times it,
// written with ten decimals in at most 255 characters (POV-Ray reads no
// longer number); a binary format's: every coordinate a single float.
constexpr double largest_in_text = 1e243;
constexpr double largest_in_float = 1e38;

}  // namespace

const format_entry formats[5] = {
    {.name = "pov",
     .endings = {".inc", ".pov"},
     .title = "POV-Ray",
     .binary = false,
     .normals = true,
     .flat_normals = true,
     .uv = true,
     .places_copies = true,
     .largest_radius = largest_in_text,
     .largest_radius_text = "1e243",
     .prepare = prepare_pov,
     .write = write_pov,
     .list = list_pov},
    {.name = "obj",
     .endings = {".obj"},
     .title = "Wavefront OBJ",
     .binary = false,
     .normals = true,
     .flat_normals = true,
     .uv = true,
     .places_copies = false,
     .largest_radius = largest_in_text,
     .largest_radius_text = "1e243",
     .prepare = prepare_obj,
     .write = write_obj,
     .list = list_obj},
    {.name = "stl",
     .endings = {".stl"},
     .title = "binary STL",
     .binary = true,
     .normals = false,
     .flat_normals = false,
     .uv = false,
     .places_copies = false,
     .largest_radius = largest_in_float,
     .largest_radius_text = "1e38",
     .prepare = prepare_stl,
     .write = write_stl,
     .list = list_binary},
    {.name = "ply",
     .endings = {".ply"},
     .title = "binary PLY",
     .binary = true,
     .normals = true,
     .flat_normals = false,
     .uv = true,
     .places_copies = false,
     .largest_radius = largest_in_float,
     .largest_radius_text = "1e38",
     .prepare = prepare_ply,
     .write = write_ply,
     .list = list_binary},
    {.name = "off",
     .endings = {".off"},
     .title = "OFF",
     .binary = false,
     .normals = false,
     .flat_normals = false,
     .uv = false,
     .places_copies = false,
     .largest_radius = largest_in_text,
     .largest_radius_text = "1e243",
     .prepare = prepare_mesh,
     .write = write_off,
     .list = list_off},
};

const format_entry* format_named(const char* name) {
    for (const format_entry& f : formats) {
        if (std::strcmp(f.name, name) == 0) return &f;
    }
    return nullptr;
}

const format_entry* format_of_file(const char* path) {
    const std::size_t length = std::strlen(path);
    for (const format_entry& f : formats) {
        for (const char* ending : f.endings) {
            if (ending == nullptr) continue;
            const std::size_t n = std::strlen(ending);
            if (length > n && path[length - n - 1] != '/' &&
                std::strcmp(path + length - n, ending) == 0) {
                return &f;
            }
        }
    }
    return nullptr;
}

}  // namespace brevane::cli
