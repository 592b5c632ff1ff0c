#include "cli/mesh2_size.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cli/mesh2_program.h"
#include "geometry/base.h"
#include "text/counting_sink.h"
#include "text/message.h"
#include "text/progress.h"

namespace brevane::cli {

namespace {

constexpr std::uint64_t most_made_triangles = std::uint64_t{1} << 20;
constexpr std::uint64_t most_made_table_triangles = std::uint64_t{1} << 19;

// The output's three blocks of 1 MB and the room after each
// (text/output.cpp), and the one block of a character device's output.
constexpr std::uint64_t output_blocks = 3 * ((std::uint64_t{1} << 20) + 4096);
constexpr std::uint64_t small_output_block = (std::uint64_t{1} << 17) + 4096;

std::uint64_t faces_of(geometry::base_kind base) {
    return static_cast<std::uint64_t>(geometry::make_base(base).face_count);
}

// The triangles of the run's largest mesh for each of the sphere's: a
// frame's in a mesh format 156 (44 for each of its 3/2 struts, 180 for each
// of its 1/2 hub), a hollow shell's 2 (the surface and its copy).
std::uint64_t made_per_triangle(const mesh2_choice& choice, mesh2_request request) {
    if (request == mesh2_request::struts) return 1;
    if (choice.settings.frame && choice.format->kind == format_kind::mesh) return 156;
    return choice.settings.shell > 0 ? 2 : 1;
}

// The largest frequency the smaller splits go down from: three a third
// apart, with the run's remainder by 12, need it.
constexpr std::uint64_t least_sampled = 36;

// The most triangles of the sphere in a split made to measure: what makes
// as many of the largest mesh's as a plain run's.
std::uint64_t most_triangles_made(const mesh2_choice& choice, mesh2_request request) {
    const std::uint64_t most =
        request == mesh2_request::struts ? most_made_table_triangles : most_made_triangles;
    return most / made_per_triangle(choice, request);
}

// The smaller splits a large one is worked out from.
struct samples {
    surface::split how[3];
    long double n[3];
};

// The scale that every figure is a quadratic in: the triangles' sides n
// along a face's side, or for a pattern the root of T = b^2 + bc + c^2, n
// of class I's (n, 0).
long double scale_of(const surface::split& how) {
    if (!surface::is_pattern(how)) return static_cast<long double>(surface::sides_of(how));
    return std::sqrt(static_cast<long double>(surface::triangles_per_face(how)));
}

samples samples_for(const mesh2_choice& choice, mesh2_request request) {
    const surface::split& how = choice.settings.shape.how;
    const std::uint64_t faces = faces_of(choice.settings.shape.base);
    // At least frequency 36 on the sphere, so that the three frequencies a
    // third apart are above 0 (a split no larger is made to measure).
    const std::uint64_t most =
        std::max(most_triangles_made(choice, request), faces * least_sampled * least_sampled);
    samples s{};
    if (surface::is_pattern(how)) {
        // Patterns of the same class and about the same shape, the largest
        // made and two a third and two thirds of its scale: each (b, c)
        // scaled and rounded, the third of class II still its own.
        const long double x = scale_of(how);
        auto top = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(most / faces)));
        while (faces * top * top > most) top--;
        for (int k = 0; k < 3; k++) {
            const long double part = static_cast<long double>(top) * (k + 1) / 3 / x;
            std::uint64_t b = static_cast<std::uint64_t>(std::llround(how.frequency * part));
            std::uint64_t c = static_cast<std::uint64_t>(std::llround(how.c * part));
            if (b == 0) b = 1;
            if (c == 0) c = 1;
            if (how.frequency == how.c) c = b;
            if (how.frequency != how.c && b == c) b++;
            s.how[k] = surface::split{0, b, c};
            s.n[k] = scale_of(s.how[k]);
        }
        return s;
    }
    if (how.depth != 0) {
        int d = 3;
        while (faces << (2 * (d + 1)) <= most) d++;
        for (int k = 0; k < 3; k++) {
            s.how[k] = {d - 2 + k, 0};
            s.n[k] = static_cast<long double>(std::uint64_t{1} << (d - 2 + k));
        }
        return s;
    }
    // The largest frequency made with the run's remainder by 12, and two
    // below it a third of the way apart.
    auto top = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(most / faces)));
    while (faces * top * top > most) top--;
    std::uint64_t last = top - (top + 12 - how.frequency % 12) % 12;
    const std::uint64_t step = 12 * (last / 36 == 0 ? 1 : last / 36);
    for (int k = 0; k < 3; k++) {
        const std::uint64_t f = last - (2 - k) * step;
        s.how[k] = {0, f};
        s.n[k] = static_cast<long double>(f);
    }
    return s;
}

