// The text "<x, y, z>" of a point, each coordinate as "%.10f".
#pragma once

#include "geometry/vertex.h"

namespace brevane::scene {

// Writes "<x, y, z>" at p and returns its end; needs 3 * max_coordinate_text
// + 6 bytes. Every point of the dome is written about six times, by its
// neighbouring triangles or edges, mostly close together in the text, so the
// texts of recent points are kept and copied instead of formatted again.
char* put_point(char* p, const geometry::vertex& v);

}  // namespace brevane::scene
