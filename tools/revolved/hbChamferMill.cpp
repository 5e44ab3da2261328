/*
 * Builds a chamfer cutter with an upper diameter besides the base one, and answers whether the
 * shoulder differs from it. Construction initialises the base, stores the extra values and then
 * tests them in order, so the first failure is the one reported. Scale multiplies the added
 * lengths after the base has been scaled.
 */
#include "tools/revolved/hbChamferMill.h"

#include <cmath>

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbChamferMill::hbChamferMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                             double fluteLength, const hbArborDefinition<double>& arbor, double cornerRadius,
                             double chamferAngle, int32_t selector, double upperDiameter, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_cornerRadius(cornerRadius),
      m_chamferAngle(chamferAngle), m_selector(selector), m_upperDiameter(upperDiameter) {
    revolvedchecks::Guarded(2121, [&] {
        CheckCornerRadius(cornerRadius);
        ValidateNonZeroDiameter(diameter);
        CheckRadiusFitsDiameter(cornerRadius, diameter);
        CheckPositive(upperDiameter, 2164);
        // The angle has to be finite but gets no range check here, and the selector is not tested.
        CheckFinite({{"chamfer angle", chamferAngle}});
    });
}

hbChamferMill::hbChamferMill(const hbChamferMill& other)
    : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius), m_chamferAngle(other.m_chamferAngle),
      m_selector(other.m_selector), m_upperDiameter(other.m_upperDiameter) {}

hbChamferMill::~hbChamferMill() = default;

void hbChamferMill::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    m_cornerRadius *= factor;
    m_upperDiameter *= factor;
}

void hbChamferMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

bool hbChamferMill::HasShoulder() const {
    // With an upper diameter of 12, a shoulder of 12 gives false and one of 10 gives true.
    return std::fabs(GetShoulderDefinition().GetShoulderDiameter() - m_upperDiameter) > 1e-12;
}

} // namespace cadcam
