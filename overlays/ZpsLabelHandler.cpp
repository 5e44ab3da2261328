/*
 * Builds the text shown for a selected point, combining the point's label with the engine's draw
 * mode, target offset and the line separator.
 */
#include "overlays/ZpsLabelHandler.h"

#include <string>

#include "foundation/hbNumberText.h"

misc::hbString ZpsLabelHandler::GetSelectedPointText(const CalvexUtil::hbkPointLabel& label) {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return {};
    const int32_t mode = engine->GetDrawMode();
    const float offset = engine->GetTargetOffset();
    const std::wstring separator = GetLineSeparator().GetText();
    std::wstring text;
    // The separator goes in front of the content, so the text starts with one and has none at its
    // end.
    auto line = [&](const misc::hbString& content) { text += separator + content.GetText(); };

    if (label.hasTool && label.toolCollision)
        line(L"Tool collision");
    line(L"Position       : " + misc::ToString(label.position.x, 2) + L"/" + misc::ToString(label.position.y, 2) +
         L"/" + misc::ToString(label.position.z, 2) + L" [mm]");
    // This mode shuts out the deviation even when the label has one, so a point without a part
    // number gets neither line.
    if (mode == CalvexUtil::kPartsColoredDrawMode) {
        if (label.hasPartNumber)
            line(L"Part number    : " + misc::ToString(label.partNumber) + L" #");
    } else if (label.hasDeviation) {
        // With an offset of 0 both values would be equal, so one line is enough. Deviation 0.25
        // with offset 0.1 gives 0.2500 and 0.1500.
        if (offset != 0.0f) {
            line(L"Deviation abs. : " + misc::ToString(label.deviation, 4) + L" [mm]");
            line(L"Deviation rel. : " + misc::ToString(label.deviation - offset, 4) + L" [mm]");
        } else {
            line(L"Deviation      : " + misc::ToString(label.deviation, 4) + L" [mm]");
        }
    }
    if (label.targetId != -1)
        line(L"Target ID      : " + misc::ToString(label.targetId) + L" #");
    if (label.hasTool) {
        line(L"Tool number    : " + misc::ToString(label.toolNumber) + L" #");
        // Precision 0 writes "%f": six decimals.
        line(L"Move number    : " + misc::ToString(label.moveNumber, 0) + L" #");
    }
    return misc::hbString(std::move(text));
}
