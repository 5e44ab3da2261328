/*
 * Implements what sawing tools share: the two parts, the blade thickness and their joint unit
 * change. Construction only stores copies, so a derived class that wants the holder checked has to
 * call ValidateHolder itself.
 */
#include "tools/base/hbSawingTool.h"

#include "tools/validation/hbPartProfileValidators.h"
#include "tools/visitors/hbToolBranchVisitor.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbSawingTool::hbSawingTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                           double bladeThickness, measures::hbUnitSystem units)
    : hbTool(units), m_holder(holder), m_arbor(arbor), m_bladeThickness(bladeThickness) {}

hbSawingTool::hbSawingTool(const hbSawingTool& other)
    : hbTool(other), m_holder(other.m_holder), m_arbor(other.m_arbor), m_bladeThickness(other.m_bladeThickness) {}

hbSawingTool::~hbSawingTool() = default;

void hbSawingTool::Scale(measures::hbUnitSystem units, const double& factor) {
    const bool relabelOnly = factor == 1.0;
    // Works on copies, so an exception from either conversion leaves both parts and the thickness
    // in the old units.
    hbHolderDefinition<double> holder(m_holder);
    hbArborDefinition<double> arbor(m_arbor);
    holder.ChangeUnits(units, relabelOnly);
    arbor.ChangeUnits(units, relabelOnly);
    m_holder = std::move(holder);
    m_arbor = std::move(arbor);
    // Comes last because it cannot raise, while the conversions above can. A thickness of 0.125
    // with factor 25.4 becomes 3.175.
    m_bladeThickness *= factor;
}

const hbToolPartDefinition<double>& hbSawingTool::GetHolder() const { return m_holder; }

const hbToolPartDefinition<double>& hbSawingTool::GetArbor() const { return m_arbor; }

void hbSawingTool::Accept(hbToolBranchVisitor& visitor) const { visitor.Visit(*this); }

// Without the cast the call would not be directed at the abstract-class overload.
void hbSawingTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(static_cast<const hbTool&>(*this)); }

void hbSawingTool::ValidateHolder(const hbToolPartDefinition<double>& part) const {
    HolderValidator validator;
    part.GetSolidDefinition()->Accept(validator);
}

} // namespace cadcam
