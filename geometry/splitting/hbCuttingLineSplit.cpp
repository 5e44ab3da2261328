/*
 * Cuts lines and arcs at their crossings with a directed cutting line K and puts each piece into
 * the left or right list. A line or arc is first intersected with K; crossings near its ends are
 * discarded, the rest divide it, and a representative point or the side of the start decides where
 * a piece goes. Arcs store angles in degrees, while the angle helpers GetUnsignedAngle and
 * GetArcAngleThrough work in radians, so DivideArc converts. Arcs with two crossings are divided
 * twice, after the crossings have been put in the order of travel.
 */
#include "geometry/splitting/hbCuttingLineSplit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"
#include "geometry/predicates/hbQuadraticEquation.h"
#include "geometry/wildmagic/hbWMAdapterSegments.h"

namespace intersect {

namespace {

using cadcam::hb2dArc;
using cadcam::hb2dLine;

constexpr double pi = 3.141592653589793;
constexpr double degreesPerRadian = 180.0 / pi;
// A crossing this close to an end of a geometry does not cut it.
constexpr double endTolerance = 1e-6;

double Length(const Point& a) { return std::sqrt(a.x * a.x + a.y * a.y); }
double Dot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y; }
Point Unit(const Point& a) {
    const double length = Length(a);
    // A vector too short to have a direction becomes (0, 0), which avoids dividing by zero; its
    // cosine with anything is then 0.
    return length > 1e-12 ? Point(a.x / length, a.y / length) : Point(0, 0);
}

double Side(const Point& p, const hb2dLine<double>& K) {
    const Point& s = K.GetStart();
    const Point d = K.GetEnd() - s;
    // The cross product (p - s) x d, positive on the right. For K from (0,0) to (0,1), the point
    // (1,0) gives 1 and (-1,0) gives -1.
    return (p.x - s.x) * d.y - (p.y - s.y) * d.x;
}
// The comparison is strict, so a point exactly on the line goes left.
bool IsRight(const Point& p, const hb2dLine<double>& K) { return Side(p, K) > 0; }

void Append(const GeometryPointer& piece, bool right, GeometryList& left, GeometryList& rightList) {
    (right ? rightList : left).push_back(piece);
}

// The middle of the arc: at the start angle plus half the sweep.
Point ArcMiddle(const hb2dArc<double>& A) {
    const double theta = A.GetStartAngle() + A.GetSweepAngle() / 2;
    const Point& o = A.GetCentre();
    return Point(o.x + A.GetRadius() * ::CosDeg(theta), o.y + A.GetRadius() * ::SinDeg(theta));
}

bool NearEnd(const Point& x, const Point& s, const Point& e) {
    return Length(x - s) <= endTolerance || Length(x - e) <= endTolerance;
}

// The direction of v in degrees, in [0, 360).
double DirectionDegrees(const Point& v) {
    const double c = Dot(Unit(v), Point(1, 0));
    double angle = std::abs(c - 1) <= 1e-12 ? 0.0 : ::ClampedAcos(c, 1e-10);
    // The arc cosine covers just the upper half plane, so directions below the x axis are
    // mirrored: (0,-1) first gives 90 degrees, then 270.
    if (v.y < 0) {
        angle = 2 * pi - angle;
    }
    return angle * degreesPerRadian;
}

double NormalizedDegrees(double degrees) {
    // fmod keeps the sign of its argument, so -30 needs the added turn to become 330.
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0) {
        angle += 360.0;
    }
    // A tiny negative angle plus 360 can round to exactly 360, which has to wrap to 0.
    return angle >= 360.0 ? 0.0 : angle;
}

// An arc whose end meets its start: the angle helpers cannot tell its two sides apart.
bool IsFullCircle(const hb2dArc<double>& A) {
    // The sweep condition tells a full circle from a very short arc, whose ends also nearly
    // coincide.
    return std::abs(A.GetSweepAngle()) > 180 && Length(A.GetEndPoint() - A.GetStartPoint()) <= 1e-12;
}

