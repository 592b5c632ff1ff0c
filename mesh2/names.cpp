#include "mesh2/names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>

namespace brevane::mesh2 {

namespace {

// The words of POV-Ray 3.7's scene language, which no identifier may be:
// its keywords and its built-in identifiers (x, y, z, t, u, v, pi, ...), in
// strcmp's order. Each fails "#declare WORD = 1;" in POV-Ray 3.7.
constexpr const char* reserved[] = {
    "aa_level",
    "aa_threshold",
    "abs",
    "absorption",
    "accuracy",
    "acos",
    "acosh",
    "adaptive",
    "adc_bailout",
    "agate",
    "agate_turb",
    "albedo",
    "all",
    "all_intersections",
    "alpha",
    "altitude",
    "always_sample",
    "ambient",
    "ambient_light",
    "angle",
    "anisotropy",
    "aoi",
    "aperture",
    "append",
    "arc_angle",
    "area_illumination",
    "area_light",
    "array",
    "asc",
    "ascii",
    "asin",
    "asinh",
    "assumed_gamma",
    "atan",
    "atan2",
    "atanh",
    "autostop",
    "average",
    "b_spline",
    "background",
    "bezier_spline",
    "bicubic_patch",
    "bitwise_and",
    "bitwise_or",
    "bitwise_xor",
    "black_hole",
    "blob",
    "blue",
    "blur_samples",
    "bmp",
    "bokeh",
    "bounded_by",
    "box",
    "boxed",
    "bozo",
    "break",
    "brick",
    "brick_size",
    "brightness",
    "brilliance",
    "bump_map",
    "bump_size",
    "bumps",
    "camera",
    "case",
    "caustics",
    "ceil",
    "cells",
    "charset",
    "checker",
    "chr",
    "circular",
    "clipped_by",
    "clock",
    "clock_on",
    "collect",
    "color",
    "color_map",
    "colour",
    "colour_map",
    "component",
    "composite",
    "concat",
    "cone",
    "confidence",
    "conic_sweep",
    "conserve_energy",
    "contained_by",
    "control0",
    "control1",
    "coords",
    "cos",
    "cosh",
    "count",
    "crackle",
    "crand",
    "cube",
    "cubic",
    "cubic_spline",
    "cubic_wave",
    "cutaway_textures",
    "cylinder",
    "cylindrical",
    "datetime",
    "debug",
    "declare",
    "default",
    "defined",
    "degrees",
    "density",
    "density_file",
    "density_map",
    "dents",
    "deprecated",
    "df3",
    "difference",
    "diffuse",
    "dimension_size",
    "dimensions",
    "direction",
    "disc",
    "dispersion",
    "dispersion_samples",
    "dist_exp",
    "distance",
    "div",
    "double_illuminate",
    "dtag",
    "eccentricity",
    "else",
    "elseif",
    "emission",
    "end",
    "error",
    "error_bound",
    "evaluate",
    "exp",
    "expand_thresholds",
    "exponent",
    "exr",
    "exterior",
    "extinction",
    "face_indices",
    "facets",
    "fade_color",
    "fade_colour",
    "fade_distance",
    "fade_power",
    "falloff",
    "falloff_angle",
    "false",
    "fclose",
    "file_exists",
    "filter",
    "finish",
    "fisheye",
    "flatness",
    "flip",
    "floor",
    "focal_point",
    "fog",
    "fog_alt",
    "fog_offset",
    "fog_type",
    "fopen",
    "for",
    "form",
    "frequency",
    "fresnel",
    "function",
    "gamma",
    "gather",
    "gif",
    "global_lights",
    "global_settings",
    "gradient",
    "granite",
    "gray",
    "gray_threshold",
    "green",
    "hdr",
    "height_field",
    "hexagon",
    "hf_gray_16",
    "hierarchy",
    "hollow",
    "hypercomplex",
    "if",
    "ifdef",
    "iff",
    "ifndef",
    "image_map",
    "image_pattern",
    "importance",
    "include",
    "inside",
    "inside_vector",
    "int",
    "interior",
    "interior_texture",
    "internal",
    "interpolate",
    "intersection",
    "intervals",
    "inverse",
    "ior",
    "irid",
    "irid_wavelength",
    "isosurface",
    "jitter",
    "jpeg",
    "julia",
    "julia_fractal",
    "lambda",
    "lathe",
    "leopard",
    "light_group",
    "light_source",
    "linear_spline",
    "linear_sweep",
    "ln",
    "load_file",
    "local",
    "location",
    "log",
    "look_at",
    "looks_like",
    "low_error_factor",
    "macro",
    "magnet",
    "major_radius",
    "mandel",
    "map_type",
    "marble",
    "material",
    "material_map",
    "matrix",
    "max",
    "max_extent",
    "max_gradient",
    "max_intersections",
    "max_iteration",
    "max_sample",
    "max_trace",
    "max_trace_level",
    "maximum_reuse",
    "media",
    "media_attenuation",
    "media_interaction",
    "merge",
    "mesh",
    "mesh2",
    "mesh_camera",
    "metallic",
    "method",
    "metric",
    "min",
    "min_extent",
    "minimum_reuse",
    "mm_per_unit",
    "mod",
    "mortar",
    "natural_spline",
    "nearest_count",
    "no",
    "no_bump_scale",
    "no_image",
    "no_radiosity",
    "no_reflection",
    "no_shadow",
    "noise_generator",
    "normal",
    "normal_indices",
    "normal_map",
    "normal_vectors",
    "now",
    "number_of_sides",
    "number_of_tiles",
    "number_of_waves",
    "object",
    "octaves",
    "off",
    "offset",
    "omega",
    "omnimax",
    "on",
    "once",
    "onion",
    "open",
    "orient",
    "orientation",
    "orthographic",
    "ovus",
    "panoramic",
    "parallel",
    "parametric",
    "pass_through",
    "pattern",
    "pavement",
    "perspective",
    "pgm",
    "phase",
    "phong",
    "phong_size",
    "photons",
    "pi",
    "pigment",
    "pigment_map",
    "pigment_pattern",
    "planar",
    "plane",
    "png",
    "point_at",
    "poly",
    "poly_wave",
    "polygon",
    "polynomial",
    "pot",
    "pow",
    "ppm",
    "precision",
    "precompute",
    "premultiplied",
    "pretrace_end",
    "pretrace_start",
    "prism",
    "prod",
    "projected_through",
    "pwr",
    "quadratic_spline",
    "quadric",
    "quartic",
    "quaternion",
    "quick_color",
    "quick_colour",
    "quilted",
    "radial",
    "radians",
    "radiosity",
    "radius",
    "rainbow",
    "ramp_wave",
    "rand",
    "range",
    "ratio",
    "read",
    "reciprocal",
    "recursion_limit",
    "red",
    "reflection",
    "reflection_exponent",
    "refraction",
    "render",
    "repeat",
    "rgb",
    "rgbf",
    "rgbft",
    "rgbt",
    "right",
    "ripples",
    "rotate",
    "roughness",
    "samples",
    "save_file",
    "scale",
    "scallop_wave",
    "scattering",
    "seed",
    "select",
    "shadowless",
    "sin",
    "sine_wave",
    "sinh",
    "sint16be",
    "sint16le",
    "sint32be",
    "sint32le",
    "sint8",
    "size",
    "sky",
    "sky_sphere",
    "slice",
    "slope",
    "slope_map",
    "smooth",
    "smooth_triangle",
    "solid",
    "sor",
    "spacing",
    "specular",
    "sphere",
    "sphere_sweep",
    "spherical",
    "spiral1",
    "spiral2",
    "spline",
    "split_union",
    "spotlight",
    "spotted",
    "sqr",
    "sqrt",
    "square",
    "srgb",
    "srgbf",
    "srgbft",
    "srgbt",
    "statistics",
    "steps",
    "str",
    "strcmp",
    "strength",
    "strlen",
    "strlwr",
    "strupr",
    "sturm",
    "substr",
    "subsurface",
    "sum",
    "superellipsoid",
    "switch",
    "sys",
    "t",
    "tan",
    "tanh",
    "target",
    "text",
    "texture",
    "texture_list",
    "texture_map",
    "tga",
    "thickness",
    "threshold",
    "tiff",
    "tightness",
    "tile2",
    "tiles",
    "tiling",
    "tolerance",
    "toroidal",
    "torus",
    "trace",
    "transform",
    "translate",
    "translucency",
    "transmit",
    "triangle",
    "triangle_wave",
    "triangular",
    "true",
    "ttf",
    "turb_depth",
    "turbulence",
    "type",
    "u",
    "u_steps",
    "uint16be",
    "uint16le",
    "uint8",
    "ultra_wide_angle",
    "undef",
    "union",
    "up",
    "use_alpha",
    "use_color",
    "use_colour",
    "use_index",
    "utf8",
    "uv_indices",
    "uv_mapping",
    "uv_vectors",
    "v",
    "v_steps",
    "val",
    "variance",
    "vaxis_rotate",
    "vcross",
    "vdot",
    "version",
    "vertex_vectors",
    "vlength",
    "vnormalize",
    "vrotate",
    "vstr",
    "vturbulence",
    "warning",
    "warp",
    "water_level",
    "waves",
    "while",
    "width",
    "wood",
    "wrinkles",
    "write",
    "x",
    "xyz",
    "y",
    "yes",
    "z",
    "zz",
};

// The identifiers POV-Ray 3.7 declares itself before a scene's first line,
// in strcmp's order. A scene may declare them again, but then loses
// POV-Ray's own (after "#declare image_width = ...", the usual camera's
// "right x*image_width/image_height" no longer parses). Each is a value with
// no declaration, "#declare P = WORD;" parses, and is none of the words
// above; asked of every identifier that POV-Ray 3.7.0.10's program holds,
// no other is.
constexpr const char* predeclared[] = {
    "clock_delta", "final_clock",   "final_frame",   "frame_number",    "image_height",
    "image_width", "initial_clock", "initial_frame", "input_file_name",
};

bool in(std::span<const char* const> words, const char* word) {
    return std::binary_search(words.begin(), words.end(), word,
                              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

bool is_reserved(const char* word) {
    return in(reserved, word);
}

bool is_predeclared(const char* word) {
    return in(predeclared, word);
}

constexpr const char* values[] = {"radius",       "base_height", "frame_base_height",
                                  "strut_radius", "hub_radius",  "strut_texture",
                                  "hub_texture"};

// The face unit by its share of the sphere: a face of the base, or a
// pattern's third of one.
const char* face_unit_suffix(geometry::base_kind base, bool third) {
    switch (base) {
        case geometry::base_kind::icosahedron:
            return third ? "_sixtieth" : "_twentieth";
        case geometry::base_kind::tetrahedron:
            return third ? "_twelfth" : "_quarter";
        case geometry::base_kind::octahedron:
            break;
    }
    return third ? "_twenty_fourth" : "_eighth";
}

}  // namespace

void object_name_of(char* text, std::size_t size, const char* prefix, geometry::base_kind base,
                    const surface::object_name& name) {
    switch (name.kind) {
        case surface::object_kind::face_unit:
            std::snprintf(text, size, "%s%s", prefix, face_unit_suffix(base, name.third));
            return;
        case surface::object_kind::part:
            std::snprintf(text, size, "%s_hemisphere_part_%d", prefix, name.part + 1);
            return;
        case surface::object_kind::dome:
            std::snprintf(text, size, "%s_hemisphere", prefix);
            return;
        case surface::object_kind::sphere:
            std::snprintf(text, size, "%s", prefix);
            return;
        case surface::object_kind::hub:
            std::snprintf(text, size, "%s_frame_hub", prefix);
            return;
        case surface::object_kind::edge_group:
            std::snprintf(text, size, "%s_frame_edge", prefix);
            return;
        case surface::object_kind::face_group:
            std::snprintf(text, size, "%s_frame_face", prefix);
            return;
        case surface::object_kind::fill:
            std::snprintf(text, size, "%s_hemisphere_fill", prefix);
            return;
        case surface::object_kind::trim:
            std::snprintf(text, size, "%s_hemisphere_trim", prefix);
            return;
    }
}

void value_name_of(char* text, std::size_t size, const char* prefix, const char* what) {
    std::snprintf(text, size, "%s_%s", prefix, what);
}

const char* prefix_problem(const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    if (length == 0 || !(std::isalpha(static_cast<unsigned char>(prefix[0])) || prefix[0] == '_')) {
        return "it must start with a letter or '_'";
    }
    for (const char* p = prefix; *p != '\0'; p++) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (!(c < 128 && (std::isalnum(c) || c == '_'))) {
            return "it may hold letters, digits and '_' alone";
        }
    }
    if (length > longest_name) return "every name it starts must be at most 40 characters long";
    // Every name it makes: each object's, of every base and part,
    // and the values'.
    bool too_long = false, word = false, declared = false;
    char text[2 * name_room];
    auto check = [&]() {
        too_long = too_long || std::strlen(text) > longest_name;
        word = word || is_reserved(text);
        declared = declared || is_predeclared(text);
    };
    for (geometry::base_kind base :
         {geometry::base_kind::octahedron, geometry::base_kind::icosahedron,
          geometry::base_kind::tetrahedron}) {
        for (int kind = 0; kind <= static_cast<int>(surface::object_kind::trim); kind++) {
            for (int part = 0; part < surface::max_parts; part++) {
                for (bool third : {false, true}) {
                    object_name_of(text, sizeof text, prefix, base,
                                   {static_cast<surface::object_kind>(kind), part, third});
                    check();
                }
            }
        }
    }
    for (const char* what : values) {
        value_name_of(text, sizeof text, prefix, what);
        check();
    }
    if (too_long) return "every name it starts must be at most 40 characters long";
    if (word) return "a name it starts would be a word of POV-Ray's language";
    if (declared) return "a name it starts would hide an identifier that POV-Ray declares itself";
    return nullptr;
}

std::span<const char* const> povray_words() {
    return reserved;
}

std::span<const char* const> povray_identifiers() {
    return predeclared;
}

}  // namespace brevane::mesh2
