#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "contour/hb2dContourOffsetGraph.h"
#include "contour/hb2dContourOffsetter.h"
#include "contour/hb2dGeometryConnectorServices.h"
#include "contour/hb2dOverlapSegmentsFinder.h"
#include "foundation/hbException.h"
#include "geometry/planar/hbArcExtremumSplit.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace cadcam {

namespace {

using SharedGeometry = boost::shared_ptr<hb2dGeometry<double>>;

constexpr double eps = std::numeric_limits<double>::epsilon();  // 2^-52
constexpr double zeroDistance = 1e-12;

// The working tolerances of one call (see the top of hb2dContourOffsetter.h).
struct Tolerances {
    double graph;    // tol
    double joints;   // tol15
    double overlap;  // 80 M eps
};

Tolerances MakeTolerances(const std::vector<hb2dContour<double>>& contours, double d) {
    double m = 0;
    for (const hb2dContour<double>& contour : contours) {
        m = std::max(m, hbScaleCalculator<double>::GetContourScale(contour));
    }
    const double t = (m + std::abs(d)) * eps;
    const double tol = 4 * std::sqrt((std::abs(d) + t) * t);
    return {tol, 15 * tol, m * eps * 80};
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
            result.push_back({part, records[i].junctionVertex, records[i].generatingIndex});
        }
    }
    return result;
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
    ValidateInput(contours);
    if (std::abs(d) <= zeroDistance || contours.empty()) {
        return contours;  // copies sharing their members
    }
    const Tolerances tolerances = MakeTolerances(contours, d);

    Graph graph;
    MakeContourGraph(graph, contours, tolerances.graph);
    std::vector<hb2dOffsetGeometry> records;
    graph.GetOffsetEdges(records, d);
    records = RemoveOverlaps(records, tolerances.overlap);
    graph.GetOffsetJunctionArcs(records, d, tolerances.joints);

    const std::vector<std::vector<hbGeometrySplitPoint>> splitPoints =
        CalculateIntersectionsOnOffsetGeometries(records);
    hb2dContour<double> candidates = BuildOffsetPieces(records, splitPoints, graph, d, tolerances.graph);
    FilterGeometries(candidates, contours, d <= 0);
    const hb2dContour<double> monotone = SplitContourAtExtremumPoints(candidates);

    std::vector<hb2dContour<double>> result = ConnectGeometries(monotone, tolerances.joints);
    for (hb2dContour<double>& contour : result) {
        if (contour.GetMemberCount() > 1) {
            RepairJunctions(contour, tolerances.joints);
        }
    }
    ValidateOutput(result);
    return result;
}

} // namespace cadcam
