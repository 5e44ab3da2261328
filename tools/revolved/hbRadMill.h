#pragma once
// cadcam::hbRadMill: a corner-rounding (radius) mill, a typed revolved tool.
// Kind parameters: 1 corner radius.
// A unit change converts parameters 1.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbRadMill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2158 "Couldn't
    // construct a hbTypedRevolvedTool object" with the error in its history.
    hbRadMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
              const hbArborDefinition<double>& arbor, double cornerRadius, measures::hbUnitSystem units);
    hbRadMill(const hbRadMill& other);
    hbRadMill& operator=(const hbRadMill&) = delete;
    ~hbRadMill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_cornerRadius; }
    const double& GetKindParameter1Ref() const { return m_cornerRadius; }

private:
    double m_cornerRadius;
};

} // namespace cadcam
