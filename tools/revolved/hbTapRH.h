#pragma once
// cadcam::hbTapRH: a right-hand tap, a typed revolved tool.
// Kind parameters: 1 corner radius; 2 selector; 3 tip angle (full included
// angle, degrees); 4 selector. A unit change converts parameters 1.
#include <cstdint>

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbTapRH : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2120 "Couldn't
    // construct a hbTapRH object." with the error in its history.
    hbTapRH(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
            const hbArborDefinition<double>& arbor, double cornerRadius, int32_t selector1, double tipAngle,
            int32_t selector2, measures::hbUnitSystem units);
    hbTapRH(const hbTapRH& other);
    hbTapRH& operator=(const hbTapRH&) = delete;
    ~hbTapRH() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_cornerRadius; }
    const double& GetKindParameter1Ref() const { return m_cornerRadius; }
    int32_t GetKindParameter2() const { return m_selector1; }
    const int32_t& GetKindParameter2Ref() const { return m_selector1; }
    double GetKindParameter3() const { return m_tipAngle; }
    const double& GetKindParameter3Ref() const { return m_tipAngle; }
    int32_t GetKindParameter4() const { return m_selector2; }
    const int32_t& GetKindParameter4Ref() const { return m_selector2; }

private:
    double m_cornerRadius;
    int32_t m_selector1;
    double m_tipAngle;
    int32_t m_selector2;
};

} // namespace cadcam
