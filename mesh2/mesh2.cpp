#include "mesh2/mesh2.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <type_traits>

#include "text/format.h"
#include "text/point_text.h"

namespace brevane::mesh2 {

// The writing of one mesh2, with the texts it keeps.
class mesh2_writer {
  public:
    mesh2_writer(text::sink& out, surface::mesh& m, bool smooth, mesh2_texts& t, double radius)
        : out_(out), m_(m), smooth_(smooth), t_(t), radius_(radius) {}

    void write() {
        out_.put("mesh2 {\n");
        open_list(out_, "vertex_vectors", m_.vertex_count());
        list_vertices();
        close_list(out_);
        if (smooth_ && !out_.failed()) {
            open_list(out_, "normal_vectors", m_.normal_count());
            list_normals();
            close_list(out_);
        }
        const bool uv =
            m_.has_uv() && !out_.failed() && m_.work_out_uv(surface::uv_list::every_vertex);
        if (uv) {
            open_list(out_, "uv_vectors", m_.uv_count());
            m_.each_uv([&](double u, double v) {
                put_uv(out_, u, v);
                return !out_.failed();
            });
            close_list(out_);
        }
        // Each corner's index text once for the faces of a group.
        auto groups = [&](const auto& g) {
            text::number_text t[std::remove_cvref_t<decltype(g)>::corners];
            for (int k = 0; k < g.corners; k++) t[k] = t_.indices.of(g.numbers[k]);
            char* q = out_.room();
            for (int f = 0; f < g.count; f++) {
                q = put_face(q, t[g.faces[f][0]], t[g.faces[f][1]], t[g.faces[f][2]]);
            }
            out_.commit(q);
            return !out_.failed();
        };
        open_list(out_, "face_indices", m_.face_count());
        m_.each_face_group(groups);
        close_list(out_);
        if (smooth_ && m_.has_normal_faces()) {
            open_list(out_, "normal_indices", m_.face_count());
            m_.each_normal_face_group(groups);
            close_list(out_);
        }
        if (uv) {
            open_list(out_, "uv_indices", m_.face_count());
            m_.each_uv_face(
                [&](const std::uint32_t n[3]) { return groups(surface::single_face(n)); });
            close_list(out_);
        }
        if (m_.solid()) out_.put(inside_vector_line);
        out_.put("}\n");
    }

  private:
    // A visit that writes each point it is handed, while the output holds.
    auto put() {
        return [this](const geometry::vertex& v) {
            put_point(out_, v);
            return !out_.failed();
        };
    }

    // Whether the kept points' texts are to be kept as the vertices are
    // listed: for the normals, the same texts again.
    bool keeping() const { return !t_.points.empty(); }

    // The kept points' texts, kept before the first vertex is listed.
    void keep_point_texts() {
        if (t_.points.filled) return;
        t_.points.filled = m_.each_kept_point([&](std::uint32_t number, const geometry::vertex& p) {
            t_.points.keep(number, p);
            return true;
        });
    }

    // ",\n\t\t<x, y, z>" of the vertices from the kept points' texts,
    // moved: the texts swapped, and "-" before each that is negated unless
    // it is 0.
    void list_moved() {
        m_.each_vertex_moved([&](const surface::point_move& moves, std::uint32_t number) {
            char* p = out_.room();
            std::memcpy(p, ",\n\t\t<", 5);
            p = t_.points.put(p + 5, number, moves.axis, moves.negate, ", ");
            *p++ = '>';
            out_.commit(p);
            return !out_.failed();
        });
    }

    void list_vertices() {
        if (radius_ != 1) {
            // Every coordinate times the radius: the kept texts are the unit
            // sphere's.
            m_.each_vertex([&](const geometry::vertex& v) {
                put_point(out_, {v.x * radius_, v.y * radius_, v.z * radius_});
                return !out_.failed();
            });
            return;
        }
        if (m_.kept_point_count() != 0) {
            keep_point_texts();
            list_moved();
            if (!out_.failed()) m_.each_closing_vertex(put());
            return;
        }
        if (m_.vertices_are_kept_points()) {
            // Numbered as they are met; every coordinate lies in [0, 1].
            std::uint32_t number = 0;
            m_.each_vertex([&](const geometry::vertex& v) {
                char* p = out_.room();
                std::memcpy(p, ",\n\t\t", 4);
                char* point = p + 4;
                char* end = text::format_point(point, v);
                if (keeping()) t_.points.keep(number, point);
                number++;
                out_.commit(end);
                return !out_.failed();
            });
            t_.points.filled = keeping() && !out_.failed();
            return;
        }
        m_.each_vertex(put());
    }

    // The normals: on the unit sphere the normal at a point is the point
    // itself, so each vertex's normal has its text; then the closing
    // faces' flat normals.
    void list_normals() {
        if (radius_ != 1) {
            m_.each_vertex_normal(put());
        } else if (m_.kept_point_count() != 0) {
            list_moved();
        } else if (m_.vertices_are_kept_points()) {
            list_kept_normals();
        } else {
            m_.each_vertex_normal(put());
        }
        if (!out_.failed()) m_.each_extra_normal(put());
    }

    // The normals of kept points, their kept texts, unmoved: 46 bytes
    // each, as many as the writer's room holds at a time.
    void list_kept_normals() {
        constexpr std::uint64_t per_room = text::max_item_text / 46;
        const std::uint64_t vertices = m_.vertex_count();
        for (std::uint64_t k = 0; k < vertices && !out_.failed();) {
            const std::uint64_t end = std::min(vertices, k + per_room);
            char* p = out_.room();
            for (; k < end; k++) p = t_.points.put_unmoved(p, static_cast<std::uint32_t>(k));
            out_.commit(p);
        }
    }

    text::sink& out_;
    surface::mesh& m_;
    bool smooth_;
    mesh2_texts& t_;
    double radius_;
};

void write_mesh2(text::sink& out, surface::mesh& m, bool smooth, mesh2_texts& texts,
                 double radius) {
    mesh2_writer(out, m, smooth, texts, radius).write();
}

void write_fill(text::sink& out, const surface::rim_fill& p, mesh2_texts& texts, double radius) {
    out.put("mesh2 {\n");
    open_list(out, "vertex_vectors", p.vertex_count());
    for (std::uint64_t k = 0; k < p.vertex_count() && !out.failed(); k++) {
        const geometry::vertex& v = p.vertex(k);
        put_point(out, {v.x * radius, v.y * radius, v.z * radius});
    }
    close_list(out);
    open_list(out, "face_indices", p.face_count());
    for (std::uint64_t k = 0; k < p.face_count() && !out.failed(); k++) {
        const std::uint32_t* n = p.face(k);
        char* q = out.room();
        out.commit(
            put_face(q, texts.indices.of(n[0]), texts.indices.of(n[1]), texts.indices.of(n[2])));
    }
    close_list(out);
    out.put(inside_vector_line);
    out.put("}\n");
}

}  // namespace brevane::mesh2
