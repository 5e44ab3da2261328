/*
 * Builds a mill with a curved tip and checks that its radii fit the tool radius. The base is set
 * up first, then the extra radii are stored and tested. They are all lengths, so Scale multiplies
 * each by the factor it hands to the base.
 */
#include "tools/revolved/hbConvexTipMill.h"

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbConvexTipMill::hbConvexTipMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                                 double fluteLength, const hbArborDefinition<double>& arbor, double cornerRadius,
                                 double convexTipRadius, double flatnessRadius, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_cornerRadius(cornerRadius),
      m_convexTipRadius(convexTipRadius), m_flatnessRadius(flatnessRadius) {
    revolvedchecks::Guarded(2421, [&] {
        CheckCornerRadius(cornerRadius);
        ValidateNonZeroDiameter(diameter);
        CheckRadiusFitsDiameter(cornerRadius, diameter);
        CheckFinite({{"convex tip radius", convexTipRadius}, {"flatness radius", flatnessRadius}});
        // The tip radius may not be smaller than the tool radius: for diameter 10 it must be at
        // least 5, less 1e-6 for rounding. The negated comparison also refuses NaN.
        if (!(convexTipRadius >= diameter / 2 - 1e-6))
            throw hbcadcamException(2422);
        if (!(flatnessRadius >= -1e-6))
            throw hbcadcamException(2235);
        // With diameter 10 and corner radius 2 the limit is 5 - 2 = 3, so a flatness radius of 2.9
        // passes and exactly 3 fails.
        if (!(diameter / 2 - cornerRadius > flatnessRadius))
            throw hbcadcamException(2234);
    });
}

hbConvexTipMill::hbConvexTipMill(const hbConvexTipMill& other)
    : hbTypedRevolvedTool(other), m_cornerRadius(other.m_cornerRadius), m_convexTipRadius(other.m_convexTipRadius),
      m_flatnessRadius(other.m_flatnessRadius) {}

hbConvexTipMill::~hbConvexTipMill() = default;

void hbConvexTipMill::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    m_cornerRadius *= factor;
    m_convexTipRadius *= factor;
    m_flatnessRadius *= factor;
}

void hbConvexTipMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
