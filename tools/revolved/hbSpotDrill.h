#pragma once
// cadcam::hbSpotDrill: a spot drill, a typed revolved tool.
// Kind parameters: 1 tip angle (full included angle, degrees).
// A unit change converts none of them.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbSpotDrill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2118 "Couldn't
    // construct a hbSpotDrill object." with the error in its history.
    hbSpotDrill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
                const hbArborDefinition<double>& arbor, double tipAngle, measures::hbUnitSystem units);
    hbSpotDrill(const hbSpotDrill& other);
    hbSpotDrill& operator=(const hbSpotDrill&) = delete;
    ~hbSpotDrill() override;

    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_tipAngle; }
    const double& GetKindParameter1Ref() const { return m_tipAngle; }

private:
    double m_tipAngle;
};

} // namespace cadcam
