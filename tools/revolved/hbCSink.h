#pragma once
// cadcam::hbCSink: a countersink, a typed revolved tool.
// Kind parameters: 1 corner radius; 2 selector; 3 countersink angle (full
// included angle, degrees). A unit change converts parameters 1.
#include <cstdint>

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbCSink : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2132 "Couldn't
    // construct a hbCSink object." with the error in its history.
    hbCSink(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
            const hbArborDefinition<double>& arbor, double cornerRadius, int32_t selector, double countersinkAngle,
            measures::hbUnitSystem units);
    hbCSink(const hbCSink& other);
    hbCSink& operator=(const hbCSink&) = delete;
    ~hbCSink() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_cornerRadius; }
    const double& GetKindParameter1Ref() const { return m_cornerRadius; }
    int32_t GetKindParameter2() const { return m_selector; }
    const int32_t& GetKindParameter2Ref() const { return m_selector; }
    double GetKindParameter3() const { return m_countersinkAngle; }
    const double& GetKindParameter3Ref() const { return m_countersinkAngle; }

private:
    double m_cornerRadius;
    int32_t m_selector;
    double m_countersinkAngle;
};

} // namespace cadcam
