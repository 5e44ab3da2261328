/*
 * Builds generic tools from revolved and sawing tools. A revolved tool's cutting and non-cutting
 * profiles become revolved solids, while a sawing tool's blade is meshed first and kept as a mesh
 * solid. Arbor and holder reuse the solids of the source tool and are moved along z to their place
 * above the cutting end. RegisterGenericToolConversions hands both functions to the generic tool
 * converter.
 */
#include "toolmesh/hbGenericToolConversion.h"

#include "approximation/hbToolProfileContourExtractor.h"
#include "foundation/hbThrow.h"
#include "geometry/hbMatrix4x4.h"
#include "tools/conversion/hbToolToGenericToolConverter.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "toolmesh/hbToolMeshCreator.h"

namespace cadcam {
namespace {

using PartPointer = misc::hbAutoPointer<hbToolPartDefinition<double>>;
using PlacementPointer = misc::hbAutoPointer<hbMatrix4x4<double>>;

// The chord tolerance of the blade mesh: 0.01 as a float.
constexpr double bladeTolerance = static_cast<double>(0.01f);

// A pure shift along z; x, y and the orientation of the part stay as they are.
PlacementPointer Lifted(double z) {
    return PlacementPointer(new hbMatrix4x4<double>(MakeTranslation4x4<double>(hbTPoint3d<double>(0, 0, z))));
}

// The reference points into the part's own solid, so it is valid only while the part keeps that
// solid. An empty pointer throws instead of being dereferenced.
const hbSolidDefinition<double>& SolidOf(const hbToolPartDefinition<double>& part) {
    const auto& solid = part.GetSolidDefinition();
    if (solid.IsNull())
        misc::ThrowNullPointerAccess();
    return *solid;
}

} // namespace

misc::hbAutoPointer<hbGenericTool> ConvertRevolvedToGenericTool(const hbRevolvedTool& tool) {
    const measures::hbUnitSystem units = tool.GetUnitSystem();
    // Both profiles are used in the position the extractor gives them, so their parts need no
    // shift.
    const PlacementPointer identity(new hbMatrix4x4<double>());
    hbGenericTool::PlacedParts cutting, nonCutting;
    {
        const hbToolProfileContourExtractor extractor(tool);
        const misc::hbAutoPointer<hb2dContour<double>> cuttingProfile =
            extractor.GetContour(hbToolPartSelection{.cuttingPart = true}, false);
        if (cuttingProfile.IsNull())
            misc::ThrowNullPointerAccess();
        cutting.emplace_back(
            PartPointer(new hbCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(*cuttingProfile, units))),
            identity);
        const misc::hbAutoPointer<hb2dContour<double>> nonCuttingProfile =
            extractor.GetContour(hbToolPartSelection{.nonCuttingPart = true}, false);
        // A null profile is an error, whereas a profile without members is a valid answer and is
        // handled next.
        if (nonCuttingProfile.IsNull())
            misc::ThrowNullPointerAccess();
        // Flutes that reach the tool length leave no non-cutting part.
        if (nonCuttingProfile->GetMemberCount() > 0)
            nonCutting.emplace_back(PartPointer(new hbNonCuttingPartDefinition<double>(
                                        hbRevolvedSolidDefinition<double>(*nonCuttingProfile, units))),
                                    identity);
    }
    // The lifts are measured from the tool's origin, not from the part below: with a tool length
    // of 50 and an overall length of 80 the arbor's solid is raised by 50 and the holder's by 80.
    const hbGenericTool::PlacedPart arbor{PartPointer(new hbArborDefinition<double>(SolidOf(tool.GetArbor()))),
                                          Lifted(tool.GetToolLength())};
    const hbGenericTool::PlacedPart holder{PartPointer(new hbHolderDefinition<double>(SolidOf(tool.GetHolder()))),
                                           Lifted(tool.GetOverallLength())};
    // The constructor takes the parts from the holder down to the cutting part, the reverse of the
    // order in which they are built here.
    return misc::hbAutoPointer<hbGenericTool>(new hbGenericTool({holder}, {arbor}, nonCutting, cutting, units));
}

misc::hbAutoPointer<hbGenericTool> ConvertSawingToGenericTool(const hbSawingTool& tool) {
    // Only the cutting part is requested, so the holder does not end up in the blade mesh; it is
    // added below as a part of its own.
    hbToolMeshCreator<double> dispatcher(bladeTolerance, 0, hbToolMeshCuttingPart, 0);
    // Has to come before GetMesh, which takes no tool: this visit is what tells the dispatcher
    // what to mesh.
    tool.Accept(static_cast<hbToolBranchVisitor&>(dispatcher));
    hbToolMeshCreator<double>::MeshPointer blade;
    dispatcher.GetMesh(blade, false);
    const hbGenericTool::PlacedPart cutting{
        PartPointer(new hbCuttingPartDefinition<double>(hbMeshSolidDefinition<double>(blade))),
        PlacementPointer(new hbMatrix4x4<double>())};
    const hb3dBoundingBox<double>& box = blade->GetBoundingBox();
    // The extents are read only after this check, since a box that was never filled has no
    // meaningful min and max.
    box.CheckInitialized();
    // The lift is the blade's extent along z: a blade from z 0 to z 3 puts the holder's origin at
    // 3.
    const hbGenericTool::PlacedPart holder{PartPointer(new hbHolderDefinition<double>(SolidOf(tool.GetHolder()))),
                                           Lifted(box.max.z - box.min.z)};
    return misc::hbAutoPointer<hbGenericTool>(new hbGenericTool({holder}, {}, {}, {cutting}, tool.GetUnitSystem()));
}

// The pointers go in by position, revolved first and sawing second. Nothing in this source runs
// the registration by itself, so the program has to call it before it relies on these conversions.
void RegisterGenericToolConversions() {
    SetGenericToolBranchConversions({&ConvertRevolvedToGenericTool, &ConvertSawingToGenericTool});
}

} // namespace cadcam
