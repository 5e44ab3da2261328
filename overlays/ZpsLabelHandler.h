#pragma once
// ZpsLabelHandler: the program's label handler, the one the document makes for every opened
// file. It is the label handler itself plus GetSelectedPointText.
#include "overlays/hbkLabelHandler.h"

class ZpsLabelHandler : public CalvexUtil::hbkLabelHandler {
public:
    using hbkLabelHandler::hbkLabelHandler;

    // The description of a selected point with fixed English captions lined up for a font of
    // fixed width, each line preceded by the line separator: "Tool collision" (with a known
    // tool), "Position       : x/y/z [mm]" (2 decimals), the part number in draw mode 7 or
    // else the deviation (4 decimals; with a target offset "Deviation abs. : " deviation and
    // "Deviation rel. : " deviation - offset), "Target ID      : " unless -1, and with a known
    // tool "Tool number    : " and "Move number    : " (the move number with six decimals).
    // Empty without an engine.
    virtual misc::hbString GetSelectedPointText(const CalvexUtil::hbkPointLabel& label);
};
