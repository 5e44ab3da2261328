/*
 * Builds, copies and rescales a tap that adds a corner radius, a tip angle and two integer
 * selectors to the typed revolved base. The radius and angle are checked once the base is built,
 * with failures wrapped in 2119. Of the added values, a unit change converts only the radius.
 */
#include "tools/revolved/hbTapLH.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbTapLH::hbTapLH(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
                 const hbArborDefinition<double>& arbor, double cornerRadius, int32_t selector1, double tipAngle,
                 int32_t selector2, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_cornerRadius(cornerRadius),
      m_selector1(selector1), m_tipAngle(tipAngle), m_selector2(selector2) {
    revolvedchecks::Guarded(2119, [&] {
        CheckCornerRadius(cornerRadius);
        ValidateNonZeroDiameter(diameter);
        // Radius 2.5 on diameter 5 is the largest fit, apart from the 1e-6 tolerance.
        CheckRadiusFitsDiameter(cornerRadius, diameter);
        CheckRange(tipAngle, 1, 180, 2113);
    });
}

// Copies the values as stored; the constructor's parameter checks are not run again.
hbTapLH::hbTapLH(const hbTapLH& other)
    : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius), m_selector1(other.m_selector1),
      m_tipAngle(other.m_tipAngle), m_selector2(other.m_selector2) {}

hbTapLH::~hbTapLH() = default;

void hbTapLH::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    m_cornerRadius *= factor;
}

void hbTapLH::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
