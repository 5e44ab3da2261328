// The partial moves: straight, circular and arc-sweep moves cut into pieces of stepLength mm of
// path, with a redraw and a pump after every piece (doc/move-simulation.md).
//
// L is the path length as the move's interpolator computes it (its magnitude: an arc sweep
// with a negative sweep has a negative length), t the part of the move done (0 to 1), n the
// pieces done and E the estimated number of pieces, ceil((L - stepRemaining) / stepLength + 1).
// While the frame's running flag is set (re-read after every pump) and stepRemaining fits into
// what is left of the move, a piece of stepRemaining goes to the engine; what is left of the
// move then counts towards the next piece. The rest of the move goes to the engine in one call,
// except after a stop when nothing is left (same position within 1e-6 mm and the same
// quaternion; for an arc sweep t within 1e-9 of 1). A piece needs a positive stepRemaining and a
// positive length: otherwise the move goes whole, since a piece of no length would never end.
#include <cmath>
#include <type_traits>
#include <variant>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbMoveGuard.h"
#include "overlays/hbkArcCutInterpolator.h"
#include "overlays/hbkArcSweepCutInterpolator.h"
#include "overlays/hbkCutInterpolator.h"

struct CCalvexApplicationSampleDoc::SegmentMove {
    enum class Kind { Linear, Circular, ArcSweep };

    Kind kind = Kind::Linear;
    hbkMovePose start;
    hbkMovePose end;  // not used by arc sweeps
    hbkPoint3f centre;
    hbkPoint3f axis;
    float sweep = 0;
    float heightChange = 0;
    float radiusChange = 0;
};

namespace {

using Move = CCalvexApplicationSampleDoc::SegmentMove;

using AnyInterpolator = std::variant<std::monostate, CalvexUtil::hbkLinearCutInterpolator,
                                     CalvexUtil::hbkArcCutInterpolator, CalvexUtil::hbkArcSweepCutInterpolator>;

void MakeInterpolator(const Move& move, AnyInterpolator& interpolator) {
    switch (move.kind) {
    case Move::Kind::Linear:
        interpolator.emplace<CalvexUtil::hbkLinearCutInterpolator>(move.start, move.end);
        break;
    case Move::Kind::Circular:
        interpolator.emplace<CalvexUtil::hbkArcCutInterpolator>(move.start, move.end, move.centre, move.axis);
        break;
    case Move::Kind::ArcSweep:
        interpolator.emplace<CalvexUtil::hbkArcSweepCutInterpolator>(move.start, move.sweep, move.centre, move.axis,
                                                                      move.heightChange, move.radiusChange, false);
        break;
    }
}

const CalvexUtil::hbkCutInterpolator& Base(const AnyInterpolator& interpolator) {
    return *std::visit(
        [](const auto& held) -> const CalvexUtil::hbkCutInterpolator* {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return nullptr;
            else
                return &held;
        },
        interpolator);
}

bool NothingLeft(const Move& move, const hbkMovePose& current, double t) {
    if (move.kind == Move::Kind::ArcSweep)
        return 1.0 - t <= 1e-9;
    double squared = 0;
    for (int i = 0; i < 3; ++i) {
        const double d = double(current.position[i]) - double(move.end.position[i]);
        squared += d * d;
    }
    for (int i = 0; i < 4; ++i)
        if (current.orientation[i] != move.end.orientation[i])
            return false;
    return squared <= 1e-12;
}

} // namespace

void CCalvexApplicationSampleDoc::SimulateLinearSegments(const hbkMovePose& start, const hbkMovePose& end) {
    SegmentMove move;
    move.kind = SegmentMove::Kind::Linear;
    move.start = start;
    move.end = end;
    RunReportingMoveErrors(*this, [&] { SimulateSegments(move); });
}

