// The colours of the strut kinds, one table for every drawing and model
// that shows them: Okabe and Ito's, which stay apart for readers of every
// kind of colour blindness and in print: blue, vermillion, bluish green,
// reddish purple, orange, sky blue, black and yellow, in that order, kind 8
// and on taking them again. Each as sRGB's hexadecimal text (SVG) and as
// linear light (glTF's base colour), the sRGB transfer function undone.
#pragma once

#include <cstdint>

namespace brevane::text {

struct kind_colour {
    const char* hex;
    double linear[3];
};

inline constexpr int palette_size = 8;

inline constexpr kind_colour palette[palette_size] = {
    {"#0072B2", {0.0, 0.1683, 0.4452}}, {"#D55E00", {0.6654, 0.1119, 0.0}},
    {"#009E73", {0.0, 0.3419, 0.1714}}, {"#CC79A7", {0.6038, 0.1912, 0.3864}},
    {"#E69F00", {0.7913, 0.3467, 0.0}}, {"#56B4E9", {0.0931, 0.4564, 0.8148}},
    {"#000000", {0.0, 0.0, 0.0}},       {"#F0E442", {0.8714, 0.7758, 0.0545}},
};

inline const kind_colour& colour_of_kind(std::uint64_t k) {
    return palette[k % palette_size];
}

}  // namespace brevane::text
