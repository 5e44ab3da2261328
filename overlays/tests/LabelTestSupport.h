#pragma once
// What the label tests share: a scripted picker, the model's invariant check, and scripting
// the recording engine's answers for picks and deviation spots.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/api/testing/hbRecordingEngine.h"
#include "overlays/hbkLabelHandler.h"

namespace labeltest {

using Point = hbkPoint3f;
using CalvexUtil::hbkLabelHandler;
using CalvexUtil::hbkLabelKind;
using CalvexUtil::hbkLabelOrderEntry;

inline constexpr int kViewportHeight = 600;

// Every pick hits surface when it is set, and misses otherwise.
class ScriptedPicker : public CalvexUtil::hbkLabelPicker {
public:
    bool PickSurfacePoint(int x, int y, Point& point) override {
        picks.push_back({x, y});
        if (!surface)
            return false;
        point = *surface;
        return true;
    }
    void WindowToViewport(int x, int y, int& viewportX, int& viewportY) override {
        viewportX = x;
        viewportY = kViewportHeight - y;
    }
    int GetViewportHeight() override { return kViewportHeight; }

    std::optional<Point> surface;
    std::vector<std::pair<int, int>> picks;
};

// The window box around the cursor (x, y) (y down) that a drawing pass would have written:
// width by height pixels with the cursor halfway.
inline void PlaceBoxAt(CalvexUtil::hbkLabelHead& head, int x, int y, float width = 40, float height = 20) {
    const float windowY = static_cast<float>(kViewportHeight - y);
    head.boxMin = Point(x - width / 2, windowY - height / 2, 0.5f);
    head.boxMax = Point(x + width / 2, windowY + height / 2, 0.5f);
}

inline std::string Describe(const hbkLabelHandler& handler) {
    std::ostringstream text;
    text << "order:";
    for (const hbkLabelOrderEntry& entry : handler.GetLabelOrder())
        text << " (" << entry.kind << ", " << entry.index << ")";
    text << "; points " << handler.GetPointLabels().size() << ", distances " << handler.GetDistanceLabels().size()
         << ", gouges " << handler.GetGougeLabels().size() << ", excess " << handler.GetExcessLabels().size();
    return text.str();
}

// Every order entry names an existing label, every label has exactly one entry, and a held
// label exists.
inline ::testing::AssertionResult ModelIsConsistent(const hbkLabelHandler& handler) {
    const std::size_t sizes[4] = {handler.GetPointLabels().size(), handler.GetDistanceLabels().size(),
                                  handler.GetGougeLabels().size(), handler.GetExcessLabels().size()};
    std::set<std::pair<int, int>> seen;
    for (const hbkLabelOrderEntry& entry : handler.GetLabelOrder()) {
        if (entry.kind < 0 || entry.kind > 3 || entry.index < 0 || static_cast<std::size_t>(entry.index) >= sizes[entry.kind])
            return ::testing::AssertionFailure() << "an entry names no label: " << Describe(handler);
        if (!seen.insert({entry.kind, entry.index}).second)
            return ::testing::AssertionFailure() << "a label has two entries: " << Describe(handler);
    }
    if (seen.size() != sizes[0] + sizes[1] + sizes[2] + sizes[3])
        return ::testing::AssertionFailure() << "a label has no entry: " << Describe(handler);
    const int held = handler.GetHeldLabelIndex();
    if (held != -1 && (held < 0 || static_cast<std::size_t>(held) >= sizes[handler.GetHeldLabelKind()]))
        return ::testing::AssertionFailure() << "the held label " << held << " does not exist: " << Describe(handler);
    return ::testing::AssertionSuccess();
}

// What the engine reports of a picked surface point.
inline hbkPickedPointInfo PointInfo(const Point& position, const Point& normal = Point(0, 0, 1)) {
    hbkPickedPointInfo info;
    info.position = position;
    info.normal = normal;
    return info;
}

// The engine's answers to the next double click that hits the surface: the selection mode
// and, when the click adds, the picked point's information.
inline void ScriptClick(CalvexTesting::RecordingEngine& engine, int32_t selectionMode,
                        std::optional<hbkPickedPointInfo> info = std::nullopt) {
    engine.Answer("GetSelectionMode", selectionMode);
    if (info) {
        engine.AnswerOutputs("GetPickedPointInfo", *info);
        engine.Answer("GetPickedPointInfo", true);
    }
}

inline hbkDeviationRecord Spot(float x, float y, float z, float deviation = -0.1f, int32_t move = 1) {
    hbkDeviationRecord record;
    record.position[0] = x;
    record.position[1] = y;
    record.position[2] = z;
    record.deviation = deviation;
    record.moveNumber = move;
    return record;
}

} // namespace labeltest
