#pragma once
// cadcam::hbBoreBar: a boring bar, a typed revolved tool.
// Kind parameters: 1 corner radius; 2 angle (degrees); 3 selector.
// A unit change converts parameters 1.
#include <cstdint>

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbBoreBar : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2131 "Couldn't
    // construct a hbBoreBar object." with the error in its history.
    hbBoreBar(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
              const hbArborDefinition<double>& arbor, double cornerRadius, double angle, int32_t selector,
              measures::hbUnitSystem units);
    hbBoreBar(const hbBoreBar& other);
    hbBoreBar& operator=(const hbBoreBar&) = delete;
    ~hbBoreBar() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_cornerRadius; }
    const double& GetKindParameter1Ref() const { return m_cornerRadius; }
    double GetKindParameter2() const { return m_angle; }
    const double& GetKindParameter2Ref() const { return m_angle; }
    int32_t GetKindParameter3() const { return m_selector; }
    const int32_t& GetKindParameter3Ref() const { return m_selector; }

private:
    double m_cornerRadius;
    double m_angle;
    int32_t m_selector;
};

} // namespace cadcam
