#pragma once
// calvex::hbkRefineClip: surface triangles cut at axis-aligned boxes, so that a surface
// refined inside a box and the stock's surface outside it meet along the box's faces.
//
// A triangle is cut by the box's planes (Sutherland-Hodgman): the part on the kept side stays,
// its new corners on the planes with positions and normals interpolated along the cut edges
// (normals renormalised), the polygons left fanned into triangles. A triangle that lies
// whole on the kept side is kept as it is (no new vertices); one whole on the other side goes.
// Cut corners are appended after the group's own vertices (their cell entries 0).
#include <vector>

#include "engine/hbkSurfaceBlock.h"
#include "engine/hbkVec3.h"

namespace calvex {

struct hbkClipBox {
    hbkVec3 lo, hi;
    bool Overlaps(const float lo3[3], const float hi3[3]) const {
        for (int k = 0; k < 3; ++k)
            if (hi3[k] < lo[k] || lo3[k] > hi[k])
                return false;
        return true;
    }
};

// The part of group inside box, into out (replaced).
void ClipInside(const hbkSurfaceGroup& group, const hbkClipBox& box, hbkSurfaceGroup& out);

// The part of group outside every box, into out (replaced).
void ClipOutside(const hbkSurfaceGroup& group, const std::vector<hbkClipBox>& boxes, hbkSurfaceGroup& out);

} // namespace calvex
