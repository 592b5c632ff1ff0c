// Control: the text layer sees its own headers and geometry's.
#include "geometry/vertex.h"
#include "text/output.h"
