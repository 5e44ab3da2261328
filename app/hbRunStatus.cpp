// The run status in the status bar: "[3-Axis] BlkNo: 12/40 (30.00%) ToolNo: 0 Pos:
// (1.00/2.00/3.00), 0.250s elapsed".
#include <cstdio>
#include <deque>

#include "app/hbDocument.h"
#include "app/hbSimulationLoop.h"
#include "foundation/hbTextConversion.h"

// Joins the document's move, tool and position with the run timer's seconds in one line.
// RefreshStatus is the throttled way in, since each call also repaints the frame.
void CMainFrame::UpdateStatus(CCalvexApplicationSampleDoc& document) {
    const auto& moves = document.GetInterpreter().moves;
    const int32_t count = static_cast<int32_t>(moves.size());
    const cadcam::hbTPoint3d<float> position = document.GetCurrentMovePosition();
    // An empty job is 0 % done, not 0 / 0.
    const float percent =
        count > 0 ? static_cast<float>(document.currentMove) * 100.0f / static_cast<float>(count) : 0.0f;
    char text[512];
    // With currentMove 12 of 40 moves the percentage is 12 * 100 / 40 = 30.00. snprintf stops at
    // 511 characters and a terminator, so very large coordinates shorten the text instead of
    // overrunning the buffer.
    std::snprintf(text, sizeof(text), "[%s] BlkNo: %d/%d (%2.2f%%) ToolNo: %d Pos: (%0.2f/%0.2f/%0.2f), %.3fs elapsed",
                  document.IsCurrentMoveThreeAxis() ? "3-Axis" : "5-Axis", document.currentMove,
                  count, static_cast<double>(percent), document.currentToolIndex, static_cast<double>(position.x),
                  static_cast<double>(position.y), static_cast<double>(position.z), GetTimerSeconds());
    m_window.ShowStatusText(misc::hbString(misc::NarrowToWide(text, -1)));
}
