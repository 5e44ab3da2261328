/*
 * Finds where two segments meet, with the yes-or-no decision kept apart from the computation of
 * the point. The segment test comes first, and the later steps only work out where the meeting
 * lies. Parallel directions are answered from the end points; otherwise the crossing is estimated
 * once from each segment. Estimates that disagree are settled by checking each point against the
 * other segment, or by recomputing on shortened pieces.
 */
#include "geometry/intersection/hbIntersectLineLine.h"

#include <algorithm>
#include <cmath>

#include "geometry/evaluation/hbParameterFromPoint.h"
#include "geometry/predicates/hbProjection.h"
#include "geometry/predicates/hbSegmentCrossTerms.h"
#include "geometry/predicates/hbSegmentIntersectionTests.h"
#include "geometry/predicates/hbSegmentPointClassification.h"

namespace cadcam {

namespace {

using Vector = hbTPoint2d<double>;

constexpr double onSegmentTolerance = 1e-12;
// Squared distance under which the two first estimates count as one point.
constexpr double sameEstimateTolerance = 1e-24;
// Squared distance over which comparable segments are both cut to windows (1e-6 apart).
constexpr double disagreeingEstimatesTolerance = 1e-12;
// A segment at most this fraction of the other's length stays whole.
constexpr double shortSegmentRatio = 0.01;
// Half the width of a window, in parameter units.
constexpr double windowHalfWidth = 0.01;

// Both end points count as on the segment, as does its interior; every other classification is a
// miss.
bool IsOnSegment(const Vector& a, const Vector& b, const Vector& p) {
    switch (ClassifyPointAgainstSegment(a, b, p, onSegmentTolerance)) {
    case hbPointClassification::Between:
    case hbPointClassification::Origin:
    case hbPointClassification::Destination:
        return true;
    default:
        return false;
    }
}

struct Window {
    Vector start;
    Vector end;
};

// Returns the piece of the segment around t, or all of it when whole is set. The clamping keeps a
// window inside its segment: t = 0.995 gives the piece from 0.985 to 1.
Window MakeWindow(const Vector& s, const Vector& e, double t, bool whole) {
    if (whole) {
        return {s, e};
    }
    const Vector d = e - s;
    return {s + std::max(0.0, t - windowHalfWidth) * d, s + std::min(1.0, t + windowHalfWidth) * d};
}

} // namespace

hbIsIntersect::IntersectionPoint<double> RefineSegmentsIntersection(const Vector& S1, const Vector& E1,
                                                                    const Vector& S2, const Vector& E2,
                                                                    const Vector& P1, const Vector& P2, double t1,
                                                                    double t2) {
    const double length1 = Length(E1 - S1);
    const double length2 = Length(E2 - S2);
    // Each flag compares the other segment's length with this one's. For lengths 1000 and 5, 5 >
    // 10 fails, so the first is cut to a piece at most 20 long, while 1000 > 0.05 holds and the
    // second stays whole.
    bool whole1 = length2 > shortSegmentRatio * length1;
    bool whole2 = length1 > shortSegmentRatio * length2;
    if (whole1 && whole2 && SquaredDistance(P1, P2) > disagreeingEstimatesTolerance) {
        whole1 = false;
        whole2 = false;
    }
    const Window w1 = MakeWindow(S1, E1, t1, whole1);
    const Window w2 = MakeWindow(S2, E2, t2, whole2);
    // The point is taken on the first window; its parameters on both segments come from
    // projecting it.
    const double r1 = GetSegmentsIntersectionParameter(w1.start, w1.end, w2.start, w2.end);
    const Vector p = w1.start + r1 * (w1.end - w1.start);
    // r1 refers to the window and not to the full segment, so it cannot be returned as the first
    // parameter; projecting onto the original ends restores the callers' scale.
    return {GetProjectionParameter(S1, E1, p), GetProjectionParameter(S2, E2, p), p};
}

hbIntersectionList IntersectLineLine(const hb2dLine<double>& line1, const hb2dLine<double>& line2) {
    const Vector& S1 = line1.GetStart();
    const Vector& E1 = line1.GetEnd();
    const Vector& S2 = line2.GetStart();
    const Vector& E2 = line2.GetEnd();
    hbIntersectionList records;
    if (!hbIsIntersect::IsIntersectSegments(S1, E1, S2, E2)) {
        return records;
    }
    const double cross = Cross(E1 - S1, E2 - S2);
    if (cross == 0) {
        // For (0,0)-(4,0) and (2,0)-(6,0), S1 projects before the second segment and E2 past the
        // first. E1 and S2 remain, giving the parameters (1, 0.5) and (0.5, 0).
        for (const Vector* p : {&S1, &E1, &S2, &E2}) {
            const double u1 = hbGeometryEvaluator::GetProjectionPointParameter(line1, *p);
            const double u2 = hbGeometryEvaluator::GetProjectionPointParameter(line2, *p);
            if (0 <= u1 && u1 <= 1 && 0 <= u2 && u2 <= 1) {
                records.push_back({u1, u2, *p});
            }
        }
        return records;
    }
    const double t1 = GetSegmentsIntersectionParameter(S1, E1, S2, E2);
    // The swapped arguments make this the parameter on the second segment. P1 and P2 are thus two
    // estimates of one crossing that differ only by rounding.
    const double t2 = GetSegmentsIntersectionParameter(S2, E2, S1, E1);
    const Vector P1 = S1 + t1 * (E1 - S1);
    const Vector P2 = S2 + t2 * (E2 - S2);
    if (SquaredDistance(P1, P2) <= sameEstimateTolerance) {
        records.push_back({t1, t2, P1});
        return records;
    }
    const bool p1OnSecond = IsOnSegment(S2, E2, P1);
    const bool p2OnFirst = IsOnSegment(S1, E1, P2);
    // Exactly one estimate lying on the other segment settles the choice of point. Both parameters
    // are kept as first computed, each from its own segment.
    if (p1OnSecond && !p2OnFirst) {
        records.push_back({t1, t2, P1});
    } else if (p2OnFirst && !p1OnSecond) {
        records.push_back({t1, t2, P2});
    } else {
        // Both or neither estimate passed, so the check gives no reason to prefer one.
        records.push_back(RefineSegmentsIntersection(S1, E1, S2, E2, P1, P2, t1, t2));
    }
    return records;
}

} // namespace cadcam
