// The dome's plan as SVG: seen from above, not mirrored (+x to the right,
// +z up the page, as POV-Ray's frame is seen from +y), in a polar
// projection from the top, azimuthal equidistant: a hub's distance from
// the page's centre is its angle from the top, so that the rim is
// outermost and every strut shows once, where a top view of a dome past
// its equator draws struts over each other. Each strut is a line in its
// kind's colour (struts/svg.h) with its letter at its middle; each hub a
// circle with its kind's number, each rim hub a square with its rim kind's
// R number and, outside it, its number around the rim (1 the first
// counterclockwise from +x, going counterclockwise); a legend of the
// kinds with their counts and lengths at the radius; a title with the
// base, split, cut and radius. A4's width, taller where the legend needs.
//
// For readers of the drawing: the struts are the lines of the group with id
// "struts", those of kind L of class "kind_L"; the hubs the circles of class "hub" and the
// squares of class "rim_hub", centred on their places; the projection's
// centre and scale are the attributes of the plan element in the metadata.
#pragma once

#include "struts/lines.h"
#include "text/sink.h"

namespace brevane::struts {

// Writes the plan of the list's dome. Stops once the output has failed.
void write_plan_svg(text::sink& out, const cut_list& list);

}  // namespace brevane::struts