// A full circle cut at its crossings away from its start: the pieces between them, in the
// circle's direction, each on the side of its middle.
void SplitFullCircle(const hb2dArc<double>& A, const std::vector<Point>& crossings, const hb2dLine<double>& K,
                     GeometryList& left, GeometryList& right) {
    const double start = A.GetStartAngle();
    const double sweep = A.GetSweepAngle();
    const double direction = sweep > 0 ? 1.0 : -1.0;
    std::vector<double> cuts;  // degrees travelled from the start
    for (const Point& x : crossings) {
        if (!NearEnd(x, A.GetStartPoint(), A.GetEndPoint())) {
            // Measured in the circle's own direction, so that sorting gives the order of travel.
            // With start 0 and sweep -360, a crossing at 90 degrees lies 270 degrees along.
            cuts.push_back(NormalizedDegrees(direction * (DirectionDegrees(x - A.GetCentre()) - start)));
        }
    }
    if (cuts.empty()) {
        CopyArcToSide(A, K, cadcam::hb2dPoint<double>(ArcMiddle(A)), left, right);
        return;
    }
    std::sort(cuts.begin(), cuts.end());
    // The full sweep closes the last piece: a cut at 180 on a 360 degree circle gives the pieces 0
    // to 180 and 180 to 360.
    cuts.push_back(std::abs(sweep));
    double from = 0;
    for (double to : cuts) {
        // Equal cuts would produce an arc without sweep, so they are skipped.
        if (to > from) {
            auto* piece = new hb2dArc<double>(A.GetCentre(), A.GetRadius(), NormalizedDegrees(start + direction * from),
                                              direction * (to - from));
            const GeometryPointer shared(piece);
            Append(shared, IsRight(ArcMiddle(*piece), K), left, right);
        }
        from = to;
    }
}

// f(x) = (a x + b) x + c.
double Evaluate(const cadcam::hbQuadraticEquation& q, double x) { return (q.a * x + q.b) * x + q.c; }

// At most 10 Newton steps, each kept only when it makes |f| smaller.
double Polish(const cadcam::hbQuadraticEquation& q, double x) {
    for (int step = 0; step < 10; ++step) {
        const double f = Evaluate(q, x);
        const double slope = 2 * q.a * x + q.b;
        // Stops when the residual is already negligible, or when a zero slope, as at a double
        // root, would make the step divide by zero.
        if (std::abs(f) < 1e-24 || slope == 0) {
            break;
        }
        const double next = x - f / slope;
        if (std::abs(Evaluate(q, next)) >= std::abs(f)) {
            break;
        }
        x = next;
    }
    return x;
}

// A root near zero of an equation whose a and c are not small may have lost its digits to
// cancellation: zero and c / (a other) are tried in its place, each kept only when it makes
// |f| smaller.
void AdjustSmallRoot(const cadcam::hbQuadraticEquation& q, double& root, double other) {
    if (!(std::abs(q.a) > 1e-6 && std::abs(q.c) > 1e-6 && std::abs(root) <= 1e-6)) {
        return;
    }
    std::vector<double> candidates{0.0};
    if (other != 0) {
        // The product of the two roots is c / a, so the large root yields the small one without a
        // subtraction. For a = 1, b = -1e8, c = 1 the other root is about 1e8 and this candidate
        // about 1e-8.
        candidates.push_back(q.c / (q.a * other));
    }
    for (double candidate : candidates) {
        if (std::abs(Evaluate(q, candidate)) < std::abs(Evaluate(q, root))) {
            root = candidate;
        }
    }
}

} // namespace

// The angle between two vectors in radians, from 0 to pi, without regard to turning direction.
// Near-parallel and near-opposite vectors snap to exactly 0 and pi; a cosine within 1e-12 of 1
// means an angle below about 1.4e-6. GetArcAngleThrough relies on the snapped pi.
double GetUnsignedAngle(const Point& u, const Point& v) {
    const double c = Dot(Unit(u), Unit(v));
    if (std::abs(c - 1) <= 1e-12) {
        return 0.0;
    }
    if (std::abs(c + 1) <= 1e-12) {
        return pi;
    }
    return ::ClampedAcos(c, 1e-10);
}

