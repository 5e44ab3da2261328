#pragma once
// calvex::MakeRevolvedTool: the core's revolved tool (half-profiles per part) for a tool the
// program hands over with hbMotraxCalvex::SetMoveTool.
//
// Built here: the generic revolved tool, from its shaft. Its cutting parts, stacked as the
// shaft places them (a part's y = 0 at its offset), form the core's cutting part, its
// non-cutting parts the non-cutting part; each part's profile is converted to millimetres
// from the part's own units. The shaft's profiles must run up the tool axis and join where
// one part ends and the next begins, as the core requires (its error names the fault
// otherwise). Arbor and holder are added by AddArborAndHolder (hbkCalvexToolHolder.h).
//
// A laser beam (a wire tool with its wire flag clear) is the ball-ended cylinder of its
// diameter and length: the half-profiles of a spherical mill of that diameter whose flute and
// shoulder are the beam's length, without holder or arbor (as its tool mesh shows it).
//
// Typed revolved tools get their half-profiles from the tool profile approximation
// (hbkCalvexTypedTools.h); the other tool kinds get them from their own approximations and
// until those exist raise the engine's error 20001 "not available".
#include "engine/api/hbkToolBehaviourRecord.h"
#include "engine/hbkRevolvedTool.h"
#include "tools/base/hbTool.h"

namespace calvex {

// behaviour says which of the cutting and non-cutting parts remove material.
hbkRevolvedTool MakeRevolvedTool(const cadcam::hbTool& tool, const ToolBehaviourRecord& behaviour);

// The largest radius (mm) of the parts of tool that remove material; 0 when none does.
double RemovingRadius(const hbkRevolvedTool& tool);

} // namespace calvex
