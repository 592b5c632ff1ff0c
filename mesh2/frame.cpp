#include "mesh2/frame.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "mesh2/names.h"
#include "surface/names.h"
#include "text/format.h"
#include "text/letters.h"
#include "text/point_text.h"

namespace brevane::mesh2::frame {

namespace {

// ", S, 1 }\n" for the components of radius r: S = r sqrt(1.25), so that
// alone its surface lies at r. Formatted once for a group's components.
struct component_end {
    explicit component_end(double r) {
        char* p = text;
        std::memcpy(p, ", ", 2);
        p = text::format_coordinate(p + 2, r * std::sqrt(1.25));
        std::memcpy(p, ", 1 }\n", 6);
        length = static_cast<std::size_t>(p + 6 - text);
    }
    char* put(char* p) const {
        std::memcpy(p, text, length);
        return p + length;
    }
    char text[text::max_coordinate_text + 8];
    std::size_t length;
};

// The lines of a blob: "blob {", its threshold and components a tab
// further in, and "}", all from the indent a tab out.
void open_blob(text::sink& out, const char* indent) {
    char* p = out.room();
    const std::size_t n = std::strlen(indent);
    std::memcpy(p, indent + 1, n - 1);
    std::memcpy(p + n - 1, "blob {\n", 7);
    p += n + 6;
    std::memcpy(p, indent, n);
    std::memcpy(p + n, "threshold 0.04\n", 15);
    out.commit(p + n + 15);
}

// A blob's last line before its end: its texture, where the scene has
// declared one by that name.
void put_texture(text::sink& out, const char* indent, const char* name) {
    char* p = out.room();
    const std::size_t n = std::strlen(indent);
    std::memcpy(p, indent, n);
    p += n;
    p += std::snprintf(p, 96 + 2 * std::strlen(name), "#ifdef (%s) texture { %s } #end\n", name,
                       name);
    out.commit(p);
}

// A blob of struts' last line before its end: its kind's texture where the
// scene has declared it, else the struts'.
void put_kind_texture(text::sink& out, const char* indent, const textures& t, std::uint32_t kind) {
    char name[name_room + 8];
    char what[32];
    std::snprintf(what, sizeof what, "strut_%s_texture", text::letters_of(kind).text);
    const bool fits = std::strlen(t.prefix) + 1 + std::strlen(what) <= longest_name;
    if (!fits) return put_texture(out, indent, t.struts);
    surface::value_name_of(name, sizeof name, t.prefix, what);
    char* p = out.room();
    const std::size_t n = std::strlen(indent);
    std::memcpy(p, indent, n);
    p += n;
    p += std::snprintf(p, 200 + 2 * std::strlen(name) + 2 * std::strlen(t.struts),
                       "#ifdef (%s) texture { %s } #else #ifdef (%s) texture { %s } #end #end\n",
                       name, name, t.struts, t.struts);
    out.commit(p);
}

void close_blob(text::sink& out, const char* indent) {
    char* p = out.room();
    const std::size_t n = std::strlen(indent);
    std::memcpy(p, indent + 1, n - 1);
    std::memcpy(p + n - 1, "}\n", 2);
    out.commit(p + n + 1);
}

void put_strut(text::sink& out, const char* indent, const geometry::vertex& a,
               const geometry::vertex& b, const component_end& end) {
    char* p = out.room();
    const std::size_t n = std::strlen(indent);
    std::memcpy(p, indent, n);
    std::memcpy(p + n, "cylinder { ", 11);
    p = text::format_point_signless_zero(p + n + 11, a);
    std::memcpy(p, ", ", 2);
    p = text::format_point_signless_zero(p + 2, b);
    out.commit(end.put(p));
}

void put_hub(text::sink& out, const char* indent, const geometry::vertex& c,
             const component_end& end) {
    char* p = out.room();
    const std::size_t n = std::strlen(indent);
    std::memcpy(p, indent, n);
    std::memcpy(p + n, "sphere { ", 9);
    p = text::format_point_signless_zero(p + n + 9, c);
    out.commit(end.put(p));
}

}  // namespace

int classes::of(std::uint32_t u, std::uint32_t v) {
    const int k = std::countr_one(static_cast<unsigned>(taken_[u] | taken_[v]));
    taken_[u] = static_cast<std::uint16_t>(taken_[u] | (1u << k));
    taken_[v] = static_cast<std::uint16_t>(taken_[v] | (1u << k));
    return k;
}

void write_ball(text::sink& out, double radius, const textures& t) {
    char* p = out.room();
    std::memcpy(p, "sphere {\n\t", 10);
    p = text::format_point_signless_zero(p + 10, {0, 0, 0});
    std::memcpy(p, ", ", 2);
    p = text::format_coordinate(p + 2, radius);
    *p++ = '\n';
    out.commit(p);
    put_texture(out, "\t", t.hubs);
    out.put("}\n");
}

group_struts::group_struts(std::uint64_t hubs, bool by_kind)
    : classes_of(hubs), by_kind_(by_kind && hubs != 0) {
    if (!by_kind_) return;
    points_ = geometry::table<geometry::vertex>(hubs);
    struts_ = geometry::table<strut>(3 * hubs);
}

namespace {

// A group's struts by class alone, as they come, a blob for each class
// (each a walk of the group's struts): for a split of more kinds than have
// textures of their own, in no more memory than the classes'.
void write_classes(text::sink& out, const shape& s, classes& c, const surface::framework& group,
                   const textures& t, double radius) {
    auto scaled = [radius](const geometry::vertex& v) {
        return geometry::vertex{v.x * radius, v.y * radius, v.z * radius};
    };
    int count = 0;
    c.clear();
    group.each_strut(
        [&](const geometry::vertex&, const geometry::vertex&, std::uint32_t u, std::uint32_t v) {
            count = std::max(count, c.of(u, v) + 1);
            return true;
        });
    bool hubs = false;
    group.each_hub([&](const geometry::vertex&) { return !(hubs = true); });
    const bool alone = count + (hubs ? 1 : 0) == 1;
    const char* indent = alone ? "\t" : "\t\t";
    const component_end strut_end(s.strut_radius), hub_end(s.hub_radius);
    if (!alone) out.put("union {\n");
    for (int k = 0; k < count && !out.failed(); k++) {
        open_blob(out, indent);
        c.clear();
        group.each_strut([&](const geometry::vertex& a, const geometry::vertex& b, std::uint32_t u,
                             std::uint32_t v) {
            if (c.of(u, v) == k) put_strut(out, indent, scaled(a), scaled(b), strut_end);
            return !out.failed();
        });
        put_texture(out, indent, t.struts);
        close_blob(out, indent);
    }
    if (hubs && !out.failed()) {
        open_blob(out, indent);
        group.each_hub([&](const geometry::vertex& p) {
            put_hub(out, indent, scaled(p), hub_end);
            return !out.failed();
        });
        put_texture(out, indent, t.hubs);
        close_blob(out, indent);
    }
    if (!alone) out.put("}\n");
}

}  // namespace

void write_group(text::sink& out, const shape& s, group_struts& g, const surface::framework& group,
                 const surface::strut_kinds* kinds, const textures& t, double radius) {
    auto scaled = [radius](const geometry::vertex& v) {
        return geometry::vertex{v.x * radius, v.y * radius, v.z * radius};
    };
    if (!g.by_kind() || kinds == nullptr) {
        return write_classes(out, s, g.classes_of, group, t, radius);
    }
    // The struts with their kinds, and the hubs' points; sorted by kind, and
    // each kind's struts put into classes of their own and sorted by them,
    // each run of a kind and class a blob.
    std::uint64_t count = 0;
    group.each_strut([&](const geometry::vertex& a, const geometry::vertex& b, std::uint32_t u,
                         std::uint32_t v) {
        const std::uint32_t kind = kinds->of_length(geometry::distance(a, b));
        g.struts_[count] = {u, v, kind, static_cast<std::uint32_t>(count), 0};
        g.points_[u] = a;
        g.points_[v] = b;
        count++;
        return true;
    });
    group_struts::strut* first = g.struts_.data();
    using strut = group_struts::strut;
    std::sort(first, first + count, [](const strut& a, const strut& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.place < b.place;
    });
    for (std::uint64_t from = 0; from < count;) {
        std::uint64_t to = from;
        while (to < count && first[to].kind == first[from].kind) to++;
        for (std::uint64_t k = from; k < to; k++) {
            g.classes_of.clear(first[k].u);
            g.classes_of.clear(first[k].v);
        }
        for (std::uint64_t k = from; k < to; k++) {
            first[k].class_of = static_cast<std::uint8_t>(g.classes_of.of(first[k].u, first[k].v));
        }
        std::sort(first + from, first + to, [](const strut& a, const strut& b) {
            return a.class_of != b.class_of ? a.class_of < b.class_of : a.place < b.place;
        });
        from = to;
    }
    auto blob_starts = [&](std::uint64_t k) {
        return k == 0 || first[k].kind != first[k - 1].kind ||
               first[k].class_of != first[k - 1].class_of;
    };
    int blobs = 0;
    for (std::uint64_t k = 0; k < count; k++) blobs += blob_starts(k);
    bool hubs = false;
    group.each_hub([&](const geometry::vertex&) { return !(hubs = true); });
    const bool alone = blobs + (hubs ? 1 : 0) == 1;
    const char* indent = alone ? "\t" : "\t\t";
    const component_end strut_end(s.strut_radius), hub_end(s.hub_radius);
    if (!alone) out.put("union {\n");
    for (std::uint64_t k = 0; k < count && !out.failed();) {
        open_blob(out, indent);
        const std::uint64_t from = k;
        do {
            put_strut(out, indent, scaled(g.points_[first[k].u]), scaled(g.points_[first[k].v]),
                      strut_end);
            k++;
        } while (k < count && !blob_starts(k) && !out.failed());
        put_kind_texture(out, indent, t, first[from].kind);
        close_blob(out, indent);
    }
    if (hubs && !out.failed()) {
        open_blob(out, indent);
        group.each_hub([&](const geometry::vertex& p) {
            put_hub(out, indent, scaled(p), hub_end);
            return !out.failed();
        });
        put_texture(out, indent, t.hubs);
        close_blob(out, indent);
    }
    if (!alone) out.put("}\n");
}

}  // namespace brevane::mesh2::frame
