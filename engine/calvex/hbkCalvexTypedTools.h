#pragma once
// calvex::MakeTypedRevolvedTool: the core's revolved tool for a typed revolved tool of the
// tool model: the milling cutters (end, bull, ball, chamfer, face, radius, slot, dovetail,
// taper, lollipop, barrel, advanced barrel and convex-tip mills, boring bar) and the hole tools
// (drill, spot and centre drills, countersink, counterbore, reamer, right- and left-hand taps;
// a tap is its countersink-like body, the thread is not cut).
//
// The half-profiles come from the tool profile contour extractor (the kind's approximation of a
// copy of the tool at profile tolerance 0, the tool's own outline): its cutting-part contour
// becomes the core's cutting part and its non-cutting-part contour the non-cutting part,
// converted to millimetres from the tool's units. Elements shorter than the core's
// kProfileTolerance (the slot mill keeps zero-length lines) are left out; the neighbours still
// join within that tolerance. The extractor starts a part that begins off the axis (the
// non-cutting part at the cutting length, for one) with a line from the axis at that height:
// a first line that starts on the axis and keeps its height is left out, since the core closes
// a lower end off the axis with that flat cap itself. Arbor and holder are added by
// AddArborAndHolder (hbkCalvexToolHolder.h).
//
// Errors: the approximation's own errors (parameters that give no profile) and the core's (a
// profile it cannot revolve, such as a centre drill folded so that its outline runs back down)
// pass on unchanged; a typed kind the extractor gives no contour for raises 20001 "not
// available".
#include "engine/api/hbkToolBehaviourRecord.h"
#include "engine/hbkRevolvedTool.h"
#include "tools/revolved/hbTypedRevolvedTool.h"

namespace calvex {

// behaviour says which of the cutting and non-cutting parts remove material.
hbkRevolvedTool MakeTypedRevolvedTool(const cadcam::hbTypedRevolvedTool& tool, const ToolBehaviourRecord& behaviour);

} // namespace calvex
