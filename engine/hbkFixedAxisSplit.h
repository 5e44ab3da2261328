#pragma once
// Cutting a move whose tool axis turns, or whose path is curved, into straight pieces of fixed
// orientation whose swept solid lies within a tolerance of the move's.
//
// A move is a pose path: pose(t) for t in [0, 1] (hbkToolPose.h). It is cut into n pieces of
// equal parameter; piece i runs straight from position(t_i) to position(t_i+1) with the tool
// axis of the orientation at the piece's middle parameter. Neighbouring pieces share their
// end points exactly.
//
// Error (the scallop left between neighbouring orientations and along chords): a point of the
// tool at distance rho from the reference point moves by at most rho alpha when the axis
// turns by alpha, and within a piece the axis is at most half the piece's turn away from the
// middle one; a chord over an angle step delta of a curve whose second derivative by its
// angle is at most c in length (c = r for a circle of radius r, r + 2 |dr / dphi| for a
// spiral or helix) lies within c delta^2 / 8 of it, with equal parameters matched. So with
//   extent  E = the largest distance of a removing tool point from the reference point,
//   turn    A = an upper bound of the angle (radians) the tool axis turns over the move,
//   sweep   S = the angle (radians) the path turns about its centre line, and
//   radius  C = that bound c of the path about that line,
// the pieces lie within E A / (2 n) + C S^2 / (8 n^2) of the move, and PieceCount
// chooses the smallest n that keeps this at most the tolerance. Every tool point of the move
// is within that distance of the pieces' swept solid and every point of it within that
// distance of the move's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/hbkLinearMove.h"
#include "engine/hbkMoveGroup.h"
#include "engine/hbkToolPiece.h"
#include "engine/hbkToolPose.h"

