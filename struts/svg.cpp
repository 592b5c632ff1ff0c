/*
 * Writes the text of an SVG document into a sink supplied by the caller, and picks the line style
 * for each strut kind. Everything formatted passes through put(), which walks its format once and
 * appends each piece as it goes, so nothing is held between calls. A drawing begins with
 * open_document() and ends with close_document(), with its elements written in between.
 */
#include "struts/svg.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "text/format.h"
#include "text/palette.h"

namespace brevane::struts::svg {

namespace {

constexpr const char* dashes[4] = {nullptr, "2.4 0.8", "0.8 0.8", "2.4 0.8 0.8 0.8"};

}  // namespace

stroke stroke_of(std::uint64_t k) {
    // The dash moves on one step for each full round of the palette: with eight colours, kind 8
    // gives 8 / 8 = 1, "2.4 0.8", and kind 32 gives 4 % 4 = 0, solid again.
    return {text::colour_of_kind(k).hex, dashes[(k / text::palette_size) % 4]};
}

void put(text::sink& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    char piece[64];
    for (const char* f = format; *f != '\0';) {
        const char* mark = std::strchr(f, '%');
        if (mark == nullptr) {
            out.put(f);
            break;
        }
        out.put(f, static_cast<std::size_t>(mark - f));
        // The conversion: %m, %%, or one of printf's up to its letter.
        const char* end = mark + 1;
        while (*end != '\0' && std::strchr("diouxXeEfFgGcsm%", *end) == nullptr) end++;
        // A format that ends inside a conversion stops here, with the text before it already
        // written.
        if (*end == '\0') break;
        if (*end == 'm') {
            char* p = out.room();
            out.commit(text::format_fixed(p, va_arg(args, double), 3));
        } else if (*end == '%') {
            out.put("%", 1);
        } else {
            char spec[16];
            // The length counts the % and the letter: "%.2f" gives 3 + 1 = 4.
            const std::size_t n = static_cast<std::size_t>(end - mark) + 1;
            if (n >= sizeof spec) break;
            std::memcpy(spec, mark, n);
            spec[n] = '\0';
            switch (*end) {
                case 's':
                    // The string goes out whole, past piece and its 63 characters; a width or
                    // precision in the format has no effect.
                    out.put(va_arg(args, const char*));
                    break;
                case 'e':
                case 'E':
                case 'f':
                case 'F':
                case 'g':
                case 'G':
                    std::snprintf(piece, sizeof piece, spec, va_arg(args, double));
                    out.put(piece);
                    break;
                default:
                    // Only "ll" reads a 64-bit argument; other integers and %c are read as int, so
                    // the caller's types must match.
                    if (std::strstr(spec, "ll") != nullptr) {
                        std::snprintf(piece, sizeof piece, spec, va_arg(args, long long));
                    } else {
                        std::snprintf(piece, sizeof piece, spec, va_arg(args, int));
                    }
                    out.put(piece);
                    break;
            }
        }
        f = end + 1;
    }
    va_end(args);
}

void put_escaped(text::sink& out, const char* text) {
    for (const char* c = text; *c != '\0'; c++) {
        switch (*c) {
            case '&':
                out.put("&amp;");
                break;
            case '<':
                out.put("&lt;");
                break;
            case '>':
                out.put("&gt;");
                break;
            case '"':
                out.put("&quot;");
                break;
            default:
                // Bytes pass one by one, so UTF-8 sequences stay intact.
                out.put(c, 1);
                break;
        }
    }
}

void open_document(text::sink& out, double width, double height, const char* title) {
    put(out,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%mmm\" height=\"%mmm\" "
        "viewBox=\"0 0 %m %m\">\n"
        "<title>",
        width, height, width, height);
    // The title stays out of the format, so a % in it is plain text.
    put_escaped(out, title);
    put(out,
        "</title>\n"
        "<style>\n"
        "text { font-family: 'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif; "
        "fill: #000000; }\n"
        ".halo { paint-order: stroke; stroke: #ffffff; stroke-width: 0.9; stroke-linejoin: "
        "round; }\n"
        "</style>\n"
        "<rect width=\"100%%\" height=\"100%%\" fill=\"#ffffff\"/>\n");
}

void close_document(text::sink& out) {
    out.put("</svg>\n");
}

}  // namespace brevane::struts::svg
