#pragma once
// cadcam::hbChamferMill: a chamfer mill, a typed revolved tool.
// Kind parameters: 1 corner radius; 2 chamfer angle (degrees); 3 selector; 4
// upper diameter. A unit change converts parameters 1, 4. HasShoulder: the
// shoulder diameter differs from the upper diameter by more than 1e-12.
#include <cstdint>

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbChamferMill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2121 "Couldn't
    // construct a hbChamferMill object." with the error in its history.
    hbChamferMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
                  const hbArborDefinition<double>& arbor, double cornerRadius, double chamferAngle, int32_t selector,
                  double upperDiameter, measures::hbUnitSystem units);
    hbChamferMill(const hbChamferMill& other);
    hbChamferMill& operator=(const hbChamferMill&) = delete;
    ~hbChamferMill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    bool HasShoulder() const override;

    double GetKindParameter1() const { return m_cornerRadius; }
    const double& GetKindParameter1Ref() const { return m_cornerRadius; }
    double GetKindParameter2() const { return m_chamferAngle; }
    const double& GetKindParameter2Ref() const { return m_chamferAngle; }
    int32_t GetKindParameter3() const { return m_selector; }
    const int32_t& GetKindParameter3Ref() const { return m_selector; }
    double GetKindParameter4() const { return m_upperDiameter; }
    const double& GetKindParameter4Ref() const { return m_upperDiameter; }

private:
    double m_cornerRadius;
    double m_chamferAngle;
    int32_t m_selector;
    double m_upperDiameter;
};

} // namespace cadcam
