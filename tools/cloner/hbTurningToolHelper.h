#pragma once
// Small functions over the holder solids of turning tools, shared by the conversion and
// turning code.
#include "tools/base/hbTool.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbTurningSolidDefinition.h"

namespace cadcam {

// A copy of the hbTurningSolidDefinition held by the tool's holder. An empty solid pointer
// raises "Accessing HB_NULL pointer"; a solid of another kind the turning extractor's error
// (2170 for a revolved solid, 3414 for a contour-turning one, ...); a tool without holder
// the tool's error.
hbTurningSolidDefinition<double> GetHolderTurningSolidDefinition(const hbTool& tool);
// The same for an hbContourTurningSolidDefinition (2030 for a turning solid, ...).
hbContourTurningSolidDefinition<double> GetHolderContourTurningSolidDefinition(const hbTool& tool);
// The solid itself as a typed extruded solid (a turning or contour-turning definition); any
// other kind raises misc::hbException
// "`anonymous-namespace'::TypedExtrudedSolidDefinitionGetter::Default: Unexpected solid!".
const hbTypedExtrudedSolidDefinition<double>& GetTypedExtrudedSolidDefinition(const hbSolidDefinition<double>& solid);

} // namespace cadcam
