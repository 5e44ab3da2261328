#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "contour/hb2dContourOffsetGraph.h"
#include "contour/hb2dContourOffsetter.h"
#include "contour/hb2dGeometryConnectorServices.h"
#include "contour/hb2dOverlapSegmentsFinder.h"
#include "contour/hbContourOffsetByWinding.h"
#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hbArcExtremumSplit.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace cadcam {

namespace {

using SharedGeometry = boost::shared_ptr<hb2dGeometry<double>>;

constexpr double eps = std::numeric_limits<double>::epsilon();  // 2^-52
constexpr double zeroDistance = 1e-12;
// Relative to max(1, M). Offsets of squares, circles and notched outlines came out broken,
// empty or raised up to about 1e-10 M at coordinates up to 1e6, and up to 3e-9 M at 1e9 (a
// square of side 10 at (1e9, 1e9) shrunk by 2.3 gave nothing). A distance below 1e-8 M is
// also below what single precision, in which the engine and the meshes use the result, can
// tell (a float resolves about 6e-8 of a coordinate).
constexpr double smallestResolvedDistance = 1e-8;

// The working tolerances of one call (see the top of hb2dContourOffsetter.h).
struct Tolerances {
    double graph;    // tol
    double joints;   // tol15
    double overlap;  // 80 M eps
    // The smallest distance the steps resolve: the offset pieces of distances below it lie
    // too near each other and the input for the tolerances of the steps (the intersection
    // tolerance of the pieces is 2e-12 of the size), and came out broken or not at all.
    double smallestDistance;
};

Tolerances MakeTolerances(const std::vector<hb2dContour<double>>& contours, double d) {
    double m = 0;
    for (const hb2dContour<double>& contour : contours) {
        m = std::max(m, hbScaleCalculator<double>::GetContourScale(contour));
    }
    const double t = (m + std::abs(d)) * eps;
    const double tol = 4 * std::sqrt((std::abs(d) + t) * t);
    return {tol, 15 * tol, m * eps * 80, smallestResolvedDistance * std::max(1.0, m)};
}

// Empty, of total length exactly 0, or closed.
bool IsAcceptedContour(const hb2dContour<double>& contour) {
    return contour.IsEmpty() || contour.GetLength() == 0.0 || contour.IsClosed();
}

// The records with the overlapping stretches of their geometries removed: a record keeps the
// parts between the pairs of its interval list (all of it for the pair 0, 1); parts whose ends
// coincide exactly are dropped.
std::vector<hb2dOffsetGeometry> RemoveOverlaps(const std::vector<hb2dOffsetGeometry>& records, double tolerance) {
    std::vector<SharedGeometry> geometries;
    geometries.reserve(records.size());
    for (const hb2dOffsetGeometry& record : records) {
        geometries.push_back(record.geometry);
    }
    const std::vector<hbParameterIntervals> kept = hb2dOverlapSegmentsFinder::Find(geometries, tolerance);
    if (kept.empty()) {
        return records;  // fewer than two records: nothing can overlap
    }
    std::vector<hb2dOffsetGeometry> result;
    result.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const hbParameterIntervals& intervals = kept[i];
        if (intervals.size() == 2 && intervals[0] == 0.0 && intervals[1] == 1.0) {
            result.push_back(records[i]);
            continue;
        }
        for (std::size_t k = 0; k + 1 < intervals.size(); k += 2) {
            hb2dContourOffsetter::hbGeometryCopyParamConstVisitor<double, boost::shared_ptr> copy(intervals[k],
                                                                                                intervals[k + 1]);
            records[i].geometry->Accept(copy);
            const SharedGeometry& part = copy.GetResult();
            if (part->GetStartPoint() == part->GetEndPoint()) {
                continue;
            }
            result.push_back({part, records[i].junctionVertex, records[i].generatingIndex, records[i].side});
        }
    }
    return result;
}

// Twice the signed area the closed contour encloses: lines by the shoelace term, arcs by the
// chord's term and the circular segment between chord and arc (R^2 (t - sin t), t the sweep
// in radians along the arc's direction).
double DoubleSignedArea(const hb2dContour<double>& contour) {
    double sum = 0;
    for (const auto& member : contour) {
        const hbTPoint2d<double>& a = member->GetStartPoint();
        const hbTPoint2d<double>& b = member->GetEndPoint();
        sum += a.x * b.y - b.x * a.y;
        if (const auto* arc = dynamic_cast<const hb2dArc<double>*>(member.get())) {
            const double t = arc->GetSweepAngle() * std::numbers::pi / 180;
            sum += arc->GetRadius() * arc->GetRadius() * (t - std::sin(t));
        }
    }
    return sum;
}