// The digits of the numbers 0 to count - 1, each written in decimal.
long double digits_below(std::uint64_t count) {
    if (count == 0) return 0;
    long double sum = 1;  // "0"
    std::uint64_t low = 1;
    for (int digits = 1; digits <= 20 && low < count; digits++) {
        const std::uint64_t high = low > UINT64_MAX / 10 ? UINT64_MAX : low * 10;
        const std::uint64_t top = high < count ? high : count;
        sum += static_cast<long double>(top - low) * digits;
        low = high;
    }
    return sum;
}

// The digits of a list's entries, each number taken as often as any other
// of its range: each corner of a mesh is in about as many faces.
long double list_digits(const index_list& l) {
    if (l.range == 0) return 0;
    const long double per_number = (digits_below(l.first + l.range) - digits_below(l.first)) /
                                   static_cast<long double>(l.range);
    return static_cast<long double>(l.entries) * per_number;
}

long double listing_digits(const text_listing& listing) {
    long double sum = 0;
    for (int k = 0; k < listing.list_count; k++) sum += list_digits(listing.lists[k]);
    return sum;
}

// One run measured: its tables, its text and what the text lists, and
// what it declares, as a number that two runs of the same make share.
struct measured {
    bool made = false;
    int status = 0;
    std::uint64_t tables = 0;
    std::uint64_t bytes = 0;
    text_listing listing;
    std::uint64_t make = 0;
    double thickest_wall = 0;  // refused for a shell's wall too thick: the thickest it takes
};

// The objects a surface declares, each one's name and form, as a number.
std::uint64_t make_of(const surface::surface& s) {
    std::uint64_t h = 1469598103934665603u;
    for (int k = 0; k < s.object_count(); k++) {
        const surface::declared_object& o = const_cast<surface::surface&>(s).object(k);
        for (const std::uint64_t v :
             {static_cast<std::uint64_t>(o.name.kind), static_cast<std::uint64_t>(o.name.part),
              static_cast<std::uint64_t>(o.made_as), static_cast<std::uint64_t>(o.copy_count)}) {
            h = (h ^ v) * 1099511628211u;
        }
    }
    return h;
}

measured measure(const mesh2_choice& choice, mesh2_request request, bool bytes) {
    measured m;
    mesh2_job job(choice, request);
    m.tables = job.table_bytes();
    m.status = job.status();
    m.thickest_wall = job.thickest_wall_taken();
    if (job.status() != 0 && !job.refused_for_folds()) return m;
    m.made = true;
    m.make = make_of(*job.surface);
    if (bytes) {
        text::counting_sink out;
        job.write(out);
        m.bytes = out.count();
    }
    job.list(m.listing);
    return m;
}

// The value at n of the quadratic through (x[k], y[k]).
long double through(const long double x[3], const long double y[3], long double n) {
    long double sum = 0;
    for (int i = 0; i < 3; i++) {
        long double l = y[i];
        for (int j = 0; j < 3; j++) {
            if (j != i) l *= (n - x[j]) / (x[i] - x[j]);
        }
        sum += l;
    }
    return sum;
}

std::uint64_t whole(long double v) {
    return v <= 0 ? 0 : static_cast<std::uint64_t>(std::llround(static_cast<double>(v)));
}

void copy_counts(const text_listing& l, mesh2_size* size) {
    size->vertices = l.vertices;
    size->triangles = l.triangles;
    size->struts = l.struts;
    size->hubs = l.hubs;
}

// The strut table's counts: the sphere's, which it works on.
void table_counts(const mesh2_choice& choice, mesh2_size* size) {
    const std::uint64_t per_face = surface::triangles_per_face(choice.settings.shape.how);
    const std::uint64_t faces = faces_of(choice.settings.shape.base);
    size->triangles = faces * per_face;
    size->struts = faces * per_face * 3 / 2;
    size->hubs = faces * per_face / 2 + 2;
    size->vertices = 0;
}

}  // namespace

