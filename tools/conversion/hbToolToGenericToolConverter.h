#pragma once
// cadcam::hbToolToGenericToolConverter: any tool as an hbGenericTool, per tool branch.
//
// Placements are row-major 4x4 matrices (translation in the last column); the placements made
// here are identities or translations along z. Units are the visited tool's.
//   generic tool:   a copy (the lists copied, the placed parts shared with the source);
//   optic diamond:  a generic tool with no parts at all (its shape is not carried over);
//   speed shape:    hbcadcamException 2020 "Visitor's method 'Visit' is not implemented.";
//   extruded:       a typed turning tool is first converted to a generic extruded tool
//                   (ConvertToGenericExtruded) with the profile tolerance
//                   (1 - cos 5 degrees) x |r|, the sagitta of a 10-degree arc on its smallest
//                   corner radius r; a generic extruded tool is cloned. The result holds
//                   copies of its cutting part, arbor and holder, one each, no non-cutting
//                   part;
//   wire:           one cutting part, a wire solid of the tool's diameter and length (a
//                   wire is infinite, a laser beam is not), no holder or arbor;
//   revolved, sawing: by the conversions registered with SetGenericToolBranchConversions (see
//                   below); none registered: misc::hbException code 0 saying so.
// Errors of the parts used (corner radius, turning conversion, part copies, the registered
// conversions) pass through; a failed conversion returns nothing.
#include "foundation/hbAutoPointer.h"
#include "tools/base/hbGenericTool.h"
#include "tools/visitors/hbToolKinds.h"
#include "tools/visitors/hbToolBranchVisitor.h"

namespace cadcam {

class hbToolToGenericToolConverter {
public:
    // A new generic tool made from the tool (see above).
    static misc::hbAutoPointer<hbGenericTool> Convert(const hbTool& tool);

    // The branch visitor behind Convert: each branch visit assigns a new generic tool to the
    // caller's result. Visit(hbTool), which no tool reaches, raises misc::hbException
    // "Unknown tool in hbToolToGenericToolConverter!".
    class GenericToolConvertDispatcher : public hbToolBranchVisitor {
    public:
        // Keeps a reference to result, which must outlive the dispatcher.
        explicit GenericToolConvertDispatcher(misc::hbAutoPointer<hbGenericTool>& result) : m_result(result) {}

        using hbToolBranchVisitor::Visit;
        void Visit(const hbOpticDiamondTool& tool) override;
        void Visit(const hbGenericTool& tool) override;
        void Visit(const hbSawingTool& tool) override;
        void Visit(const hbWireTool& tool) override;
        void Visit(const hbExtrudedTool& tool) override;
        void Visit(const hbRevolvedTool& tool) override;
        void Visit(const hbTool& tool) override;

    private:
        misc::hbAutoPointer<hbGenericTool>& m_result;
    };
};

// The conversions of revolved and sawing tools are built from the tools' profile contours and
// meshes, which are made above this library (tool profile approximation and tool meshes): the
// tool mesh library registers them here (cadcam::RegisterGenericToolConversions,
// toolmesh/hbGenericToolConversion.h), so that this library links neither. An empty entry
// unregisters. Registration is safe from any thread; it is meant for start-up.
struct hbGenericToolBranchConversions {
    misc::hbAutoPointer<hbGenericTool> (*revolved)(const hbRevolvedTool& tool) = nullptr;
    misc::hbAutoPointer<hbGenericTool> (*sawing)(const hbSawingTool& tool) = nullptr;
};

void SetGenericToolBranchConversions(const hbGenericToolBranchConversions& conversions);
hbGenericToolBranchConversions GetGenericToolBranchConversions();

// The profile tolerance with which a typed turning tool is converted: (1 - cos 5 degrees) x
// |minCornerRadius| (the cosine by FastCos), about 0.003044 for a radius of 0.8 or -0.8.
double TurningProfileTolerance(double minCornerRadius);

} // namespace cadcam
