#include "nc/toolbuild/hbNCMillingToolBuilder.h"

#include <cmath>
#include <cstdint>

#include "foundation/hbException.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbSpherMill.h"
#include "tools/revolved/hbTaperMill.h"

namespace CalvexUtil {

namespace {

constexpr measures::hbUnitSystem millimetres = measures::metric;

// The corner-radius type of a taper mill: 1 the corner radius itself, 2 a full radius of half
// the diameter, 0 none. Compared in single precision, as the statement's values are.
int32_t TaperCornerRadiusType(float diameter, float cornerRadius) {
    if (diameter > (cornerRadius + 0.000001f) * 2.0f)
        return 1;
    if (cornerRadius != 0.0f)  // a corner radius that is not a number included
        return 2;
    return 0;
}

// The taper angle in degrees from the top radius and the flute length.
float TaperAngle(float topDiameter, float height) {
    const float a = topDiameter * 0.5f;
    return std::asin(a / std::sqrt(a * a + height * height)) / 3.1415927f * 180.0f;
}

} // namespace

misc::hbAutoPointer<cadcam::hbTool> BuildBasicTool(const hbBasicToolDefInstruction& instruction) {
    const float diameter = instruction.GetDiameter();
    const float cornerRadius = instruction.GetCornerRadius();
    const float height = instruction.GetHeight();
    if (!(diameter > 0.0f))
        throw misc::hbException(0, L"Radius of cutter is <= 0. Can't create tool!");

    const double fluteLength = height;
    const double shoulderLength = instruction.GetShoulderHeightGiven() ? instruction.GetShoulderHeight() : height;
    const float topDiameter = instruction.GetDiameterTopGiven() ? instruction.GetDiameterTop() : 0.0f;
    const double h = static_cast<double>(diameter + topDiameter);

    const cadcam::hbHolderDefinition<double> holder = cadcam::CreateCylindricalHolder(2 * h, 4 * h, millimetres);
    const cadcam::hbArborDefinition<double> arbor = cadcam::CreateCylindricalArbor(h, h, millimetres);

    if (topDiameter > 0.0f) {
        return misc::hbAutoPointer<cadcam::hbTool>(new cadcam::hbTaperMill(
            diameter, holder, shoulderLength, fluteLength, arbor, cornerRadius, TaperAngle(topDiameter, height),
            TaperCornerRadiusType(diameter, cornerRadius), millimetres));
    }
    if (static_cast<double>(diameter) > 2.0 * static_cast<double>(cornerRadius)) {
        return misc::hbAutoPointer<cadcam::hbTool>(
            new cadcam::hbBullMill(diameter, holder, shoulderLength, fluteLength, arbor, cornerRadius, millimetres));
    }
    if (cornerRadius > 0.0f) {
        return misc::hbAutoPointer<cadcam::hbTool>(
            new cadcam::hbSpherMill(diameter, holder, shoulderLength, fluteLength, arbor, millimetres));
    }
    // Only a corner radius that is not a number is left: no tool shape follows from it.
    throw misc::hbException(0, L"Corner radius of cutter is not a number. Can't create tool!");
}

} // namespace CalvexUtil
