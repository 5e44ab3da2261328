#pragma once
// cadcam::hbEndMill: a flat-bottomed end mill, a typed revolved tool.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbEndMill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder, then ValidateNonZeroDiameter; an
    // error of that check becomes hbcadcamException 2158 with the error in its
    // history.
    hbEndMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
              const hbArborDefinition<double>& arbor, measures::hbUnitSystem units);
    hbEndMill(const hbEndMill& other);
    hbEndMill& operator=(const hbEndMill&) = delete;
    ~hbEndMill() override;

    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
};

} // namespace cadcam
