/*
 * Holds the sizes of a chain saw, checks them on construction and converts them with the units.
 * The constructor fills the fields first and then hands its own checks to the shared sawing tool
 * check, which runs them last and wraps a failure. The three length queries all lead to the tool
 * height.
 */
#include "tools/sawing/hbChainSawTool.h"

#include "tools/sawing/hbSawingToolChecks.h"
#include "tools/visitors/hbToolVisitor.h"

namespace cadcam {

hbChainSawTool::hbChainSawTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                               double bladeThickness, double firstWidth, int32_t firstShapeType,
                               int32_t secondShapeType, double secondWidth, double toolHeight, double lowerValue,
                               double thirdWidth, measures::hbUnitSystem units)
    : hbTypedSawingTool(holder, arbor, bladeThickness, units), m_firstWidth(firstWidth),
      m_firstShapeType(firstShapeType), m_secondShapeType(secondShapeType), m_secondWidth(secondWidth),
      m_toolHeight(toolHeight), m_lowerValue(lowerValue), m_thirdWidth(thirdWidth) {
    // The lambda captures by reference, which is fine because it is called before CheckSawingTool
    // returns. The first failing check decides the error kept in the history; the shape types and
    // the lower value are stored as given.
    sawingchecks::CheckSawingTool(*this, [&] {
        sawingchecks::CheckPositive(firstWidth, 2303);
        sawingchecks::CheckPositive(secondWidth, 2303);
        sawingchecks::CheckPositive(thirdWidth, 2303);
        sawingchecks::CheckPositive(toolHeight, 2304);
    });
}

hbChainSawTool::hbChainSawTool(const hbChainSawTool& other) = default;

hbChainSawTool::~hbChainSawTool() = default;

// The shape types are left out because they are selectors, not lengths; a new length field must be
// added here.
void hbChainSawTool::Scale(measures::hbUnitSystem units, const double& factor) {
    hbTypedSawingTool::Scale(units, factor);
    m_firstWidth *= factor;
    m_secondWidth *= factor;
    m_toolHeight *= factor;
    m_lowerValue *= factor;
    m_thirdWidth *= factor;
}

// Goes through the virtual GetOverallLength, so overriding that one changes all three lengths.
double hbChainSawTool::GetToolLength() const { return GetOverallLength(); }

double hbChainSawTool::GetOverallLength() const { return m_toolHeight; }

double hbChainSawTool::GetCuttingLength() const { return GetOverallLength(); }

void hbChainSawTool::Accept(hbToolVisitor& visitor) const { visitor.Visit(*this); }

bool hbChainSawTool::IsSpecialBlade() const { return false; }

} // namespace cadcam
