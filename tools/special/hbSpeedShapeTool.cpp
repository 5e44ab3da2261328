/*
 * Stores a form tool as a holder, an arbor and seven numbers, and answers all three length queries
 * with the tool length. Scale prepares the converted parts before it touches a member, then
 * multiplies the five lengths; the two angles do not depend on the unit system and are left out.
 */
#include "tools/special/hbSpeedShapeTool.h"

#include "tools/visitors/hbToolBranchVisitor.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbSpeedShapeTool::hbSpeedShapeTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                                   double width, double toolLength, double radius1, double height, double angle1,
                                   double angle2, double radius2, measures::hbUnitSystem units)
    : hbTool(units), m_holder(holder), m_arbor(arbor), m_width(width), m_toolLength(toolLength), m_radius1(radius1),
      m_height(height), m_angle1(angle1), m_angle2(angle2), m_radius2(radius2) {}

hbSpeedShapeTool::hbSpeedShapeTool(const hbSpeedShapeTool& other) = default;

hbSpeedShapeTool::~hbSpeedShapeTool() = default;

void hbSpeedShapeTool::Scale(measures::hbUnitSystem units, const double& factor) {
    const bool relabelOnly = factor == 1.0;
    // The arbor conversion may throw after the holder conversion has succeeded; since both work on
    // locals, the tool then still has its old parts and matching lengths.
    hbHolderDefinition<double> holder(m_holder);
    hbArborDefinition<double> arbor(m_arbor);
    holder.ChangeUnits(units, relabelOnly);
    arbor.ChangeUnits(units, relabelOnly);
    m_holder = std::move(holder);
    m_arbor = std::move(arbor);
    // With factor 25.4 a width of 0.5 becomes 12.7, while an angle of 30 stays 30.
    m_width *= factor;
    m_toolLength *= factor;
    m_radius1 *= factor;
    m_height *= factor;
    m_radius2 *= factor;
}

const hbToolPartDefinition<double>& hbSpeedShapeTool::GetHolder() const { return m_holder; }

const hbToolPartDefinition<double>& hbSpeedShapeTool::GetArbor() const { return m_arbor; }

double hbSpeedShapeTool::GetToolLength() const { return m_toolLength; }

double hbSpeedShapeTool::GetOverallLength() const { return m_toolLength; }

double hbSpeedShapeTool::GetCuttingLength() const { return m_toolLength; }

void hbSpeedShapeTool::Accept(hbToolBranchVisitor& visitor) const { visitor.Visit(*this); }

void hbSpeedShapeTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
