// Planted: the POV-Ray 2 items may not see brevane-mesh2's text.
#include "mesh2/mesh2.h"
