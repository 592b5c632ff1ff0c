#include "tests/support/capture.h"

#include <cstdio>
#include <cstdlib>

#include "cli/getopt.h"
#include "cli/settings.h"
#include "mesh/mesh.h"
#include "scene/output.h"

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
    scene::flush_output();
    std::fclose(stream);
    std::string text(memory, size);
    std::free(memory);
    memory = nullptr;
    stream = nullptr;
    scene::set_output(nullptr);
    return text;
}

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(start, text.size()) << "text does not end in a line end";
    return lines;
}

void reset_state() {
    if (stream != nullptr) end_capture();
    mode = triangle_mode;
    rec_depth = default_rec_depth;
    pipe_radius = default_pipe_radius;
    joint_radius = default_joint_radius;
    cli::restart_scan();
    scene::set_output(nullptr);
    mesh::close_mesh();
}

}  // namespace brevane::test
