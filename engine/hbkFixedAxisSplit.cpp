#include "engine/hbkFixedAxisSplit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/hbkEngineError.h"
#include "engine/hbkNumberText.h"

namespace calvex {

namespace {

// The smallest n >= 1 with a / n + b / n^2 <= tolerance (a, b >= 0, tolerance > 0).
int64_t CountFor(double a, double b, double tolerance) {
    const auto error = [&](double n) { return a / n + b / (n * n); };
    double u = 1;
    if (b > 0) {
        u = (-a + std::sqrt(a * a + 4 * b * tolerance)) / (2 * b);
    } else if (a > 0) {
        u = tolerance / a;
    }
    double n = std::max(1.0, std::ceil(1 / u));
    if (n > static_cast<double>(kMaxPiecesPerMove)) {
        ThrowEngineError("PieceCount: the move needs more than " + std::to_string(kMaxPiecesPerMove) +
                         " pieces to stay within the cutting tolerance of " + NumberText(tolerance) + " mm");
    }
    while (n > 1 && error(n - 1) <= tolerance) {
        --n;
    }
    while (error(n) > tolerance && n < static_cast<double>(kMaxPiecesPerMove)) {
        ++n;
    }
    return static_cast<int64_t>(n);
}

} // namespace

double ToolExtent(const std::vector<hbkToolPiece>& pieces) {
    double extent = 0;
    for (const hbkToolPiece& p : pieces) {
        double far = 0;
        if (p.IsBall()) {
            // centre -q1 / 2, radius^2 = centre^2 - q0; the slab may be infinite
            const double centre = -p.q1 / 2;
            far = std::fabs(centre) + std::sqrt(std::max(0.0, centre * centre - p.q0));
        } else {
            const double h = std::max(std::fabs(p.h0), std::fabs(p.h1));
            far = std::sqrt(p.rMax * p.rMax + h * h);
        }
        extent = std::max(extent, far);
    }
    return extent;
}

int64_t PieceCount(const hbkPathBounds& bounds, double extent, double tolerance) {
    if (!(tolerance > 0) || !std::isfinite(tolerance)) {
        ThrowEngineError("PieceCount: the cutting tolerance " + NumberText(tolerance) +
                         " mm is not a positive number");
    }
    for (double v : {bounds.turn, bounds.sweep, bounds.radius, extent}) {
        if (!(v >= 0) || !std::isfinite(v)) {
            ThrowEngineError("PieceCount: a bound of the move (" + NumberText(v) +
                             ") is negative or not finite");
        }
    }
    // The chord term is the error of linear interpolation, at most (S / n)^2 / 8 times the
    // largest second derivative C of the path by its angle: a u + b u^2 for u = 1 / n.
    return CountFor(extent * bounds.turn / 2, bounds.radius * bounds.sweep * bounds.sweep / 8, tolerance);
}

namespace {

// Narrows [lo, hi] to the h >= 0 with alpha h <= beta.
void Constrain(double alpha, double beta, double& lo, double& hi) {
    if (alpha > 0) {
        hi = std::min(hi, beta / alpha);
    } else if (alpha < 0) {
        lo = std::max(lo, beta / alpha);
    } else if (beta < 0) {
        hi = -1;
        lo = 1;
    }
}

// The heights h >= 0 along direction a from p whose point, widened by reach[k] + h spread in
// coordinate k, can come into the box: [lo, hi], empty when lo > hi.
void HeightsAlong(const hbkVec3& p, const hbkVec3& a, const double reach[3], double spread, const hbkVec3& boxMin,
                  const hbkVec3& boxMax, double& lo, double& hi) {
    lo = 0;
    hi = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 3; ++k) {
        Constrain(a[k] - spread, boxMax[k] + reach[k] - p[k], lo, hi);
        Constrain(-(a[k] + spread), p[k] - boxMin[k] + reach[k], lo, hi);
    }
}

// The bounds of a cut of kBoundFrom or more pieces (hbkPieceCut::boundTurn).
void SetBounds(hbkPieceCut& cut, double far, double turn, double chord) {
    cut.boundTurn = -1;
    const double turnTerm = far * turn / 2, chordTerm = (chord + 2 * std::fabs(cut.pivot) * turn * turn) / 8;
    if (cut.count >= kBoundFrom && std::isfinite(turnTerm) && std::isfinite(chordTerm)) {
        cut.boundTurn = turnTerm + 1e-9 * far;
        cut.boundChord = chordTerm;
    }
}

// Centre height of a ball piece and its radius.
double BallCentre(const hbkToolPiece& p) { return -p.q1 / 2; }
double BallRadius(const hbkToolPiece& p) {
    const double c = BallCentre(p);
    return std::sqrt(std::max(0.0, c * c - p.q0));
}

// Whether the whole ball of ball piece b lies inside the tool: the piece reaches below the
// ball, and above its slab the ball is the piece's own or inside a cylinder piece at least as
// wide that runs from the slab's top to the ball's top.
bool WholeBallInTool(const hbkToolPiece& b, const std::vector<hbkToolPiece>& pieces) {
    const double c = BallCentre(b), R = BallRadius(b);
    if (!(b.h0 <= c - R)) {
        return false;
    }
    if (b.h1 >= c + R) {
        return true;
    }
    for (const hbkToolPiece& p : pieces) {
        if (p.IsCylinder() && p.rMax >= R && p.h0 <= b.h1 && p.h1 >= c + R) {
            return true;
        }
    }
    return false;
}

// How far the surface of cylinder piece p between the heights a and b (those that can reach the
// box, within [hLo, hHi]) lies from that of its piece when the axis turns by a small angle theta
// about the pivot, over theta. A point at height h (from the pivot) and radius r <= R lies within
// r + |h| theta of the turned axis (the turn moves its axis point by |h| theta and keeps r), and
// within R theta of the turned piece's heights: on the side only |h| counts, not the point's
// distance from the pivot. An end of the piece counts as a point at R: its rim moves by
// sqrt(R^2 + h^2) theta; but an end beyond the heights that can reach the box (by more than the
// R theta its points move along the axis) never meets material, and an end at the pivot on a
// ball about it at least as wide that turns into itself (a ball-end mill's flute on its ball)
// leaves its points within R (1 / cos(theta) - 1) <= R theta^2 / 2 of that ball (they lie
// within R tan(theta) of the end's plane), counted in joint (the ball's radius, for a term
// R A^2 / (8 n^2): theta is at most half a piece's turn).
double CylinderShift(const hbkToolPiece& p, double pivot, double a, double b, double hLo, double hHi, double turn,
                     const std::vector<hbkToolPiece>& pieces, double& joint, bool& rim) {
    const double R = p.rMax;
    double shift = std::max(std::fabs(a - pivot), std::fabs(b - pivot));
    const auto endShift = [&](double end) {
        for (const hbkToolPiece& q : pieces) {
            if (end == pivot && q.IsBall() && BallCentre(q) == pivot && WholeBallInTool(q, pieces) &&
                R <= BallRadius(q)) {
                joint = std::max(joint, BallRadius(q));
                return 0.0;
            }
        }
        rim = true;
        return std::sqrt(R * R + (end - pivot) * (end - pivot));
    };
    if (!(p.h1 > hHi + R * turn)) {
        shift = std::max(shift, endShift(p.h1));
    }
    if (!(p.h0 < hLo - R * turn)) {
        shift = std::max(shift, endShift(p.h0));
    }
    return shift;
}

} // namespace

