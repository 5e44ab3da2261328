#include <algorithm>
#include <cmath>
#include <vector>

#include "contour/hb2dContourOffsetter.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/intersection/hbGetIntersections.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;
using Member = misc::hbAutoPointer<hb2dGeometry<double>>;

constexpr int maxRepairRounds = 10;

// Whether a and b, which meet end to start, also cross away from their ends: an intersection
// at a parameter farther than h / length from both ends of either, h = 1e-12 times the larger
// scale of the two.
bool CrossInInterior(const hb2dGeometry<double>& a, const hb2dGeometry<double>& b) {
    const double lengthA = a.GetLength();
    const double lengthB = b.GetLength();
    if (lengthA == 0.0 || lengthB == 0.0) {
        return false;
    }
    const double h = 1e-12 * std::max(hbScaleCalculator<double>::GetGeometryScale(a),
                                      hbScaleCalculator<double>::GetGeometryScale(b));
    const double marginA = h / lengthA;
    const double marginB = h / lengthB;
    for (const auto& record : GetIntersections(a, b)) {
        const double p = record.firstParameter;
        const double q = record.secondParameter;
        if ((marginA < p && p < 1 - marginA) || (marginB < q && q < 1 - marginB)) {
            return true;
        }
    }
    return false;
}

// The parameter x along the geometry from its start (from its end when fromEnd), or its middle
// when it is shorter than x.
double ParameterAt(const hb2dGeometry<double>& geometry, double x, bool fromEnd) {
    const double length = geometry.GetLength();
    if (length < x) {
        return 0.5;
    }
    return fromEnd ? 1 - x / length : x / length;
}

bool IsClockwise(const hb2dArc<double>& arc) { return arc.GetSweepAngle() < 0; }

// The arc with the same ends and direction about its centre moved by s along the unit vector
// from the centre towards the arc's middle. A middle at the centre raises 2189.
Member MoveCentre(const hb2dArc<double>& arc, double s) {
    const Point middle = hbGeometryEvaluator::GetPointFromParameter(arc, 0.5);
    const Point towards = Normalized(hb2dPoint<double>(middle - arc.GetCentre())).GetPoint();
    const Point centre = arc.GetCentre() + s * towards;
    return Member(new hb2dArc<double>(centre, arc.GetStartPoint(), arc.GetEndPoint(), IsClockwise(arc)));
}

// Mends the joint of a (ending) and b (starting there); true when it changed them.
bool RepairJoint(Member& a, Member& b, double x) {
    hb2dArcOrLineConstVisitor<double> kindA;
    a->Accept(kindA);
    hb2dArcOrLineConstVisitor<double> kindB;
    b->Accept(kindB);
    const hb2dArc<double>* arcA = kindA.GetArc();
    const hb2dArc<double>* arcB = kindB.GetArc();
    if (!arcA && !arcB) {
        return false;  // two lines meet only at their joint
    }
    if (!CrossInInterior(*a, *b)) {
        return false;
    }
    if (arcA && !arcB) {
        const Point joint = hbGeometryEvaluator::GetPointFromParameter(*arcA, ParameterAt(*arcA, x, true));
        const Member newA(new hb2dArc<double>(arcA->GetCentre(), arcA->GetStartPoint(), joint, IsClockwise(*arcA)));
        const Member newB(new hb2dLine<double>(joint, b->GetEndPoint()));
        a = newA;
        b = newB;
        return true;
    }
    if (!arcA && arcB) {
        const Point joint = hbGeometryEvaluator::GetPointFromParameter(*arcB, ParameterAt(*arcB, x, false));
        const Member newB(new hb2dArc<double>(arcB->GetCentre(), joint, arcB->GetEndPoint(), IsClockwise(*arcB)));
        const Member newA(new hb2dLine<double>(a->GetStartPoint(), joint));
        a = newA;
        b = newB;
        return true;
    }
    const double c = ParameterAt(*arcA, x, true);
    const double e = ParameterAt(*arcB, x, false);
    const Point endA = hbGeometryEvaluator::GetPointFromParameter(*arcA, c);
    const Point startB = hbGeometryEvaluator::GetPointFromParameter(*arcB, e);
    const Point joint = (endA + startB) / 2.0;
    const auto fittedA = CreateArcThroughThreePoints(arcA->GetStartPoint(),
                                                     hbGeometryEvaluator::GetPointFromParameter(*arcA, c / 2), joint);
    const auto fittedB = CreateArcThroughThreePoints(
        joint, hbGeometryEvaluator::GetPointFromParameter(*arcB, e + (1 - e) / 2), arcB->GetEndPoint());
    const double rA = fittedA->GetRadius();
    const double rB = fittedB->GetRadius();
    const double centres = SquaredDistance(fittedA->GetCentre(), fittedB->GetCentre());
    const double larger = std::max(rA, rB);
    double moveA = -x;
    double moveB = -x;
    if (!(centres > larger * larger)) {
        // The smaller arc's centre moves away from its middle, the other's towards it.
        if (rA <= rB) {
            moveB = x;
        } else {
            moveA = x;
        }
    }
    const Member newA = MoveCentre(*fittedA, moveA);
    const Member newB = MoveCentre(*fittedB, moveB);
    a = newA;
    b = newB;
    return true;
}

} // namespace

void hb2dContourOffsetter::RepairJunctions(hb2dContour<double>& contour, double x) {
    std::vector<Member> members(contour.begin(), contour.end());
    const std::size_t n = members.size();
    if (n < 2) {
        return;
    }
    for (std::size_t k = 0; k < n; ++k) {
        Member& previous = members[(k + n - 1) % n];
        Member& current = members[k];
        Member& next = members[(k + 1) % n];
        for (int round = 0; round < maxRepairRounds; ++round) {
            if (RepairJoint(previous, current, x)) {
                continue;
            }
            if (!RepairJoint(current, next, x)) {
                break;
            }
        }
    }
    contour.RemoveAllMembers();
    for (const Member& member : members) {
        contour.AddGeometry(member);
    }
}

} // namespace cadcam