// Whether the contour encloses less than a strip of the width as long as half its length:
// the two sides of a slot eroded to just short of collapse, brought together within the
// joint tolerance and joined as a line out and back. It bounds no material.
bool EnclosesNothing(const hb2dContour<double>& contour, double width) {
    return std::abs(DoubleSignedArea(contour)) <= width * contour.GetLength();
}

} // namespace

void hb2dContourOffsetter::ValidateInput(const std::vector<hb2dContour<double>>& contours) {
    for (const hb2dContour<double>& contour : contours) {
        if (!IsAcceptedContour(contour)) {
            throw misc::hbException(0, L"cadcam::hb2dContourOffsetter::ValidateInput: Doesn't support open contours.");
        }
    }
}

void hb2dContourOffsetter::ValidateOutput(const std::vector<hb2dContour<double>>& contours) {
    for (const hb2dContour<double>& contour : contours) {
        if (!IsAcceptedContour(contour)) {
            throw misc::hbException(
                0, L"cadcam::hb2dContourOffsetter::ValidateOutput: Produces open contour by unknown mistake.");
        }
    }
}

std::vector<hb2dContour<double>> hb2dContourOffsetter::Offset(const std::vector<hb2dContour<double>>& contours,
                                                              double d) {
    return Offset(contours, d, true);
}

std::vector<hb2dContour<double>> hb2dContourOffsetter::OffsetExact(const std::vector<hb2dContour<double>>& contours,
                                                                   double d) {
    return Offset(contours, d, false);
}

std::vector<hb2dContour<double>> hb2dContourOffsetter::Offset(const std::vector<hb2dContour<double>>& contours,
                                                              double d, bool fastPath) {
    ValidateInput(contours);
    if (!std::isfinite(d)) {
        throw misc::hbException(0, L"cadcam::hb2dContourOffsetter::Offset: the offset distance is " +
                                       misc::hbString(std::to_string(d)).GetText() +
                                       L"; it must be a finite number");
    }
    if (std::abs(d) <= zeroDistance || contours.empty()) {
        return contours;  // copies sharing their members
    }
    const Tolerances tolerances = MakeTolerances(contours, d);
    if (std::abs(d) <= tolerances.smallestDistance) {
        // Below what the steps can tell from the input: the input lies within |d| of its
        // exact offset, which is the best answer there is.
        return contours;
    }
    if (fastPath) {
        if (std::optional<std::vector<hb2dContour<double>>> offset =
                OffsetSimpleContourByWinding(contours, d, tolerances.graph, tolerances.joints)) {
            return std::move(*offset);
        }
    }

    Graph graph;
    MakeContourGraph(graph, contours, tolerances.graph);
    std::vector<hb2dOffsetGeometry> records;
    graph.GetOffsetEdges(records, d);
    records = RemoveOverlaps(records, tolerances.overlap);
    graph.GetOffsetJunctionArcs(records, d, tolerances.joints);

    const std::vector<std::vector<hbGeometrySplitPoint>> splitPoints =
        CalculateIntersectionsForSettledPieces(records);
    // The records' sides settle most pieces: those of the other side are not made, those of
    // the kept side are kept without a ray count.
    std::vector<bool> settled;
    hb2dContour<double> candidates = BuildOffsetPieces(records, splitPoints, graph, d, tolerances.graph, settled);
    if (graph.GetCancelledPieceCount() == 0) {
        FilterGeometries(candidates, contours, d <= 0, settled);
    } else {
        // The sides are those of the boundary that is left: a piece lying on a cancelled
        // stretch (the side two squares share) would count as lying on the boundary.
        hb2dContour<double> boundary;
        for (const SharedGeometry& piece : graph.GetInputGeometries()) {
            boundary.AddGeometry(hbGeometryCopy::CopyToAutoPointer(*piece));
        }
        FilterGeometries(candidates, {boundary}, d <= 0, settled);
    }
    const hb2dContour<double> monotone = SplitContourAtExtremumPoints(candidates);

    std::vector<hb2dContour<double>> result = ConnectGeometries(monotone, tolerances.joints);
    for (hb2dContour<double>& contour : result) {
        if (contour.GetMemberCount() > 1) {
            RepairJunctions(contour, tolerances.joints);
        }
    }
    ValidateOutput(result);
    std::erase_if(result, [&](const hb2dContour<double>& contour) {
        return EnclosesNothing(contour, tolerances.joints);
    });
    return result;
}

} // namespace cadcam
