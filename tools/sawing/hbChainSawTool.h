#pragma once
// cadcam::hbChainSawTool: a chain saw, a typed sawing tool. Fields after the sawing tool's:
// first width, first shape type, second shape type, second width, tool height, lower value,
// third width (lengths in the tool's units; the shape types are selectors read by the mesh
// creation). All three lengths are the tool height. A unit change converts the holder, the
// arbor, the blade thickness and every length of the chain saw.
#include <cstdint>

#include "tools/sawing/hbTypedSawingTool.h"

namespace cadcam {

class hbChainSawTool : public hbTypedSawingTool {
public:
    // Copies of the parts (solids cloned), then checked: the blade thickness (2302), the
    // holder profile, the three widths above 1e-12 (2303 "Invalid blade width for Sawing
    // tool, must be greater than 0") and the tool height above 1e-12 (2304 "Invalid blade
    // length for Sawing tool, must be greater than 0"). Any error of the checks becomes
    // hbcadcamException 2300 "Could not construct hbSawingTool object" with the error in its
    // history; 2141 for unknown units.
    hbChainSawTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                   double bladeThickness, double firstWidth, int32_t firstShapeType, int32_t secondShapeType,
                   double secondWidth, double toolHeight, double lowerValue, double thirdWidth,
                   measures::hbUnitSystem units);
    hbChainSawTool(const hbChainSawTool& other);
    hbChainSawTool& operator=(const hbChainSawTool&) = delete;
    ~hbChainSawTool() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    // The tool height.
    double GetToolLength() const override;
    double GetOverallLength() const override;
    double GetCuttingLength() const override;
    using hbTypedSawingTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    bool IsSpecialBlade() const override;

    double GetFirstWidth() const { return m_firstWidth; }
    int32_t GetFirstShapeType() const { return m_firstShapeType; }
    int32_t GetSecondShapeType() const { return m_secondShapeType; }
    double GetSecondWidth() const { return m_secondWidth; }
    double GetToolHeight() const { return m_toolHeight; }
    double GetLowerParameter() const { return m_lowerValue; }
    double GetThirdWidth() const { return m_thirdWidth; }

    // The same values by what they are, in declaration order: the nose radius (first width),
    // the blade width (second width) and the blade's upper width (third width). The shape types
    // and the lower parameter (the straight blade length) keep their names above; the blade
    // length is GetOverallLength.
    double GetNoseRadius() const { return m_firstWidth; }
    double GetBladeWidth() const { return m_secondWidth; }
    double GetBladeUpperWidth() const { return m_thirdWidth; }

private:
    double m_firstWidth;
    int32_t m_firstShapeType;
    int32_t m_secondShapeType;
    double m_secondWidth;
    double m_toolHeight;
    double m_lowerValue;
    double m_thirdWidth;
};

} // namespace cadcam
