/*
 * Passes construction on to the sawing tool base and gives the default answer about special
 * blades. No check runs here: a concrete kind runs them once its own fields are set.
 */
#include "tools/sawing/hbTypedSawingTool.h"

namespace cadcam {

hbTypedSawingTool::hbTypedSawingTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                                     double bladeThickness, measures::hbUnitSystem units)
    : hbSawingTool(holder, arbor, bladeThickness, units) {}

hbTypedSawingTool::hbTypedSawingTool(const hbTypedSawingTool& other) = default;

hbTypedSawingTool::~hbTypedSawingTool() = default;

bool hbTypedSawingTool::IsSpecialBlade() const { return false; }

} // namespace cadcam
