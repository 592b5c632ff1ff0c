// The memory a process may have and the machine has available: its
// address-space limit (RLIMIT_AS), its control groups' limits (memory.max
// of cgroup v2, memory.limit_in_bytes of v1, the least of its group's and
// every group's above it) and what they have left, and the machine's
// available memory (MemAvailable), read from the system as it is now.
#pragma once

#include <cstdint>

namespace brevane::cli {

inline constexpr std::uint64_t no_limit = UINT64_MAX;

struct memory_limits {
    std::uint64_t address_space = no_limit;  // the soft RLIMIT_AS
    std::uint64_t group = no_limit;          // the least limit of the control groups
    std::uint64_t group_left = no_limit;     // the least a group has left under its limit
    std::uint64_t available = no_limit;      // the machine's
    std::uint64_t thread_stack = 0;          // the address space a new thread's stack takes
    std::uint64_t mapped = 0;                // the process's address space now
    std::uint64_t resident = 0;              // and its resident memory
};

// Reads them: the process's own from /proc/self under proc, the machine's
// from proc/meminfo, the control groups' from the hierarchies mounted
// under groups. A figure that cannot be read is no limit (or 0 for what
// the process holds).
memory_limits read_memory_limits(const char* proc = "/proc", const char* groups = "/sys/fs/cgroup");

}  // namespace brevane::cli
