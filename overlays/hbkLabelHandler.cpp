/*
 * Turns clicks, drags and engine reports into changes on four label lists, and keeps the shared
 * label order and the held label in step with them. SelectAt offers a click to the point and
 * distance lists, and ApplySelection carries each result over to the order. Reported deviation
 * spots go through AddDeviationLabel, which extends the order when a label is new. DragLabel walks
 * that order to find a label, then holds it by kind and index until EndDrag. Labels are addressed
 * by index, so a list must not change without the matching order update.
 */
#include "overlays/hbkLabelHandler.h"

#include <cstdio>
#include <string>
#include <utility>

#include "foundation/hbException.h"

namespace CalvexUtil {

hbkLabelHandler::hbkLabelHandler(hbMotraxCalvex* engine) : hbkResettable(engine) {
    GetEngine()->SetLabelSwitchA(false);
    GetEngine()->SetLabelSwitchB(false);
    gougeStyle.backgroundColor = hbkColor(1.0f, 0.98f, 0.98f, 0.2f);  // (255, 249, 249, 51)
    gougeStyle.foregroundColor = hbkColor(0.8f, 0.2f, 0.2f, 0.2f);    // (204, 51, 51, 51)
    gougeStyle.frameColor = gougeStyle.foregroundColor;
    excessStyle.backgroundColor = hbkColor(0.98f, 0.98f, 1.0f, 0.2f);  // (249, 249, 255, 51)
    excessStyle.foregroundColor = hbkColor(0.2f, 0.2f, 0.8f, 0.2f);    // (51, 51, 204, 51)
    excessStyle.frameColor = excessStyle.foregroundColor;
    SetLabelTexts(hbkLabelTexts{});
}

hbkLabelHandler::~hbkLabelHandler() {
    if (!GetEngine())
        return;
    // An exception leaving a destructor would end the program, so a failed detach is reported on
    // stderr and swallowed.
    try {
        Detach();
    } catch (...) {
        std::fputs("hbkLabelHandler: unregistering from the engine failed\n", stderr);
    }
}

void hbkLabelHandler::Reset() {
    ForgetKind(hbkPointLabelKind);
    ForgetKind(hbkDistanceLabelKind);
    selectedPoints.Clear();
    // False keeps a waiting first end, unlike ClearSelectedDistances, which passes
    // cancelPendingOnClear (true).
    selectedDistances.Clear(false);
}

// ---- Deviation labels ----

void hbkLabelHandler::UpdateDeviationLabels() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine || (!showGougeLabels && !showExcessLabels))
        return;
    hbkMeshPointer part;
    // The part itself is not used; the call tests that there is one to deviate from.
    if (!engine->GetTargetPart(part, -1))
        return;
    if (showGougeLabels) {
        gougeLabels.InvalidateAll();
        gougeRecords = engine->GetGougeRecords();
        // Each record is passed by value, so the moves further down take a copy and gougeRecords
        // stays intact for its getter.
        for (const hbkDeviationRecord& record : gougeRecords)
            AddGougeLabel(record);
    }
    if (showExcessLabels) {
        excessLabels.InvalidateAll();
        excessRecords = engine->GetExcessRecords();
        for (const hbkDeviationRecord& record : excessRecords)
            AddExcessLabel(record);
    }
}

hbkDeviationLabel& hbkLabelHandler::AddGougeLabel(hbkDeviationRecord record) {
    return AddDeviationLabel(gougeLabels, hbkGougeLabelKind, std::move(record));
}

hbkDeviationLabel& hbkLabelHandler::AddExcessLabel(hbkDeviationRecord record) {
    return AddDeviationLabel(excessLabels, hbkExcessLabelKind, std::move(record));
}

hbkDeviationLabel& hbkLabelHandler::AddDeviationLabel(hbkDeviationLabels& labels, hbkLabelKind kind,
                                                      hbkDeviationRecord record) {
    const hbkDeviationLabels::Merge merge = labels.MergeRecord(std::move(record));
    // A merged label already has its order entry; pushing it again would give one label two
    // entries.
    if (merge.appended)
        labelOrder.PushFront(kind, merge.index);
    return labels.GetLabels()[merge.index];
}

// ---- Selected points and distances ----

int32_t hbkLabelHandler::SelectAt(hbkLabelPicker& picker, int x, int y, hbkPoint3f& position, int32_t& index) {
    index = -1;
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return -1;
    hbkPoint3f picked;
    const bool hit = picker.PickSurfacePoint(x, y, picked);
    // A miss gives mode 0, which makes the last argument true for both lists: the click can then
    // remove a label but not add one.
    const int32_t mode = hit ? engine->GetSelectionMode() : 0;
    const float windowX = static_cast<float>(x);
    // Flips y to point up, as the label boxes do: in a viewport 600 high, y = 100 becomes 500.
    const float windowY = static_cast<float>(picker.GetViewportHeight() - y);

    // Each list writes to its own copy, so the distance list cannot overwrite the position of a
    // point that was added or removed.
    hbkPoint3f pointPosition = position;
    const hbkLabelSelection points = selectedPoints.SelectAt(*engine, windowX, windowY, picked, pointPosition, mode != 1);
    ApplySelection(hbkPointLabelKind, points);
    hbkPoint3f distancePosition = position;
    const hbkLabelSelection distances =
        selectedDistances.SelectAt(*engine, windowX, windowY, picked, distancePosition, mode != 2);
    ApplySelection(hbkDistanceLabelKind, distances);

    if (points.Acted()) {
        position = pointPosition;
        index = points.index;
        return points.action == hbkLabelSelection::Added ? 1 : 0;
    }
    // Taken over before the test, so a first distance end reports its position although the result
    // is -1.
    position = distancePosition;
    if (distances.Acted()) {
        index = distances.index;
        return distances.action == hbkLabelSelection::Added ? 1 : 0;
    }
    return -1;
}

