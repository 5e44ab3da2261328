#pragma once
// cadcam::hbCntrBore: a counterbore, a typed revolved tool.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbCntrBore : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder, then ValidateNonZeroDiameter; an
    // error of that check becomes hbcadcamException 2158 with the error in its
    // history.
    hbCntrBore(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
               const hbArborDefinition<double>& arbor, measures::hbUnitSystem units);
    hbCntrBore(const hbCntrBore& other);
    hbCntrBore& operator=(const hbCntrBore&) = delete;
    ~hbCntrBore() override;

    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
};

} // namespace cadcam
