// The memory a process may have, read from a /proc and a control group
// tree made here (cgroup v2 and v1), and a run's size checked against such
// limits: refused naming both figures, or warned of, or let be.
#include "cli/memory_limits.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/mesh2_size.h"
#include "text/message.h"

namespace brevane::cli {
namespace {

// A directory of files made for one test, removed when it goes.
class tree {
  public:
    tree() {
        std::string name = ::testing::TempDir() + "brevane_limits_XXXXXX";
        root_ = mkdtemp(name.data()) != nullptr ? name : "";
    }
    ~tree() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    tree(const tree&) = delete;
    tree& operator=(const tree&) = delete;

    // Writes text to the file at path under the root, making its
    // directories.
    void put(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories(
            std::filesystem::path(root_ + "/" + path).parent_path());
        std::ofstream(root_ + "/" + path) << text;
    }
    std::string at(const std::string& path) const { return root_ + "/" + path; }

  private:
    std::string root_;
};

constexpr std::uint64_t mib = 1 << 20;

TEST(MemoryLimitsTest, ControlGroupsAndTheMachine) {
    struct {
        const char* name;
        const char* cgroup;  // /proc/self/cgroup
        std::vector<std::pair<const char*, const char*>> files;
        std::uint64_t group, left;
    } cases[] = {
        // v2: the least limit of the group and those above it, "max" none.
        {"v2 above",
         "0::/a/b\n",
         {{"groups/a/b/memory.max", "max\n"},
          {"groups/a/memory.max", "104857600\n"},
          {"groups/a/memory.current", "52428800\n"}},
         100 * mib,
         50 * mib},
        {"v2 own, the least",
         "0::/a/b\n",
         {{"groups/a/b/memory.max", "20971520\n"},
          {"groups/a/b/memory.current", "1048576\n"},
          {"groups/a/memory.max", "104857600\n"},
          {"groups/a/memory.current", "52428800\n"}},
         20 * mib,
         19 * mib},
        // v2 mounted beside v1, at unified.
        {"v2 unified",
         "0::/c\n",
         {{"groups/unified/c/memory.max", "10485760\n"}},
         10 * mib,
         10 * mib},
        // v1's memory hierarchy; its "no limit" is a number near 2^63.
        {"v1",
         "9:pids:/\n4:memory:/x/y\n0::/\n",
         {{"groups/memory/x/y/memory.limit_in_bytes", "9223372036854771712\n"},
          {"groups/memory/x/memory.limit_in_bytes", "209715200\n"},
          {"groups/memory/x/memory.usage_in_bytes", "10485760\n"}},
         200 * mib,
         190 * mib},
        {"v1 none",
         "4:memory:/x\n",
         {{"groups/memory/x/memory.limit_in_bytes", "9223372036854771712\n"},
          {"groups/memory/memory.limit_in_bytes", "9223372036854771712\n"}},
         no_limit,
         no_limit},
        {"none", "0::/\n", {}, no_limit, no_limit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree t;
        t.put("proc/self/cgroup", c.cgroup);
        t.put("proc/self/statm", "1000 200 50 1 0 100 0\n");
        t.put("proc/meminfo", "MemTotal: 4194304 kB\nMemAvailable: 1048576 kB\n");
        for (const auto& [path, text] : c.files) t.put(path, text);
        const memory_limits l = read_memory_limits(t.at("proc").c_str(), t.at("groups").c_str());
        EXPECT_EQ(l.group, c.group);
        EXPECT_EQ(l.group_left, c.left);
        EXPECT_EQ(l.available, 1024 * mib);
        EXPECT_EQ(l.mapped, 1000u * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)));
        EXPECT_EQ(l.resident, 200u * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)));
    }
}

// A run of 2 GiB of tables: refused above each limit, naming what it would
// take and what the process may have; warned of above what is available;
// let be within all of them, and where its size is not known.
TEST(MemoryLimitsTest, RunsCheckedAgainstThem) {
    mesh2_size size;
    size.known = true;
    size.tables = 2048 * mib;
    size.program_address_space = 30 * mib;
    size.program_resident = 2 * mib;
    const std::uint64_t memory = memory_of(size);
    ASSERT_GT(memory, size.tables);
    struct {
        const char* name;
        memory_limits limits;
        int status;
        std::string message;
    } cases[] = {
        {"the address space",
         {.address_space = 1024 * mib, .thread_stack = 8 * mib},
         1,
         "brevane-mesh2: the scene would take 2.04 GiB of address space, and the process may have "
         "1.00 GiB (its limit, ulimit -v)\n"},
        {"the control group",
         {.group = 1024 * mib, .thread_stack = 8 * mib},
         1,
         "brevane-mesh2: the scene would take 2.01 GiB of memory, and its control group may have "
         "1.00 GiB (memory.max)\n"},
        {"available",
         {.available = 1024 * mib, .thread_stack = 8 * mib},
         0,
         "brevane-mesh2: warning: the scene will take 2.01 GiB of memory, and 1.00 GiB is "
         "available\n"},
        {"left in the group",
         {.group_left = 512 * mib, .available = 8192 * mib, .thread_stack = 8 * mib},
         0,
         "brevane-mesh2: warning: the scene will take 2.01 GiB of memory, and 514 MiB is "
         "available\n"},
        {"room",
         {.address_space = 4096 * mib, .group = 4096 * mib, .available = 4096 * mib},
         0,
         ""},
    };
    text::set_program_name("brevane-mesh2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const int status = check_memory(size, "scene", c.limits);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(status, c.status);
    }
    mesh2_size unknown;
    testing::internal::CaptureStderr();
    EXPECT_EQ(check_memory(unknown, "scene", {.address_space = 1, .group = 1, .available = 1}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace brevane::cli
