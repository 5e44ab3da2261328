/*
 * Builds a tap from the typed revolved base plus a corner radius, a tip angle and two selectors,
 * in the same steps as hbTapLH but reporting failed checks as 2120. The base and the fields are
 * set before the checks run, and a unit change converts the base before the radius.
 */
#include "tools/revolved/hbTapRH.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbTapRH::hbTapRH(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
                 const hbArborDefinition<double>& arbor, double cornerRadius, int32_t selector1, double tipAngle,
                 int32_t selector2, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_cornerRadius(cornerRadius),
      m_selector1(selector1), m_tipAngle(tipAngle), m_selector2(selector2) {
    // The first failure ends the checks, so radius -1 with angle 200 reports 2163 and never
    // reaches 2113.
    revolvedchecks::Guarded(2120, [&] {
        CheckCornerRadius(cornerRadius);
        ValidateNonZeroDiameter(diameter);
        CheckRadiusFitsDiameter(cornerRadius, diameter);
        CheckRange(tipAngle, 1, 180, 2113);
    });
}

hbTapRH::hbTapRH(const hbTapRH& other)
    : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius), m_selector1(other.m_selector1),
      m_tipAngle(other.m_tipAngle), m_selector2(other.m_selector2) {}

hbTapRH::~hbTapRH() = default;

void hbTapRH::Scale(measures::hbUnitSystem units, const double& factor) {
    // The qualified call reaches the base version; an unqualified one would dispatch back here
    // without end.
    hbTypedRevolvedTool::Scale(units, factor);
    m_cornerRadius *= factor;
}

void hbTapRH::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
