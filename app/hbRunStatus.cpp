// The run status in the status bar: "[3-Axis] BlkNo: 12/40 (30.00%) ToolNo: 0 Pos:
// (1.00/2.00/3.00), 0.250s elapsed".
#include <cstdio>
#include <deque>

#include "app/hbDocument.h"
#include "app/hbSimulationLoop.h"
#include "foundation/hbTextConversion.h"

namespace {

using MoveList = decltype(CalvexUtil::hbNCProcessDefinition::moves);

// ---- Move queries of the status (the document's own come with its small operations) -------

bool KeepsToolVertical(const CalvexUtil::hbNCMoveRecord& move) {
    return move.orientation.x == 0 && move.orientation.y == 0 && !(move.orientation.z < 0);
}

// True at or past the last move; otherwise when this move and the next keep the tool vertical.
bool IsCurrentMoveThreeAxis(const MoveList& moves, int32_t current) {
    if (current < 0)
        current = 0;
    if (static_cast<std::size_t>(current) + 1 >= moves.size())
        return true;
    return KeepsToolVertical(moves[static_cast<std::size_t>(current)]) &&
           KeepsToolVertical(moves[static_cast<std::size_t>(current) + 1]);
}

// The end point of the current move, clamped to the move list; the origin without moves.
cadcam::hbTPoint3d<float> GetCurrentMovePosition(const MoveList& moves,
                                                 int32_t current) {
    if (moves.empty())
        return {0, 0, 0};
    std::size_t index = current < 0 ? 0 : static_cast<std::size_t>(current);
    if (index >= moves.size())
        index = moves.size() - 1;
    return moves[index].position;
}

} // namespace

void CMainFrame::UpdateStatus(CCalvexApplicationSampleDoc& document) {
    const auto& moves = document.GetInterpreter().moves;
    const int32_t count = static_cast<int32_t>(moves.size());
    const cadcam::hbTPoint3d<float> position = GetCurrentMovePosition(moves, document.currentMove);
    const float percent = static_cast<float>(document.currentMove) * 100.0f / static_cast<float>(count);
    char text[512];
    std::snprintf(text, sizeof(text), "[%s] BlkNo: %d/%d (%2.2f%%) ToolNo: %d Pos: (%0.2f/%0.2f/%0.2f), %.3fs elapsed",
                  IsCurrentMoveThreeAxis(moves, document.currentMove) ? "3-Axis" : "5-Axis", document.currentMove,
                  count, static_cast<double>(percent), document.currentToolIndex, static_cast<double>(position.x),
                  static_cast<double>(position.y), static_cast<double>(position.z), GetTimerSeconds());
    m_window.ShowStatusText(misc::hbString(misc::NarrowToWide(text, -1)));
}
