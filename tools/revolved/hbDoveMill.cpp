/*
 * Builds a dovetail cutter and derives its neck diameter from the corner radius, angle, diameter
 * and cutting length. The neck is worked out afresh at each call, so it needs no field and no step
 * in Scale. HasShoulder compares it with the shoulder diameter.
 */
#include "tools/revolved/hbDoveMill.h"

#include <cmath>

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbDoveMill::hbDoveMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                       double fluteLength, const hbArborDefinition<double>& arbor, double cornerRadius,
                       double dovetailAngle, int32_t selector, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_cornerRadius(cornerRadius),
      m_dovetailAngle(dovetailAngle), m_selector(selector) {
    revolvedchecks::Guarded(2127, [&] {
        CheckCornerRadius(cornerRadius);
        ValidateNonZeroDiameter(diameter);
        CheckRadiusFitsDiameter(cornerRadius, diameter);
        CheckFinite({{"dovetail angle", dovetailAngle}});
    });
}

hbDoveMill::hbDoveMill(const hbDoveMill& other)
    : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius), m_dovetailAngle(other.m_dovetailAngle),
      m_selector(other.m_selector) {}

hbDoveMill::~hbDoveMill() = default;

void hbDoveMill::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    m_cornerRadius *= factor;
}

void hbDoveMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

bool hbDoveMill::HasShoulder() const {
    return std::fabs(GetShoulderDefinition().GetShoulderDiameter() - GetNeckDiameter()) > 1e-12;
}

double hbDoveMill::GetNeckDiameter() const {
    const double length = GetCuttingLength();
    const double diameter = GetDiameter();
    const double r = m_cornerRadius;
    // The standard trigonometric functions take radians, while the field holds degrees.
    const double a = m_dovetailAngle * 3.141592653589793 / 180;
    // For diameter 20, cutting length 5, angle 45 and no corner radius this is 2 * (10 - 5) = 10;
    // with corner radius 1 it is about 12.83. At angle 0 the cosine and tangent terms vanish and
    // the neck equals the diameter.
    return 2 * ((std::cos(a) - 1) * r + diameter / 2 - (length - (std::sin(a) + 1) * r) * std::tan(a));
}

} // namespace cadcam
