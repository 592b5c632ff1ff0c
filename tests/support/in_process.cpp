#include "tests/support/in_process.h"

#include <gtest/gtest.h>

#include "cli/mesh2_program.h"
#include "tests/support/memory_sink.h"
#include "text/message.h"

namespace brevane::test {

ran run_mesh2_in_process(std::vector<std::string> args) {
    args.insert(args.begin(), "brevane-mesh2");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    text::set_program_name("brevane-mesh2");
    memory_sink out;
    testing::internal::CaptureStderr();
    const cli::mesh2_run r = cli::run_mesh2(static_cast<int>(args.size()), argv.data(), out);
    ran result{r.status, out.text(), testing::internal::GetCapturedStderr()};
    return result;
}

std::vector<std::string> with(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace brevane::test
