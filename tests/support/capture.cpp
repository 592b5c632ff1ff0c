#include "tests/support/capture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "scene/scene.h"
#include "tests/support/reset.h"
#include "text/output.h"
#include "text/point_text.h"

namespace brevane::test {

namespace {
std::FILE* file = nullptr;  // where the text goes while it is captured
}  // namespace

void begin_capture() {
    if (file != nullptr) end_capture();
    file = std::tmpfile();
    if (file == nullptr) std::abort();
    // The writer closes its descriptor at the end; the file stays open here.
    text::set_output(dup(fileno(file)));
}

std::string end_capture() {
    EXPECT_EQ(text::close_output(), 0);
    std::string text;
    std::rewind(file);
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
    std::fclose(file);
    file = nullptr;
    text::set_output(STDOUT_FILENO);
    text::forget_points();
    scene::forget_radii();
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
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    reset_run_state();
}

}  // namespace brevane::test
