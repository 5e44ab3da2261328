/*
 * Implements a tool that is only a diameter, a length and a flag, so the part getters raise and
 * the three length queries share one stored value.
 */
#include "tools/base/hbWireTool.h"

#include "foundation/hbException.h"
#include "tools/visitors/hbToolBranchVisitor.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbWireTool::hbWireTool(float wireDiameter, float wireLength, measures::hbUnitSystem units, bool isWire)
    : hbTool(units), m_wireDiameter(wireDiameter), m_wireLength(wireLength), m_isWire(isWire) {}

hbWireTool::~hbWireTool() = default;

// The unit system is unused because there are no parts to convert.
void hbWireTool::Scale(measures::hbUnitSystem, const double& factor) {
    // The product is formed in double and then rounded to float, so converting to other units and
    // back may not restore the exact value. A diameter of 0.25 with factor 25.4 becomes about
    // 6.35.
    m_wireDiameter = static_cast<float>(m_wireDiameter * factor);
    m_wireLength = static_cast<float>(m_wireLength * factor);
}

const hbToolPartDefinition<double>& hbWireTool::GetHolder() const {
    throw misc::hbException(0, L"WireTool has no holder!");
}

const hbToolPartDefinition<double>& hbWireTool::GetArbor() const {
    throw misc::hbException(0, L"WireTool has no arbor!");
}

double hbWireTool::GetToolLength() const { return m_wireLength; }

double hbWireTool::GetOverallLength() const { return m_wireLength; }

double hbWireTool::GetCuttingLength() const { return m_wireLength; }

void hbWireTool::Accept(hbToolBranchVisitor& visitor) const { visitor.Visit(*this); }

void hbWireTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

} // namespace cadcam
