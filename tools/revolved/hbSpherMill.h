#pragma once
// cadcam::hbSpherMill: a ball-nosed mill (ball radius = diameter / 2), a typed
// revolved tool.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbSpherMill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder, then ValidateNonZeroDiameter; an
    // error of that check becomes hbcadcamException 2158 with the error in its
    // history.
    hbSpherMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
                const hbArborDefinition<double>& arbor, measures::hbUnitSystem units);
    hbSpherMill(const hbSpherMill& other);
    hbSpherMill& operator=(const hbSpherMill&) = delete;
    ~hbSpherMill() override;

    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    // The ball radius: diameter / 2.
    double GetCornerRadius() const { return GetDiameter() / 2; }
};

} // namespace cadcam
