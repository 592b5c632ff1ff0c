#include "mesh/mesh.h"

#include <bit>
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

// Every bit of the result depends on every bit of the vertex: the index uses
// the low bits for the slot and the high ones for the tag.
std::uint64_t vertex_hash(const geometry::vertex& v) {
    std::uint64_t h = mix(mix(mix(0, v.x), v.y), v.z);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccd;
    return h ^ (h >> 33);
}

// An edge's hash from its ends' hashes, which add_triangle has at hand.
std::uint64_t edge_hash(std::uint64_t a, std::uint64_t b) {
    return a * 0x9e3779b97f4a7c15 ^ b;
}

int out_of_memory() {
    std::fputs("Out of memory\n", stderr);
    return 1;
}

}  // namespace

// What the indexes need of a node; members of this namespace (not of the
// unnamed one) so that the index templates find them by argument lookup.
static std::uint64_t hash_of(const joint& j) {
    return vertex_hash(j.v);
}
static std::uint64_t hash_of(const edge& e) {
    return edge_hash(vertex_hash(e.a), vertex_hash(e.b));
}
static bool same(const joint& p, const joint& q) {
    return same_stored_form(p.v, q.v);
}
static bool same(const edge& p, const edge& q) {
    return same_stored_form(p.a, q.a) && same_stored_form(p.b, q.b);
}

namespace {

// Looks for a duplicate first and allocates only for a new node, so that a
// duplicate never costs an allocation nor can fail for lack of one. A new
// node goes into the index and at the tail of its list.
template <class Node>
int insert_node(index<Node>& ix, Node*& first, Node*& last, const Node& key, std::uint64_t h) {
    if (find(ix, key, h) != nullptr) return 0;
    if (!reserve(ix, ix.count + 1)) return out_of_memory();
    Node* node = new (std::nothrow) Node{key};
    if (node == nullptr) return out_of_memory();
    insert(ix, node, h);
    (first == nullptr ? first : last->next) = node;
    last = node;
    return 0;
}

int insert_joint(const joint& key, std::uint64_t h) {
    return insert_node(joint_index, first_joint, last_joint, key, h);
}

int insert_edge(const edge& key, std::uint64_t h) {
    return insert_node(edge_index, first_edge, last_edge, key, h);
}

// The edge between a and b, whose hashes are ha and hb, with its hash in *h.
// Ordering the ends makes the sides a-b and b-a the same edge.
edge edge_key(const geometry::vertex& a, std::uint64_t ha, const geometry::vertex& b,
              std::uint64_t hb, std::uint64_t* h) {
    if (precedes(a, b)) {
        *h = edge_hash(ha, hb);
        return {a, b, nullptr};
    }
    *h = edge_hash(hb, ha);
    return {b, a, nullptr};
}

}  // namespace

int add_joint(const geometry::vertex& v) {
    joint key{v, nullptr};
    return insert_joint(key, hash_of(key));
}

int add_edge(const geometry::vertex& a, const geometry::vertex& b) {
    std::uint64_t h;
    edge key = edge_key(a, vertex_hash(a), b, vertex_hash(b), &h);
    return insert_edge(key, h);
}

namespace {

// The keys of a triangle's three corners and three sides, with their hashes.
struct triangle_keys {
    joint joints[3];
    edge edges[3];
    std::uint64_t joint_hash[3], edge_hash[3];
};

triangle_keys keys_of(const geometry::triangle& t) {
    triangle_keys k;  // every field is set below
    const geometry::vertex* corners[3] = {&t.a, &t.b, &t.c};
    for (int i = 0; i < 3; i++) {
        k.joints[i] = {*corners[i], nullptr};
        k.joint_hash[i] = vertex_hash(*corners[i]);
    }
    for (int i = 0; i < 3; i++) {
        int j = (i + 1) % 3;
        k.edges[i] =
            edge_key(*corners[i], k.joint_hash[i], *corners[j], k.joint_hash[j], &k.edge_hash[i]);
    }
    return k;
}

}  // namespace

int add_triangle(const geometry::triangle& t) {
    // All six index lines are requested at once: the look-ups then wait for
    // memory together rather than in turn.
    triangle_keys k = keys_of(t);
    for (int i = 0; i < 3; i++) {
        prefetch(joint_index, k.joint_hash[i]);
        prefetch(edge_index, k.edge_hash[i]);
    }
    for (int i = 0; i < 3; i++) {
        if (insert_joint(k.joints[i], k.joint_hash[i]) != 0) return -1;
    }
    for (int i = 0; i < 3; i++) {
        if (insert_edge(k.edges[i], k.edge_hash[i]) != 0) return -1;
    }
    return 0;
}

void reserve_for_depth(int depth) {
    // Beyond this the nodes alone outgrow the memory of most machines, and
    // the indexes are better left to grow as far as they get.
    if (depth < 1 || depth > 11) return;
    std::size_t n = std::size_t{1} << depth;  // leaf sides along one side
    // Failing here costs nothing: the indexes then grow as nodes arrive.
    reserve(joint_index, (n + 1) * (n + 2) / 2);
    reserve(edge_index, 3 * n * (n + 1) / 2);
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
