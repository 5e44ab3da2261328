/*
 * A test can construct the approximation base through this subclass and call its profile
 * operations directly with any start point, contour or tool. Both part contours it must provide
 * are the same empty member and Build adds nothing, so whatever profile a test sees comes from the
 * operations it called itself.
 */
#pragma once
// The profile-building operations of the approximation base opened up for the tests: a kind
// with no part contours of its own whose building blocks are public.
#include "approximation/hbRevolvedToolApproximation.h"

namespace approximationtest {

class ProfileBuilder : public cadcam::hbRevolvedToolApproximation<double> {
public:
    ProfileBuilder(const cadcam::hbTool& tool, double profileTolerance)
        : cadcam::hbRevolvedToolApproximation<double>(tool, 0.01, profileTolerance), typedTool(tool) {
        // The base and both members are constructed by now, so this virtual call reaches the empty
        // Build below.
        Build();
    }
    const cadcam::hb2dContour<double>& GetCuttingPartContour() const override { return none; }
    const cadcam::hb2dContour<double>& GetNonCuttingPartContour() const override { return none; }
    const cadcam::hbTool& GetTool() const override { return typedTool; }

    using cadcam::hbRevolvedToolApproximation<double>::AddShoulder;
    using cadcam::hbRevolvedToolApproximation<double>::AddStraightShank;
    using cadcam::hbRevolvedToolApproximation<double>::AppendBridged;
    using cadcam::hbRevolvedToolApproximation<double>::AppendGeometry;
    using cadcam::hbRevolvedToolApproximation<double>::ContourPointer;
    using cadcam::hbRevolvedToolApproximation<double>::ExtendToCuttingLength;
    using cadcam::hbRevolvedToolApproximation<double>::MakeLine;
    using cadcam::hbRevolvedToolApproximation<double>::MakePoint;
    using cadcam::hbRevolvedToolApproximation<double>::NormalizeAngle;
    using cadcam::hbRevolvedToolApproximation<double>::PointPointer;

private:
    void Build() override {}
    // Kept by reference, so the tool given to the constructor must outlive the builder.
    const cadcam::hbTool& typedTool;
    cadcam::hb2dContour<double> none;
};

} // namespace approximationtest
