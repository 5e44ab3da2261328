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
    double b = cadcam::hbGeometryEvaluator::GetProjectionPointParameter(arc, Q);
    if (b <= a && cadcam::Distance(arc.GetEndPoint(), Q) <= tolerance) {
        // The end point of a full circle is its start point and projects to 0.
        b = 1;
    }
    if (a == 0 && b == 1 && P == Q) {
        // The whole of a full circle: three points cannot tell its start or its direction.
        result.Reset(new cadcam::hb2dArc<double>(arc));
        return;
    }
    const cadcam::hbTPoint2d<double> M = arc.GetPointAtAngle(arc.GetStartAngle() + arc.GetSweepAngle() * (a + b) / 2);
    if (std::abs(cadcam::Cross(M - P, M - Q)) <= tolerance) {
        result.Reset(new cadcam::hb2dLine<double>(P, Q));
        return;
    }
    result = cadcam::CreateArcThroughThreePoints(P, M, Q);
}

} // namespace intersect
