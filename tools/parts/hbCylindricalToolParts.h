#pragma once
// Plain cylindrical arbors and holders: the profile is the line from (d/2, 0) to (d/2, L)
// (no profile when |L| <= 1e-6), revolved about the tool axis; lengths in the given units.
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbHolderDefinition.h"

namespace cadcam {

hbArborDefinition<double> CreateCylindricalArbor(double diameter, double length, measures::hbUnitSystem units);
hbHolderDefinition<double> CreateCylindricalHolder(double diameter, double length, measures::hbUnitSystem units);

} // namespace cadcam
