#pragma once
// The conversions of revolved and sawing tools to generic tools, which the converter of the tool
// model (cadcam::hbToolToGenericToolConverter) reaches through the hook it offers:
// RegisterGenericToolConversions registers both there. A program or test that converts such
// tools calls it once, before converting; registering again changes nothing.
//
// ConvertRevolvedToGenericTool: the tool's half profiles from the profile contour extractor
// (chord and profile tolerance 0, the parts in the tool frame): the cutting part and the
// non-cutting part, each a revolved solid of a copy of its contour, both at one shared identity
// placement; a copy of the arbor translated to z = GetToolLength; a copy of the holder
// translated to z = GetOverallLength. A tool whose flutes reach the tool length has no
// non-cutting profile: its generic tool has no non-cutting part. Units: the tool's.
//
// ConvertSawingToGenericTool: the cutting-part mesh of the tool mesh dispatcher in double
// (chord tolerance 0.01 as a float, profile tolerance 0, part flags 1, extra length 0) as a mesh
// solid at identity; a copy of the holder translated up by the height of that mesh (largest
// minus smallest z); no arbor, no non-cutting part. Units: the tool's.
//
// Errors pass through: the extractor's and the approximation's, the sawing creator's (a
// generic sawing tool "hbSawingToolMeshCreator: Not implemented!"), "Accessing HB_NULL pointer"
// for an empty cutting profile or a part without a solid, "Uninitialized bounding box used"
// for a blade mesh without triangles.
#include "foundation/hbAutoPointer.h"
#include "tools/base/hbGenericTool.h"
#include "tools/base/hbRevolvedTool.h"
#include "tools/base/hbSawingTool.h"

namespace cadcam {

misc::hbAutoPointer<hbGenericTool> ConvertRevolvedToGenericTool(const hbRevolvedTool& tool);
misc::hbAutoPointer<hbGenericTool> ConvertSawingToGenericTool(const hbSawingTool& tool);

void RegisterGenericToolConversions();

} // namespace cadcam