// The angle swept from X to Z on the way that passes Y, in radians; the vectors start at the
// centre. Opposite X and Z give pi whichever way is taken, so that case returns before Y is
// examined.
double GetArcAngleThrough(const Point& X, const Point& Y, const Point& Z) {
    const double alpha = GetUnsignedAngle(X, Z);
    if (std::abs(alpha - pi) <= 1e-12) {
        return pi;
    }
    if (Length(X - Y) <= 1e-12 || Length(Z - Y) <= 1e-12) {
        throw misc::hbException(0, L"Inner point is equal with start point or end point.");
    }
    if (Length(X - Z) <= 1e-12) {
        return 2 * pi;
    }
    const double beta = GetUnsignedAngle(X, Y);
    const double gamma = GetUnsignedAngle(Z, Y);
    const double tolerance = (std::max({Length(X), Length(Y), Length(Z)}) + 1) * 1e-12;
    // If Y lies inside the smaller angle, beta + gamma equals alpha; otherwise the sum is larger
    // and the way round is meant. With X at 0 and Z at 90 degrees, Y at 45 gives 90, and Y at 180
    // gives 90 - 270 < 0 and so 270.
    return alpha - (gamma + beta) < -tolerance ? 2 * pi - alpha : alpha;
}

// Divides the arc at P into two new arcs that keep its centre, radius and direction; P should lie
// on the arc, away from both ends.
void DivideArc(const hb2dArc<double>& A, const Point& P, GeometryPointer& first, GeometryPointer& second) {
    const Point& o = A.GetCentre();
    const Point vS = A.GetStartPoint() - o;
    const Point vE = A.GetEndPoint() - o;
    const Point vP = P - o;
    const double sweep = A.GetSweepAngle();
    const double s = sweep > 0 ? 1.0 : (sweep < 0 ? -1.0 : 0.0);
    // The way from the start to P through the end is the part not wanted, so its complement is the
    // first sweep. For an arc from 0 over 270 degrees and P at 90, that way is 270 and the first
    // sweep 90; the second becomes 180.
    const double sweep1 = (2 * pi - GetArcAngleThrough(vS, vE, vP)) * s * degreesPerRadian;
    const double sweep2 = (2 * pi - GetArcAngleThrough(vP, vS, vE)) * s * degreesPerRadian;
    const double start2 = DirectionDegrees(vP);
    first = GeometryPointer(new hb2dArc<double>(o, A.GetRadius(), A.GetStartAngle(), sweep1));
    second = GeometryPointer(new hb2dArc<double>(o, A.GetRadius(), start2, sweep2));
}

// Copies an uncut line whole; M stands for all of it, so it should be a point clear of the cutting
// line, such as the middle.
void CopyLineToSide(const hb2dLine<double>& L, const hb2dLine<double>& K, const cadcam::hb2dPoint<double>& M,
                    GeometryList& left, GeometryList& right) {
    Append(GeometryPointer(new hb2dLine<double>(L)), IsRight(M.GetPoint(), K), left, right);
}

void CopyArcToSide(const hb2dArc<double>& A, const hb2dLine<double>& K, const cadcam::hb2dPoint<double>& M,
                   GeometryList& left, GeometryList& right) {
    Append(GeometryPointer(new hb2dArc<double>(A)), IsRight(M.GetPoint(), K), left, right);
}

// Returns false, with both lists untouched, just when the line lies on the carrier line of K; in
// the other cases one copy or two pieces are appended.
bool SplitLineByCuttingLine(const hb2dLine<double>& L, const hb2dLine<double>& K, GeometryList& left,
                            GeometryList& right) {
    const Point& s = L.GetStart();
    const Point& e = L.GetEnd();
    std::vector<Point> points;
    const bool hit = WMAdapter::IntersectLineSegments(L, K, points);
    if (hit) {
        if (points.size() != 1) {
            throw misc::hbException(0, L"Invalid Intersection results size");
        }
        const Point& x = points.front();
        if (!NearEnd(x, s, e)) {
            const GeometryPointer p1(new hb2dLine<double>(s, x));
            const GeometryPointer p2(new hb2dLine<double>(x, e));
            const bool startRight = IsRight(s, K);
            Append(p1, startRight, left, right);
            // The second side is taken as the opposite of the first instead of being tested, so
            // rounding cannot put both pieces into one list.
            Append(p2, !startRight, left, right);
            return true;
        }
    } else if (points.size() == 2) {
        return false;  // on the cutting line's carrier line
    }
    // Reached without a crossing or with one near an end. The middle decides, because an end lying
    // on K has no dependable side.
    CopyLineToSide(L, K, cadcam::hb2dPoint<double>(Point((s.x + e.x) / 2, (s.y + e.y) / 2)), left, right);
    return true;
}

