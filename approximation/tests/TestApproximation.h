#pragma once
// A kind for the approximation base's tests: its cutting and non-cutting contours are given,
// and Build copies them, run from the kind's own constructor as every kind does.
#include "approximation/hbRevolvedToolApproximation.h"

namespace approximationtest {

class TestApproximation : public cadcam::hbRevolvedToolApproximation<double> {
public:
    TestApproximation(const cadcam::hbTool& tool, const double& tolerance, const double& profileTolerance,
                      const cadcam::hb2dContour<double>& cutting = {},
                      const cadcam::hb2dContour<double>& nonCutting = {})
        : hbRevolvedToolApproximation<double>(tool, tolerance, profileTolerance), typedTool(tool),
          givenCutting(cutting), givenNonCutting(nonCutting) {
        Build();
    }

    const cadcam::hb2dContour<double>& GetCuttingPartContour() const override { return cuttingPart; }
    const cadcam::hb2dContour<double>& GetNonCuttingPartContour() const override { return nonCuttingPart; }
    const cadcam::hbTool& GetTool() const override { return typedTool; }

private:
    void Build() override {
        cuttingPart = givenCutting;
        nonCuttingPart = givenNonCutting;
    }

    const cadcam::hbTool& typedTool;
    cadcam::hb2dContour<double> givenCutting;
    cadcam::hb2dContour<double> givenNonCutting;
    cadcam::hb2dContour<double> cuttingPart;
    cadcam::hb2dContour<double> nonCuttingPart;
};

} // namespace approximationtest
