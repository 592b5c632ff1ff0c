// What the cut list's drawings share: an SVG document (one self-contained
// file, no scripts, fonts or images from elsewhere) measured in millimetres,
// one user unit a millimetre, so that a sheet printed at its size is true;
// numbers in it written with three decimals, alike on every host; text
// escaped for XML; and the colours of the strut kinds.
//
// The colours are the kinds' (text/palette.h): a ninth kind and on take
// them again, each round dashed in its own way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/sink.h"

namespace brevane::struts::svg {

// The width of an A4 page, and its height, in millimetres.
inline constexpr double a4_width = 210;
inline constexpr double a4_height = 297;

// How strut kind k is drawn: its colour, and a dash pattern (nullptr for a
// solid line).
struct stroke {
    const char* colour;
    const char* dash;
};
stroke stroke_of(std::uint64_t k);

// Writes the document's start, of width by height millimetres, with its
// title; and its end.
void open_document(text::sink& out, double width, double height, const char* title);
void close_document(text::sink& out);

// Writes text, formatted as printf does but for "%m": each %m takes a
// double and writes it with three decimals (a coordinate in millimetres).
// Text from the table alone goes through it; put_escaped() writes any other.
void put(text::sink& out, const char* format, ...);

// Writes text with &, <, > and quotes escaped for XML.
void put_escaped(text::sink& out, const char* text);

}  // namespace brevane::struts::svg
