#include "gltf/frame.h"

#include <algorithm>
#include <cmath>

#include "geometry/frame.h"
#include "geometry/vector.h"
#include "gltf/glb.h"
#include "gltf/gltf.h"
#include "text/letters.h"
#include "text/palette.h"

namespace brevane::gltf {

namespace {

// Lengths closer than this, on the unit sphere, are one kind, as the cut
// list has them.
constexpr double same_length = 1e-9;

// The room of a node's text (a name, sixteen numbers, a mesh's number) and
// of a mesh's, with its accessors, views and material.
constexpr std::uint64_t json_per_node = 1200;
constexpr std::uint64_t json_per_mesh = 1200;

constexpr std::uint64_t prism_bytes = 12 * surface::prism_vertices + 12 * surface::prism_faces;
constexpr std::uint64_t ball_bytes = 12 * surface::ball_vertices + 12 * surface::ball_faces;

geometry::vertex framed(const geometry::vertex& p) {
    return geometry::in_frame(frame, p);
}

// A point's floats as written: coordinates times the radius.
struct box {
    float low[3], high[3];
    bool empty = true;
    void note(const geometry::vertex& p) {
        const float q[3] = {static_cast<float>(p.x), static_cast<float>(p.y),
                            static_cast<float>(p.z)};
        for (int k = 0; k < 3; k++) {
            if (empty || q[k] < low[k]) low[k] = q[k];
            if (empty || q[k] > high[k]) high[k] = q[k];
        }
        empty = false;
    }
};

}  // namespace

frame_writer::frame_writer(const surface::frame_solids& f, double radius, const char* prefix,
                           const char* name)
    : f_(f), radius_(radius), prefix_(prefix), name_(name) {
    ready_ = plan();
}

std::uint64_t frame_writer::bin_bytes() const {
    return kinds_ * prism_bytes + ball_bytes;
}

std::uint64_t frame_writer::file_bytes() const {
    return glb::file_bytes(json_length_, bin_bytes());
}

bool frame_writer::fits() const {
    return ready_ && file_bytes() <= largest_file;
}

std::uint64_t frame_writer::vertex_count() const {
    return kinds_ * surface::prism_vertices + surface::ball_vertices;
}

std::uint64_t frame_writer::triangle_count() const {
    return kinds_ * surface::prism_faces + surface::ball_faces;
}

bool frame_writer::plan() {
    const std::uint64_t struts = f_.strut_count();
    geometry::table<double> all(struts != 0 ? struts : 1);
    kind_ = geometry::table<std::uint32_t>(struts != 0 ? struts : 1);
    if (all.empty() || kind_.empty()) return false;
    std::uint64_t k = 0;
    f_.each_strut([&](const geometry::vertex& a, const geometry::vertex& b) {
        all[k++] = geometry::length_of(geometry::difference(b, a));
        return true;
    });
    // The kinds: the lengths sorted, a kind starting wherever one is more
    // than same_length longer than the one before it; a strut's kind the
    // last whose shortest length is not longer than its own.
    geometry::table<double> sorted(struts != 0 ? struts : 1);
    if (sorted.empty()) return false;
    std::copy(all.data(), all.data() + struts, sorted.data());
    std::sort(sorted.data(), sorted.data() + struts);
    kinds_ = 0;
    for (std::uint64_t s = 0; s < struts; s++) {
        kinds_ += s == 0 || sorted[s] - sorted[s - 1] > same_length;
    }
    lengths_ = geometry::table<double>(kinds_ != 0 ? kinds_ : 1);
    if (lengths_.empty()) return false;
    std::uint64_t kind = 0;
    for (std::uint64_t s = 0; s < struts; s++) {
        if (s != 0 && sorted[s] - sorted[s - 1] > same_length) lengths_[++kind] = sorted[s];
        if (s == 0) lengths_[0] = sorted[0];
    }
    for (std::uint64_t s = 0; s < struts; s++) {
        const double* after = std::upper_bound(lengths_.data(), lengths_.data() + kinds_, all[s]);
        kind_[s] = static_cast<std::uint32_t>(after - lengths_.data() - 1);
    }
    json_ = geometry::table<char>(glb::json_base + (struts + f_.hub_count() + 1) * json_per_node +
                                  (kinds_ + 1) * json_per_mesh);
    if (json_.empty()) return false;
    put_json();
    return true;
}

void frame_writer::put_json() {
    glb::json_text j{json_.data(), json_.data() + json_.size()};
    const double R = radius_;
    const double r = f_.strut_radius() * R;
    const double h = f_.hub_radius() * R;
    char name[512];
    j.put("{\"asset\":{\"version\":\"2.0\",\"generator\":\"brevane-mesh2 1.1\"},");
    j.put("\"scene\":0,\"scenes\":[{\"name\":");
    j.string(name_);
    j.put(",\"nodes\":[0]}],\"nodes\":[{\"name\":");
    j.string(name_);
    const std::uint64_t struts = f_.strut_count(), hubs = f_.hub_count();
    if (struts + hubs != 0) {
        j.put(",\"children\":[");
        for (std::uint64_t n = 1; n <= struts + hubs; n++) {
            if (n != 1) j.put(",");
            j.count(n);
        }
        j.put("]");
    }
    j.put("}");
    // Each strut's node: its kind's prism turned onto its axes, moved to
    // its first hub. The axes are taken as up, across, along, in glTF's
    // frame: the turn of a right-handed frame.
    std::uint64_t s = 0;
    f_.each_strut([&](const geometry::vertex& a, const geometry::vertex& b) {
        const surface::strut_axes axes = surface::axes_of(a, b);
        const geometry::vertex dir = geometry::unit(axes.along);
        const geometry::vertex columns[4] = {framed(axes.up), framed(axes.across), framed(dir),
                                             framed({a.x * R, a.y * R, a.z * R})};
        const std::uint32_t kind = kind_[s++];
        std::snprintf(name, sizeof name, "%s_strut_%s_%llu", prefix_, text::letters_of(kind).text,
                      static_cast<unsigned long long>(s));
        j.put(",{\"name\":");
        j.string(name);
        j.put(",\"mesh\":");
        j.count(kind);
        j.put(",\"matrix\":[");
        for (int c = 0; c < 4; c++) {
            const geometry::vertex& v = columns[c];
            for (double x : {v.x, v.y, v.z}) {
                j.number(x);
                j.put(",");
            }
            j.put(c < 3 ? "0," : "1");
        }
        j.put("]}");
        return true;
    });
    std::uint64_t hub = 0;
    f_.each_hub([&](const geometry::vertex& c) {
        const geometry::vertex t = framed({c.x * R, c.y * R, c.z * R});
        std::snprintf(name, sizeof name, "%s_hub_%llu", prefix_,
                      static_cast<unsigned long long>(++hub));
        j.put(",{\"name\":");
        j.string(name);
        j.put(",\"mesh\":");
        j.count(kinds_);
        j.put(",\"translation\":[");
        j.number(t.x);
        j.put(",");
        j.number(t.y);
        j.put(",");
        j.number(t.z);
        j.put("]}");
        return true;
    });
    // The meshes, a material each: the kinds' prisms, then the ball.
    j.put("],\"meshes\":[");
    for (std::uint64_t k = 0; k <= kinds_; k++) {
        if (k != 0) j.put(",");
        if (k < kinds_) {
            std::snprintf(name, sizeof name, "%s_strut_%s", prefix_, text::letters_of(k).text);
        } else {
            std::snprintf(name, sizeof name, "%s_hub", prefix_);
        }
        j.put("{\"name\":");
        j.string(name);
        j.put(",\"primitives\":[{\"attributes\":{\"POSITION\":");
        j.count(2 * k);
        j.put("},\"indices\":");
        j.count(2 * k + 1);
        j.put(",\"material\":");
        j.count(k);
        j.put(",\"mode\":4}]}");
    }
    j.put("],\"materials\":[");
    for (std::uint64_t k = 0; k <= kinds_; k++) {
        if (k != 0) j.put(",");
        if (k < kinds_) {
            std::snprintf(name, sizeof name, "%s_strut_%s", prefix_, text::letters_of(k).text);
        } else {
            std::snprintf(name, sizeof name, "%s_hub", prefix_);
        }
        j.put("{\"name\":");
        j.string(name);
        j.put(",\"pbrMetallicRoughness\":{\"baseColorFactor\":[");
        const double grey[3] = {0.6, 0.6, 0.6};
        const double* colour = k < kinds_ ? text::colour_of_kind(k).linear : grey;
        for (int c = 0; c < 3; c++) {
            j.number(colour[c]);
            j.put(",");
        }
        j.put("1],\"metallicFactor\":0,\"roughnessFactor\":0.6}}");
    }
    // Each mesh's positions (bounded) and indices.
    j.put("],\"accessors\":[");
    for (std::uint64_t k = 0; k <= kinds_; k++) {
        box b;
        if (k < kinds_) {
            const double length = lengths_[k] * R;
            for (int c = 0; c < surface::prism_vertices; c++) {
                const double* at = f_.around(c);
                b.note({at[1] * r, at[0] * r, c < surface::prism_sides ? 0.0 : length});
            }
        } else {
            for (int c = 0; c < surface::ball_vertices; c++) {
                const geometry::vertex& v = f_.ball_vertex(c);
                b.note(framed({v.x * h, v.y * h, v.z * h}));
            }
        }
        const std::uint64_t vertices =
            k < kinds_ ? surface::prism_vertices : surface::ball_vertices;
        const std::uint64_t faces = k < kinds_ ? surface::prism_faces : surface::ball_faces;
        if (k != 0) j.put(",");
        j.put("{\"bufferView\":");
        j.count(2 * k);
        j.put(",\"componentType\":5126,\"count\":");
        j.count(vertices);
        j.put(",\"type\":\"VEC3\",\"min\":[");
        for (int c = 0; c < 3; c++) {
            if (c != 0) j.put(",");
            j.number(static_cast<double>(b.low[c]));
        }
        j.put("],\"max\":[");
        for (int c = 0; c < 3; c++) {
            if (c != 0) j.put(",");
            j.number(static_cast<double>(b.high[c]));
        }
        j.put("]},{\"bufferView\":");
        j.count(2 * k + 1);
        j.put(",\"componentType\":5125,\"count\":");
        j.count(3 * faces);
        j.put(",\"type\":\"SCALAR\"}");
    }
    j.put("],\"bufferViews\":[");
    std::uint64_t offset = 0;
    for (std::uint64_t k = 0; k <= kinds_; k++) {
        const std::uint64_t vertices =
            k < kinds_ ? surface::prism_vertices : surface::ball_vertices;
        const std::uint64_t faces = k < kinds_ ? surface::prism_faces : surface::ball_faces;
        if (k != 0) j.put(",");
        j.put("{\"buffer\":0,\"byteOffset\":");
        j.count(offset);
        j.put(",\"byteLength\":");
        j.count(12 * vertices);
        j.put(",\"target\":34962},{\"buffer\":0,\"byteOffset\":");
        j.count(offset + 12 * vertices);
        j.put(",\"byteLength\":");
        j.count(12 * faces);
        j.put(",\"target\":34963}");
        offset += 12 * vertices + 12 * faces;
    }
    j.put("],\"buffers\":[{\"byteLength\":");
    j.count(bin_bytes());
    j.put("}]}");
    json_length_ = static_cast<std::uint64_t>(j.at - json_.data());
}

void frame_writer::write(text::sink& out) {
    glb::put_head(out, json_.data(), json_length_, bin_bytes());
    const double R = radius_;
    const double r = f_.strut_radius() * R;
    const double h = f_.hub_radius() * R;
    // The faces in reverse order of their corners: the prism's local axes
    // (up, across, along) and glTF's frame each reflect POV-Ray's, and
    // reversed they are wound outwards again.
    auto put_face = [&](const std::uint32_t n[3]) {
        char* p = out.room();
        p = text::put_u32(p, n[0]);
        p = text::put_u32(p, n[2]);
        p = text::put_u32(p, n[1]);
        out.commit(p);
    };
    for (std::uint64_t k = 0; k < kinds_ && !out.failed(); k++) {
        const double length = lengths_[k] * R;
        for (int c = 0; c < surface::prism_vertices; c++) {
            const double* at = f_.around(c);
            out.commit(text::put_point_f32(
                out.room(), {at[1] * r, at[0] * r, c < surface::prism_sides ? 0.0 : length}));
        }
        for (const auto& face : surface::prism_faces_layout().faces) {
            const std::uint32_t n[3] = {static_cast<std::uint32_t>(face[0]),
                                        static_cast<std::uint32_t>(face[1]),
                                        static_cast<std::uint32_t>(face[2])};
            put_face(n);
        }
    }
    for (int c = 0; c < surface::ball_vertices; c++) {
        const geometry::vertex& v = f_.ball_vertex(c);
        out.commit(text::put_point_f32(out.room(), framed({v.x * h, v.y * h, v.z * h})));
    }
    for (int f = 0; f < surface::ball_faces; f++) put_face(f_.ball_face(f));
}

}  // namespace brevane::gltf