void CCalvexApplicationSampleDoc::SimulateCircularSegments(const hbkMovePose& start, const hbkMovePose& end,
                                                           const hbkPoint3f& centre, const hbkPoint3f& axis) {
    SegmentMove move;
    move.kind = SegmentMove::Kind::Circular;
    move.start = start;
    move.end = end;
    move.centre = centre;
    move.axis = axis;
    RunReportingMoveErrors(*this, [&] { SimulateSegments(move); });
}

void CCalvexApplicationSampleDoc::SimulateArcSweepSegments(const hbkMovePose& start, float sweep,
                                                           const hbkPoint3f& centre, const hbkPoint3f& axis,
                                                           float heightChange, float radiusChange) {
    SegmentMove move;
    move.kind = SegmentMove::Kind::ArcSweep;
    move.start = start;
    move.centre = centre;
    move.axis = axis;
    move.sweep = sweep;
    move.heightChange = heightChange;
    move.radiusChange = radiusChange;
    RunReportingMoveErrors(*this, [&] { SimulateSegments(move); });
}

void CCalvexApplicationSampleDoc::SimulateSegments(SegmentMove& move) {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        throw misc::hbException(0, misc::hbString(L"A move cannot be simulated without the engine library."));

    double n = 0;
    double estimate = 1;
    double t = 0;
    hbkMovePose current = move.start;

    if (stepLength != 0) {
        AnyInterpolator interpolator;
        MakeInterpolator(move, interpolator);
        const CalvexUtil::hbkCutInterpolator& path = Base(interpolator);
        const double length = std::fabs(double(path.GetLength()));
        estimate = std::ceil((length - stepRemaining) / stepLength + 1);
        while (m_frame.IsRunning() && length > 0 && stepRemaining > 0 && stepRemaining <= (1 - t) * length) {
            const double d = stepRemaining / length;
            t += d;
            hbkMovePose reached;
            switch (move.kind) {
            case SegmentMove::Kind::Linear:
                reached = path.Interpolate(static_cast<float>(t));
                engine->SimulateLinearMove(current, reached);
                break;
            case SegmentMove::Kind::Circular:
                reached = path.Interpolate(static_cast<float>(t));
                engine->SimulateArcMove(current, reached, move.centre, move.axis);
                break;
            case SegmentMove::Kind::ArcSweep:
                engine->SimulateArcSweepMove(current, static_cast<float>(d * move.sweep), move.centre, move.axis,
                                             static_cast<float>(d * move.heightChange),
                                             static_cast<float>(d * move.radiusChange));
                reached = path.Interpolate(static_cast<float>(t));
                break;
            }
            if (HasEngagementOutput()) {
                FetchCrashReports();
                WriteEngagementCut(static_cast<float>(n / estimate + currentMove), *engine);
            }
            n += 1;
            FetchCrashReports();
            m_views.RedrawAll();
            PumpMessages();
            AdaptStepLength();
            stepRemaining = stepLength;
            current = reached;
        }
        stepRemaining -= (1 - t) * length;
    }

    if (!(!m_frame.IsRunning() && (currentMove == 0 || NothingLeft(move, current, t)))) {
        switch (move.kind) {
        case SegmentMove::Kind::Linear:
            engine->SimulateLinearMove(current, move.end);
            break;
        case SegmentMove::Kind::Circular:
            engine->SimulateArcMove(current, move.end, move.centre, move.axis);
            break;
        case SegmentMove::Kind::ArcSweep:
            engine->SimulateArcSweepMove(current, static_cast<float>((1 - t) * move.sweep), move.centre, move.axis,
                                         static_cast<float>((1 - t) * move.heightChange),
                                         static_cast<float>((1 - t) * move.radiusChange));
            break;
        }
    }
    if (HasEngagementOutput()) {
        FetchCrashReports();
        WriteEngagementCut(static_cast<float>(n / estimate + currentMove), *engine);
    }
}

void CCalvexApplicationSampleDoc::PumpMessages() {
    if (CCalvexApplicationSampleApp* application = GetApplication())
        if (hbMessagePump* pump = application->GetMessagePump())
            pump->Pump();
}
