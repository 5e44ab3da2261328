#pragma once
// cadcam::hbFaceMill: a face mill, a typed revolved tool.
// Kind parameters: 1 corner radius; 2 outside diameter (its half is used); 3
// angle (degrees); 4 selector. A unit change converts parameters 1, 2.
#include <cstdint>

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbFaceMill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2133 "Couldn't
    // construct a hbFaceMill object." with the error in its history.
    hbFaceMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
               const hbArborDefinition<double>& arbor, double cornerRadius, double outsideDiameter, double angle,
               int32_t selector, measures::hbUnitSystem units);
    hbFaceMill(const hbFaceMill& other);
    hbFaceMill& operator=(const hbFaceMill&) = delete;
    ~hbFaceMill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_cornerRadius; }
    const double& GetKindParameter1Ref() const { return m_cornerRadius; }
    double GetKindParameter2() const { return m_outsideDiameter; }
    const double& GetKindParameter2Ref() const { return m_outsideDiameter; }
    double GetKindParameter3() const { return m_angle; }
    const double& GetKindParameter3Ref() const { return m_angle; }
    int32_t GetKindParameter4() const { return m_selector; }
    const int32_t& GetKindParameter4Ref() const { return m_selector; }

private:
    double m_cornerRadius;
    double m_outsideDiameter;
    double m_angle;
    int32_t m_selector;
};

} // namespace cadcam
