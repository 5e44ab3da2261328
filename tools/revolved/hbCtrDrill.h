#pragma once
// cadcam::hbCtrDrill: a centre drill, a typed revolved tool.
// Kind parameters: 1 tip angle (full included angle, degrees); 2 shoulder angle
// (full included angle, degrees); 3 tip diameter; 4 tip length. A unit change
// converts parameters 3, 4.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbCtrDrill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2111 "Couldn't
    // construct a hbCtrDrill object." with the error in its history.
    hbCtrDrill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
               const hbArborDefinition<double>& arbor, double tipAngle, double shoulderAngle, double tipDiameter,
               double tipLength, measures::hbUnitSystem units);
    hbCtrDrill(const hbCtrDrill& other);
    hbCtrDrill& operator=(const hbCtrDrill&) = delete;
    ~hbCtrDrill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_tipAngle; }
    const double& GetKindParameter1Ref() const { return m_tipAngle; }
    double GetKindParameter2() const { return m_shoulderAngle; }
    const double& GetKindParameter2Ref() const { return m_shoulderAngle; }
    double GetKindParameter3() const { return m_tipDiameter; }
    const double& GetKindParameter3Ref() const { return m_tipDiameter; }
    double GetKindParameter4() const { return m_tipLength; }
    const double& GetKindParameter4Ref() const { return m_tipLength; }

private:
    double m_tipAngle;
    double m_shoulderAngle;
    double m_tipDiameter;
    double m_tipLength;
};

} // namespace cadcam
