// A hash index over the nodes of one list, so that finding a duplicate costs
// the same at any size. The list keeps owning the nodes and their order; the
// index only points at them. Node needs hash_of(const Node&) and
// same(const Node&, const Node&) beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace brevane::mesh {

template <class Node>
struct index {
    Node** slots = nullptr;    // open addressing, linear probing
    std::size_t capacity = 0;  // a power of two, or 0 before the first node
    std::size_t count = 0;
};

// Returns the indexed node equal to key, or nullptr; h is hash_of(key).
template <class Node>
Node* find(const index<Node>& ix, const Node& key, std::uint64_t h) {
    if (ix.capacity == 0) return nullptr;
    std::size_t mask = ix.capacity - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        Node* n = ix.slots[i];
        if (n == nullptr) return nullptr;
        if (same(*n, key)) return n;
    }
}

// Makes room for one more node, growing the table to keep it at most three
// quarters full. Returns false, with the index unchanged, when the larger
// table cannot be allocated.
template <class Node>
bool reserve_one(index<Node>& ix) {
    if (4 * (ix.count + 1) <= 3 * ix.capacity) return true;
    std::size_t capacity = ix.capacity != 0 ? 2 * ix.capacity : 1024;
    Node** slots = new (std::nothrow) Node*[capacity]();
    if (slots == nullptr) return false;
    std::size_t mask = capacity - 1;
    for (std::size_t j = 0; j < ix.capacity; j++) {
        Node* n = ix.slots[j];
        if (n == nullptr) continue;
        std::size_t i = hash_of(*n) & mask;
        while (slots[i] != nullptr) i = (i + 1) & mask;
        slots[i] = n;
    }
    delete[] ix.slots;
    ix.slots = slots;
    ix.capacity = capacity;
    return true;
}

// Adds node, which find() did not find, after reserve_one() succeeded.
template <class Node>
void insert(index<Node>& ix, Node* node, std::uint64_t h) {
    std::size_t mask = ix.capacity - 1;
    std::size_t i = h & mask;
    while (ix.slots[i] != nullptr) i = (i + 1) & mask;
    ix.slots[i] = node;
    ix.count++;
}

// Forgets every node (the nodes themselves stay with their list).
template <class Node>
void release(index<Node>& ix) {
    delete[] ix.slots;
    ix = index<Node>{};
}

}  // namespace brevane::mesh
