#pragma once
// cadcam::hbReamer: a reamer, a typed revolved tool.
// Kind parameters: 1 tip-radius ratio (a fraction of the tool radius, 0 to 1).
// A unit change converts none of them.

#include "tools/revolved/hbTypedRevolvedTool.h"

namespace cadcam {

class hbReamer : public hbTypedRevolvedTool {
public:
    // Constructor A with the default shoulder; then the parameters are checked,
    // and any error of these checks becomes hbcadcamException 2158 "Couldn't
    // construct a hbTypedRevolvedTool object" with the error in its history.
    hbReamer(double diameter, const hbHolderDefinition<double>& holder, double shoulderLength, double fluteLength,
             const hbArborDefinition<double>& arbor, double tipRadiusRatio, measures::hbUnitSystem units);
    hbReamer(const hbReamer& other);
    hbReamer& operator=(const hbReamer&) = delete;
    ~hbReamer() override;

    using hbTypedRevolvedTool::Accept;
    void Accept(hbToolVisitor& visitor) const override;

    double GetKindParameter1() const { return m_tipRadiusRatio; }
    const double& GetKindParameter1Ref() const { return m_tipRadiusRatio; }

private:
    double m_tipRadiusRatio;
};

} // namespace cadcam
