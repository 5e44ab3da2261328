/*
 * Turns a diameter and a length into a revolved solid and wraps it as an arbor or a holder, so the
 * two results differ only in role. The part constructor deep-copies the solid, so the temporary
 * may die with the call.
 */
#include "tools/parts/hbCylindricalToolParts.h"

#include <cmath>

#include "geometry/planar/hb2dPolyLine.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"

namespace cadcam {
namespace {

hbRevolvedSolidDefinition<double> CylinderSolid(double diameter, double length, measures::hbUnitSystem units) {
    hb2dPolyLine<double> profile;
    // The sign is ignored only in this test: a length of -5 still gives a profile, from (d/2, 0)
    // to (d/2, -5).
    if (std::fabs(length) > 1e-6) {
        const hbTPoint2d<double> bottom{diameter / 2, 0};
        const hbTPoint2d<double> top{diameter / 2, length};
        profile.AddPoint(bottom);
        if (Distance(bottom, top) > 1e-12)
            profile.AddPoint(top);
    }
    return hbRevolvedSolidDefinition<double>(profile, units);
}

} // namespace

hbArborDefinition<double> CreateCylindricalArbor(double diameter, double length, measures::hbUnitSystem units) {
    return hbArborDefinition<double>(CylinderSolid(diameter, length, units));
}

hbHolderDefinition<double> CreateCylindricalHolder(double diameter, double length, measures::hbUnitSystem units) {
    return hbHolderDefinition<double>(CylinderSolid(diameter, length, units));
}

} // namespace cadcam
