#pragma once
// CalvexUtil::hbkSelectedDistances: the distances the user measured, each between two surface
// points picked by two double clicks, and the measurement in progress.
//
// Measuring: complete (no first end pending) -> a double click that adds takes the first end
// -> pending -> the next such double click takes the second end and appends the distance ->
// complete. While pending, the pending label holds the first end and its surface normal as
// direction, with a zero head.
#include <vector>

#include "overlays/hbkLabel.h"
#include "overlays/hbkLabelSelection.h"

namespace CalvexUtil {

class hbkSelectedDistances {
public:
    // A double click at the window point (x, y) (GL window coordinates) over the surface point
    // picked (world):
    // - the last distance whose box contains (x, y) strictly is removed; its first end goes to
    //   position;
    // - otherwise, unless noAdd is set, the engine is asked for the surface point and normal
    //   there (hbMotraxCalvex::GetPickedPointInfo, no distance limit); the point goes to
    //   position and becomes the first end (nothing is added yet: None) or, with a first end
    //   pending, the second end of a new distance, which is appended;
    // - otherwise (noAdd, or the engine found no surface) nothing changes.
    hbkLabelSelection SelectAt(hbMotraxCalvex& engine, float x, float y, const hbkPoint3f& picked,
                               hbkPoint3f& position, bool noAdd);
    // Removes every distance; with cancelPending, also a pending first end.
    void Clear(bool cancelPending);

    bool IsComplete() const { return m_complete; }
    const hbkDistanceLabel& GetPending() const { return m_pending; }
    const std::vector<hbkDistanceLabel>& GetLabels() const { return m_labels; }
    std::vector<hbkDistanceLabel>& GetLabels() { return m_labels; }

private:
    bool m_complete = true;
    hbkDistanceLabel m_pending{};
    std::vector<hbkDistanceLabel> m_labels;
};

} // namespace CalvexUtil
