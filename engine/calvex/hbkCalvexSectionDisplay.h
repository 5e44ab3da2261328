#pragma once
// calvex::DrawSectionedDisplay: the engine's own display (renderer kind 0) cut open by its
// section planes and closed by caps, so that the engine takes away the same part of the stock
// as the program's section plane renderer does with its own renderers.
//
// Planes are normal . x = shift with unit normals, in the caller's modelview coordinates
// (millimetres). With the primary plane enabled the side normal . x <= shift is kept; with the
// secondary plane enabled too, the intersection of both kept sides, or their union when
// halfspaces is set (only the wedge beyond both planes goes). Each enabled plane's cut face is
// closed by a flat cap in colour, found with the stencil buffer (the parity of the kept
// surface's layers along each pixel's ray is odd where the ray meets the plane inside the
// solid). fill set hides the back faces of the kept stock, as the program's renderer does with
// its fill flags; the caps are drawn either way.
//
// The clip planes are the lowest-numbered GL_CLIP_PLANEi not enabled by the caller; every GL
// attribute is pushed and popped on every way out. Too few free clip planes raise
// misc::hbException (code 0) naming UpdateDisplay. drawStock draws the stock with the current state; it is called once per
// pass: once or twice for the kept part, twice more per enabled plane.
#include <array>
#include <functional>

#include "engine/hbkVec3.h"

namespace calvex {

struct hbkSectionDisplayPlane {
    hbkVec3 normal;  // unit length
    double shift = 0;
    bool enabled = false;
};

struct hbkSectionDisplay {
    hbkSectionDisplayPlane primary, secondary;
    std::array<float, 4> colour{};
    bool fill = true;
    bool halfspaces = false;
    hbkVec3 boxMin, boxMax;  // the stock's box: the caps cover its section
};

void DrawSectionedDisplay(const hbkSectionDisplay& section, const std::function<void()>& drawStock);

} // namespace calvex
