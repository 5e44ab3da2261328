/*
 * Turns one click into a change of the label list: a label under it is erased, otherwise, if
 * adding is allowed, the engine's answer for the picked point is appended.
 */
#include "overlays/hbkSelectedPoints.h"

#include "overlays/hbkLabelHitTest.h"

namespace CalvexUtil {

hbkLabelSelection hbkSelectedPoints::SelectAt(hbMotraxCalvex& engine, float x, float y, const hbkPoint3f& picked,
                                              hbkPoint3f& position, bool noAdd) {
    const int32_t hit = FindLastLabelAt(m_labels, x, y);
    if (hit >= 0) {
        // Read before the erase, which moves the later labels down into this slot.
        position = m_labels[hit].position;
        m_labels.erase(m_labels.begin() + hit);
        return {hbkLabelSelection::Removed, hit};
    }
    if (noAdd)
        return {};
    hbkPointLabel label{};
    if (!engine.GetPickedPointInfo(picked, label, kNoPickDistanceLimit))
        return {};
    m_labels.push_back(label);
    position = label.position;
    return {hbkLabelSelection::Added, static_cast<int32_t>(m_labels.size()) - 1};
}

} // namespace CalvexUtil
