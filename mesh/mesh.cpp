#include "mesh/mesh.h"

#include <cstdint>
#include <cstdio>
#include <new>

#include "mesh/index.h"
#include "mesh/stored_form.h"

namespace brevane::mesh {

joint* first_joint = nullptr;
edge* first_edge = nullptr;

namespace {

// The lists grow at their tails; the indexes find duplicates without a scan.
joint* last_joint = nullptr;
edge* last_edge = nullptr;
index<joint> joint_index;
index<edge> edge_index;

std::uint64_t mix(std::uint64_t h, double d) {
    h ^= std::bit_cast<std::uint64_t>(d);
    h *= 0x9e3779b97f4a7c15;
    return h ^ (h >> 29);
}

std::uint64_t mix(std::uint64_t h, const geometry::vertex& v) {
    return mix(mix(mix(h, v.x), v.y), v.z);
}

// The last step spreads the high bits into the low ones the table uses.
std::uint64_t finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccd;
    return h ^ (h >> 33);
}

int out_of_memory() {
    std::fputs("Out of memory\n", stderr);
    return 1;
}

}  // namespace

// What the indexes need of a node; members of this namespace (not of the
// unnamed one) so that the index templates find them by argument lookup.
static std::uint64_t hash_of(const joint& j) { return finish(mix(0, j.v)); }
static std::uint64_t hash_of(const edge& e) { return finish(mix(mix(0, e.a), e.b)); }
static bool same(const joint& p, const joint& q) { return same_stored_form(p.v, q.v); }
static bool same(const edge& p, const edge& q) {
    return same_stored_form(p.a, q.a) && same_stored_form(p.b, q.b);
}

// Both insertions look for a duplicate first and allocate only for a new
// node, so a duplicate never costs an allocation nor can fail for lack of one.
int add_joint(const geometry::vertex& v) {
    joint key{v, nullptr};
    std::uint64_t h = hash_of(key);
    if (find(joint_index, key, h) != nullptr) return 0;
    if (!reserve_one(joint_index)) return out_of_memory();
    joint* new_joint = new (std::nothrow) joint{key};
    if (new_joint == nullptr) return out_of_memory();
    insert(joint_index, new_joint, h);
    if (first_joint == nullptr) {
        first_joint = new_joint;
    } else {
        last_joint->next = new_joint;
    }
    last_joint = new_joint;
    return 0;
}

int add_edge(const geometry::vertex& a, const geometry::vertex& b) {
    // Ordering the ends makes the sides a-b and b-a the same edge.
    edge key = precedes(a, b) ? edge{a, b, nullptr} : edge{b, a, nullptr};
    std::uint64_t h = hash_of(key);
    if (find(edge_index, key, h) != nullptr) return 0;
    if (!reserve_one(edge_index)) return out_of_memory();
    edge* new_edge = new (std::nothrow) edge{key};
    if (new_edge == nullptr) return out_of_memory();
    insert(edge_index, new_edge, h);
    if (first_edge == nullptr) {
        first_edge = new_edge;
    } else {
        last_edge->next = new_edge;
    }
    last_edge = new_edge;
    return 0;
}

int add_triangle(const geometry::triangle& t) {
    if (add_joint(t.a) != 0 || add_joint(t.b) != 0 || add_joint(t.c) != 0 ||
        add_edge(t.a, t.b) != 0 || add_edge(t.b, t.c) != 0 || add_edge(t.c, t.a) != 0) {
        return -1;
    }
    return 0;
}

void release_lists() {
    release(joint_index);
    release(edge_index);
    while (first_joint != nullptr) {
        joint* j = first_joint;
        first_joint = j->next;
        delete j;
    }
    while (first_edge != nullptr) {
        edge* e = first_edge;
        first_edge = e->next;
        delete e;
    }
    last_joint = nullptr;
    last_edge = nullptr;
}

}  // namespace brevane::mesh
