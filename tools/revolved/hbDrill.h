#pragma once
// cadcam::hbDrill: a twist drill, a typed revolved tool.
// Kind parameters: 1 tip angle (full included angle, degrees).
// A unit change converts none of them.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbDrill : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2115 "Couldn't
    // construct a hbDrill object." with the error in its history.
    hbDrill(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
            const hbArborDefinition<double>& arbor, double tipAngle, measures::hbUnitSystem units);
    hbDrill(const hbDrill& other);
    hbDrill& operator=(const hbDrill&) = delete;
    ~hbDrill() override;

    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_tipAngle; }
    const double& GetKindParameter1Ref() const { return m_tipAngle; }

private:
    double m_tipAngle;
};

} // namespace cadcam
