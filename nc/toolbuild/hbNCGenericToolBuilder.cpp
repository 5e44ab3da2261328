/*
 * Assembles a revolved tool by walking the instruction's part order once. Arbor and holder are
 * collected in two EndPart objects, while the other pieces are appended to one shaft list as they
 * are met, so their order in the statement becomes their order on the shaft. Each part takes one
 * of two routes: a file becomes a mesh solid, inline elements become a contour and then a revolved
 * solid. The tool itself is created after the walk, when both end parts and the shaft are
 * complete.
 */
#include "nc/toolbuild/hbNCGenericToolBuilder.h"

#include "mesh/hbTMesh.h"
#include "nc/hbNCFileInterpreter.h"
#include "nc/toolbuild/hbNCProfileContour.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"

namespace CalvexUtil {

namespace {

constexpr measures::hbUnitSystem millimetres = measures::metric;

using Contour = cadcam::hb2dContour<double>;
using MeshPointer = misc::hbAutoPointer<cadcam::hbTMesh<double>>;
using PartPointer = cadcam::hbToolShaft::PartPointer;

PartPointer NewShaftPart(const cadcam::hbSolidDefinition<double>& solid, bool cutting) {
    if (cutting)
        return PartPointer(new cadcam::hbCuttingPartDefinition<double>(solid));
    return PartPointer(new cadcam::hbNonCuttingPartDefinition<double>(solid));
}

MeshPointer ReadPartMesh(const hbNCToolPart& part, const misc::hbString& folder) {
    MeshPointer mesh;
    hbNCFileInterpreter::ReadSTLFileToMesh(mesh, hbNCFileInterpreter::ResolveAgainstFolder(part.fileName, folder),
                                           false);
    return mesh;
}

// A holder or an arbor: inline, the contour of its elements; from a file, its mesh.
struct EndPart {
    // At the start the contour is empty and the mesh null; Make relies on the null mesh to tell
    // that no file was read.
    Contour contour;
    MeshPointer mesh;

    void Take(const hbNCToolPart& part, const misc::hbString& folder) {
        if (part.isFile == 1) {
            mesh = ReadPartMesh(part, folder);
        } else {
            // Built in a local first, so an exception from BuildProfileContour leaves the member
            // as it was.
            Contour built;
            BuildProfileContour(part.contour, built);
            contour = built;
        }
    }

    // A mesh takes precedence over the contour. If Take was never called, the part is still made,
    // on a revolved solid with an empty contour.
    template <class Part>
    Part Make() const {
        if (!mesh.IsNull())
            return Part(cadcam::hbMeshSolidDefinition<double>(mesh));
        return Part(cadcam::hbRevolvedSolidDefinition<double>(contour, millimetres));
    }
};

// A cutting, non-cutting or shaft piece appended to the shaft, inline or from its file.
void AppendPiece(const hbNCToolPart& part, const misc::hbString& folder, bool cutting,
                 cadcam::hbToolShaft::Shaft& shaft) {
    if (part.isFile == 1) {
        const MeshPointer mesh = ReadPartMesh(part, folder);
        shaft.push_back(NewShaftPart(cadcam::hbMeshSolidDefinition<double>(mesh), cutting));
    } else {
        AppendShaftPart(part.contour, shaft, cutting);
    }
}

} // namespace

void AppendShaftPart(const hbNCProfileContour& elements, cadcam::hbToolShaft::Shaft& shaft, bool cutting) {
    Contour contour;
    BuildProfileContour(elements, contour);
    // An empty contour is dropped here, whereas EndPart::Make passes one on, because the tool
    // needs a holder and an arbor argument but the shaft list may be shorter.
    if (contour.IsEmpty())
        return;
    shaft.push_back(NewShaftPart(cadcam::hbRevolvedSolidDefinition<double>(contour, millimetres), cutting));
}

misc::hbAutoPointer<cadcam::hbTool> BuildGenericTool(const hbGenericToolDefInstruction& instruction,
                                                     const misc::hbString& folder) {
    EndPart arbor;
    EndPart holder;
    cadcam::hbToolShaft::Shaft shaft;
    const auto& order = instruction.GetPartOrder();
    // Stops at the smaller of the two limits: a part count of 5 with 3 listed kinds reads order[0]
    // to order[2].
    for (uint32_t i = 0; i < instruction.GetPartCount() && i < order.size(); ++i) {
        using Kind = hbNCToolPartKind;
        switch (const Kind kind = order[i]) {
        case Kind::Arbor: arbor.Take(instruction.GetPart(kind), folder); break;
        case Kind::Holder: holder.Take(instruction.GetPart(kind), folder); break;
        case Kind::Cutting: AppendPiece(instruction.GetPart(kind), folder, true, shaft); break;
        case Kind::Noncutting: AppendPiece(instruction.GetPart(kind), folder, false, shaft); break;
        // An inline shaft piece is a cutting part, the same piece from a file a non-cutting one.
        case Kind::Shaft: {
            // The cutting flag uses the same test as AppendPiece: isFile 1 gives false and the
            // mesh branch, another value gives true and the inline branch. Changing one test
            // without the other would mix the two cases.
            const hbNCToolPart& part = instruction.GetPart(kind);
            AppendPiece(part, folder, part.isFile != 1, shaft);
            break;
        }
        default: break;  // no part of another kind is listed
        }
    }
    // The constructor takes the holder first and the arbor second, the reverse of the declarations
    // above.
    return misc::hbAutoPointer<cadcam::hbTool>(
        new cadcam::hbGenericRevolvedTool(holder.Make<cadcam::hbHolderDefinition<double>>(),
                                          arbor.Make<cadcam::hbArborDefinition<double>>(), shaft, millimetres));
}

} // namespace CalvexUtil
