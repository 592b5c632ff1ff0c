/*
 * Turns the cap most_faces into the finest split whose mesh stays within it. The overloads taking
 * closed count plain triangles, over one face or the whole base. Those taking a largest_mesh
 * search the counts of largest_faces(), so these must grow with n.
 */
#include "surface/limits.h"

#include <cmath>

#include "surface/frame_solids.h"

namespace brevane::surface {

namespace {

std::uint64_t faces_in_largest(geometry::base_kind base, bool closed) {
    return closed ? static_cast<std::uint64_t>(geometry::make_base(base).face_count) : 1;
}

}  // namespace

int deepest_split(geometry::base_kind base, bool closed) {
    const std::uint64_t f = faces_in_largest(base, closed);
    // Each level makes four faces of one, and the loop tests the next level before taking it. For
    // f = 20, 20 * 4^13 = 1342177280 fits and 20 * 4^14 does not, which gives 13.
    int depth = 1;
    while (f << (2 * (depth + 1)) <= most_faces) depth++;
    return depth;
}

std::uint64_t highest_frequency(geometry::base_kind base, bool closed) {
    const std::uint64_t f = faces_in_largest(base, closed);
    // The square root's guess, made exact by whole numbers.
    auto n = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(most_faces / f)));
    while (f * n * n > most_faces) n--;
    while (f * (n + 1) * (n + 1) <= most_faces) n++;
    return n;
}

std::uint64_t largest_pattern(geometry::base_kind base, bool closed) {
    return most_faces / faces_in_largest(base, closed);
}

std::uint64_t largest_dual(geometry::base_kind base, dual_form form) {
    // The flat form's 4 fewer triangles are left out, so its limit can come out one low, as for F
    // = 8.
    return most_faces / (faces_in_largest(base, true) * (form == dual_form::sphere ? 3 : 2));
}

std::uint64_t largest_faces(geometry::base_kind base, largest_mesh what, std::uint64_t n) {
    const auto f = static_cast<std::uint64_t>(geometry::make_base(base).face_count);
    const auto strut = static_cast<std::uint64_t>(prism_faces);
    const auto hub = static_cast<std::uint64_t>(ball_faces);
    switch (what) {
        case largest_mesh::face:
            return n * n;
        case largest_mesh::sphere:
            return f * n * n;
        case largest_mesh::face_frame:
            return strut * (3 * n * (n + 1) / 2) + hub * ((n + 1) * (n + 2) / 2);
        case largest_mesh::sphere_frame:
            // Each triangle has three sides, each shared by two, and Euler's formula then gives
            // the hubs: 20 faces have 30 struts and 12 hubs.
            return strut * (3 * f * n * n / 2) + hub * (f * n * n / 2 + 2);
        case largest_mesh::face_shell:
            return 2 * n * n + 2 * 3 * n;
        case largest_mesh::sphere_shell:
            return 2 * f * n * n + 2 * (8 * f * n + 64);
    }
    return f * n * n;
}

int deepest_split(geometry::base_kind base, largest_mesh what) {
    int depth = 1;
    while (largest_faces(base, what, std::uint64_t{1} << (depth + 1)) <= most_faces) depth++;
    return depth;
}

std::uint64_t highest_frequency(geometry::base_kind base, largest_mesh what) {
    // The faces grow with n: the last n of at most most_faces, between 1 and
    // 2^16, where even the face unit has more.
    std::uint64_t low = 1, high = std::uint64_t{1} << 16;
    // At each step low fits and high does not; middle lies strictly between them, so the gap
    // shrinks to 1.
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        (largest_faces(base, what, middle) <= most_faces ? low : high) = middle;
    }
    return low;
}

}  // namespace brevane::surface
