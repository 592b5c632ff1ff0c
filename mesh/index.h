// A hash index over the nodes of one list, so that finding a duplicate costs
// the same at any size. The list keeps owning the nodes and their order; the
// index only points at them. Node needs hash_of(const Node&) and
// same(const Node&, const Node&) beside it.
//
// Beside each slot's node pointer the index keeps one byte of the node's hash
// (0 for an empty slot). A probe reads those bytes, 64 to a cache line, and
// touches a node only when its byte matches: a miss costs no node reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace brevane::mesh {

// The most recent nodes by hash, checked before the table: the dome's
// corners and sides come back soon after they were first seen, and these
// few kilobytes stay in the cache where the table cannot.
inline constexpr int recent_bits = 12;

template <class Node>
struct recent_node {
    std::uint64_t hash;  // compared first, so that a miss reads no node
    Node* node;
};

template <class Node>
struct index {
    Node** slots = nullptr;        // open addressing, linear probing
    std::uint8_t* tags = nullptr;  // per slot: 0 empty, else tag_of(hash)
    std::size_t capacity = 0;      // a power of two, or 0 before the first node
    std::size_t count = 0;
    recent_node<Node> recent[std::size_t{1} << recent_bits] = {};  // by bits 32.. of the hash
};

inline std::size_t recent_of(std::uint64_t h) {
    return static_cast<std::size_t>(h >> 32) & ((std::size_t{1} << recent_bits) - 1);
}

// The slot comes from the low bits of the hash, the tag from the high ones.
inline std::uint8_t tag_of(std::uint64_t h) {
    return static_cast<std::uint8_t>(h >> 57 | 1);
}

// Returns the indexed node equal to key, or nullptr; h is hash_of(key).
template <class Node>
Node* find(const index<Node>& ix, const Node& key, std::uint64_t h) {
    const recent_node<Node>& r = ix.recent[recent_of(h)];
    if (r.hash == h && r.node != nullptr && same(*r.node, key)) return r.node;
    if (ix.capacity == 0) return nullptr;
    std::size_t mask = ix.capacity - 1;
    std::uint8_t tag = tag_of(h);
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        if (ix.tags[i] == 0) return nullptr;
        if (ix.tags[i] == tag && same(*ix.slots[i], key)) return ix.slots[i];
    }
}

// Asks for the memory that find(ix, key, h) will read first, so that several
// look-ups can wait for memory at the same time instead of one by one.
template <class Node>
void prefetch(const index<Node>& ix, std::uint64_t h) {
#if defined(__GNUC__) || defined(__clang__)
    if (ix.capacity == 0) return;
    std::size_t i = h & (ix.capacity - 1);
    __builtin_prefetch(&ix.tags[i]);
    __builtin_prefetch(&ix.slots[i]);
#else
    (void)ix;
    (void)h;
#endif
}

// Puts node into a table of the given capacity; it must have a free slot.
template <class Node>
void place(Node** slots, std::uint8_t* tags, std::size_t capacity, Node* node, std::uint64_t h) {
    std::size_t mask = capacity - 1;
    std::size_t i = h & mask;
    while (tags[i] != 0) i = (i + 1) & mask;
    slots[i] = node;
    tags[i] = tag_of(h);
}

// Makes the table hold at least nodes entries at most four fifths full. With
// the tags a probe stays cheap that full (a miss reads about a dozen tag
// bytes, mostly on one cache line), and the table takes fewer pages than a
// half-empty one. Returns false, with the index unchanged, when the larger
// table cannot be allocated.
template <class Node>
bool reserve(index<Node>& ix, std::size_t nodes) {
    if (5 * nodes <= 4 * ix.capacity) return true;
    std::size_t capacity = ix.capacity != 0 ? ix.capacity : 1024;
    while (4 * capacity < 5 * nodes) capacity *= 2;
    Node** slots = new (std::nothrow) Node*[capacity];
    std::uint8_t* tags = new (std::nothrow) std::uint8_t[capacity]();
    if (slots == nullptr || tags == nullptr) {
        delete[] slots;
        delete[] tags;
        return false;
    }
    for (std::size_t j = 0; j < ix.capacity; j++) {
        if (ix.tags[j] != 0) place(slots, tags, capacity, ix.slots[j], hash_of(*ix.slots[j]));
    }
    delete[] ix.slots;
    delete[] ix.tags;
    ix.slots = slots;
    ix.tags = tags;
    ix.capacity = capacity;
    return true;
}

// Adds node, which find() did not find, after reserve(ix, ix.count + 1).
template <class Node>
void insert(index<Node>& ix, Node* node, std::uint64_t h) {
    place(ix.slots, ix.tags, ix.capacity, node, h);
    ix.recent[recent_of(h)] = {h, node};
    ix.count++;
}

// Forgets every node (the nodes themselves stay with their list).
template <class Node>
void release(index<Node>& ix) {
    delete[] ix.slots;
    delete[] ix.tags;
    ix = index<Node>{};
}

}  // namespace brevane::mesh
