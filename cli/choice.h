// The choice that brevane-mesh2's command line makes, from the options
// given (cli/given_options.h): first as far as the last value of each
// option can be read, for the refusals of pairs (cli/refusals.h) to look
// at; then each value given, checked against that whole choice.
#pragma once

#include "cli/given_options.h"
#include "cli/mesh2_options.h"

namespace brevane::cli {

// Makes *choice of what was given, each option's last value where it can be
// read; a value that cannot be read leaves the choice's, for take_value()
// to report. A format of one mesh writes the sphere unless another object
// is given, or the dome where --cut is given.
void choose(const given_options& given, mesh2_choice* choice);

// Checks value, the text of one occurrence of option id, against the
// choice made of the whole command line, given, and stores it in *choice
// (so that the last stored wins). Returns false after a message where it
// cannot be taken: out of its range (a depth of the base with or without
// -c, a radius of the format), not a number (cli/values.h), not one of its
// names, or a file name whose ending chooses no format of its kind.
bool take_value(option id, const char* value, const given_options& given, mesh2_choice* choice);

// The kind of the one object a mesh format writes: the sphere, unless the
// dome or the face unit is chosen.
surface::object_kind one_object(surface::chosen_object o);

}  // namespace brevane::cli