hbkPieceCut CutWithinBox(const std::vector<hbkToolPiece>& pieces, const hbkPathBounds& bounds,
                         const hbkToolPose& start, const hbkToolPose& middle, const hbkToolPose& end,
                         const hbkVec3& boxMin, const hbkVec3& boxMax, double tolerance) {
    const double extent = ToolExtent(pieces);
    hbkPieceCut cut{PieceCount(bounds, extent, tolerance), 0.0};
    const double A = bounds.turn;
    double cutFar = extent; // E' of the cut's pieces
    if (!(A > 0) || cut.count == 1) {
        SetBounds(cut, cutFar, A, bounds.radius * bounds.sweep * bounds.sweep);
        return cut;
    }
    const double chord = bounds.radius * bounds.sweep * bounds.sweep;
    // the pivots: 0 and the centres of balls that turn into themselves
    std::vector<double> pivots{0.0};
    double farthestPivot = 0;
    for (const hbkToolPiece& p : pieces) {
        if (p.IsBall() && WholeBallInTool(p, pieces)) {
            pivots.push_back(BallCentre(p));
            farthestPivot = std::max(farthestPivot, std::fabs(BallCentre(p)));
        }
    }
    // the heights whose tool can come near the box: every tool point lies within its radius of
    // its axis point, that point within travel + |h| A of the middle pose's, and a piece's
    // point within one piece's error of the move's
    double radius = 0;
    for (const hbkToolPiece& p : pieces) {
        radius = std::max(radius, p.IsBall() ? BallRadius(p) : std::max(p.rMax, std::fabs(p.c) + p.R));
    }
    const double travel = Length(end.position - start.position) + bounds.sweep * bounds.radius;
    if (!std::isfinite(radius + travel + (extent + farthestPivot) * A + chord)) {
        return cut;
    }
    const hbkVec3 axis = Normalized(ToolAxis(middle.orientation));
    // a radial offset e (perpendicular to the axis a(t)) has |e_k| <= |e| sin(angle(a(t), x_k)),
    // and a(t) is within A of the middle axis
    double across[3];
    for (int k = 0; k < 3; ++k) {
        const double angle = std::acos(std::min(1.0, std::fabs(axis[k]))) + A;
        across[k] = angle < M_PI / 2 ? radius * std::sin(angle) : radius;
    }
    // The pieces needed about pivot when every tool point's piece lies within margin of it: the
    // tool heights that can come within that margin of the box, and the farthest of their tool
    // from the pivot.
    double lastFar = 0;        // E' of the last count
    bool lastSideOnly = false; // whether only cylinder sides made the last count
    const auto countWithin = [&](double pivot, double margin) -> int64_t {
        double reach[3];
        for (int k = 0; k < 3; ++k) {
            reach[k] = across[k] + travel + margin;
        }
        double upLo, upHi, downLo, downHi;
        HeightsAlong(middle.position, axis, reach, A, boxMin, boxMax, upLo, upHi);
        HeightsAlong(middle.position, -1.0 * axis, reach, A, boxMin, boxMax, downLo, downHi);
        double hLo = std::numeric_limits<double>::infinity(), hHi = -hLo;
        if (upLo <= upHi) {
            hLo = upLo;
            hHi = upHi;
        }
        if (downLo <= downHi) {
            hLo = -downHi;
            hHi = std::max(hHi, -downLo);
        }
        if (!(hLo <= hHi)) {
            return 1; // no tool point can reach the stock
        }
        double far = 0;   // the farthest tool point from the pivot (the bounds' margins)
        double shift = 0; // the farthest that the tool's surface moves when its axis turns (the count)
        double joint = 0; // a cylinder's end inside the pivot's ball: that ball's radius
        bool sideOnly = true;
        for (const hbkToolPiece& p : pieces) {
            const double a = std::max(p.h0, hLo), b = std::min(p.h1, hHi);
            if (!(a <= b)) {
                continue;
            }
            if (p.IsBall()) {
                const bool turnsIntoItself = BallCentre(p) == pivot && WholeBallInTool(p, pieces);
                far = std::max(far, turnsIntoItself ? 0.0 : std::fabs(BallCentre(p) - pivot) + BallRadius(p));
                shift = std::max(shift, turnsIntoItself ? 0.0 : std::fabs(BallCentre(p) - pivot) + BallRadius(p));
                sideOnly = sideOnly && turnsIntoItself;
            } else {
                const double h = std::max(std::fabs(a - pivot), std::fabs(b - pivot));
                const double r = std::max(p.rMax, p.kind == hbkToolPiece::Kind::torus ? std::fabs(p.c) + p.R : 0.0);
                far = std::max(far, std::sqrt(r * r + h * h));
                bool rim = !p.IsCylinder();
                shift = std::max(shift, p.IsCylinder()
                                            ? CylinderShift(p, pivot, a, b, hLo, hHi, A, pieces, joint, rim)
                                            : std::sqrt(r * r + h * h));
                sideOnly = sideOnly && !rim;
            }
        }
        lastFar = far;
        lastSideOnly = sideOnly;
        return CountFor(shift * A / 2, (chord + 2 * std::fabs(pivot) * A * A + joint * A * A) / 8, tolerance);
    };
    // With n pieces every tool point's piece lies within error(n) of it, the whole tool
    // counted: n pieces do when the heights within that margin need at most n. That holds from
    // some n on (fewer heights need fewer pieces), found by bisection.
    for (const double pivot : pivots) {
        const double whole = (extent + std::fabs(pivot)) * A / 2, chordTerm = (chord + 2 * std::fabs(pivot) * A * A) / 8;
        const auto enough = [&](int64_t n) {
            const double dn = static_cast<double>(n);
            return countWithin(pivot, whole / dn + chordTerm / (dn * dn)) <= n;
        };
        int64_t lo = 1, hi = cut.count;
        if (!enough(hi)) {
            continue;
        }
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (enough(mid)) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        if (hi < cut.count) {
            const double dn = static_cast<double>(hi);
            countWithin(pivot, whole / dn + chordTerm / (dn * dn));
            cut = {hi, pivot, 0, -1, 0};
            cutFar = lastFar;
            cut.sideOnly = lastSideOnly;
        }
    }
    cut.turn = A;
    cut.travel = travel;
    cut.curve = chord;
    if (cut.pivot != 0.0) {
        cut.ballCount = CountFor(0.0, (chord + 2 * std::fabs(cut.pivot) * A * A) / 8, tolerance / kBallChordShare);
        for (const hbkToolPiece& p : pieces) {
            if (p.IsBall() && BallCentre(p) == cut.pivot && WholeBallInTool(p, pieces)) {
                cut.ballRadius = std::max(cut.ballRadius, BallRadius(p));
            }
        }
    }
    SetBounds(cut, cutFar, A, chord);
    return cut;
}

std::vector<hbkToolPiece> BallFirstPieces(const std::vector<hbkToolPiece>& pieces, double centre) {
    std::vector<hbkToolPiece> out;
    for (const hbkToolPiece& p : pieces) {
        if (p.IsBall() && BallCentre(p) == centre && WholeBallInTool(p, pieces)) {
            out.push_back(hbkToolPiece::Ball(centre, BallRadius(p)));
            break;
        }
    }
    if (out.empty()) {
        ThrowEngineError("BallFirstPieces: the tool has no whole ball about the height " + NumberText(centre));
    }
    const double radius = out.front().R;
    for (const hbkToolPiece& p : pieces) {
        if (!(p.IsBall() && BallCentre(p) == centre && BallRadius(p) <= radius)) {
            out.push_back(p);
        }
    }
    return out;
}

} // namespace calvex
