/*
 * Intersects a line, an arc or a contour with a contour by walking the contour's members in order.
 * The three public functions share one template, which turns each member's records into records on
 * the whole contour. The length walked so far carries over from member to member, so the order of
 * the walk matters. Joints get extra care, since two members share each of them.
 */
#include "geometry/intersection/hbIntersectContour.h"

#include <cmath>

#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/evaluation/hbParameterFromPoint.h"
#include "geometry/intersection/hbGetIntersections.h"

namespace cadcam {

namespace {

constexpr double jointTolerance = 1e-12;

template <class G>
hbIntersectionList IntersectWithContour(const G& geometry, const hb2dContour<double>& contour) {
    const double total = contour.GetLength();
    const bool closed = contour.IsClosed();
    double walked = 0;
    hbIntersectionList records;
    bool first = true;
    for (const hb2dContour<double>::GeometryPointer& memberPointer : contour) {
        const hb2dGeometry<double>& member = *memberPointer;
        const double length = member.GetLength();
        bool atStart = false;
        for (const hbIsIntersect::IntersectionPoint<double>& r : GetIntersections(geometry, member)) {
            // With members of length 3 and 1, a hit halfway along the second gives (1 * 0.5 + 3) /
            // 4 = 0.875.
            const double u = (length * r.secondParameter + walked) / total;
            if (std::abs(r.secondParameter) <= jointTolerance) {
                // Set before the duplicate test, so a record that is dropped still keeps the joint
                // check after the loop from adding the vertex again.
                atStart = true;
                if (!records.empty() && std::abs(records.back().secondParameter - u) <= jointTolerance) {
                    continue;
                }
            }
            records.push_back({r.firstParameter, u, r.point});
        }
        // The start of an open contour's first member is no joint, so only the member routine
        // decides there.
        if (!atStart && (closed || !first)) {
            const hbTPoint2d<double>& start = member.GetStartPoint();
            if (hbMinSquaredDistance::ToGeometry(start, geometry) <= hbSquaredDistanceTolerance) {
                records.push_back({hbGeometryEvaluator::GetParameterFromPoint(geometry, start),
                                   hbGeometryEvaluator::GetParameterFromPoint(contour, start), start});
            }
        }
        walked += length;
        first = false;
    }
    return records;
}

} // namespace

hbIntersectionList IntersectLineContour(const hb2dLine<double>& line, const hb2dContour<double>& contour) {
    return IntersectWithContour(line, contour);
}

hbIntersectionList IntersectArcContour(const hb2dArc<double>& arc, const hb2dContour<double>& contour) {
    return IntersectWithContour(arc, contour);
}

hbIntersectionList IntersectContourContour(const hb2dContour<double>& first, const hb2dContour<double>& contour) {
    return IntersectWithContour(first, contour);
}

} // namespace cadcam
