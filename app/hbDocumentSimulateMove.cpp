// CCalvexApplicationSampleDoc::SimulateMove: one move record of the job into engine calls.
//
// In this order, all inside one guard (hbMoveGuard.h):
//  1. currentMove outside the move list: lastSimulatedMove = currentMove, nothing else.
//  3. types 7 and 8: CombineOrSubtractStockFile with the job's folder; return.
//  4. spindle mode of the map entry with the largest move index not above currentMove, sent
//     when the engine holds another one;
//  5. the flute's adds-material flag of the same kind of map entry, sent when it differs;
//  6. SetRapidMove(not cutting);
//  7. the document's sixteen tool-behaviour flags into bytes 0, 1, 5 and 6 of each part;
//  8. tolerances A to D (per part), E (rapid moves), F (safety distance);
//  9. result = 0;
// 10. on a tool change the tool, the four part colours and alpha 1 (to the engine, then to the
//     tool manager);
// 11. the end pose (2189 for a zero orientation);
// 12. positioning only, or 13. the first move (currentMove 0): return, nothing is cut;
// 14. the start pose from the move before;
// 15. except for collision-mesh moves: a negative tool index is an error; SetMoveFlag(0),
//     SetMoveNumber(currentMove);
// 16. the move by its type (doc/move-simulation.md);
// 17. lastSimulatedMove = currentMove.
#include <cstddef>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbMoveGuard.h"
#include "app/hbMovePoses.h"
#include "overlays/hbkThreadMovePolygonization.h"
#include "overlays/hbkToolManager.h"

