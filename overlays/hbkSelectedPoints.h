#pragma once
// CalvexUtil::hbkSelectedPoints: the surface points the user selected by double clicks, in the
// order they were added.
#include <vector>

#include "overlays/hbkLabel.h"
#include "overlays/hbkLabelSelection.h"

namespace CalvexUtil {

class hbkSelectedPoints {
public:
    // A double click at the window point (x, y) (GL window coordinates) over the surface point
    // picked (world):
    // - the last label whose box contains (x, y) strictly is removed; its position goes to
    //   position;
    // - otherwise, unless noAdd is set, the engine is asked what it knows of the picked point
    //   (hbMotraxCalvex::GetPickedPointInfo, no distance limit: 3e38) and the answer is
    //   appended as a new label, its position written to position;
    // - otherwise (noAdd, or the engine found no surface) nothing changes.
    hbkLabelSelection SelectAt(hbMotraxCalvex& engine, float x, float y, const hbkPoint3f& picked,
                               hbkPoint3f& position, bool noAdd);
    void Clear() { m_labels.clear(); }

    const std::vector<hbkPointLabel>& GetLabels() const { return m_labels; }
    std::vector<hbkPointLabel>& GetLabels() { return m_labels; }

private:
    std::vector<hbkPointLabel> m_labels;
};

} // namespace CalvexUtil
