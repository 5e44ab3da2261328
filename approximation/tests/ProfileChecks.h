#pragma once
// Checks every approximation kind's profiles must pass: each member starts where the one
// before it ends (within 1e-12) and no point lies left of the axis (x >= 0).
#include <gtest/gtest.h>

#include <vector>

#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"

namespace approximationtest {

using Point = cadcam::hbTPoint2d<double>;

// The contour's points: every member's start, then the last member's end.
inline std::vector<Point> JointPoints(const cadcam::hb2dContour<double>& contour) {
    std::vector<Point> points;
    for (const auto& member : contour)
        points.push_back(member->GetStartPoint());
    if (!contour.IsEmpty())
        points.push_back(contour.GetEndPoint());
    return points;
}

inline ::testing::AssertionResult IsHalfProfile(const cadcam::hb2dContour<double>& contour) {
    if (contour.IsEmpty())
        return ::testing::AssertionSuccess();
    if (!contour.IsContinuous(1e-12))
        return ::testing::AssertionFailure() << "the members do not join within 1e-12";
    cadcam::hb2dPolyLine<double> polyLine;
    cadcam::Polygonize(contour, polyLine, 1e-3);
    for (const Point& p : polyLine.GetPoints())
        if (p.x < 0)
            return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") lies left of the axis";
    return ::testing::AssertionSuccess();
}

} // namespace approximationtest
