/*
 * Builds a counterbore from the shared revolved-tool data alone; it adds no dimensions of its own,
 * so the inherited Scale is enough.
 */
#include "tools/revolved/hbCntrBore.h"

#include "foundation/hbcadcamException.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbCntrBore::hbCntrBore(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                       double fluteLength, const hbArborDefinition<double>& arbor, measures::hbUnitSystem units)
    : hbTypedRevolvedTool(diameter, holder, fluteLength, arbor, shoulderLength, units) {
    // Only errors derived from misc::hbException are wrapped; errors from the base constructor,
    // which runs before this try, pass through as they are.
    try {
        ValidateNonZeroDiameter(diameter);
    } catch (const misc::hbException& e) {
        throw hbcadcamException(2158, &e);
    }
}

hbCntrBore::hbCntrBore(const hbCntrBore& other) : hbTypedRevolvedTool(other) {}

hbCntrBore::~hbCntrBore() = default;

void hbCntrBore::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
