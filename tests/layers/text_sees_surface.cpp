// Planted: the text layer may not see the numbered surface.
#include "surface/surface.h"
