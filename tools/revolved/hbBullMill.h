#pragma once
// cadcam::hbBullMill: an end mill with rounded corners, a typed revolved tool.
// Kind parameters: 1 corner radius.
// A unit change converts parameters 1.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbBullMill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2116 "Couldn't
    // construct a hbBullMill object." with the error in its history.
    hbBullMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
               const hbArborDefinition<double>& arbor, double cornerRadius, measures::hbUnitSystem units);
    hbBullMill(const hbBullMill& other);
    hbBullMill& operator=(const hbBullMill&) = delete;
    ~hbBullMill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_cornerRadius; }
    const double& GetKindParameter1Ref() const { return m_cornerRadius; }

private:
    double m_cornerRadius;
};

} // namespace cadcam