namespace calvex {

struct hbkPathBounds {
    double turn = 0;   // A, radians
    double sweep = 0;  // S, radians
    double radius = 0; // C, mm
};

// The largest number of pieces of one move; a move that needs more at its tolerance is
// refused (the tolerance is too fine for the move's turn or sweep).
inline constexpr int64_t kMaxPiecesPerMove = int64_t{1} << 20;

// The ball's pieces keep its chords within this fraction of the tolerance: chords all lie on
// the inside of a curving centre path, so their error adds up along a groove instead of
// averaging out, and a whole ball's pieces are the cheapest to sweep.
inline constexpr double kBallChordShare = 16;

// E of the pieces (mm): the largest distance of a point of any piece from the tool frame's
// origin.
double ToolExtent(const std::vector<hbkToolPiece>& pieces);

// The smallest n >= 1 above for tolerance > 0 (mm). Throws misc::hbException (engine error)
// for a tolerance that is not a positive number, bounds that are negative or not finite, or
// more than kMaxPiecesPerMove pieces.
int64_t PieceCount(const hbkPathBounds& bounds, double extent, double tolerance);

// The cut of one move that only counts the tool that can reach the stock, turning about a
// pivot on the tool axis (tool-frame height pivot). The pieces then run the pivot point
// straight from its position at t_i to that at t_i+1 (the reference point follows with the
// piece's axis). A tool point x moves by at most |x - pivot| times the turn, and the pivot's
// own path leaves a chord error: its second derivative by t is at most the path's plus
// |pivot| times 2 A^2 (the axis turns at most by A, at a rate that varies by little), so
//   error(n) = E' A / (2 n) + (C S^2 + 2 |pivot| A^2) / (8 n^2)
// with E' the farthest distance from the pivot of a tool point that can come into the box.
// A ball piece centred at the pivot whose whole ball lies inside the tool (below its slab the
// ball itself, above it a cylinder piece at least as wide up to the ball's top) counts 0: the
// ball turns into itself. Tool heights that stay farther from the box [boxMin, boxMax] than
// the tool's radius (in each coordinate the part of it across the axis, for axes within A of
// the middle one) plus the path's travel (|position(1) - position(0)| + S C), plus what their
// axis point can move by the turn, plus the error that n pieces leave with the whole tool
// counted, can never reach the stock and count nothing; n is the smallest for which the
// heights within that margin need at most n pieces. The pivot is 0 or the centre of such a ball, whichever needs fewer pieces.
struct hbkPieceCut {
    int64_t count = 1;
    double pivot = 0; // tool-frame height of the point the pieces turn about
    // With a ball's centre as the pivot, the pieces of that ball alone: it turns into itself,
    // so only its centre's chords count, (C S^2 + 2 |pivot| A^2) / (8 n^2) within the tolerance
    // over kBallChordShare (GroupedPieces).
    int64_t ballCount = 0;
    // With kBoundFrom or more pieces, their bounds (GroupedPieces): a run of a fraction f of
    // the pieces lies, within the stock's box, within boundTurn f + 2 boundChord f^2 of the
    // tool at the run's middle orientation on the same point of the chord of its pivot's path;
    // boundTurn = E' A / 2 with E' the farthest tool point from the pivot that can reach the
    // box, boundChord = (C S^2 + 2 |pivot| A^2) / 8. Not bounded: boundTurn < 0.
    double boundTurn = -1, boundChord = 0;
    // sideOnly: the pieces after a ball pivot are cylinders whose ends never move the cut (the
    // count follows their sides alone). With rayTolerance above 0 (mm) and sideOnly, the bounds
    // may stand for their runs on rays where their own pieces lie within that tolerance of the
    // move (hbkBoundAsPiece).
    bool sideOnly = false;
    double rayTolerance = 0;
    // The move's motion, for the bounds' poses (hbkTurningPoses): A, the reference point's
    // largest speed (|position(1) - position(0)| + S C) and acceleration (C S^2), all by t.
    double turn = 0, travel = 0, curve = 0;
    // The radius of the whole ball about the pivot (0 without a ball pivot), for the bounds'
    // poses: a flute that starts at the ball's equator with the ball's radius ends in it.
    double ballRadius = 0;
    // The margin (mm) by which the tool pieces of the bound of such a run are widened.
    double BoundMargin(double fraction) const {
        return boundTurn * fraction + 2 * boundChord * fraction * fraction + 1e-6;
    }
};

// Cuts of at least this many pieces get bounds (hbkPieceCut::boundTurn, GroupedPieces).
inline constexpr int64_t kBoundFrom = 4;

// The cut above for a move whose poses at t = 0, 1/2 and 1 are given. Moves that do not turn
// keep pivot 0 and the count of PieceCount (their count does not depend on the tool). Throws
// as PieceCount.
hbkPieceCut CutWithinBox(const std::vector<hbkToolPiece>& pieces, const hbkPathBounds& bounds,
                         const hbkToolPose& start, const hbkToolPose& middle, const hbkToolPose& end,
                         const hbkVec3& boxMin, const hbkVec3& boxMax, double tolerance);

// The tool for a cut about the centre of a whole ball (hbkPieceCut::pivot not 0): that ball
// whole as the first piece, then the others but the zones of that sphere (they lie inside the
// ball). The same solid as pieces, as the ball lies whole inside the tool.
std::vector<hbkToolPiece> BallFirstPieces(const std::vector<hbkToolPiece>& pieces, double centre);

// Appends the n pieces of the path poseAt (a callable double -> hbkToolPose).
template <class PoseAt>
void AppendFixedAxisPieces(const PoseAt& poseAt, int64_t n, std::vector<hbkLinearMove>& out) {
    hbkVec3 from = poseAt(0.0).position;
    for (int64_t i = 0; i < n; ++i) {
        const double t1 = i + 1 == n ? 1.0 : static_cast<double>(i + 1) / static_cast<double>(n);
        const double mid = (static_cast<double>(i) + 0.5) / static_cast<double>(n);
        const hbkVec3 to = poseAt(t1).position;
        out.push_back({from, to, ToolAxis(poseAt(mid).orientation)});
        from = to;
    }
}

// Appends the n pieces of the path poseAt turning about the pivot height (hbkPieceCut); pivot
// 0 gives the pieces above, bit for bit. Neighbouring pieces share their pivot points exactly.
template <class PoseAt>
void AppendFixedAxisPieces(const PoseAt& poseAt, int64_t n, double pivot, std::vector<hbkLinearMove>& out) {
    if (pivot == 0.0) {
        AppendFixedAxisPieces(poseAt, n, out);
        return;
    }
    const auto pivotAt = [&](double t) {
        const hbkToolPose pose = poseAt(t);
        return pose.position + pivot * ToolAxis(pose.orientation);
    };
    hbkVec3 from = pivotAt(0.0);
    for (int64_t i = 0; i < n; ++i) {
        const double t1 = i + 1 == n ? 1.0 : static_cast<double>(i + 1) / static_cast<double>(n);
        const double mid = (static_cast<double>(i) + 0.5) / static_cast<double>(n);
        const hbkVec3 to = pivotAt(t1);
        const hbkVec3 axis = ToolAxis(poseAt(mid).orientation);
        const hbkVec3 back = pivot * Normalized(axis);
        out.push_back({from - back, to - back, axis});
        from = to;
    }
}

// The poses of the run [t0, t1] of a cut about a ball's centre (its pivots and axes) and the
// bounds of their motion by the run's parameter: the pivot c = position + pivot a moves at most
// by travel + |pivot| A and accelerates by at most curve + |pivot| |a''|, |a''| <= 1.1 A^2 (the
// axis's speed squared and the linear blend's uneven speed, of third order in the turn). Poses
// about a quarter of a move apart: on a flute the widening between them is then of the order of
// micrometres (hbkTurningCylinderSpan.h), while fewer would not do for the job's turn.
template <class PoseAt>
hbkTurningPoses TurningPoses(const PoseAt& poseAt, const hbkPieceCut& cut, double t0, double t1) {
    hbkTurningPoses run;
    const double f = t1 - t0;
    run.count = static_cast<int>(std::clamp(1.0 + std::ceil(4 * f - 1e-9), 3.0, double{kMaxTurningPoses}));
    for (int k = 0; k < run.count; ++k) {
        const double t = k + 1 == run.count ? t1 : t0 + f * k / (run.count - 1);
        const hbkToolPose pose = poseAt(t);
        run.axis[k] = Normalized(ToolAxis(pose.orientation));
        run.pivot[k] = pose.position + cut.pivot * run.axis[k];
    }
    const double A = cut.turn, axisAccel = 1.1 * A * A;
    run.speed = (cut.travel + std::fabs(cut.pivot) * A) * f;
    run.turnRate = A * f;
    run.pivotAccel = (cut.curve + std::fabs(cut.pivot) * axisAccel) * f * f;
    run.axisAccel = axisAccel * f * f;
    run.ball = cut.ballRadius;
    return run;
}

// One curved move as a group (hbkMoveGroup.h) of pieceCount tool pieces. Without a ball pivot:
// the cut's pieces, each sweeping every tool piece. With one (the tool given by
// BallFirstPieces): cut.ballCount pieces of the ball alone, then cut.count pieces of the rest,
// both turning about the ball's centre.
// With cut.boundTurn set, the cut.count pieces come with bounds (hbkGroupedMove::boundMargin):
// a run of kBoundFrom or more of them is preceded by its bound, one move of the same tool
// pieces along the chord of the run's pivot path with the run's middle orientation, widened by
// cut.BoundMargin of the run; then its halves, each the same way.
// moves: the cut.count pieces of AppendFixedAxisPieces(poseAt, cut.count, cut.pivot), made
// once by a caller that also checks them for collisions.
template <class PoseAt>
hbkMoveGroup GroupedPieces(const PoseAt& poseAt, const hbkPieceCut& cut, uint32_t pieceCount,
                           const std::vector<hbkLinearMove>& moves) {
    hbkMoveGroup result;
    std::vector<hbkGroupedMove>& group = result.moves;
    const bool ballApart = cut.pivot != 0.0 && cut.ballCount >= 1;
    // the ball's pieces, the cut's and at most one bound per cut piece
    group.reserve(static_cast<std::size_t>((ballApart ? cut.ballCount : 0) + 2 * cut.count));
    if (ballApart) {
        std::vector<hbkLinearMove> ball;
        AppendFixedAxisPieces(poseAt, cut.ballCount, cut.pivot, ball);
        for (const hbkLinearMove& m : ball) {
            group.push_back({m, 0, 1});
        }
        if (pieceCount <= 1) {
            return result;
        }
    }
    const uint32_t first = ballApart ? 1 : 0;
    const int64_t n = cut.count;
    std::vector<hbkLinearMove> whole; // a bound's one piece
    const auto emit = [&](const auto& self, int64_t lo, int64_t hi) -> void {
        if (!(cut.boundTurn >= 0) || hi - lo < kBoundFrom) {
            for (int64_t k = lo; k < hi; ++k) {
                group.push_back({moves[static_cast<std::size_t>(k)], first, pieceCount});
            }
            return;
        }
        const double t0 = static_cast<double>(lo) / static_cast<double>(n);
        const double t1 = static_cast<double>(hi) / static_cast<double>(n);
        whole.clear();
        AppendFixedAxisPieces([&](double t) { return poseAt(t == 1.0 ? t1 : t0 + t * (t1 - t0)); }, 1, cut.pivot,
                              whole);
        const std::size_t at = group.size();
        group.push_back({whole.front(), first, pieceCount, cut.BoundMargin(t1 - t0)});
        if (ballApart && cut.sideOnly && cut.rayTolerance > 0) {
            const double f = t1 - t0;
            const hbkToolPose from = poseAt(t0), middle = poseAt((t0 + t1) / 2), to = poseAt(t1);
            group.back().asPiece = static_cast<uint32_t>(result.asPieces.size());
            hbkBoundAsPiece& ap = result.asPieces.emplace_back();
            ap = {cut.rayTolerance,
                  ToolAxis(from.orientation),
                  ToolAxis(to.orientation),
                  RotationAngle(from.orientation, middle.orientation),
                  RotationAngle(middle.orientation, to.orientation),
                  cut.pivot,
                  2 * cut.boundChord * f * f};
            ap.turning = TurningPoses(poseAt, cut, t0, t1);
        }
        const int64_t mid = lo + (hi - lo) / 2;
        self(self, lo, mid);
        self(self, mid, hi);
        group[at].boundSpan = static_cast<uint32_t>(group.size() - at - 1);
    };
    emit(emit, 0, n);
    return result;
}

template <class PoseAt>
hbkMoveGroup GroupedPieces(const PoseAt& poseAt, const hbkPieceCut& cut, uint32_t pieceCount) {
    std::vector<hbkLinearMove> moves;
    AppendFixedAxisPieces(poseAt, cut.count, cut.pivot, moves);
    return GroupedPieces(poseAt, cut, pieceCount, moves);
}

} // namespace calvex
