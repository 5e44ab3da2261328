#pragma once
// cadcam::hbSlotMill: a slot mill, a typed revolved tool.
// Kind parameters: 1 corner radius; 2 selector.
// A unit change converts parameters 1.
#include <cstdint>

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbSlotMill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2124 "Couldn't
    // construct a hbSlotMill object." with the error in its history.
    hbSlotMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
               const hbArborDefinition<double>& arbor, double cornerRadius, int32_t selector,
               measures::hbUnitSystem units);
    hbSlotMill(const hbSlotMill& other);
    hbSlotMill& operator=(const hbSlotMill&) = delete;
    ~hbSlotMill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_cornerRadius; }
    const double& GetKindParameter1Ref() const { return m_cornerRadius; }
    int32_t GetKindParameter2() const { return m_selector; }
    const int32_t& GetKindParameter2Ref() const { return m_selector; }

private:
    double m_cornerRadius;
    int32_t m_selector;
};

} // namespace cadcam