namespace {

using CalvexUtil::hbNCMoveRecord;
using CalvexUtil::hbNCMoveRecordType;

constexpr wchar_t kInvalidToolIndexText[] =
    L"Cut has invalid tool-array-index! Must be in range of current tool-array!";
constexpr wchar_t kUnknownMoveTypeText[] = L"Unknown move-type in move-list!";

// The tool part colours handed over with every tool change: flute, shaft, arbor, holder.
const hbkColorRGB kToolPartColors[4] = {
    {255.0f / 255.0f, 255.0f / 255.0f, 128.0f / 255.0f},
    {255.0f / 255.0f, 255.0f / 255.0f, 200.0f / 255.0f},
    {227.0f / 255.0f, 227.0f / 255.0f, 227.0f / 255.0f},
    {0.0f / 255.0f, 128.0f / 255.0f, 64.0f / 255.0f},
};
constexpr float kToolPartAlpha = 1.0f;

bool IsZero(const hbkPoint3f& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// The axis of a circular or arc-sweep move: its arc normal, or its orientation as given when
// the normal is (0, 0, 0); negated for the clockwise types 1 and 3.
hbkPoint3f ArcAxis(const hbNCMoveRecord& move) {
    hbkPoint3f axis = IsZero(move.arcNormal) ? move.orientation : move.arcNormal;
    if (move.type == hbNCMoveRecordType::ClockwiseCircular || move.type == hbNCMoveRecordType::ClockwiseArcSweep)
        axis = hbkPoint3f(-axis.x, -axis.y, -axis.z);
    return axis;
}

} // namespace

hbMotraxCalvex* CCalvexApplicationSampleDoc::GetEngine() const { return ::GetEngine(); }

void CCalvexApplicationSampleDoc::SimulateMove(float& result) {
    RunReportingMoveErrors(*this, [&] { SimulateMoveUnguarded(result); });
}

void CCalvexApplicationSampleDoc::SimulateMoveUnguarded(float& result) {
    const CalvexUtil::hbNCProcessDefinition& job = *m_interpreter;
    if (currentMove < 0 || static_cast<std::size_t>(currentMove) >= job.moves.size()) {
        lastSimulatedMove = currentMove;
        return;
    }
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        throw misc::hbException(0, misc::hbString(L"A move cannot be simulated without the engine library."));
    const hbNCMoveRecord& move = job.moves[static_cast<std::size_t>(currentMove)];

    if (move.type == hbNCMoveRecordType::StockCombine || move.type == hbNCMoveRecordType::StockSubtract) {
        CombineOrSubtractStockFile(*engine, move, m_interpreter->GetNCFileFolder());
        return;
    }

    if (const auto mode = job.spindleModes.Find(currentMove)) {
        const auto wanted = static_cast<int32_t>(*mode);
        if (engine->GetTurningSpindleMode() != wanted)
            engine->SetTurningSpindleMode(wanted);
    }

    ToolBehaviourRecord adding;
    engine->GetAddMaterial(adding, 0);
    if (const auto adds = job.toolAddingModes.Find(currentMove)) {
        hbkToolPartBehaviour& flute = adding.Part(hbkToolPart::Flute);
        if ((flute.addsMaterial != 0) != *adds) {
            flute.addsMaterial = *adds ? 1 : 0;
            engine->AddMaterial(adding, 0);
        }
    }

    engine->SetRapidMove(!move.cutting);

    ToolBehaviourRecord behaviour;
    engine->GetAddMaterial(behaviour, 0);
    for (int part = 0; part < 4; ++part) {
        hbkToolPartBehaviour& entry = behaviour.parts[part];
        entry.removesMaterial = removesMaterial[part] ? 1 : 0;
        entry.collisionCheck = collisionCheck[part] ? 1 : 0;
        entry.safetyDistanceCheck = safetyDistanceCheck[part] ? 1 : 0;
        entry.addsMaterial = addsMaterial[part] ? 1 : 0;
    }
    engine->AddMaterial(behaviour, 0);

    engine->SetToleranceA(collisionTolerance[0]);
    engine->SetToleranceB(collisionTolerance[1]);
    engine->SetToleranceC(collisionTolerance[2]);
    engine->SetToleranceD(collisionTolerance[3]);
    engine->SetToleranceE(rapidCollisionTolerance);
    engine->SetToleranceF(safetyDistance);

    result = 0;

    if (move.toolIndex != currentToolIndex)
        HandOverTool(*engine, move.toolIndex);

    const hbkMovePose end = MakeMovePose(move);
    if (move.positioningOnly || currentMove == 0)
        return;
    const hbNCMoveRecord& previous = job.moves[static_cast<std::size_t>(currentMove) - 1];
    const hbkMovePose start = MakeMovePose(previous);

    if (move.type != hbNCMoveRecordType::CollisionMeshMove) {
        if (move.toolIndex < 0)
            throw misc::hbException(0, misc::hbString(kInvalidToolIndexText));
        engine->SetMoveFlag(0);
        engine->SetMoveNumber(static_cast<float>(currentMove));
    }

    switch (move.type) {
    case hbNCMoveRecordType::Linear:
    case hbNCMoveRecordType::Wire:
        SimulateLinearSegments(start, end);
        break;
    case hbNCMoveRecordType::ClockwiseCircular:
    case hbNCMoveRecordType::CounterClockwiseCircular:
        SimulateCircularSegments(start, end, move.arcCenter, ArcAxis(move));
        break;
    case hbNCMoveRecordType::ClockwiseArcSweep:
    case hbNCMoveRecordType::CounterClockwiseArcSweep:
        SimulateArcSweepSegments(start, move.sweepAngle, move.arcCenter, ArcAxis(move), move.heightChange,
                                 move.radiusChange);
        break;
    case hbNCMoveRecordType::Thread:
        if (move.spindle == CalvexUtil::hbNCSpindleNotGiven || previous.spindle == CalvexUtil::hbNCSpindleNotGiven) {
            engine->SimulateThreadMove(start, end, move.threadPitch, move.threadOffset, true);
        } else {
            std::vector<hbkSpindlePathPoint> points;
            CalvexUtil::PolygonizeMove(hbkPolygonizationLimits(5, 90), CalvexUtil::GetPosition(start),
                                       CalvexUtil::GetOrientation(start), previous.spindle,
                                       CalvexUtil::GetPosition(end), CalvexUtil::GetOrientation(end), move.spindle,
                                       points);
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                engine->Simulate5AxisMove(points[i].stockPose, points[i + 1].stockPose);
        }
        break;
    case hbNCMoveRecordType::CollisionMeshMove:
        engine->MoveCollisionMesh(movingCollisionMeshHandle, end);
        engine->FlushMoves();
        engine->SetToolOrientation(collisionMeshPoses);
        break;
    default:
        throw misc::hbException(0, misc::hbString(kUnknownMoveTypeText));
    }
    lastSimulatedMove = currentMove;
}

// A tool index outside the tool list is an error. currentToolIndex takes the index only once
// the engine has accepted the tool, so that a tool the engine refuses is offered again with
// the next move instead of the moves going on with the previous tool.
void CCalvexApplicationSampleDoc::HandOverTool(hbMotraxCalvex& engine, int32_t toolIndex) {
    const auto& tools = m_interpreter->tools;
    if (toolIndex < 0 || static_cast<std::size_t>(toolIndex) >= tools.size())
        throw misc::hbException(0, misc::hbString(kInvalidToolIndexText));
    engine.SetMoveTool({hbkMoveTool{tools[static_cast<std::size_t>(toolIndex)], toolIndex}});
    currentToolIndex = toolIndex;
    engine.SetToolPartColors(kToolPartColors[0], kToolPartColors[1], kToolPartColors[2], kToolPartColors[3],
                             kToolPartAlpha);
    // The tool manager draws the tool in the same colours (there is none before the engine
    // set-up made it).
    if (toolManager)
        toolManager->SetPartColors(kToolPartColors[0], kToolPartColors[1], kToolPartColors[2], kToolPartColors[3],
                                   kToolPartAlpha);
}
