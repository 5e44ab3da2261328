/*
 * Computes all joints of a chain first and then rebuilds each member between its two neighbouring
 * joints. RebuildChainWithJoints passes every member to ReconstructGeometry, which uses a fresh
 * visitor to choose the line or arc construction. The source chain is only read, so each joint
 * comes from the old end points.
 */
#include "contour/hb2dGeometryConnectorJoints.h"

#include <cmath>
#include <vector>

#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/hbAngles2d.h"

namespace cadcam {

namespace {

using Vector = hbTPoint2d<double>;

Vector Middle(const Vector& a, const Vector& b) { return (a + b) / 2.0; }

} // namespace

ReconstructWithStartPoints<double>::ReconstructWithStartPoints(const Vector& startPoint, const Vector& endPoint)
    : hb2dGeometryConstVisitorParam<double>(&hb2dGeometryConstVisitorParam<double>::RaiseNotImplemented),
      start(startPoint),
      end(endPoint) {}

void ReconstructWithStartPoints<double>::Visit(const hb2dLine<double>&) {
    result = GeometryPointer(new hb2dLine<double>(start, end));
}

void ReconstructWithStartPoints<double>::Visit(const hb2dArc<double>& arc) {
    const Vector middle = arc.GetPointAtAngle(arc.GetStartAngle() + arc.GetSweepAngle() / 2);
    // The comparison is exact, which works because a closed one-member chain gets the same joint
    // value at both ends.
    if (!(start == end)) {
        const double chord = Distance(arc.GetStartPoint(), arc.GetEndPoint());
        // A nearly straight arc has almost collinear points, which do not fix a circle reliably,
        // so it becomes a line.
        if (std::abs(chord - arc.GetLength()) > hbLengthTolerance) {
            result = CreateArcThroughThreePoints(start, middle, end);
        } else {
            result = GeometryPointer(new hb2dLine<double>(start, end));
        }
        return;
    }
    // Start (0, 0) and middle (2, 0) give centre (1, 0) and radius 1.
    const Vector centre = Middle(start, middle);
    result = GeometryPointer(
        new hb2dArc<double>(centre, Distance(centre, start), GetDirectionAngle2d(start - centre), 360, start, end));
}

misc::hbAutoPointer<hb2dGeometry<double>> ReconstructGeometry(const hb2dGeometry<double>& geometry,
                                                               const Vector& start, const Vector& end) {
    ReconstructWithStartPoints<double> rebuild(start, end);
    geometry.Accept(rebuild);
    return rebuild.GetResult();
}

hb2dContour<double> RebuildChainWithJoints(const hb2dContour<double>& chain, double tolerance) {
    // An empty chain raises here, before members[n - 1] could be indexed with n = 0.
    const bool closed = Distance(chain.GetStartPoint(), chain.GetEndPoint()) <= tolerance;
    const std::vector<hb2dContour<double>::GeometryPointer> members(chain.begin(), chain.end());
    const std::size_t n = members.size();
    std::vector<Vector> joints(n + 1);
    // Ends at (1, 0) and (1.02, 0) give the joint (1.01, 0); for an open chain this closing joint
    // is overwritten below.
    joints[0] = Middle(members[n - 1]->GetEndPoint(), members[0]->GetStartPoint());
    for (std::size_t k = 1; k < n; ++k) {
        joints[k] = Middle(members[k - 1]->GetEndPoint(), members[k]->GetStartPoint());
    }
    joints[n] = joints[0];
    if (!closed) {
        joints[0] = members[0]->GetStartPoint();
        joints[n] = members[n - 1]->GetEndPoint();
    }
    hb2dContour<double> rebuilt;
    for (std::size_t k = 0; k < n; ++k) {
        rebuilt.AddGeometry(ReconstructGeometry(*members[k], joints[k], joints[k + 1]));
    }
    return rebuilt;
}

} // namespace cadcam
