/*
 * Implements what revolved tools share: holding the two parts, checking their profiles and
 * converting their units. The constructor copies the parts first and validates its own copies, so
 * a derived class starts with checked parts. Validation goes through the solid's Accept, which
 * picks the check by solid kind.
 */
#include "tools/base/hbRevolvedTool.h"

#include "foundation/hbcadcamException.h"
#include "tools/validation/hbPartProfileValidators.h"
#include "tools/visitors/hbToolBranchVisitor.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbRevolvedTool::hbRevolvedTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                               measures::hbUnitSystem units)
    : hbTool(units), m_arbor(arbor), m_holder(holder) {
    try {
        // The qualified call fixes this class's check; an override in a derived class takes no
        // part during construction.
        hbRevolvedTool::ValidateHolder(m_holder);
        hbRevolvedTool::ValidateArbor(m_arbor);
    } catch (const misc::hbException& e) {
        throw hbcadcamException(2106, &e);
    }
}

hbRevolvedTool::hbRevolvedTool(const hbRevolvedTool& other)
    : hbTool(other), m_arbor(other.m_arbor), m_holder(other.m_holder) {}

hbRevolvedTool::~hbRevolvedTool() = default;

void hbRevolvedTool::Scale(measures::hbUnitSystem units, const double& factor) {
    const bool relabelOnly = factor == 1.0;
    hbArborDefinition<double> arbor(m_arbor);
    hbHolderDefinition<double> holder(m_holder);
    arbor.ChangeUnits(units, relabelOnly);
    holder.ChangeUnits(units, relabelOnly);
    // Both conversions have succeeded by now. Converting the members directly could leave the
    // arbor in new units and the holder in old ones if the second conversion raised.
    m_arbor = std::move(arbor);
    m_holder = std::move(holder);
}

const hbToolPartDefinition<double>& hbRevolvedTool::GetHolder() const { return m_holder; }

const hbToolPartDefinition<double>& hbRevolvedTool::GetArbor() const { return m_arbor; }

void hbRevolvedTool::Accept(hbToolBranchVisitor& visitor) const { visitor.Visit(*this); }

// The cast selects the visitor's hbTool overload, the one for abstract classes; a concrete kind
// overrides this to reach its own.
void hbRevolvedTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(static_cast<const hbTool&>(*this)); }

void hbRevolvedTool::ValidateHolder(const hbToolPartDefinition<double>& part) const {
    HolderValidator validator;
    part.GetSolidDefinition()->Accept(validator);
}

void hbRevolvedTool::ValidateArbor(const hbToolPartDefinition<double>& part) const {
    ArborValidator validator;
    part.GetSolidDefinition()->Accept(validator);
}

} // namespace cadcam