// Finds the points common to the arc and K as a bounded segment, at most two, in the order of the
// roots and not of travel along the arc. kind becomes 1 with the first accepted point.
ArcCuttingLineIntersection IntersectArcCuttingLine(const hb2dArc<double>& A, const hb2dLine<double>& K) {
    ArcCuttingLineIntersection result;
    const Point& o = A.GetCentre();
    const double r = A.GetRadius();
    const Point& ks = K.GetStart();
    const Point d = K.GetEnd() - ks;
    const Point w = ks - o;

    const double alpha = A.GetStartAngle();
    const double sweep = A.GetSweepAngle();
    double lo = alpha;
    double hi = alpha + sweep;
    // The range is always ascending, so a clockwise arc is described from its end. Start 30 with
    // sweep -90 gives lo = 300 and hi = 390.
    if (!(sweep > 0)) {
        lo = std::fmod(alpha + 360 + sweep, 360);
        hi = lo - sweep;
    }
    const auto onRange = [&](const Point& p) {
        double phi = std::fmod(std::atan2(p.y - o.y, p.x - o.x) * degreesPerRadian + 360, 360);
        // A range running past 360 also holds small angles: with lo = 300 and hi = 390, a point at
        // 10 degrees is tested as 370.
        if (hi > 360 && phi < lo) {
            phi += 360;
        }
        return lo <= phi && phi <= hi;
    };

    const double L = d.x * d.x + d.y * d.y;
    // L is the squared length, so a K no longer than 1e-6 is treated as a single point that must
    // lie on the arc itself.
    if (std::abs(L) <= 1e-12) {
        if (std::abs(Length(w) - r) <= 1e-12 && onRange(ks)) {
            result.kind = 1;
            result.points.push_back(ks);
        }
        return result;
    }
    const double b = 2 * w.y * d.y + 2 * w.x * d.x;
    // The point of the carrier line nearest the centre, relative to the centre. If it is outside
    // the circle there can be no crossing, and the equation need not be solved.
    const Point foot = w + (-0.5 * b / L) * d;
    if (foot.x * foot.x + foot.y * foot.y > r * r + 1e-12) {
        return result;
    }
    cadcam::hbQuadraticEquation equation;
    // Comes from |w + x d|^2 = r^2, with x the parameter along K. For w = (-2,0), d = (4,0) and r
    // = 1 the coefficients are 16, -16 and 3, and the roots 0.25 and 0.75.
    equation.a = L;
    equation.b = b;
    equation.c = w.y * w.y + w.x * w.x - r * r;
    equation.discriminant = -1.0;
    equation.absoluteError = 0;
    equation.relativeError = 1e-12;
    double x1 = 0;
    double x2 = 0;
    const auto solved = equation.Solve(x1, x2);
    if (solved != cadcam::hbQuadraticEquation::TwoRoots && solved != cadcam::hbQuadraticEquation::OneRoot) {
        return result;
    }
    if (solved == cadcam::hbQuadraticEquation::OneRoot) {
        x2 = x1;
    } else {
        x1 = Polish(equation, x1);
        x2 = Polish(equation, x2);
        // Keeps the polished first root, so that the second is corrected from it and not from an
        // already replaced value.
        const double before1 = x1;
        AdjustSmallRoot(equation, x1, x2);
        AdjustSmallRoot(equation, x2, before1);
    }
    // Crossings beyond the ends of K do not count, so an arc that meets just the extended line
    // stays whole.
    const auto onSegment = [](double x) { return -1e-12 <= x && x <= 1.000000000001; };
    if (onSegment(x1)) {
        const Point p = ks + x1 * d;
        if (onRange(p)) {
            result.points.push_back(p);
            result.kind = 1;
        }
    }
    // Nearly equal roots, or the single root copied above, are one touching point and must not be
    // listed twice.
    if (onSegment(x2) && std::abs(x1 - x2) > 1e-12) {
        const Point p = ks + x2 * d;
        if (onRange(p)) {
            result.points.push_back(p);
            result.kind = 1;
        }
    }
    return result;
}

