/*
 * Adds an arbor and a holder, both held by value, to the base tool and hands the tool to two kinds
 * of visitor. Assignment and scaling prepare both parts as local copies and move them in last, so
 * an exception while copying or converting leaves the parts unchanged.
 */
#include "tools/base/hbExtrudedTool.h"

#include "tools/visitors/hbToolBranchVisitor.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbExtrudedTool::hbExtrudedTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                               measures::hbUnitSystem units)
    : hbTool(units), m_arbor(arbor), m_holder(holder) {}

hbExtrudedTool::hbExtrudedTool(measures::hbUnitSystem units) : hbTool(units), m_arbor(units), m_holder(units) {}

hbExtrudedTool::hbExtrudedTool(const hbExtrudedTool& other)
    : hbTool(other), m_arbor(other.m_arbor), m_holder(other.m_holder) {}

hbExtrudedTool& hbExtrudedTool::operator=(const hbExtrudedTool& other) {
    if (this == &other)
        return *this;
    hbArborDefinition<double> arbor(other.m_arbor);
    hbHolderDefinition<double> holder(other.m_holder);
    // Runs after both copies exist but before the parts are replaced, so a failed copy leaves the
    // base untouched too.
    hbTool::operator=(other);
    m_arbor = std::move(arbor);
    m_holder = std::move(holder);
    return *this;
}

hbExtrudedTool::~hbExtrudedTool() = default;

void hbExtrudedTool::Scale(measures::hbUnitSystem units, const double& factor) {
    // A factor of exactly 1 keeps the numbers and changes only the unit label; ChangeUnits
    // receives this flag, not the factor.
    const bool relabelOnly = factor == 1.0;
    hbArborDefinition<double> arbor(m_arbor);
    hbHolderDefinition<double> holder(m_holder);
    arbor.ChangeUnits(units, relabelOnly);
    holder.ChangeUnits(units, relabelOnly);
    m_arbor = std::move(arbor);
    m_holder = std::move(holder);
}

const hbToolPartDefinition<double>& hbExtrudedTool::GetHolder() const { return m_holder; }

const hbToolPartDefinition<double>& hbExtrudedTool::GetArbor() const { return m_arbor; }

void hbExtrudedTool::SetArbor(const hbArborDefinition<double>& arbor) { m_arbor = arbor; }

void hbExtrudedTool::Accept(hbToolBranchVisitor& visitor) const { visitor.Visit(*this); }

// This visitor receives the tool as a plain hbTool, whereas the branch visitor above sees an
// hbExtrudedTool.
void hbExtrudedTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(static_cast<const hbTool&>(*this)); }

} // namespace cadcam
