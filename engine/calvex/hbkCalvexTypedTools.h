#pragma once
// calvex::MakeTypedRevolvedTool: the core's revolved tool for a typed revolved tool of the
// tool model (end, bull, ball, chamfer, face, radius, slot, dovetail, taper, lollipop, barrel,
// advanced barrel and convex-tip mills, boring bar).
//
// The half-profiles come from the tool profile approximation of the tool's kind at profile
// tolerance 0 (the tool's own outline): its cutting-part contour becomes the core's cutting
// part and its non-cutting-part contour the non-cutting part, converted to millimetres from
// the tool's units. Elements shorter than the core's kProfileTolerance (the slot mill keeps
// zero-length lines) are left out; the neighbours still join within that tolerance. Arbor and
// holder are added by AddArborAndHolder (hbkCalvexToolHolder.h).
//
// Errors: the hole tools (drills, spot and centre drills, countersinks, counterbores, reamers,
// taps) raise 20001 "not available" (their approximations are not built yet); the
// approximation's own errors (parameters that give no profile) and the core's (a profile it
// cannot revolve) pass on unchanged.
#include "engine/api/hbkToolBehaviourRecord.h"
#include "engine/hbkRevolvedTool.h"
#include "tools/revolved/hbTypedRevolvedTool.h"

namespace calvex {

// behaviour says which of the cutting and non-cutting parts remove material.
hbkRevolvedTool MakeTypedRevolvedTool(const cadcam::hbTypedRevolvedTool& tool, const ToolBehaviourRecord& behaviour);

} // namespace calvex
