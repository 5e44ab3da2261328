/*
 * Replaces the arcs of a contour by straight lines along their end tangents. Visiting a member
 * appends its replacement to the visitor's pieces in path order, and EliminateArcs collects these
 * into a new contour. An arc yields two lines meeting in a corner, two shortened lines joined by a
 * smaller arc when the extension limit cuts them off, or a copy of itself when it turns by more
 * than 180 degrees within the limit. The number of pieces tells the cases apart, so it must stay
 * distinct.
 */
#include "contour/hb2dArcsEliminatorVisitor.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbException.h"
#include "foundation/hbMeasures.h"
#include "foundation/hbcadcamException.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/construction/hbTangentArc.h"

namespace cadcam {

namespace {

using Point = hb2dPoint<double>;

constexpr int32_t nullVectorError = 2189;
constexpr double parallelTolerance = 1e-12;
constexpr double arcCreatorTolerance = 1e-12;

double Dot(const Point& a, const Point& b) { return cadcam::Dot(a.GetPoint(), b.GetPoint()); }

double Length(const Point& v) { return cadcam::Length(v.GetPoint()); }

// The arc's point at its middle angle.
Point MiddlePoint(const hb2dArc<double>& arc) {
    return Point(arc.GetPointAtAngle(arc.GetStartAngle() + arc.GetSweepAngle() / 2));
}

} // namespace

hb2dArcsEliminatorVisitor<double>::hb2dArcsEliminatorVisitor(const ArcsEliminationTolerance& limit)
    : hb2dGeometryConstVisitorParam<double>([](const hb2dGeometry<double>&) {}),
      extensionLimit(limit.extensionLimit) {}

void hb2dArcsEliminatorVisitor<double>::Visit(const hb2dLine<double>& line) {
    pieces.push_back(GeometryPointer(new hb2dLine<double>(line)));
}

void hb2dArcsEliminatorVisitor<double>::Visit(const hb2dArc<double>& arc) {
    const Point O(arc.GetCentre());
    const Point S(arc.GetStartPoint());
    const Point E(arc.GetEndPoint());
    // The unit tangents; a zero radius vector raises 2189.
    const Point tS = Normalized(Perpendicular(S - O));
    const Point tE = Normalized(Perpendicular(E - O));
    // The absolute cosine of half the angle between the tangents; rounding can push the
    // radicand a hair below 0 for antiparallel tangents.
    const double k = std::sqrt(std::max(0.0, (1 + Dot(tS, tE)) / 2));
    bool unresolved = false;
    double G = 0;
    // The tangents at the ends of a half circle are antiparallel and never meet, and the division
    // below would be by about 0. Only a limit can give the lines a length then.
    if (std::abs(k) <= parallelTolerance) {
        if (extensionLimit == ArcsEliminationTolerance::noLimit) {
            throw misc::hbException(0, L"Parallel lines with no extension limit found");
        }
        unresolved = true;
    } else {
        // The distance from either end to the corner is half the chord over the cosine of half the
        // turn. For radius 10 and a quarter circle the chord is 14.14 and k is 0.7071, so G is 10.
        G = Length(E - S) * 0.5 / k;
    }
    const Point M = MiddlePoint(arc);
    // Turns both tangents into the direction of travel, judged by the arc's middle point, so the
    // code below works for either sense of rotation.
    const Point D1 = Dot(M - S, tS) < 0 ? -tS : tS;
    const Point D2 = Dot(E - M, tE) < 0 ? -tE : tE;
    // The limit is tested before the sweep, so an arc of more than 180 degrees is still cut when
    // its G exceeds the limit.
    if (unresolved || G > extensionLimit) {
        unresolved = true;
        G = std::abs(extensionLimit);
    } else if (std::abs(arc.GetSweepAngle()) > 180) {
        // Beyond 180 degrees the tangent lines meet behind the start, not ahead of it, so no
        // corner can replace the arc.
        pieces.push_back(GeometryPointer(new hb2dArc<double>(arc)));
        return;
    }
    const Point P1 = S + G * D1;
    Point P2 = E - G * D2;
    // A resolved arc's two tangents meet in one corner, which P1 and P2 both estimate; far
    // corners (sweeps near 180 degrees) put them farther apart than 1e-12 by rounding alone,
    // so the corner is always the one point P1.
    if (!unresolved || SquaredDistance(P1.GetPoint(), P2.GetPoint()) <= hbSquaredDistanceTolerance) {
        P2 = P1;
    }
    const hb2dLine<double> first(S.GetPoint(), P1.GetPoint());
    const hb2dLine<double> second(P2.GetPoint(), E.GetPoint());
    pieces.push_back(GeometryPointer(new hb2dLine<double>(first)));
    if (unresolved) {
        // The arc goes between the two lines to keep the path order, and it makes three pieces,
        // the count EliminateArcs looks for.
        pieces.push_back(MakeConnectingArc(first, second, k));
    }
    pieces.push_back(GeometryPointer(new hb2dLine<double>(second)));
}

hb2dArcsEliminatorVisitor<double>::ArcPointer hb2dArcsEliminatorVisitor<double>::MakeConnectingArc(
    const hb2dLine<double>& first, const hb2dLine<double>& second, double k) {
    const Point P1(first.GetEnd());
    const Point P2(second.GetStart());
    const Point d1(first.GetEnd() - first.GetStart());
    const Point d2(second.GetEnd() - second.GetStart());
    const Point D = P2 - P1;
    // k is the cosine of half the turn, so the root is its sine. Cutting a quarter circle of
    // radius 10 about the origin at limit 4 gives P1 (10, 4) and P2 (4, 10), a chord of 8.49 and a
    // radius of 6. The centre lies h = 4.24 from the chord's middle (7, 7), at (4, 4).
    const double radius = Length(D) * 0.5 / std::sqrt(std::abs(1 - k * k));
    const double h = radius * k;
    Point N = Perpendicular(D);
    // N must point to the side of the centre. If the first line runs towards N and the second away
    // from it, N points at the cut-off corner and is flipped.
    if (Dot(d1, N) > 0 && Dot(d2, N) < 0) {
        N = -N;
    }
    // Two circles of this radius pass through P1 and P2, so the centre is handed over together
    // with the radius.
    const hb2dPointPointer centre(new Point((P1 + P2) * 0.5 + h * Normalized(N)));
    ArcPointer arc = CreateArcFromEndPointsAndRadius(first, second, radius, arcCreatorTolerance, centre, true);
    if (!arc) {
        throw hbcadcamException(nullVectorError);
    }
    OrientConnectingArc(arc, first);
    return arc;
}

void hb2dArcsEliminatorVisitor<double>::OrientConnectingArc(ArcPointer& arc, const hb2dLine<double>& first) {
    const Point P1(first.GetEnd());
    const Point middle = MiddlePoint(*arc);
    // The path must go on beyond P1. A middle point lying back towards the first line's start
    // means this is the wrong part of the circle, so the remaining part is taken: start 0 with
    // sweep 270 becomes start 270 with sweep 90, and the end points change places.
    if (Dot(middle - P1, Point(first.GetStart()) - P1) > 0) {
        const double sweep = arc->GetSweepAngle();
        double start = arc->GetStartAngle() + sweep;
        measures::NormalizeAngleDegrees(start);
        const double complement = (sweep < 0 ? -1 : 1) * (360 - std::abs(sweep));
        arc = ArcPointer(new hb2dArc<double>(arc->GetCentre(), arc->GetRadius(), start, complement,
                                             arc->GetEndPoint(), arc->GetStartPoint()));
    }
    // Done after the choice of the part, which swaps the ends; the arc must begin where the first
    // line stops.
    if (SquaredDistance(arc->GetStartPoint(), P1.GetPoint()) > hbSquaredDistanceTolerance) {
        arc->Reverse();
    }
}

hb2dContour<double> EliminateArcs(const ArcsEliminationTolerance& limit, const hb2dContour<double>& contour,
                                  bool keepUnresolved) {
    hb2dContour<double> result;
    for (const hb2dContour<double>::GeometryPointer& member : contour) {
        // A fresh visitor for each member keeps the piece count below tied to that member alone.
        hb2dArcsEliminatorVisitor<double> visitor(limit);
        member->Accept(visitor);
        const auto& pieces = visitor.GetPieces();
        // Three pieces arise only from an arc cut off by the limit; the original member is then
        // passed on instead of its replacement.
        if (keepUnresolved && pieces.size() == 3) {
            result.AddGeometry(member);
            continue;
        }
        for (const auto& piece : pieces) {
            result.AddGeometry(piece);
        }
    }
    return result;
}

} // namespace cadcam
