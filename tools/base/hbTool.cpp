/*
 * Hands the unit system to hbMeasurable and defines the destructor.
 */
#include "tools/base/hbTool.h"

namespace cadcam {

hbTool::hbTool(measures::hbUnitSystem units) : measures::hbMeasurable(units) {}

hbTool::~hbTool() = default;

} // namespace cadcam
