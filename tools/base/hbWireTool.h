#pragma once
// cadcam::hbWireTool: a wire (wire flag set) or a laser beam (flag clear) of a diameter and a
// length, both single-precision lengths in the tool's units. It has no holder and no arbor:
// GetHolder raises misc::hbException "WireTool has no holder!", GetArbor "WireTool has no
// arbor!". All three lengths are the wire length.
#include "tools/base/hbTool.h"

namespace cadcam {

class hbWireTool : public hbTool {
public:
    // Only the unit system is checked (2141).
    hbWireTool(float wireDiameter, float wireLength, measures::hbUnitSystem units, bool isWire);
    hbWireTool(const hbWireTool&) = default;
    hbWireTool& operator=(const hbWireTool&) = delete;
    ~hbWireTool() override;

    // Diameter and length times factor.
    void Scale(measures::hbUnitSystem units, const double& factor) override;
    const hbToolPartDefinition<double>& GetHolder() const override;
    const hbToolPartDefinition<double>& GetArbor() const override;
    double GetToolLength() const override;
    double GetOverallLength() const override;
    double GetCuttingLength() const override;
    void Accept(hbToolBranchVisitor& visitor) const override;
    void Accept(hbToolVisitor& visitor) const override;

    float GetWireDiameter() const { return m_wireDiameter; }
    float GetWireLength() const { return m_wireLength; }
    // True for a wire, false for a laser beam.
    bool IsWire() const { return m_isWire; }

private:
    float m_wireDiameter;
    float m_wireLength;
    bool m_isWire;
};

} // namespace cadcam
