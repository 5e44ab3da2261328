/*
 * Each pick either deletes the label under the pointer or advances a two-click measurement, with
 * m_complete telling whether the next surface point begins or ends one. Deleting leaves a pending
 * first end untouched.
 */
#include "overlays/hbkSelectedDistances.h"

#include <algorithm>
#include <cmath>

#include "overlays/hbkLabelHitTest.h"

namespace CalvexUtil {

hbkLabelSelection hbkSelectedDistances::SelectAt(hbMotraxCalvex& engine, float x, float y, const hbkPoint3f& picked,
                                                 hbkPoint3f& position, bool noAdd) {
    // Tested before noAdd, so removal still works when adding is barred.
    const int32_t hit = FindLastLabelAt(m_labels, x, y);
    if (hit >= 0) {
        position = m_labels[hit].firstEnd;
        m_labels.erase(m_labels.begin() + hit);
        // The index is the one held before the erase; later labels have since moved down by one.
        return {hbkLabelSelection::Removed, hit};
    }
    if (noAdd)
        return {};
    hbkPickedPointInfo info;
    if (!engine.GetPickedPointInfo(picked, info, kNoPickDistanceLimit))
        return {};
    position = info.position;
    if (m_complete) {
        m_pending = hbkDistanceLabel{};
        m_pending.firstEnd = info.position;
        m_pending.direction = info.normal;
        m_complete = false;
        return {};
    }
    m_pending.secondEnd = info.position;
    m_pending.distance = std::sqrt(std::max(0.0f, cadcam::SquaredDistance(m_pending.firstEnd, m_pending.secondEnd)));
    // The plain mean is not normalised: (1, 0, 0) and (0, 1, 0) give (0.5, 0.5, 0), and opposite
    // normals give zero.
    m_pending.direction = (m_pending.direction + info.normal) * 0.5f;
    m_labels.push_back(m_pending);
    m_complete = true;
    return {hbkLabelSelection::Added, static_cast<int32_t>(m_labels.size()) - 1};
}

void hbkSelectedDistances::Clear(bool cancelPending) {
    m_labels.clear();
    // Without cancelPending a first end survives, and the next added point still completes it.
    if (cancelPending)
        m_complete = true;
}

} // namespace CalvexUtil
