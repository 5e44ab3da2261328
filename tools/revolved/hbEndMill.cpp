/*
 * Builds a flat end mill with no dimensions beyond the shared ones, so the constructor only adds a
 * diameter check and Scale is inherited unchanged.
 */
#include "tools/revolved/hbEndMill.h"

#include "foundation/hbcadcamException.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbEndMill::hbEndMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                     double fluteLength, const hbArborDefinition<double>& arbor, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units) {
    try {
        ValidateNonZeroDiameter(diameter);
    } catch (const misc::hbException& e) {
        // The caught error goes along as the cause, so a handler of 2158 can still find what was
        // wrong with the diameter.
        throw hbcadcamException(2158, &e);
    }
}

hbEndMill::hbEndMill(const hbEndMill& other) : hbTypedRevolvedTool(other) {}

hbEndMill::~hbEndMill() = default;

void hbEndMill::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
