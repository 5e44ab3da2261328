#include "contour/hb2dSubGeometryCalculator.h"

#include <cmath>

#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/evaluation/hbParameterFromPoint.h"

namespace intersect {

namespace {

constexpr double tolerance = 1e-12;

} // namespace

void hb2dSubGeometryCalculator<double>::Visit(const cadcam::hb2dLine<double>&) {
    result.Reset(new cadcam::hb2dLine<double>(P, Q));
}

void hb2dSubGeometryCalculator<double>::Visit(const cadcam::hb2dArc<double>& arc) {
    double a = cadcam::hbGeometryEvaluator::GetProjectionPointParameter(arc, P);
    if (a > 1 && cadcam::Distance(arc.GetStartPoint(), P) <= tolerance) {
        // The start point seen a hair before the start projects to almost a full turn.
        a = 0;
    }
    const double b = cadcam::hbGeometryEvaluator::GetProjectionPointParameter(arc, Q);
    const cadcam::hbTPoint2d<double> M = arc.GetPointAtAngle(arc.GetStartAngle() + arc.GetSweepAngle() * (a + b) / 2);
    if (std::abs(cadcam::Cross(M - P, M - Q)) <= tolerance) {
        result.Reset(new cadcam::hb2dLine<double>(P, Q));
        return;
    }
    result = cadcam::CreateArcThroughThreePoints(P, M, Q);
}

} // namespace intersect
