#include "tests/capture.h"

#include <cstdio>
#include <cstdlib>

#include "geometry/geometry.h"
#include "geometry/settings.h"
#include "mesh/mesh.h"
#include "scene/scene.h"

namespace brevane::test {

namespace {
char* memory = nullptr;
std::size_t size = 0;
std::FILE* stream = nullptr;
}  // namespace

void begin_capture() {
    if (stream != nullptr) end_capture();
    stream = open_memstream(&memory, &size);
    scene::set_output(stream);
}

std::string end_capture() {
    scene::finish_output();
    std::fclose(stream);
    std::string text(memory, size);
    std::free(memory);
    memory = nullptr;
    stream = nullptr;
    scene::set_output(nullptr);
    return text;
}

std::string scene_text(int m, int depth) {
    mode = m;
    begin_capture();
    scene::write_opening();
    geometry::divide_triangle({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, depth);
    if (mode == mesh_mode) mesh::write_mesh();
    scene::write_closing();
    return end_capture();
}

void reset_settings() {
    mode = triangle_mode;
    rec_depth = default_rec_depth;
    pipe_radius = default_pipe_radius;
    joint_radius = default_joint_radius;
    mesh::release_lists();
}

}  // namespace brevane::test
