#include "contour/hb2dPolygonOffseter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "contour/hb2dCutterUtils.h"
#include "contour/hbPolyLineSimplification.h"
#include "foundation/hbMeasures.h"
#include "foundation/hbcadcamException.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/construction/hbPolyLineHelpers.h"
#include "geometry/hbAngles2d.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"
#include "geometry/planar/hbPolyLineToContour.h"

namespace cadcam {

namespace {

using Offseter = hb2dPolygonOffseter<double, hbOffsetGenerator<double>>;
using Point = hbTPoint2d<double>;
using GeometryPointer = misc::hbAutoPointer<hb2dGeometry<double>>;
using Cutters = intersect::hb2dCutterUtils<double>;

constexpr int32_t trimmingOffError = 2180;
constexpr int32_t negativeDistanceError = 2181;
constexpr double zeroDistance = 1e-12;
constexpr double angleTolerance = 1e-12;
// Relative to the smallest polyline's box diagonal.
constexpr double cleaningFactor = 1e-8;
// A corner whose offset side turns by this much or more is a reversal and gets no arc.
constexpr double reversalAngle = 179.999999999999;
constexpr double radiansPerDegree = std::numbers::pi / 180;
constexpr double degreesPerRadian = 180 / std::numbers::pi;

// One line per pair of consecutive points, zero-length lines included.
void AppendSegments(const hb2dPolyLine<double>& polyLine, hb2dContour<double>& contour) {
    const hb2dPolyLine<double>::Points& points = polyLine.GetPoints();
    for (std::size_t i = 1; i < points.size(); ++i) {
        contour.AddGeometry(GeometryPointer(new hb2dLine<double>(points[i - 1], points[i])));
    }
}

// 1e-8 times the smallest box diagonal among the polylines that have points; 0 when none has.
double CleaningTolerance(const std::vector<hb2dPolyLine<double>>& polyLines) {
    double smallest = -1;
    for (const hb2dPolyLine<double>& polyLine : polyLines) {
        if (polyLine.GetPoints().empty()) {
            continue;
        }
        const double diagonal = polyLine.GetBoundingBox().GetDiagonal();
        smallest = smallest < 0 ? diagonal : std::min(smallest, diagonal);
    }
    return smallest < 0 ? 0 : cleaningFactor * smallest;
}

// The polyline turned so that the offset lies on its right, with points nearer than e to the
// previous point kept dropped, then simplified at e.
hb2dPolyLine<double> CleanedCopy(const hb2dPolyLine<double>& polyLine, bool reverse, double e) {
    hb2dPolyLine<double> oriented(polyLine);
    if (reverse) {
        oriented.Reverse();
    }
    hb2dPolyLine<double> cleaned = ThinPolyLine(oriented, e);
    SimplifyPolyLineInPlace(cleaned, e, false);
    return cleaned;
}

// The unit normal on the right of the segment from a to b; 2189 when a == b.
Point RightNormal(const Point& a, const Point& b) {
    return Normalized(hb2dPoint<double>(Point(b.y - a.y, a.x - b.x))).GetPoint();
}

// The arc of radius x about the corner q that joins the right-hand offset of a segment of
// direction d1, ending at from, to the offset of the next segment of direction d2, starting at
// to; empty where the right side is not convex (a right turn, a straight run, a reversal) or
// the arc would be shorter than 1e-12.
GeometryPointer CornerArc(const Point& q, const Point& d1, const Point& d2, double x, const Point& from,
                          const Point& to) {
    // The counterclockwise angle from d1 to d2, in (0, 360].
    const double m = 360 - GetAngleBetweenVectors2d(d1, d2);
    if (m >= reversalAngle || m * radiansPerDegree * x <= zeroDistance) {
        return {};
    }
    double theta = Atan2(Cross(d1, d2), Dot(d1, d2)) * degreesPerRadian;
    if (std::abs(theta + 180) <= angleTolerance) {
        theta = 180;
    }
    if (std::abs(theta) <= angleTolerance || std::abs(theta * radiansPerDegree * x) <= zeroDistance || theta <= 0) {
        return {};
    }
    double start = GetDirectionAngle2d(d1) - 90;
    measures::NormalizeAngleDegrees(start);
    // The end points are those of the two offsets, so that the raw offset joins exactly.
    return GeometryPointer(new hb2dArc<double>(q, x, start, theta, from, to));
}

// Appends the right-hand offset of the polyline by x to raw: the moved segments, each followed
// by the arc of the corner after it, the closing corner included when the polyline is closed.
void AppendRawOffset(const hb2dPolyLine<double>& polyLine, double x, hb2dContour<double>& raw) {
    const hb2dPolyLine<double>::Points& p = polyLine.GetPoints();
    if (p.size() < 2) {
        return;
    }
    const std::size_t segments = p.size() - 1;
    std::vector<Point> starts(segments);
    std::vector<Point> ends(segments);
    for (std::size_t k = 0; k < segments; ++k) {
        const Point n = RightNormal(p[k], p[k + 1]);
        starts[k] = p[k] + x * n;
        ends[k] = p[k + 1] + x * n;
    }
    const bool closed = p.front() == p.back();
    for (std::size_t k = 0; k < segments; ++k) {
        raw.AddGeometry(GeometryPointer(new hb2dLine<double>(starts[k], ends[k])));
        const bool last = k + 1 == segments;
        if (last && !closed) {
            break;
        }
        const std::size_t next = last ? 0 : k + 1;
        const GeometryPointer arc = CornerArc(p[k + 1], p[k + 1] - p[k], p[next + 1] - p[next], x, ends[k], starts[next]);
        if (arc) {
            raw.AddGeometry(arc);
        }
    }
}

} // namespace

Offseter::ContourPointer Offseter::OffsetPolyLines(const std::vector<hb2dPolyLine<double>>& polyLines,
                                                   double x) const {
    if (!trimming) {
        throw hbcadcamException(trimmingOffError);
    }
    if (x < 0) {
        throw hbcadcamException(negativeDistanceError);
    }
    if (!std::isfinite(x)) {
        const misc::hbException cause(0, L"cadcam::hb2dPolygonOffseter::OffsetPolyLines: the offset distance is " +
                                             misc::hbString(std::to_string(x)).GetText() +
                                             L"; it must be a finite number");
        throw hbcadcamException(negativeDistanceError, &cause);
    }
    ContourPointer result(new hb2dContour<double>());
    if (x <= zeroDistance) {
        for (const hb2dPolyLine<double>& polyLine : polyLines) {
            AppendSegments(polyLine, *result);
        }
        return result;
    }
    if (polyLines.empty()) {
        return result;
    }

    const double e = CleaningTolerance(polyLines);
    std::vector<hb2dPolyLine<double>> cleaned;
    cleaned.reserve(polyLines.size());
    for (const hb2dPolyLine<double>& polyLine : polyLines) {
        if (!polyLine.GetPoints().empty()) {
            cleaned.push_back(CleanedCopy(polyLine, !positive, e));
        }
    }

    hb2dContour<double> raw;
    for (const hb2dPolyLine<double>& polyLine : cleaned) {
        AppendRawOffset(polyLine, x, raw);
    }

    // Member cutters first, then the vertex discs.
    const std::vector<hb2dContour<double>> contours = PolyLinesToContours(cleaned);
    Cutters::Cutters cutters = Cutters::CreateGeometryCutters(contours, x);
    const Cutters::Cutters discs = Cutters::CreateVertexCutters(contours, x);
    cutters.insert(cutters.end(), discs.begin(), discs.end());
    Cutters::CutterTree tree(cutters);
    tree.Build();
    Cutters::TrimContourWithCutters(raw, tree);

    result->MoveMembersToEnd(raw);
    if (!positive && result->GetLength() > zeroDistance) {
        result->Reverse();
    }
    return result;
}

Offseter::ContourPointer Offseter::OffsetGeometryWithCutters(const hb2dPolyLine<double>& polyLine,
                                                             double distance) const {
    return OffsetPolyLines(std::vector<hb2dPolyLine<double>>{polyLine}, distance);
}

} // namespace cadcam
