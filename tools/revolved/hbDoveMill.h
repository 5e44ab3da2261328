#pragma once
// cadcam::hbDoveMill: a dovetail mill, a typed revolved tool.
// Kind parameters: 1 corner radius; 2 dovetail angle (degrees); 3 selector.
// A unit change converts parameters 1.
// HasShoulder: the shoulder diameter differs from the neck diameter by more
// than 1e-12 (see GetNeckDiameter).
#include <cstdint>

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbDoveMill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2127 "Couldn't
    // construct a hbDoveMill object." with the error in its history.
    hbDoveMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
               const hbArborDefinition<double>& arbor, double cornerRadius, double dovetailAngle, int32_t selector,
               measures::hbUnitSystem units);
    hbDoveMill(const hbDoveMill& other);
    hbDoveMill& operator=(const hbDoveMill&) = delete;
    ~hbDoveMill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    bool HasShoulder() const override;
    // 2 ((cos a - 1) r + D/2 - (L - (sin a + 1) r) tan a), with L the cutting
    // length, D the diameter, r the corner radius and a the dovetail angle: the
    // diameter at the neck.
    double GetNeckDiameter() const;

    double GetKindParameter1() const { return m_cornerRadius; }
    const double& GetKindParameter1Ref() const { return m_cornerRadius; }
    double GetKindParameter2() const { return m_dovetailAngle; }
    const double& GetKindParameter2Ref() const { return m_dovetailAngle; }
    int32_t GetKindParameter3() const { return m_selector; }
    const int32_t& GetKindParameter3Ref() const { return m_selector; }

private:
    double m_cornerRadius;
    double m_dovetailAngle;
    int32_t m_selector;
};

} // namespace cadcam
