#pragma once
// cadcam::hbLolMill: a lollipop mill, a typed revolved tool.
// Kind parameters: 1 neck diameter.
// A unit change converts parameters 1.
// HasShoulder: the shoulder diameter differs from the neck diameter by more
// than 1e-12.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbLolMill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2316 "Couldn't
    // construct a hbLolMill object" with the error in its history.
    hbLolMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
              const hbArborDefinition<double>& arbor, double neckDiameter, measures::hbUnitSystem units);
    hbLolMill(const hbLolMill& other);
    hbLolMill& operator=(const hbLolMill&) = delete;
    ~hbLolMill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;
    bool HasShoulder() const override;

    double GetKindParameter1() const { return m_neckDiameter; }
    const double& GetKindParameter1Ref() const { return m_neckDiameter; }

private:
    double m_neckDiameter;
};

} // namespace cadcam
