// Planted: geometry may not see the numbered surface above it.
#include "surface/surface.h"
