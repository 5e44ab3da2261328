#pragma once
// What the lists of selected labels share: the hit test over their boxes and the distance
// limit of their engine picks.
#include <cstdint>
#include <vector>

#include "overlays/hbkLabel.h"

namespace CalvexUtil {

// hbMotraxCalvex::GetPickedPointInfo finds the surface at any distance from the picked point.
inline constexpr float kNoPickDistanceLimit = 3e38f;

// The index of the last label whose box contains the window point (x, y) strictly; -1 when
// none does. The last label is the one added last.
template <class Label>
int32_t FindLastLabelAt(const std::vector<Label>& labels, float x, float y) {
    for (auto i = static_cast<int32_t>(labels.size()) - 1; i >= 0; --i)
        if (labels[i].BoxContains(x, y))
            return i;
    return -1;
}

} // namespace CalvexUtil