void hbkLabelHandler::ApplySelection(hbkLabelKind kind, const hbkLabelSelection& selection) {
    if (selection.action == hbkLabelSelection::Added) {
        labelOrder.PushFront(kind, selection.index);
    } else if (selection.action == hbkLabelSelection::Removed) {
        labelOrder.Remove(kind, selection.index);
        // Labels behind the removed one move down by one. With index 5 held, removing 2 makes it
        // 4, removing 5 lets go, and removing 7 changes nothing.
        if (heldLabelIndex != -1 && heldLabelKind == kind) {
            if (heldLabelIndex == selection.index)
                heldLabelIndex = -1;
            else if (heldLabelIndex > selection.index)
                --heldLabelIndex;
        }
    }
}

void hbkLabelHandler::ClearSelectedPoints() {
    ForgetKind(hbkPointLabelKind);
    selectedPoints.Clear();
}

void hbkLabelHandler::ClearSelectedDistances() {
    ForgetKind(hbkDistanceLabelKind);
    selectedDistances.Clear(cancelPendingOnClear);
}

// Drops the order entries and the hold but not the labels, so callers clear the list itself right
// after.
void hbkLabelHandler::ForgetKind(hbkLabelKind kind) {
    labelOrder.RemoveKind(kind);
    if (heldLabelKind == kind)
        heldLabelIndex = -1;
}

// ---- Dragging ----

void hbkLabelHandler::DragLabel(hbkLabelPicker& picker, int x, int y, int previousX, int previousY) {
    if (!GetEngine())
        return;
    int cursorX = 0, cursorY = 0, lastX = 0, lastY = 0;
    picker.WindowToViewport(x, y, cursorX, cursorY);
    picker.WindowToViewport(previousX, previousY, lastX, lastY);
    const hbkPoint3f motion(static_cast<float>(cursorX - lastX), static_cast<float>(cursorY - lastY), 0.0f);
    if (heldLabelIndex != -1) {
        GetLabelHead(static_cast<hbkLabelKind>(heldLabelKind), heldLabelIndex).dragOffset += motion;
        return;
    }
    for (auto entry = labelOrder.begin(); entry != labelOrder.end(); ++entry) {
        // Tested before the box, because a label that is not drawn may still carry the box of an
        // earlier pass.
        if (!IsGrabbable(*entry))
            continue;
        hbkLabelHead& head = GetLabelHead(entry->kind, entry->index);
        if (!head.BoxContains(static_cast<float>(cursorX), static_cast<float>(cursorY)))
            continue;
        heldLabelKind = entry->kind;
        heldLabelIndex = entry->index;
        head.dragOffset += motion;
        // Reordering comes after the last use of entry and is followed by the return, so the walk
        // does not go on over a changed order.
        labelOrder.BringToFront(entry);
        return;
    }
}

// Indexes the lists unchecked, relying on order entries naming existing labels. Points and
// distances have no show switch or valid flag here.
bool hbkLabelHandler::IsGrabbable(const hbkLabelOrderEntry& entry) const {
    switch (entry.kind) {
    case hbkGougeLabelKind:
        return showGougeLabels && gougeLabels.GetLabels()[entry.index].valid;
    case hbkExcessLabelKind:
        return showExcessLabels && excessLabels.GetLabels()[entry.index].valid;
    default:
        return true;
    }
}

void hbkLabelHandler::EndDrag() { heldLabelIndex = -1; }

hbkLabelHead& hbkLabelHandler::GetLabelHead(hbkLabelKind kind, int32_t index) {
    // The lists hold different label types; the explicit return type gives them all back as the
    // common head.
    auto pick = [&](auto& labels) -> hbkLabelHead& {
        if (index < 0 || static_cast<std::size_t>(index) >= labels.size())
            throw misc::hbException(0, L"hbkLabelHandler::GetLabelHead: no label of kind " + std::to_wstring(kind) +
                                           L" at index " + std::to_wstring(index) + L" (there are " +
                                           std::to_wstring(labels.size()) + L")");
        return labels[index];
    };
    switch (kind) {
    case hbkPointLabelKind:
        return pick(selectedPoints.GetLabels());
    case hbkDistanceLabelKind:
        return pick(selectedDistances.GetLabels());
    case hbkGougeLabelKind:
        return pick(gougeLabels.GetLabels());
    case hbkExcessLabelKind:
        return pick(excessLabels.GetLabels());
    }
    throw misc::hbException(0, L"hbkLabelHandler::GetLabelHead: no label kind " + std::to_wstring(kind));
}

} // namespace CalvexUtil
