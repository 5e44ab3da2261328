#pragma once
// cadcam::hbConvexTipMill: a mill with a convex tip, a typed revolved tool.
// Kind parameters: 1 corner radius; 2 convex tip radius; 3 flatness radius.
// A unit change converts parameters 1, 2, 3.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbConvexTipMill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2421 "Couldn't
    // construct a hbConvexTipMill object" with the error in its history.
    hbConvexTipMill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength,
                    double fluteLength, const hbArborDefinition<double>& arbor, double cornerRadius,
                    double convexTipRadius, double flatnessRadius, measures::hbUnitSystem units);
    hbConvexTipMill(const hbConvexTipMill& other);
    hbConvexTipMill& operator=(const hbConvexTipMill&) = delete;
    ~hbConvexTipMill() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_cornerRadius; }
    const double& GetKindParameter1Ref() const { return m_cornerRadius; }
    double GetKindParameter2() const { return m_convexTipRadius; }
    const double& GetKindParameter2Ref() const { return m_convexTipRadius; }
    double GetKindParameter3() const { return m_flatnessRadius; }
    const double& GetKindParameter3Ref() const { return m_flatnessRadius; }

private:
    double m_cornerRadius;
    double m_convexTipRadius;
    double m_flatnessRadius;
};

} // namespace cadcam
