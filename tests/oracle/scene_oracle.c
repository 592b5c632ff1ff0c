/*
 * A deliberately plain model of brevane's scene text, in C. It shares no
 * code with the program: every line comes from one printf with the
 * conversions of the format, the midpoints are worked out once more as the
 * arithmetic is written, and the mesh is found by sorting every leaf corner
 * and side by the stored bytes of its vertices and keeping the first of each.
 *
 * The tests check the program against it; the benchmarks time it as the
 * plain way of writing the same text, and its start-up as that of a C
 * program that loads nothing but the C library.
 *
 * Usage: scene_oracle [-m] [-t] [-r depth] [-p radius] [-j radius], each
 * value a separate argument. Writes the text to standard output.
 */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct point {
    double x, y, z;
};

struct corners {
    struct point a, b, c;
};

/* A leaf corner (one point) or side (two), with its key and its place in
 * the order the leaves meet them. */
struct item {
    unsigned char key[48];
    long order;
    int repeated;
    struct point p, q;
};

struct list {
    struct item* items;
    long count, room;
};

static int mesh = 0;
static double pipe_radius = 0.01;
static double joint_radius = 0.015;
static struct list corners_met, sides_met;

/* x, y, z as little-endian IEEE-754 doubles, 24 bytes. */
static void stored_form(const struct point* p, unsigned char* out) {
    const double d[3] = {p->x, p->y, p->z};
    for (int k = 0; k < 3; k++) {
        uint64_t bits;
        memcpy(&bits, &d[k], 8);
        for (int i = 0; i < 8; i++) out[8 * k + i] = (unsigned char)(bits >> (8 * i));
    }
}

static void add(struct list* l, const struct point* p, const struct point* q) {
    if (l->count == l->room) {
        l->room = l->room ? 2 * l->room : 1024;
        l->items = realloc(l->items, (size_t)l->room * sizeof *l->items);
        if (!l->items) {
            fputs("scene_oracle: out of memory\n", stderr);
            exit(2);
        }
    }
    struct item* it = &l->items[l->count];
    memset(it, 0, sizeof *it);
    it->order = l->count++;
    it->p = *p;
    stored_form(p, it->key);
    if (q) {
        /* A side from the end whose bytes come first, unsigned, one by one. */
        unsigned char kq[24];
        stored_form(q, kq);
        if (memcmp(kq, it->key, 24) < 0) {
            memcpy(it->key + 24, it->key, 24);
            memcpy(it->key, kq, 24);
            it->q = it->p;
            it->p = *q;
        } else {
            memcpy(it->key + 24, kq, 24);
            it->q = *q;
        }
    }
}

static int by_key_then_order(const void* x, const void* y) {
    const struct item* a = x;
    const struct item* b = y;
    int c = memcmp(a->key, b->key, sizeof a->key);
    if (c != 0) return c;
    return (a->order > b->order) - (a->order < b->order);
}

static int by_order(const void* x, const void* y) {
    const struct item* a = x;
    const struct item* b = y;
    return (a->order > b->order) - (a->order < b->order);
}

/* Marks every item whose key an earlier item has, and restores the order. */
static void mark_repeats(struct list* l) {
    if (l->count == 0) return;
    qsort(l->items, (size_t)l->count, sizeof *l->items, by_key_then_order);
    for (long i = 1; i < l->count; i++) {
        l->items[i].repeated = memcmp(l->items[i].key, l->items[i - 1].key, 48) == 0;
    }
    qsort(l->items, (size_t)l->count, sizeof *l->items, by_order);
}

/* The point on the unit sphere above the middle of p and q. pow(x, 2.0) is
 * the correctly rounded square, which is the product. */
static struct point midpoint(const struct point* p, const struct point* q) {
    struct point m = {(p->x + q->x) / 2.0, (p->y + q->y) / 2.0, (p->z + q->z) / 2.0};
    double length = sqrt((m.x * m.x + m.y * m.y) + m.z * m.z);
    double ratio = 1.0 / length;
    m.x = m.x * ratio;
    m.y = m.y * ratio;
    m.z = m.z * ratio;
    return m;
}

