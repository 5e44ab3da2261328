#pragma once
// CalvexUtil::hbkLabelSelection: what a double click did to one list of selected labels
// (hbkSelectedPoints, hbkSelectedDistances): nothing, removed the label at index, or appended
// a label at index.
#include <cstdint>

namespace CalvexUtil {

struct hbkLabelSelection {
    enum Action { None, Removed, Added };

    Action action = None;
    int32_t index = -1;  // the removed or appended label's index; -1 with None

    bool Acted() const { return action != None; }
};

} // namespace CalvexUtil
