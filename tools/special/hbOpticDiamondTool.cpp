/*
 * Keeps the parts and dimensions of the tool as stored values that change in one place, Scale.
 * Scale converts copies of the holder and arbor, commits them and then multiplies the four
 * lengths. The three length queries share the stored tool length, and both Accept overloads hand
 * the visitor the concrete type.
 */
#include "tools/special/hbOpticDiamondTool.h"

#include "tools/visitors/hbToolBranchVisitor.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbOpticDiamondTool::hbOpticDiamondTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                                       double length1, double angle1, int32_t switch1, double angle2, double angle3,
                                       int32_t switch2, double toolLength, double length2, double length3,
                                       measures::hbUnitSystem units)
    : hbTool(units), m_holder(holder), m_arbor(arbor), m_length1(length1), m_angle1(angle1), m_switch1(switch1),
      m_angle2(angle2), m_angle3(angle3), m_switch2(switch2), m_toolLength(toolLength), m_length2(length2),
      m_length3(length3) {}

hbOpticDiamondTool::hbOpticDiamondTool(const hbOpticDiamondTool& other) = default;

hbOpticDiamondTool::~hbOpticDiamondTool() = default;

void hbOpticDiamondTool::Scale(measures::hbUnitSystem units, const double& factor) {
    // The comparison is exact, so a factor one rounding step away from 1.0 passes false to both
    // parts.
    const bool relabelOnly = factor == 1.0;
    // Both conversions run on local copies, so an exception from either leaves the tool unchanged;
    // converting in place could leave a converted holder beside an unconverted arbor.
    hbHolderDefinition<double> holder(m_holder);
    hbArborDefinition<double> arbor(m_arbor);
    holder.ChangeUnits(units, relabelOnly);
    arbor.ChangeUnits(units, relabelOnly);
    m_holder = std::move(holder);
    m_arbor = std::move(arbor);
    m_length1 *= factor;
    m_toolLength *= factor;
    m_length2 *= factor;
    m_length3 *= factor;
}

const hbToolPartDefinition<double>& hbOpticDiamondTool::GetHolder() const { return m_holder; }

const hbToolPartDefinition<double>& hbOpticDiamondTool::GetArbor() const { return m_arbor; }

double hbOpticDiamondTool::GetToolLength() const { return m_toolLength; }

double hbOpticDiamondTool::GetOverallLength() const { return m_toolLength; }

double hbOpticDiamondTool::GetCuttingLength() const { return m_toolLength; }

void hbOpticDiamondTool::Accept(hbToolBranchVisitor& visitor) const { visitor.Visit(*this); }

void hbOpticDiamondTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
