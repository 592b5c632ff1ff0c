// Allocation failure in the mesh: this binary replaces the global allocation
// functions so that a chosen allocation fails and every block is counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "geometry/geometry.h"
#include "geometry/settings.h"
#include "mesh/mesh.h"
#include "tests/capture.h"

namespace {

long live_blocks = 0;  // allocated and not yet released
long allocations = 0;  // counted while armed
long fail_at = 0;      // the armed allocation that fails; 0: none
bool armed = false;

void* allocate(std::size_t n) {
    if (armed && ++allocations == fail_at) return nullptr;
    void* p = std::malloc(n != 0 ? n : 1);
    if (p != nullptr) live_blocks++;
    return p;
}

void release(void* p) {
    if (p == nullptr) return;
    live_blocks--;
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) {
    if (void* p = allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return allocate(n);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace brevane::mesh {
namespace {

const geometry::triangle octant{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

struct mesh_run {
    std::string text, errors;
    long allocations;
    long leaked;  // blocks the run left allocated
};

// A whole depth-2 mesh run with allocation number fail (0: none) failing.
mesh_run run_mesh(long fail) {
    test::reset_settings();
    mode = mesh_mode;
    testing::internal::CaptureStderr();
    test::begin_capture();
    long before = live_blocks;
    allocations = 0;
    fail_at = fail;
    armed = true;
    geometry::divide_triangle(octant, 2);
    armed = false;
    write_mesh();
    long leaked = live_blocks - before;
    std::string text = test::end_capture();
    test::reset_settings();
    return {text, testing::internal::GetCapturedStderr(), allocations, leaked};
}

TEST(AllocationFailureTest, EveryAllocationInTurn) {
    mesh_run clean = run_mesh(0);
    EXPECT_EQ(clean.errors, "");
    EXPECT_EQ(count_of(clean.text, "\tsphere {"), 15u);
    EXPECT_EQ(count_of(clean.text, "\tcone {"), 30u);
    EXPECT_EQ(clean.leaked, 0);
    ASSERT_GT(clean.allocations, 45);  // a node each, and the indexes

    for (long k = 1; k <= clean.allocations; k++) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " fails");
        mesh_run r = run_mesh(k);
        EXPECT_EQ(r.errors, "Out of memory\n");
        // The failed item and the rest of its triangle are left out; later
        // triangles may bring shared corners and sides back.
        std::size_t spheres = count_of(r.text, "\tsphere {"), cones = count_of(r.text, "\tcone {");
        EXPECT_TRUE(spheres + cones <= 45u && spheres + cones >= 40u) << spheres << "+" << cones;
        // Well formed: the headings, every item closed, nothing else.
        EXPECT_EQ(r.text.find("//\tjoints\n"), 0u);
        EXPECT_NE(r.text.find("\n//\tedges\n"), std::string::npos);
        EXPECT_EQ(count_of(r.text, "\n\t}\n"), cones);
        EXPECT_EQ(count_of(r.text, "\n"), 1 + spheres + 2 + 4 * cones);
        EXPECT_EQ(r.leaked, 0);
    }
}

TEST(AllocationFailureTest, ResultCodes) {
    test::reset_settings();
    testing::internal::CaptureStderr();
    allocations = 0;
    armed = true;

    fail_at = 1;  // the joint index
    EXPECT_EQ(add_joint({0, 1, 0}), 1);
    fail_at = allocations + 2;  // the joint node, after the index
    EXPECT_EQ(add_joint({0, 1, 0}), 1);
    EXPECT_EQ(first_joint, nullptr);
    fail_at = allocations + 1;  // the edge index
    EXPECT_EQ(add_edge({0, 1, 0}, {1, 0, 0}), 1);
    EXPECT_EQ(first_edge, nullptr);
    fail_at = allocations + 3;  // the triangle's second joint
    EXPECT_EQ(add_triangle(octant), -1);
    fail_at = 0;
    EXPECT_EQ(add_triangle(octant), 0);

    armed = false;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Out of memory\nOut of memory\nOut of memory\nOut of memory\n");
    int joints = 0;
    for (auto* j = first_joint; j != nullptr; j = j->next) joints++;
    EXPECT_EQ(joints, 3);
    release_lists();
}

}  // namespace
}  // namespace brevane::mesh
