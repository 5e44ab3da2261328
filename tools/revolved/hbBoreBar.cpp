/*
 * Adds a corner radius, an angle and a selector to a typed revolved tool, checking the radius and
 * the angle once the base is built. The selector is stored as given.
 */
#include "tools/revolved/hbBoreBar.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbBoreBar::hbBoreBar(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                     double fluteLength, const hbArborDefinition<double>& arbor, double cornerRadius, double angle,
                     int32_t selector, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_cornerRadius(cornerRadius),
      m_angle(angle), m_selector(selector) {
    revolvedchecks::Guarded(2131, [&] {
        // The radius and the diameter are each checked alone before they are compared, so the fit
        // check only sees values that passed.
        CheckCornerRadius(cornerRadius);
        ValidateNonZeroDiameter(diameter);
        CheckRadiusFitsDiameter(cornerRadius, diameter);
        CheckFinite({{"angle", angle}});
    });
}

hbBoreBar::hbBoreBar(const hbBoreBar& other)
    : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius), m_angle(other.m_angle),
      m_selector(other.m_selector) {}

hbBoreBar::~hbBoreBar() = default;

void hbBoreBar::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    // Only the radius is a length: going from millimetres to inches, 0.8 becomes about 0.0315,
    // while an angle of 95 stays 95.
    m_cornerRadius *= factor;
}

void hbBoreBar::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
