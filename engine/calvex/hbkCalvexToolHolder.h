#pragma once
// calvex::AddArborAndHolder: the arbor and the holder of a revolved tool as parts of the
// core's revolved tool, for collision checks (and for removal where the tool-behaviour record
// says the part removes material).
//
// Placement follows the tool display: the arbor's y = 0 lies at the tool length (plus the
// lowest point of a generic tool's shaft), the holder's on the arbor's top (the arbor's
// height). Both are converted to millimetres from the part's units; positions along the axis
// from the tool's units. A part whose solid is not a revolved profile, or whose profile is
// empty, is left out. A profile the core cannot revolve (one that does not run up the axis)
// is left out with a line on the engine's log naming the part and the core's reason: the
// tool still cuts, only that part is not checked.
#include "engine/api/hbkToolBehaviourRecord.h"
#include "engine/hbkRevolvedTool.h"
#include "tools/base/hbTool.h"

namespace calvex {

void AddArborAndHolder(const cadcam::hbTool& tool, const ToolBehaviourRecord& behaviour, hbkRevolvedTool& shape);

} // namespace calvex
