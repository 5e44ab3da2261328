#pragma once
// cadcam::hbTypedRevolvedApproximation<Tool>: what every approximation kind of a typed revolved
// tool adds to the base, in this order: its typed tool (the same object as the base's tool,
// referred to, never owned), its cutting-part contour and its non-cutting-part contour (both
// empty until the kind builds them). The kind's own constructor runs its Build and then
// CheckBuiltProfile: the kind's Build override does not exist yet while this class is built.
#include "approximation/hbRevolvedToolApproximation.h"

namespace cadcam {

template <class Tool>
class hbTypedRevolvedApproximation : public hbRevolvedToolApproximation<double> {
public:
    const hb2dContour<double>& GetCuttingPartContour() const override { return cuttingPartContour; }
    const hb2dContour<double>& GetNonCuttingPartContour() const override { return nonCuttingPartContour; }
    const Tool& GetTool() const override { return typedTool; }

protected:
    hbTypedRevolvedApproximation(const Tool& tool, const double& tolerance, const double& profileTolerance)
        : hbRevolvedToolApproximation<double>(tool, tolerance, profileTolerance), typedTool(tool) {}

    const Tool& typedTool;
    hb2dContour<double> cuttingPartContour;
    hb2dContour<double> nonCuttingPartContour;
};

} // namespace cadcam
