// A scene that renders as it is (scene_writer::write_standalone): the
// declarations between a prologue and a camera, lights and the object.
#include <cmath>
#include <cstdio>

#include "geometry/base.h"
#include "geometry/vector.h"
#include "mesh2/scene.h"
#include "surface/names.h"
#include "text/point_text.h"

namespace brevane::mesh2 {

namespace {

// The object a scene of its own shows: the dome where it is declared, else
// the sphere, else the face unit.
const surface::declared_object* shown_object(surface::surface& s) {
    const surface::declared_object* shown = nullptr;
    int rank = 0;
    for (int k = 0; k < s.object_count(); k++) {
        const surface::declared_object& o = s.object(k);
        const int r = o.name.kind == surface::object_kind::dome        ? 3
                      : o.name.kind == surface::object_kind::sphere    ? 2
                      : o.name.kind == surface::object_kind::face_unit ? 1
                                                                       : 0;
        if (r > rank) {
            rank = r;
            shown = &o;
        }
    }
    return shown;
}

}  // namespace

void scene_writer::write_standalone(text::sink& out) {
    out.put("#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n\n");
    write(out);
    const surface::declared_object* shown = shown_object(s_);
    if (shown == nullptr || out.failed()) return;
    const bool dome = shown->name.kind == surface::object_kind::dome;
    const bool face = shown->name.kind == surface::object_kind::face_unit;
    char radius[name_room], base[name_room], line[1024];
    surface::value_name_of(radius, sizeof radius, options_.prefix, "radius");
    surface::value_name_of(base, sizeof base, options_.prefix,
                           options_.frame ? "frame_base_height" : "base_height");
    // The dome stands on a floor, seen from above its rim; the sphere floats
    // before the camera, which looks at its centre, and the face unit is
    // seen from straight out over its middle. All of it at the radius.
    if (face) {
        const geometry::triangle t = geometry::face_triangle(s_.base(), 0);
        const geometry::vertex middle =
            geometry::unit({t.a.x + t.b.x + t.c.x, t.a.y + t.b.y + t.c.y, t.a.z + t.b.z + t.c.z});
        char at[128];
        text::format_point_signless_zero(at, middle)[0] = '\0';
        std::snprintf(line, sizeof line,
                      "\n\n// The scene: a camera, lights and the object, at the radius.\n"
                      "camera { location %s * 4.5 * %s look_at %s * 0.8 * %s angle 30 }\n"
                      "light_source { %s * 9 * %s + <-2, 3, -1> * %s color rgb 1 }\n",
                      at, radius, at, radius, at, radius, radius);
    } else {
        std::snprintf(line, sizeof line,
                      "\n\n// The scene: a camera, lights and the object, at the radius.\n"
                      "camera { location <1.2, %s, -5.5> * %s look_at <0, %s, 0> * %s angle 30 "
                      "}\n"
                      "light_source { <-4, 6, -8> * %s color rgb 1 }\n",
                      dome ? "2.4" : "1.6", radius, dome ? "0.35" : "0", radius, radius);
    }
    out.put(line);
    std::snprintf(line, sizeof line,
                  "light_source { <6, 3, -4> * %s color rgb 0.3 shadowless }\n"
                  "background { color rgb <0.05, 0.07, 0.12> }\n",
                  radius);
    out.put(line);
    if (dome) {
        std::snprintf(line, sizeof line,
                      "plane {\n"
                      "\ty, 0\n"
                      "\ttexture {\n"
                      "\t\tpigment { checker color rgb 0.55 color rgb 0.35 scale 0.5 * %s }\n"
                      "\t\tfinish { ambient 0.1 diffuse 0.7 }\n"
                      "\t}\n"
                      "}\n",
                      radius);
        out.put(line);
    }
    out.put("object {\n\t");
    put_name(out, shown->name);
    out.put("\n");
    if (dome) {
        std::snprintf(line, sizeof line, "\ttranslate -%s * y\n", base);
        out.put(line);
    }
    out.put(
        "\ttexture {\n"
        "\t\tpigment { color rgb <0.95, 0.62, 0.18> }\n"
        "\t\tfinish { ambient 0.08 diffuse 0.8 phong 0.4 }\n"
        "\t}\n"
        "}\n");
}

}  // namespace brevane::mesh2
