// What mesh mode's nodes cost by themselves: the joints and edges of a dome
// of the given depth, each allocated as its own block, filled, linked at the
// tail of its list and released in list order, with no look-ups and no text.
// bench/run sets it beside a whole triangle-mode run of the same depth.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "mesh/mesh.h"

using brevane::mesh::edge;
using brevane::mesh::joint;

int main(int argc, char* argv[]) {
    int depth = argc > 1 ? std::atoi(argv[1]) : 3;
    if (depth < 1 || depth > 12) return 1;
    long n = 1L << depth;
    long joints = (n + 1) * (n + 2) / 2;
    long edges = 3 * n * (n + 1) / 2;

    // About three new edges come with each new joint, as in a run.
    joint* first_joint = nullptr;
    joint** joint_tail = &first_joint;
    edge* first_edge = nullptr;
    edge** edge_tail = &first_edge;
    for (long i = 0, e = 0; i < joints || e < edges; i++) {
        double d = static_cast<double>(i);
        if (i < joints) {
            joint* j = new (std::nothrow) joint{{d, 1, 2}, nullptr};
            if (j == nullptr) return 1;
            *joint_tail = j;
            joint_tail = &j->next;
        }
        for (int k = 0; k < 3 && e < edges; k++, e++) {
            edge* g = new (std::nothrow) edge{{d, 1, 2}, {3, 4, 5}, nullptr};
            if (g == nullptr) return 1;
            *edge_tail = g;
            edge_tail = &g->next;
        }
    }

    double sum = 0;  // read every node, as the listing does
    while (first_joint != nullptr) {
        joint* j = first_joint;
        first_joint = j->next;
        sum += j->v.x;
        delete j;
    }
    while (first_edge != nullptr) {
        edge* g = first_edge;
        first_edge = g->next;
        sum += g->a.x;
        delete g;
    }
    std::printf("%.0f\n", sum);
    return 0;
}
