/*
 * Builds a ball-nosed mill that stores nothing beyond the typed revolved base. Its ball radius is
 * worked out from the diameter on request, so no Scale override is needed.
 */
#include "tools/revolved/hbSpherMill.h"

#include "foundation/hbcadcamException.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbSpherMill::hbSpherMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                         double fluteLength, const hbArborDefinition<double>& arbor, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units) {
    // The base initialiser is outside this try, so its errors pass through without the 2158 added
    // here.
    try {
        ValidateNonZeroDiameter(diameter);
    } catch (const misc::hbException& e) {
        throw hbcadcamException(2158, &e);
    }
}

hbSpherMill::hbSpherMill(const hbSpherMill& other) : hbTypedRevolvedTool(other) {}

hbSpherMill::~hbSpherMill() = default;

void hbSpherMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
