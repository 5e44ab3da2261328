#include "contour/hb2dPolygonOffseter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "contour/hb2dCutterUtils.h"
#include "contour/hbPolyLineSimplification.h"
#include "contour/hbPolygonOffsetByWinding.h"
#include "contour/hbPolygonRawOffset.h"
#include "foundation/hbcadcamException.h"
#include "geometry/construction/hbPolyLineHelpers.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbPolyLineToContour.h"

namespace cadcam {

namespace {

using Offseter = hb2dPolygonOffseter<double, hbOffsetGenerator<double>>;
using GeometryPointer = misc::hbAutoPointer<hb2dGeometry<double>>;
using Cutters = intersect::hb2dCutterUtils<double>;

constexpr int32_t trimmingOffError = 2180;
constexpr int32_t negativeDistanceError = 2181;
constexpr double zeroDistance = 1e-12;
// Relative to the smallest polyline's box diagonal.
constexpr double cleaningFactor = 1e-8;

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

// Appends the right-hand offset of the polyline by x to raw: the moved segments, each followed
// by the arc of the corner after it, the closing corner included when the polyline is closed.
void AppendRawOffset(const hb2dPolyLine<double>& polyLine, double x, hb2dContour<double>& raw) {
    for (const hbPolygonRawOffsetElement& element : MakePolygonRawOffset(polyLine, x)) {
        if (element.kind == hbPolygonRawOffsetElement::Kind::line) {
            raw.AddGeometry(GeometryPointer(new hb2dLine<double>(element.start, element.end)));
        } else if (element.kind == hbPolygonRawOffsetElement::Kind::arc) {
            // The end points are those of the two offsets, so that the raw offset joins exactly.
            raw.AddGeometry(GeometryPointer(new hb2dArc<double>(element.centre, element.radius, element.startAngle,
                                                                element.sweep, element.start, element.end)));
        }
    }
}

// The raw offsets of the cleaned polylines trimmed with one cutter per segment (a band of
// half-width x) and one disc of radius x per vertex: the pieces no nearer than x to any of them.
hb2dContour<double> TrimRawOffset(const std::vector<hb2dPolyLine<double>>& cleaned, double x) {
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
    return raw;
}

} // namespace

Offseter::ContourPointer Offseter::OffsetPolyLines(const std::vector<hb2dPolyLine<double>>& polyLines,
                                                   double x) const {
    return Offset(polyLines, x, true);
}

Offseter::ContourPointer Offseter::OffsetPolyLinesByCutters(const std::vector<hb2dPolyLine<double>>& polyLines,
                                                            double x) const {
    return Offset(polyLines, x, false);
}

Offseter::ContourPointer Offseter::Offset(const std::vector<hb2dPolyLine<double>>& polyLines, double x,
                                          bool byWinding) const {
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

    std::optional<hb2dContour<double>> kept;
    if (byWinding && cleaned.size() == 1) {
        kept = OffsetClosedPolyLineByWinding(cleaned.front(), x);
    }
    if (!kept) {
        kept = TrimRawOffset(cleaned, x);
    }
    result->MoveMembersToEnd(*kept);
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
