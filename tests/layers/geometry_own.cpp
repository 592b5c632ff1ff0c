// Control: geometry sees its own headers.
#include "geometry/geometry.h"
#include "geometry/table.h"
