#include "mesh2/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "geometry/vector.h"
#include "scene/scene.h"
#include "surface/names.h"
#include "text/format.h"
#include "text/point_text.h"

namespace brevane::mesh2 {

namespace {

// The memory the scene's writing keeps: the kept points' texts where a
// mesh's vertices are moves of them, or where its vertices are kept points
// listed again as normals, and a frame's classes for its largest group.
std::uint64_t kept_texts_wanted(surface::surface& s, const surface::run_settings& options) {
    std::uint64_t wanted = 0;
    if (options.radius != 1) return 0;
    for (int k = 0; k < s.object_count(); k++) {
        const surface::declared_object& o = s.object(k);
        if (o.made_as != surface::declared_object::form::mesh) continue;
        if (o.whole->kept_point_count() != 0) {
            wanted = o.whole->kept_point_count();
        } else if (o.whole->vertices_are_kept_points() && options.smooth) {
            wanted = o.whole->vertex_count();
        }
    }
    return wanted;
}

std::uint64_t most_hubs(surface::surface& s) {
    std::uint64_t most = 0;
    for (int k = 0; k < s.object_count(); k++) {
        const surface::declared_object& o = s.object(k);
        if (o.made_as == surface::declared_object::form::group) {
            most = std::max(most, o.group->hub_numbers());
        }
    }
    return most;
}

}  // namespace

scene_writer::scene_writer(surface::surface& s, const surface::run_settings& options)
    : s_(s), options_(options), texts_(kept_texts_wanted(s, options)) {
    surface::value_name_of(strut_texture_, sizeof strut_texture_, options.prefix, "strut_texture");
    surface::value_name_of(hub_texture_, sizeof hub_texture_, options.prefix, "hub_texture");
    if (options.frame) {
        const surface::frame_radii radii = surface::frame_radii_of(s, options);
        shape_ = {radii.strut_radius, radii.hub_radius};
        // Where the split has few kinds of strut, the kinds, the cut list's,
        // from the face unit's points, and the tables of a group's struts
        // written kind by kind; else the classes alone.
        bool by_kind = false;
        if (s.chosen().dual) {
            // A dual's, from its sphere's edges.
            const surface::framework edges(*s.dual_sphere());
            geometry::table<double> lengths(s.dual_sphere()->edge_count());
            std::uint64_t count = 0;
            if (!lengths.empty()) {
                edges.each_strut([&](const geometry::vertex& a, const geometry::vertex& b,
                                     std::uint32_t, std::uint32_t) {
                    lengths[count++] = geometry::distance(a, b);
                    return true;
                });
                kinds_.emplace(lengths.data(), count);
                by_kind = !kinds_->ready() || kinds_->count() <= frame::most_textured_kinds;
                if (!by_kind) kinds_.reset();
            }
        } else if (surface::strut_kinds::lengths_up_to(s.face(), frame::most_textured_kinds) <=
                   frame::most_textured_kinds) {
            kinds_.emplace(s.face());
            by_kind = !kinds_->ready() || kinds_->count() <= frame::most_textured_kinds;
        }
        struts_.emplace(most_hubs(s), by_kind);
    }
}

frame::textures scene_writer::textures() const {
    return {strut_texture_, hub_texture_, options_.prefix};
}

void scene_writer::put_name(text::sink& out, const surface::object_name& name) {
    char text[name_room];
    surface::object_name_of(text, sizeof text, options_.prefix, s_.chosen().base, name);
    out.put(text);
}

// "#declare PREFIX_what = VALUE;\n", the value with ten decimals.
void scene_writer::put_value(text::sink& out, const char* what, double value) {
    char name[name_room];
    surface::value_name_of(name, sizeof name, options_.prefix, what);
    char* p = out.room();
    p += std::snprintf(p, 16 + name_room, "#declare %s = ", name);
    p = text::format_coordinate(p, value);
    std::memcpy(p, ";\n", 2);
    out.commit(p + 2);
}

namespace {

// " rotate <x, y, z>", " matrix <...>" or " translate <x, y, z>" of a copy,
// a move times the radius: a turn in whole degrees spelled as POV-Ray's
// rotate, a map that keeps the axes as its translate, nothing for a copy
// placed as it is.
void put_transform(text::sink& out, const surface::transform& t, double radius) {
    if (surface::is_identity(t)) return;
    char* p = out.room();
    if (t.in_degrees) {
        p += std::snprintf(p, 64, " rotate <%d, %d, %d>", t.degrees[0], t.degrees[1], t.degrees[2]);
    } else if (surface::keeps_axes(t)) {
        std::memcpy(p, " translate ", 11);
        p = text::format_point_signless_zero(
            p + 11, {t.shift.x * radius, t.shift.y * radius, t.shift.z * radius});
    } else {
        std::memcpy(p, " matrix <", 9);
        p += 9;
        for (double value : t.matrix) {
            p = text::format_signless_zero(p, value);
            std::memcpy(p, ", ", 2);
            p += 2;
        }
        if (t.shift.x == 0 && t.shift.y == 0 && t.shift.z == 0) {
            std::memcpy(p, "0, 0, 0>", 8);
            p += 8;
        } else {
            const double shift[3] = {t.shift.x * radius, t.shift.y * radius, t.shift.z * radius};
            for (int k = 0; k < 3; k++) {
                p = text::format_signless_zero(p, shift[k]);
                std::memcpy(p, k < 2 ? ", " : ">", k < 2 ? 2 : 1);
                p += k < 2 ? 2 : 1;
            }
        }
    }
    out.commit(p);
}

}  // namespace

// "union {\n", "\tobject { NAME [placed] }\n" for each copy, "}\n"; one
// copy alone, "object { NAME [placed] }\n", for POV-Ray warns of a union of
// one object. Cut at the base or trimmed, the same inside "intersection
// {\n" with "\tplane { -y, -BASE }\n", which keeps what lies above y =
// BASE, and "\tobject { TRIM inverse }\n", which takes the trim away.
void scene_writer::put_copies(text::sink& out, const surface::declared_object& o) {
    const bool cut = o.cut_at_base || o.trimmed;
    const char* indent = cut ? "\t" : "";
    if (cut) out.put("intersection {\n");
    auto put_copy = [&](const surface::copy& c) {
        out.put("object { ");
        put_name(out, c.of);
        put_transform(out, c.how, options_.radius);
        out.put(" }\n");
    };
    if (o.copy_count == 1) {
        out.put(indent);
        put_copy(o.copies[0]);
    } else {
        out.put(indent);
        out.put("union {\n");
        for (int k = 0; k < o.copy_count; k++) {
            out.put(indent);
            out.put("\t");
            put_copy(o.copies[k]);
        }
        out.put(indent);
        out.put("}\n");
    }
    if (o.cut_at_base) {
        char* p = out.room();
        std::memcpy(p, "\tplane { -y, ", 13);
        p = text::format_signless_zero(p + 13, -o.base * options_.radius);
        std::memcpy(p, " }\n", 3);
        out.commit(p + 3);
    }
    if (o.trimmed) {
        out.put("\tobject { ");
        put_name(out, {surface::object_kind::trim});
        out.put(" inverse }\n");
    }
    if (cut) out.put("}\n");
}

// "#declare NAME =", after two empty lines; the dome's and the sphere's, as
// brevane writes them, with a blank after "=".
void scene_writer::declare(text::sink& out, const surface::declared_object& o) {
    out.put("\n\n#declare ");
    put_name(out, o.name);
    const bool blank =
        o.name.kind == surface::object_kind::dome || o.name.kind == surface::object_kind::sphere;
    out.put(blank ? " = \n" : " =\n");
    switch (o.made_as) {
        case surface::declared_object::form::mesh:
            write_mesh2(out, *o.whole, options_.smooth, texts_, options_.radius);
            return;
        case surface::declared_object::form::copies:
            put_copies(out, o);
            return;
        case surface::declared_object::form::group:
            frame::write_group(out, shape_, *struts_, *o.group, kinds_ ? &*kinds_ : nullptr,
                               textures(), options_.radius);
            return;
        case surface::declared_object::form::ball:
            frame::write_ball(out, shape_.hub_radius, textures());
            return;
        case surface::declared_object::form::fill:
            write_fill(out, *o.below, texts_, options_.radius);
            return;
    }
}

void scene_writer::write(text::sink& out) {
    scene::write_header(out, "brevane-mesh2");
    put_value(out, "radius", options_.radius);
    const double base = s_.base_height();
    if (!std::isnan(base)) put_value(out, "base_height", base * options_.radius);
    if (options_.frame) {
        put_value(out, "strut_radius", shape_.strut_radius);
        put_value(out, "hub_radius", shape_.hub_radius);
        // The lowest point of the frame's dome: its lowest hubs' balls, or
        // the round ends of the struts there where they are the thicker.
        if (!std::isnan(base)) {
            put_value(out, "frame_base_height",
                      base * options_.radius - std::max(shape_.strut_radius, shape_.hub_radius));
        }
    }
    for (int k = 0; k < s_.object_count() && !out.failed(); k++) declare(out, s_.object(k));
}

}  // namespace brevane::mesh2