static void leaf(const struct corners* t) {
    if (!mesh) {
        printf(
            "\ttriangle {\n\t\t<%.10f, %.10f, %.10f>\n\t\t<%.10f, %.10f, %.10f>\n"
            "\t\t<%.10f, %.10f, %.10f>\n\t}\n",
            t->a.x, t->a.y, t->a.z, t->b.x, t->b.y, t->b.z, t->c.x, t->c.y, t->c.z);
        return;
    }
    add(&corners_met, &t->a, NULL);
    add(&corners_met, &t->b, NULL);
    add(&corners_met, &t->c, NULL);
    add(&sides_met, &t->a, &t->b);
    add(&sides_met, &t->b, &t->c);
    add(&sides_met, &t->c, &t->a);
}

static void split(const struct corners* t, int depth) {
    struct point ac = midpoint(&t->a, &t->c);
    struct point ab = midpoint(&t->a, &t->b);
    struct point cb = midpoint(&t->c, &t->b);
    const struct corners parts[4] = {{t->a, ab, ac}, {ab, t->b, cb}, {ac, cb, t->c}, {cb, ac, ab}};
    for (int i = 0; i < 4; i++) {
        if (depth == 1) {
            leaf(&parts[i]);
        } else {
            split(&parts[i], depth - 1);
        }
    }
}

int main(int argc, char* argv[]) {
    int depth = 3;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "-m") == 0) {
            mesh = 1;
        } else if (strcmp(argv[i], "-t") == 0) {
            mesh = 0;
        } else if (i + 1 < argc && strcmp(argv[i], "-r") == 0) {
            depth = atoi(argv[++i]);
        } else if (i + 1 < argc && strcmp(argv[i], "-p") == 0) {
            pipe_radius = strtod(argv[++i], NULL);
        } else if (i + 1 < argc && strcmp(argv[i], "-j") == 0) {
            joint_radius = strtod(argv[++i], NULL);
        } else {
            fprintf(stderr, "scene_oracle: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (depth < 1) return 2;

    printf("/* model data created by brevane V%d.%d  */\n", 1, 1);
    printf("/* by the brevane authors, <brevane@example.org>  */\n\n");
    printf("#declare brevane_eighth =\nunion {\n");
    const struct corners start = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    split(&start, depth);
    if (mesh) {
        mark_repeats(&corners_met);
        mark_repeats(&sides_met);
        printf("//\tjoints\n");
        for (long i = 0; i < corners_met.count; i++) {
            const struct item* it = &corners_met.items[i];
            if (it->repeated) continue;
            printf("\tsphere { <%.10f, %.10f, %.10f> %5.4f }\n", it->p.x, it->p.y, it->p.z,
                   joint_radius);
        }
        printf("\n//\tedges\n");
        for (long i = 0; i < sides_met.count; i++) {
            const struct item* it = &sides_met.items[i];
            if (it->repeated) continue;
            printf("\tcone {\n");
            printf("\t\t<%.10f, %.10f, %.10f> %5.4f\n", it->p.x, it->p.y, it->p.z, pipe_radius);
            printf("\t\t<%.10f, %.10f, %.10f> %5.4f\n\t}\n", it->q.x, it->q.y, it->q.z,
                   pipe_radius);
        }
        free(corners_met.items);
        free(sides_met.items);
    }
    printf("}\n");
    printf("\n\n#declare brevane_hemisphere = \nunion {\n");
    printf("\tobject { brevane_eighth }\n");
    printf("\tobject { brevane_eighth rotate <0, 90, 0> }\n");
    printf("\tobject { brevane_eighth rotate <0, 180, 0> }\n");
    printf("\tobject { brevane_eighth rotate <0, 270, 0> }\n");
    printf("}\n");
    printf("\n\n#declare brevane = \nunion {\n");
    printf("\tobject { brevane_hemisphere }\n");
    printf("\tobject { brevane_hemisphere rotate <180, 0, 0> }\n");
    printf("}\n");
    return fflush(stdout) == 0 ? 0 : 1;
}