bool small_enough_to_make(const mesh2_choice& choice, mesh2_request request) {
    const std::uint64_t n = surface::sides_of(choice.settings.shape.how);
    const std::uint64_t faces = faces_of(choice.settings.shape.base);
    // n below 2^16 keeps the product in 64 bits.
    const std::uint64_t per_face = surface::triangles_per_face(choice.settings.shape.how);
    return n <= least_sampled || (n < (std::uint64_t{1} << 16) &&
                                  faces * per_face <= most_triangles_made(choice, request));
}

mesh2_size size_of_run(const mesh2_choice& choice, mesh2_request request, bool bytes,
                       bool measure_small) {
    mesh2_size size;
    const memory_limits before = read_memory_limits();
    size.program_address_space = before.mapped;
    size.program_resident = before.resident;
    const bool struts = request == mesh2_request::struts;
    // The run's own: small, or a strut table whose bytes are asked for.
    if (small_enough_to_make(choice, request) || (struts && bytes)) {
        if (!measure_small && !(struts && bytes)) return size;
        const measured m = measure(choice, request, bytes);
        size.known = true;
        size.exact = true;
        size.refused = m.status;
        size.tables = m.tables;
        size.has_bytes = bytes && m.made;
        size.bytes = m.bytes;
        copy_counts(m.listing, &size);
        if (struts) table_counts(choice, &size);
        return size;
    }
    samples s = samples_for(choice, request);
    measured m[3];
    auto measure_sample = [&](int k) {
        mesh2_choice smaller = choice;
        smaller.settings.shape.how = s.how[k];
        m[k] = measure(smaller, request, bytes);
        // A smaller split of a shell whose wall is too thick for it, though
        // perhaps not for the run's (whose nearest face lies nearer the
        // sphere), is measured with half the thickest wall it takes: its
        // tables and counts are the same whatever the wall.
        if (m[k].thickest_wall > 0) {
            smaller.settings.shape.wall = m[k].thickest_wall / 2;
            smaller.settings.shell = smaller.settings.shape.wall * smaller.settings.radius;
            m[k] = measure(smaller, request, bytes);
        }
    };
    for (int k = 0; k < 3; k++) measure_sample(k);
    auto same = [&](int a, int b) {
        return m[a].made && m[b].made && m[a].make == m[b].make &&
               m[a].listing.list_count == m[b].listing.list_count;
    };
    // A cut may make the smallest split otherwise than the larger ones (its
    // dome whole where theirs is placed): a split halfway between those two
    // instead.
    if (!same(0, 1) && same(1, 2) && s.how[0].frequency != 0 && !surface::is_pattern(s.how[0])) {
        const std::uint64_t low = s.how[1].frequency, high = s.how[2].frequency;
        const std::uint64_t middle = low + 12 * ((high - low) / 24);
        if (middle > low && middle < high) {
            s.how[0] = s.how[1];
            s.n[0] = s.n[1];
            m[0] = m[1];
            s.how[1] = {0, middle};
            s.n[1] = static_cast<long double>(middle);
            measure_sample(1);
        }
    }
    const long double n = scale_of(choice.settings.shape.how);
    const bool alike = same(0, 1) && same(1, 2);
    if (!m[0].made && !m[1].made && !m[2].made) return size;  // none keeps a dome
    size.known = true;
    if (!alike) {
        // The smaller splits differ in what they make (a cut that leaves
        // the smaller ones no dome): the largest made, grown with n^2.
        int k = 2;
        while (!m[k].made) k--;
        const long double grow = (n / s.n[k]) * (n / s.n[k]);
        size.tables = whole(static_cast<long double>(m[k].tables) * grow);
        size.has_bytes = bytes && m[k].made;
        size.bytes = whole(static_cast<long double>(m[k].bytes) * grow);
        size.vertices = whole(static_cast<long double>(m[k].listing.vertices) * grow);
        size.triangles = whole(static_cast<long double>(m[k].listing.triangles) * grow);
        size.struts = whole(static_cast<long double>(m[k].listing.struts) * grow);
        size.hubs = whole(static_cast<long double>(m[k].listing.hubs) * grow);
        if (struts) table_counts(choice, &size);
        return size;
    }
    auto fit = [&](auto value) {
        const long double y[3] = {value(m[0]), value(m[1]), value(m[2])};
        return through(s.n, y, n);
    };
    using M = const measured&;
    size.tables = whole(fit([](M x) { return static_cast<long double>(x.tables); }));
    size.vertices = whole(fit([](M x) { return static_cast<long double>(x.listing.vertices); }));
    size.triangles = whole(fit([](M x) { return static_cast<long double>(x.listing.triangles); }));
    size.struts = whole(fit([](M x) { return static_cast<long double>(x.listing.struts); }));
    size.hubs = whole(fit([](M x) { return static_cast<long double>(x.listing.hubs); }));
    if (struts) table_counts(choice, &size);
    if (bytes) {
        // The text but for its numbers' digits is the quadratic; the digits
        // are those of the lists at n, each entry and range the quadratic.
        text_listing at_n;
        at_n.list_count = m[0].listing.list_count;
        for (int k = 0; k < at_n.list_count; k++) {
            index_list& l = at_n.lists[k];
            l.entries = whole(
                fit([k](M x) { return static_cast<long double>(x.listing.lists[k].entries); }));
            l.range =
                whole(fit([k](M x) { return static_cast<long double>(x.listing.lists[k].range); }));
            l.first = m[2].listing.lists[k].first;
        }
        const long double rest =
            fit([](M x) { return static_cast<long double>(x.bytes) - listing_digits(x.listing); });
        size.has_bytes = true;
        size.bytes = whole(rest + listing_digits(at_n));
    }
    return size;
}

