// Planted: geometry may not see the text layer.
#include "text/output.h"
