/*
 * Decides whether part of a segment or polyline lies outside, inside or on a closed polyline. The
 * segment is cut wherever its location can change, the cut parameters are sorted, and one middle
 * point per piece is tested. The polyline tests repeat this segment by segment and stop at the
 * first match.
 */
#include "geometry/planar/hbPolyLinePieceLocation.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbException.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/intersection/hbPolyLineIntersection.h"
#include "geometry/planar/hbIsInside.h"
#include "geometry/predicates/hbProjection.h"

namespace cadcam {

namespace {

constexpr double pieceTolerance = 1e-11;

double LargestAbsCoordinate(const hb2dBoundingBox<double>& box) {
    return std::max({std::abs(box.min.x), std::abs(box.min.y), std::abs(box.max.x), std::abs(box.max.y)});
}

} // namespace

namespace hbIsIntersect {

bool IsSomeOfDisjointSegmentsIn(const hbTPoint2d<double>& A, const hbTPoint2d<double>& B,
                                const std::vector<double>& params, const hb2dPolyLine<double>& Q, int32_t location,
                                double& t) {
    // The order is checked pair by pair as the walk proceeds, so a match returns before later
    // pairs are looked at.
    for (std::size_t i = 1; i < params.size(); ++i) {
        if (params[i - 1] > params[i]) {
            throw misc::hbException(
                0, L"cadcam::hbIsIntersect::IsSomeOfDisjointSegmentsIn: Intersection parameters must be sorted!");
        }
        // One point can stand for the piece because no cut lies strictly between its ends.
        // Parameters {0, 0.25, 1} test the points at 0.125 and 0.625; a match on the second sets t
        // to 0.25.
        const double m = (params[i] + params[i - 1]) * 0.5;
        const hbTPoint2d<double> middle = A + m * (B - A);
        if (hbIsInside<double>::GetPointLocation(middle, Q, pieceTolerance) == location) {
            t = params[i - 1];
            return true;
        }
    }
    return false;
}

bool IsSomeOfSegmentIn(const hbTPoint2d<double>& A, const hbTPoint2d<double>& B, const hb2dPolyLine<double>& Q,
                       int32_t location, double& t) {
    // The ends 0 and 1 make the pieces cover all of AB even when Q never touches it.
    std::vector<double> params{0.0, 1.0};
    IsIntersectSegmentPolyLine(A, B, Q, params);
    GetPolyLineVerticesOnSegment(A, B, Q, params);
    // The cuts arrive in the order of Q, while the piece walk throws on a descending pair.
    std::sort(params.begin(), params.end());
    return IsSomeOfDisjointSegmentsIn(A, B, params, Q, location, t);
}

bool IsSomeOfPolyLineIn(const hb2dPolyLine<double>& P, const hb2dPolyLine<double>& Q, int32_t location) {
    const auto& vertices = P.GetPoints();
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        double t = 0;
        if (IsSomeOfSegmentIn(vertices[i - 1], vertices[i], Q, location, t)) {
            return true;
        }
    }
    return false;
}

bool IsSomeOfPolyLineOutside(const hb2dPolyLine<double>& P, const hb2dPolyLine<double>& Q) {
    return IsSomeOfPolyLineIn(P, Q, hbLocationOutside);
}

bool IsSomeOfPolyLineInside(const hb2dPolyLine<double>& P, const hb2dPolyLine<double>& Q) {
    return IsSomeOfPolyLineIn(P, Q, hbLocationInside);
}

} // namespace hbIsIntersect

void GetPolyLineVerticesOnSegment(const hbTPoint2d<double>& A, const hbTPoint2d<double>& B,
                                  const hb2dPolyLine<double>& polyLine, std::vector<double>& parameters) {
    hb2dBoundingBox<double> segmentBox;
    segmentBox.SetFromPoints(A, B);
    const hb2dBoundingBox<double>& polyLineBox = polyLine.GetBoundingBox();
    // This must come before the tolerance, which is computed from the box's coordinates.
    if (!polyLineBox.IsInitialized()) {
        return;  // no vertices
    }
    // The tolerance grows with the coordinates: a largest value of 1000 gives 1e-9.
    const double tol = 1e-12 * std::max(LargestAbsCoordinate(segmentBox), LargestAbsCoordinate(polyLineBox));
    // Without the growth, a vertex within tol of AB but just outside its box could be lost in the
    // overlap test.
    segmentBox.Inflate(tol, tol);
    if (!segmentBox.IsOverlapping(polyLineBox, 0.0)) {
        return;
    }
    for (const hbTPoint2d<double>& r : polyLine.GetPoints()) {
        if (hbMinSquaredDistance::PointToSegment(r, A, B) <= tol * tol) {
            parameters.push_back(GetProjectionParameter(A, B, r));
        }
    }
}

} // namespace cadcam