bool SplitArcByCuttingLine(const hb2dArc<double>& A, const hb2dLine<double>& K, GeometryList& left,
                           GeometryList& right) {
    const ArcCuttingLineIntersection crossing = IntersectArcCuttingLine(A, K);
    if (crossing.kind == 1) {
        if (crossing.points.size() == 1) {
            return SplitArcAtOnePoint(A, crossing.points[0], K, left, right);
        }
        if (crossing.points.size() == 2) {
            return SplitArcAtTwoPoints(A, crossing.points[0], crossing.points[1], K, left, right);
        }
        throw misc::hbException(0, L"Invalid Intersection results size");
    }
    CopyArcToSide(A, K, cadcam::hb2dPoint<double>(ArcMiddle(A)), left, right);
    return true;
}

bool SplitArcAtOnePoint(const hb2dArc<double>& A, const Point& X, const hb2dLine<double>& K, GeometryList& left,
                        GeometryList& right) {
    const Point& s = A.GetStartPoint();
    const Point& e = A.GetEndPoint();
    if (NearEnd(X, s, e)) {
        // The crossing leaves nothing worth cutting off, so the arc stays whole and its middle
        // tells the side.
        CopyArcToSide(A, K, cadcam::hb2dPoint<double>(ArcMiddle(A)), left, right);
    } else if (IsRight(s, K) != IsRight(e, K)) {
        GeometryPointer p1;
        GeometryPointer p2;
        DivideArc(A, X, p1, p2);
        const bool startRight = IsRight(s, K);
        Append(p1, startRight, left, right);
        Append(p2, !startRight, left, right);
    } else {
        // Touched without being crossed: the arc lies on its centre's side.
        CopyArcToSide(A, K, cadcam::hb2dPoint<double>(A.GetCentre()), left, right);
    }
    return true;
}

bool SplitArcAtTwoPoints(const hb2dArc<double>& A, const Point& X1, const Point& X2, const hb2dLine<double>& K,
                         GeometryList& left, GeometryList& right) {
    const Point& s = A.GetStartPoint();
    const Point& e = A.GetEndPoint();
    const bool e1 = NearEnd(X1, s, e);
    const bool e2 = NearEnd(X2, s, e);
    // A full circle crossed at its start and once more: its two ends lie on one side, so the
    // one-point rule would put the whole circle on its centre's side although half of it lies
    // on the other. Crossed twice away from its start, it raises below, as ordering the two
    // points on a circle whose start is its end cannot be done.
    if (IsFullCircle(A) && e1 != e2) {
        SplitFullCircle(A, {X1, X2}, K, left, right);
        return true;
    }
    if (e1 && e2) {
        // K cuts off the arc exactly from end to end, so the whole arc lies on the side of its
        // middle.
        CopyArcToSide(A, K, cadcam::hb2dPoint<double>(ArcMiddle(A)), left, right);
        return true;
    }
    if (e1) {
        return SplitArcAtOnePoint(A, X2, K, left, right);
    }
    if (e2) {
        return SplitArcAtOnePoint(A, X1, K, left, right);
    }
    const Point& o = A.GetCentre();
    const Point vS = s - o;
    const Point vE = e - o;
    // Travel from the start to each crossing, found as in DivideArc. On an arc from 0 over 180
    // degrees, crossings at 135 and 45 give these same values, so they are exchanged before
    // dividing.
    const double along1 = 2 * pi - GetArcAngleThrough(vS, vE, X1 - o);
    const double along2 = 2 * pi - GetArcAngleThrough(vS, vE, X2 - o);
    const Point& p1 = along2 < along1 ? X2 : X1;
    const Point& p2 = along2 < along1 ? X1 : X2;
    GeometryPointer a;
    GeometryPointer rest;
    DivideArc(A, p1, a, rest);
    GeometryPointer b;
    GeometryPointer c;
    // The cast holds because DivideArc creates both of its results as arcs. p2 must be the later
    // crossing, as rest begins at p1.
    DivideArc(static_cast<const hb2dArc<double>&>(*rest), p2, b, c);
    // The arc changes sides at each crossing, so the first and last pieces share the start's side
    // and the middle one gets the other. The last is appended before the middle one.
    const bool startRight = IsRight(s, K);
    Append(a, startRight, left, right);
    Append(c, startRight, left, right);
    Append(b, !startRight, left, right);
    return true;
}

} // namespace intersect
