/*
 * Builds, copies and rescales a lollipop mill, which adds a neck diameter to the typed revolved
 * base. The base is constructed first and its errors leave unwrapped; the neck is then checked,
 * with failures wrapped in 2316. Whether there is a shoulder is decided by comparing diameters.
 */
#include "tools/revolved/hbLolMill.h"

#include <cmath>

#include "foundation/hbcadcamException.h"
#include "tools/revolved/hbTypedRevolvedChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

using namespace revolvedchecks;

hbLolMill::hbLolMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                     double fluteLength, const hbArborDefinition<double>& arbor, double neckDiameter,
                     measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units), m_neckDiameter(neckDiameter) {
    revolvedchecks::Guarded(2316, [&] {
        ValidateNonZeroDiameter(diameter);
        CheckPositive(neckDiameter, 2242);
        // Written as a negated <= so that NaN fails too. With diameter 10, a neck of 10.0000005
        // passes and 10.1 raises 2191.
        if (!(neckDiameter <= diameter + 1e-6))
            throw hbcadcamException(2191);
    });
}

hbLolMill::hbLolMill(const hbLolMill& other) : hbTypedRevolvedTool(other), m_neckDiameter(other.m_neckDiameter) {}

hbLolMill::~hbLolMill() = default;

void hbLolMill::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedRevolvedTool::Scale(units, factor);
    // Runs after the base call, so a throw there leaves the neck unconverted.
    m_neckDiameter *= factor;
}

void hbLolMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

bool hbLolMill::HasShoulder() const {
    return std::fabs(GetShoulderDefinition().GetShoulderDiameter() - m_neckDiameter) > 1e-12;
}

} // namespace cadcam
