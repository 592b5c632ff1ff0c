// The options brevane-mesh2 refuses together, one row a pair: an option
// that means nothing with (or without) another, or cannot go with it. The
// command line is refused at the first row that applies, before any value
// is read, so that an option that means nothing is named as such whatever
// its value. Rows read the options as given and the choice made of them as
// far as their values could be read (cli/mesh2_options.h).
#pragma once

#include <cstddef>
#include <span>

#include "cli/given_options.h"

namespace brevane::cli {

struct mesh2_choice;

struct refusal {
    // The message, a format with the two options' names in this order.
    const char* message;
    // The option refused and the other. A name that ends in "=" is
    // completed with the value chosen: "--format=" as "--format=stl" (the
    // format chosen, by --format or by -o's name), "--object=" as
    // "--object=sphere".
    const char* first;
    const char* second;
    bool (*applies)(const given_options& given, const mesh2_choice& choice);
};

std::span<const refusal> all_refusals();

// The first row that applies, or nullptr.
const refusal* refusal_of(const given_options& given, const mesh2_choice& choice);

// Into text, of size bytes, the name of a row's option: name, completed
// from the choice where it ends in "=".
void refused_name(char* text, std::size_t size, const char* name, const mesh2_choice& choice);

}  // namespace brevane::cli
