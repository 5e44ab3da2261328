// The second source file of the probe program, with a start-up check of its own.
#include "foundation/hbCompatibilityCheck.h"
