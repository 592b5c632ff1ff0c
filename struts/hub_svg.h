// The dome's hub templates as SVG at true size: for each kind of hub the
// dome has, and each kind of its rim hubs, a plate of the chosen radius
// with the struts' directions seen along the hub's axis from outside, as
// rays from its centre (the first to the right, the others
// counterclockwise), each with its letter and its bend, the angle between
// the strut and the plate, and the angle between each two neighbours; with
// a scale bar of a true length, so that a sheet printed at its size (100%,
// no fitting to the page) is a template to drill or cut by. One user unit
// is a millimetre; the page is A4's width, or the plate's where wider.
//
// For readers of the drawing: each template is a group of class
// "template", of id hub_NAME or rim_hub_NAME, its rays the lines of class
// "ray" from its centre; the scale
// bar is the line of class "scale_bar", its length in the unit given by
// its group's attribute data-length.
#pragma once

#include "struts/lines.h"
#include "text/sink.h"

namespace brevane::struts {

// The templates' radius where none is given: 75 mm, or 3 inches with feet
// or inches, in the unit (in millimetres where there is none).
double default_plate(const unit* units);

// Writes the templates of the list's hubs, each a plate of radius plate in
// the list's unit (millimetres where it has none). Stops once the output
// has failed.
void write_hub_templates(text::sink& out, const cut_list& list, double plate);

}  // namespace brevane::struts