std::uint64_t memory_of(const mesh2_size& size) {
    const bool one_block = size.has_bytes && size.bytes <= (std::uint64_t{1} << 20);
    // Beyond its tables and blocks, a run holds its job and its writers'
    // kept texts on the stack, and touches code and stacks it had not:
    // some 1.3 MB.
    const std::uint64_t working = sizeof(mesh2_job) + (std::uint64_t{1} << 20);
    return size.tables + (one_block ? small_output_block : output_blocks) + size.program_resident +
           working;
}

std::uint64_t available_for(const mesh2_size& size, const memory_limits& limits) {
    std::uint64_t available = limits.available;
    // A control group's usage counts what the program holds already.
    if (limits.group_left != no_limit && limits.group_left + size.program_resident < available) {
        available = limits.group_left + size.program_resident;
    }
    return available;
}

int check_memory(const mesh2_size& size, const char* what, const memory_limits& limits) {
    if (!size.known) return 0;
    const std::uint64_t memory = memory_of(size);
    // The address space: what the process had mapped, the tables, and the
    // stack of the output's writer thread.
    const std::uint64_t wanted = size.program_address_space + size.tables + limits.thread_stack;
    if (limits.address_space != no_limit && wanted > limits.address_space) {
        text::report(
            "the %s would take %s of address space, and the process may have %s "
            "(its limit, ulimit -v)",
            what, text::bytes_for_people(wanted).text,
            text::bytes_for_people(limits.address_space).text);
        return 1;
    }
    if (limits.group != no_limit && memory > limits.group) {
        text::report(
            "the %s would take %s of memory, and its control group may have %s (memory.max)", what,
            text::bytes_for_people(memory).text, text::bytes_for_people(limits.group).text);
        return 1;
    }
    // Free memory comes and goes on a shared machine: a warning, not a
    // refusal.
    const std::uint64_t available = available_for(size, limits);
    if (available != no_limit && memory > available) {
        text::report("warning: the %s will take %s of memory, and %s is available", what,
                     text::bytes_for_people(memory).text, text::bytes_for_people(available).text);
    }
    return 0;
}

void write_size_report(text::sink& out, const mesh2_size& size, mesh2_request request) {
    char line[128];
    auto put = [&](const char* name, std::uint64_t value, bool in_bytes) {
        const int n = in_bytes ? std::snprintf(line, sizeof line, "%-10s %llu (%s)\n", name,
                                               static_cast<unsigned long long>(value),
                                               text::bytes_for_people(value).text)
                               : std::snprintf(line, sizeof line, "%-10s %llu\n", name,
                                               static_cast<unsigned long long>(value));
        out.put(line, static_cast<std::size_t>(n));
    };
    if (size.has_bytes) put("bytes", size.bytes, true);
    put("memory", memory_of(size), true);
    if (request == mesh2_request::struts) {
        put("triangles", size.triangles, false);
        put("struts", size.struts, false);
        put("hubs", size.hubs, false);
        return;
    }
    if (size.vertices != 0 || size.triangles != 0) {
        put("vertices", size.vertices, false);
        put("triangles", size.triangles, false);
    }
    if (size.struts != 0 || size.hubs != 0) {
        put("struts", size.struts, false);
        put("hubs", size.hubs, false);
    }
}

}  // namespace brevane::cli
