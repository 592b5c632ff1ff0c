// Planted: the text layer may not see a format above it.
#include "scene/scene.h"
