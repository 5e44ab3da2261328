#pragma once
// The checks of a new sawing tool: the blade thickness above 1e-12 (hbcadcamException 2302)
// and the holder profile (hbSawingTool::ValidateHolder). Any error of them, or of the kind's
// own checks run after them, becomes hbcadcamException 2300 "Could not construct hbSawingTool
// object" with the error in its history.
#include "foundation/hbcadcamException.h"
#include "tools/base/hbSawingTool.h"

namespace cadcam::sawingchecks {

// hbcadcamException code unless value > 1e-12.
void CheckPositive(double value, int32_t code);

template <class KindChecks> void CheckSawingTool(const hbSawingTool& tool, KindChecks&& kindChecks) {
    try {
        CheckPositive(tool.GetBladeThickness(), 2302);
        tool.ValidateHolder(tool.GetHolder());
        kindChecks();
    } catch (const misc::hbException& e) {
        throw hbcadcamException(2300, &e);
    }
}

} // namespace cadcam::sawingchecks
