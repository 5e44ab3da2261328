/*
 * Answers intersection questions about polylines by breaking them into segments. One group of
 * functions goes through the general geometry routines and collects the parameters on the first
 * geometry; the other works directly on vertices with the segment tests. The parameter collectors
 * visit every segment, while the search for a pair of segments stops at its first hit. Polylines
 * of a single vertex have no segments, so the yes-or-no test for two polylines handles them as
 * points before it starts that search.
 */
#include "geometry/intersection/hbPolyLineIntersection.h"

#include <cmath>

#include "foundation/hbException.h"
#include "geometry/construction/hbGeometryUtils.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/evaluation/hbParameterFromPoint.h"
#include "geometry/intersection/hbGetIntersections.h"
#include "geometry/intersection/hbIntersectLineArc.h"
#include "geometry/predicates/hbSegmentCrossTerms.h"
#include "geometry/predicates/hbSegmentIntersectionTests.h"

namespace cadcam::hbIsIntersect {

namespace {

using Vector = hbTPoint2d<double>;

constexpr double vertexParameterTolerance = 1e-12;

// The result tells whether these records added anything, not whether the list holds something:
// entries left from earlier calls do not count.
bool AppendFirstParameters(const hbIntersectionList& records, std::vector<double>& parameters) {
    for (const IntersectionPoint<double>& r : records) {
        parameters.push_back(r.firstParameter);
    }
    return !records.empty();
}

} // namespace

bool IsIntersect(const hb2dGeometry<double>& g1, const hb2dGeometry<double>& g2, std::vector<double>& parameters) {
    return AppendFirstParameters(GetIntersections(g1, g2), parameters);
}

// The line is the first argument, so the first parameter of each record already belongs to it and
// no exchange is needed.
bool IsIntersectLines(const hb2dLine<double>& line, const hb2dArc<double>& arc, std::vector<double>& parameters) {
    return AppendFirstParameters(IntersectLineArc(line, arc), parameters);
}

bool IsIntersectPolyLines(const hb2dGeometry<double>& g, const hb2dPolyLine<double>& polyLine,
                          std::vector<double>& parameters) {
    const auto& points = polyLine.GetPoints();
    if (points.size() < 2) {
        return false;
    }
    if (hbGeometryUtils::IsArc(g)) {
        // The cast is unchecked and relies on the IsArc test just made. Arcs take this separate
        // path because it also tests the vertices themselves for near misses.
        return IsIntersectArcPolyLine(static_cast<const hb2dArc<double>&>(g), polyLine, parameters);
    }
    bool found = false;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // The loop does not stop at a hit, because the caller wants the parameters from all
        // segments. The temporary line need only last for the call, as just numbers are kept.
        if (IsIntersect(g, hb2dLine<double>(points[i], points[i + 1]), parameters)) {
            found = true;
        }
    }
    return found;
}

bool IsIntersectArcPolyLine(const hb2dArc<double>& arc, const hb2dPolyLine<double>& polyLine,
                            std::vector<double>& parameters) {
    const auto& points = polyLine.GetPoints();
    bool found = false;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const hbIntersectionList records = GetIntersections(arc, hb2dLine<double>(points[i], points[i + 1]));
        // Reset for each segment: a hit at the end of the previous segment does not count as one
        // at this segment's start.
        bool atVertex = false;
        for (const IntersectionPoint<double>& r : records) {
            parameters.push_back(r.firstParameter);
            found = true;
            if (std::abs(r.secondParameter) <= vertexParameterTolerance) {
                atVertex = true;
            }
        }
        // Catches an arc that passes through the vertex but was missed by the segment's own
        // intersection through rounding.
        if (!atVertex && hbMinSquaredDistance::ToGeometry(points[i], arc) <= hbSquaredDistanceTolerance) {
            parameters.push_back(hbGeometryEvaluator::GetParameterFromPoint(arc, points[i]));
            found = true;
        }
    }
    return found;
}

