#include "cli/memory_limits.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace brevane::cli {

namespace {

// A number from a file of one; none for "max", a missing file, or v1's
// "no limit", a number near 2^63.
std::uint64_t number_in_file(const char* path, std::uint64_t none) {
    std::FILE* f = std::fopen(path, "r");
    if (f == nullptr) return none;
    unsigned long long v = 0;
    const bool read = std::fscanf(f, "%llu", &v) == 1;
    std::fclose(f);
    if (!read || v >= (1ull << 62)) return none;
    return v;
}

// The limits of the group at path (under a hierarchy's mount) and every
// group above it, each from its limit and usage files, into l.
void walk_groups(char* path, std::size_t top, const char* limit_file, const char* usage_file,
                 memory_limits* l) {
    for (;;) {
        char file[4096 + 64];
        std::snprintf(file, sizeof file, "%s/%s", path, limit_file);
        const std::uint64_t limit = number_in_file(file, no_limit);
        if (limit != no_limit) {
            std::snprintf(file, sizeof file, "%s/%s", path, usage_file);
            const std::uint64_t used = number_in_file(file, 0);
            if (limit < l->group) l->group = limit;
            const std::uint64_t left = used < limit ? limit - used : 0;
            if (left < l->group_left) l->group_left = left;
        }
        char* slash = std::strrchr(path, '/');
        if (slash == nullptr || static_cast<std::size_t>(slash - path) < top) break;
        *slash = '\0';
    }
}

// The groups of the process, from proc/self/cgroup: the v2 hierarchy's
// ("0::/path", mounted at groups or groups/unified) and v1's memory
// hierarchy's ("N:memory:/path", at groups/memory).
void read_groups(const char* proc, const char* groups, memory_limits* l) {
    char name[4096];
    std::snprintf(name, sizeof name, "%s/self/cgroup", proc);
    std::FILE* f = std::fopen(name, "r");
    if (f == nullptr) return;
    char line[4096];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        line[std::strcspn(line, "\n")] = '\0';
        char* first = std::strchr(line, ':');
        char* second = first != nullptr ? std::strchr(first + 1, ':') : nullptr;
        if (second == nullptr) continue;
        *second = '\0';
        const char* controllers = first + 1;
        const char* group = second + 1;
        if (std::strcmp(group, "/") == 0) group = "";
        char path[4096 + 64];
        if (controllers[0] == '\0') {
            for (const char* mount : {"", "/unified"}) {
                const int top = std::snprintf(path, sizeof path, "%s%s", groups, mount);
                std::snprintf(path, sizeof path, "%s%s%s", groups, mount, group);
                walk_groups(path, static_cast<std::size_t>(top), "memory.max", "memory.current", l);
            }
        } else if (std::strcmp(controllers, "memory") == 0) {
            const int top = std::snprintf(path, sizeof path, "%s/memory", groups);
            std::snprintf(path, sizeof path, "%s/memory%s", groups, group);
            walk_groups(path, static_cast<std::size_t>(top), "memory.limit_in_bytes",
                        "memory.usage_in_bytes", l);
        }
    }
    std::fclose(f);
}

}  // namespace

memory_limits read_memory_limits(const char* proc, const char* groups) {
    memory_limits l;
    rlimit r{};
    if (getrlimit(RLIMIT_AS, &r) == 0 && r.rlim_cur != RLIM_INFINITY) l.address_space = r.rlim_cur;
    // A new thread's stack is as large as the stack limit, or the C
    // library's own default where there is none.
    l.thread_stack = getrlimit(RLIMIT_STACK, &r) == 0 && r.rlim_cur != RLIM_INFINITY
                         ? r.rlim_cur
                         : std::uint64_t{32} << 20;
    char name[4096];
    std::snprintf(name, sizeof name, "%s/self/statm", proc);
    if (std::FILE* f = std::fopen(name, "r")) {
        unsigned long long size = 0, resident = 0;
        if (std::fscanf(f, "%llu %llu", &size, &resident) == 2) {
            const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
            l.mapped = size * page;
            l.resident = resident * page;
        }
        std::fclose(f);
    }
    std::snprintf(name, sizeof name, "%s/meminfo", proc);
    if (std::FILE* f = std::fopen(name, "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f) != nullptr) {
            unsigned long long kb = 0;
            if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) l.available = kb * 1024;
        }
        std::fclose(f);
    }
    read_groups(proc, groups, &l);
    return l;
}

}  // namespace brevane::cli