bool IsIntersectSegmentPolyLine(const Vector& A, const Vector& B, const hb2dPolyLine<double>& polyLine,
                                std::vector<double>& parameters) {
    const auto& points = polyLine.GetPoints();
    bool found = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (IsIntersectSegments(A, B, points[i - 1], points[i])) {
            // AB comes first so that the parameter is the one on AB; with the pairs exchanged it
            // would refer to the polyline's segment. The test before it ensures that only segments
            // that meet get this far.
            parameters.push_back(GetSegmentsIntersectionParameter(A, B, points[i - 1], points[i]));
            found = true;
        }
    }
    return found;
}

bool IsIntersectSegmentPolyLine(const hb2dLine<double>& line, const hb2dPolyLine<double>& polyLine,
                                std::vector<double>& parameters) {
    return IsIntersectSegmentPolyLine(line.GetStart(), line.GetEnd(), polyLine, parameters);
}

bool IsIntersectSegments(const hb2dLine<double>& line1, const hb2dLine<double>& line2) {
    return IsIntersectSegments(line1.GetStart(), line1.GetEnd(), line2.GetStart(), line2.GetEnd());
}

bool IsIntersectTwoPolyLines(const hb2dPolyLine<double>& polyLine1, const hb2dPolyLine<double>& polyLine2) {
    // These two checks must precede FindIntersection, which throws for a polyline of one vertex.
    // When both have one vertex, the first check handles the pair by comparing the points.
    if (polyLine1.GetPoints().size() == 1) {
        return IsPointOnPolyLine(polyLine1.GetPoints().front(), polyLine2);
    }
    if (polyLine2.GetPoints().size() == 1) {
        return IsPointOnPolyLine(polyLine2.GetPoints().front(), polyLine1);
    }
    // Needed only to satisfy the call; the position of the hit is discarded.
    VertexIterator i1;
    VertexIterator i2;
    return FindIntersection(polyLine1, polyLine2, i1, i2);
}

bool IsPointOnPolyLine(const Vector& point, const hb2dPolyLine<double>& polyLine) {
    const auto& points = polyLine.GetPoints();
    if (points.size() == 1) {
        return point == points.front();
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector& q = points[i - 1];
        const Vector segment = points[i] - q;
        const Vector offset = point - q;
        if (segment.x * offset.y - segment.y * offset.x == 0) {
            const double along = Dot(offset, segment);
            if (0 <= along && along <= Dot(segment, segment)) {
                return true;
            }
        }
    }
    return false;
}

// Narrows the search in three steps: whole boxes, then one segment against the second box, then
// segment pairs. The iterators are meaningful only after true; on false they may be untouched or
// stand where the loops ended. They point into the polylines' own vertices, so they last only as
// long as those stay unchanged.
bool FindIntersection(const hb2dPolyLine<double>& polyLine1, const hb2dPolyLine<double>& polyLine2, VertexIterator& i1,
                      VertexIterator& i2) {
    const auto& points1 = polyLine1.GetPoints();
    const auto& points2 = polyLine2.GetPoints();
    // Checked before the empty case, so a single vertex paired with an empty polyline also throws.
    if (points1.size() == 1 || points2.size() == 1) {
        throw misc::hbException(
            0, L"cadcam::hbIsIntersect::FindIntersection: FindIntersection can't proceed with single-point polylines.");
    }
    // The loops below form begin() + 1, which needs at least one vertex; after both checks each
    // polyline has two or more.
    if (points1.empty() || points2.empty()) {
        return false;
    }
    const hb2dBoundingBox<double>& box1 = polyLine1.GetBoundingBox();
    const hb2dBoundingBox<double> box2 = polyLine2.GetBoundingBox();
    if (!IsSegmentBoxesOverlap(box1.min, box1.max, box2.min, box2.max)) {
        return false;
    }
    for (i1 = points1.begin(); i1 + 1 != points1.end(); ++i1) {
        // Skips the whole inner loop for a segment that lies clear of the second polyline's box,
        // which saves testing it against each segment there.
        if (!IsSegmentBoxesOverlap(i1[0], i1[1], box2.min, box2.max)) {
            continue;
        }
        for (i2 = points2.begin(); i2 + 1 != points2.end(); ++i2) {
            if (IsIntersectSegments(i1[0], i1[1], i2[0], i2[1])) {
                return true;
            }
        }
    }
    return false;
}

} // namespace cadcam::hbIsIntersect
