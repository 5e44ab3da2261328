/*
 * Builds lathe tools from a cutting part, a holder and an optional arbor, each a mesh or an
 * extruded contour. The parametric builders compute an insert contour and pass it on with empty
 * holder and arbor contours; the generic builder reads its three parts from files or inline
 * elements. Both routes end in BuildLatheTool, which makes the cutting part, then the holder, then
 * the arbor. That order matters because they share one extrusion vector: the cutting contour sets
 * its z, the holder derives its own depth from it, and the arbor may replace it afterwards.
 */
#include "nc/toolbuild/hbNCLatheToolBuilder.h"

#include <optional>
#include <vector>

#include "geometry/hbBoundingBoxOfContours.h"
#include "geometry/planar/hb2dClosedContour.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbContourServices.h"
#include "nc/hbNCFileInterpreter.h"
#include "nc/toolbuild/hbNCProfileContour.h"
#include "tools/conversion/hbLatheInsertContours.h"
#include "tools/conversion/hbToolToGenericToolConverter.h"
#include "tools/conversion/hbTrapezLatheInsertContour.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"

namespace CalvexUtil {
namespace {

using cadcam::hb2dContour;
using cadcam::hbTPoint3d;
using Point = cadcam::hbTPoint2d<double>;
using ContourPointer = misc::hbAutoPointer<hb2dContour<double>>;
using MeshPointer = misc::hbAutoPointer<cadcam::hbTMesh<double>>;
using ContourList = std::vector<hb2dContour<double>>;

// A null pointer counts as having no members, so an unset contour can be passed without a check by
// the caller.
bool HasMembers(const ContourPointer& contour) { return contour && !contour->IsEmpty(); }

// The contour closed, as the only entry of a list, when it has members and a box; else no
// entry. The contour itself is not changed: closing replaces members of the copy.
ContourList ClosedContourList(const ContourPointer& contour) {
    ContourList list;
    if (HasMembers(contour) && contour->GetBoundingBox().IsInitialized()) {
        hb2dContour<double> closed(*contour);
        cadcam::CloseContour(closed);
        list.push_back(closed);
    }
    return list;
}

// 0.1 times the smaller side of the list's box, its height on a tie.
double DepthOf(const ContourList& list) {
    // A box 12 wide and 8 high gives 0.8, one 5 wide and 9 high gives 0.5. Both callers check that
    // the list is not empty first, so there is a box to measure.
    const cadcam::hb2dBoundingBox<double> box = cadcam::GetBoundingBoxOfContours(list);
    const double width = box.GetWidth();
    const double height = box.GetHeight();
    return 0.1 * (height > width ? width : height);
}

cadcam::hbExtrudedSolidDefinition<double> ExtrudedSolid(const ContourList& list,
                                                        const hbTPoint3d<double>& extrusion, double startPosition) {
    const cadcam::hb2dBoundingBox<double> box = cadcam::GetBoundingBoxOfContours(list);
    // The tolerance grows with the contours: a diagonal of 5 gives 0.0005. A box that is not
    // initialized has no diagonal to scale by, so the fixed 1e-4 is used.
    const double chordTolerance = box.IsInitialized() ? 1e-4 * box.GetDiagonal() : 1e-4;
    return cadcam::MakeExtrudedSolidDefinition(list, chordTolerance, extrusion, startPosition, {0, 1, 0},
                                               measures::metric);
}

// The closed contour of four lines through the corners, in order.
hb2dContour<double> Quadrilateral(const Point (&corners)[4]) {
    // The modulo makes the fourth line run from corner 3 back to corner 0, which closes the
    // outline without a call to CloseContour.
    hb2dContour<double> contour;
    for (int i = 0; i < 4; ++i)
        contour.AddGeometry(
            hb2dContour<double>::GeometryPointer(new cadcam::hb2dLine<double>(corners[i], corners[(i + 1) % 4])));
    return contour;
}

// The holder over the upper right quarter of the insert's box, reaching above it.
hb2dContour<double> DefaultHolderContour(const hb2dContour<double>& insert) {
    // The outline spans the right half of the box in x, and in y runs from 15% of the height above
    // the lower edge to half a height above the upper edge. A box from (0, 0) to (10, 10) gives x
    // from 5 to 10 and y from 1.5 to 15.
    const cadcam::hb2dBoundingBox<double>& box = insert.GetBoundingBox();
    const double w = box.max.x - box.min.x;
    const double h = box.max.y - box.min.y;
    const double left = box.min.x + 0.5 * w;
    const double bottom = box.max.y - 0.85 * h;
    const double top = box.max.y + 0.5 * h;
    return Quadrilateral({{box.max.x, bottom}, {box.max.x, top}, {left, top}, {left, bottom}});
}

// The holder when the cutting part has no contour (a mesh or nothing).
hb2dContour<double> FixedHolderContour() { return Quadrilateral({{1, 0.15}, {1, 1.5}, {0.25, 1.5}, {0.25, 0.15}}); }

// The choice runs in a fixed order: a holder mesh wins, then the fixed outline if there is no
// cutting contour, then the given holder contour if it has a length, and last an outline derived
// from the insert. A given holder contour therefore counts only when the cutting part has a
// contour too.
cadcam::hbHolderDefinition<double> BuildHolder(const ContourList& cuttingContours, const ContourPointer& holderContour,
                                               const MeshPointer& holderMesh, const hbTPoint3d<double>& extrusion) {
    if (holderMesh)
        return cadcam::hbHolderDefinition<double>(cadcam::hbMeshSolidDefinition<double>(holderMesh));
    hb2dContour<double> contour;
    // Applies to the fixed and the derived outline; a given holder contour resets it to 0 below.
    double startPosition = 0.15 * extrusion.z;
    if (cuttingContours.empty()) {
        contour = FixedHolderContour();
    } else if (holderContour && holderContour->GetLength() > 0) {
        // Assigned by value, so closing it leaves the caller's contour untouched.
        contour = *holderContour;
        cadcam::CloseContour(contour);
        startPosition = 0;
    } else {
        contour = DefaultHolderContour(cuttingContours.front());
    }
    // The holder is twice as deep as the cutting part. With an extrusion z of 0.8 it gets a depth
    // of 1.6, and starts at 0.12 unless its contour was given. A separate vector is used so that
    // the doubling does not reach the arbor.
    const hbTPoint3d<double> holderExtrusion(extrusion.x, extrusion.y, 2 * extrusion.z);
    return cadcam::hbHolderDefinition<double>(ExtrudedSolid({contour}, holderExtrusion, startPosition));
}

// The arbor, when one is given; may replace the depth of the extrusion vector.
std::optional<cadcam::hbArborDefinition<double>> BuildArbor(const ContourPointer& arborContour,
                                                            const MeshPointer& arborMesh,
                                                            hbTPoint3d<double>& extrusion) {
    if (arborMesh)
        return cadcam::hbArborDefinition<double>(cadcam::hbMeshSolidDefinition<double>(arborMesh));
    // No mesh and no members means no arbor at all, which BuildLatheTool takes as the sign to skip
    // the conversion.
    if (!HasMembers(arborContour))
        return std::nullopt;
    // The list can still be empty here, when the contour has members but no initialized box. The
    // arbor is then extruded from an empty list with the depth left by the cutting part.
    const ContourList list = ClosedContourList(arborContour);
    if (!list.empty())
        extrusion.z = DepthOf(list);
    return cadcam::hbArborDefinition<double>(ExtrudedSolid(list, extrusion, 0));
}

// Common route of the four parametric tools. The null meshes send BuildLatheTool down its contour
// branches, and the empty arbor contour means the result has no arbor.
misc::hbAutoPointer<cadcam::hbTool> BuildParametricLatheTool(const cadcam::hb2dClosedContour<double>& insert,
                                                             const hbLatheToolDefInstruction& instruction) {
    const ContourPointer cutting(new cadcam::hb2dClosedContour<double>(insert));
    const ContourPointer holder(new cadcam::hb2dClosedContour<double>());
    const ContourPointer arbor(new cadcam::hb2dClosedContour<double>());
    // A local copy is needed because BuildLatheTool writes the computed depth into its argument,
    // and the instruction is const.
    hbTPoint3d<double> extrusion(instruction.GetExtrusionVector());
    return BuildLatheTool(cutting, MeshPointer(), holder, MeshPointer(), arbor, MeshPointer(), extrusion);
}

// A part of a GENERIC statement: the mesh of its file, or the contour of its elements.
struct LathePart {
    // Allocated up front because ReadLathePart dereferences it to fill it. The mesh stays null
    // unless a file is read, and BuildLatheTool tests for exactly that.
    ContourPointer contour{new hb2dContour<double>()};
    MeshPointer mesh;
};

LathePart ReadLathePart(const hbNCToolPart& part, const misc::hbString& folder) {
    LathePart read;
    if (part.isFile)
        hbNCFileInterpreter::ReadSTLFileToMesh(
            read.mesh, hbNCFileInterpreter::ResolveAgainstFolder(part.fileName, folder), false);
    else
        BuildProfileContour(part.contour, *read.contour);
    return read;
}

} // namespace

misc::hbAutoPointer<cadcam::hbTool> BuildLatheTool(const ContourPointer& cuttingContour, const MeshPointer& cuttingMesh,
                                                   const ContourPointer& holderContour, const MeshPointer& holderMesh,
                                                   const ContourPointer& arborContour, const MeshPointer& arborMesh,
                                                   hbTPoint3d<double>& extrusionVector) {
    // Stays empty when the cutting part is a mesh, which later makes BuildHolder use the fixed
    // outline.
    ContourList cuttingContours;
    // Optional, so that either branch can construct the part in place once its solid is known.
    std::optional<cadcam::hbCuttingPartDefinition<double>> cuttingPart;
    if (cuttingMesh) {
        cuttingPart.emplace(cadcam::hbMeshSolidDefinition<double>(cuttingMesh));
    } else {
        // The depth must be set before the solid is extruded. Only z is replaced, so x and y stay
        // as the caller gave them; without a closed contour, or with a mesh, the caller's z stays
        // as well.
        cuttingContours = ClosedContourList(cuttingContour);
        if (!cuttingContours.empty())
            extrusionVector.z = DepthOf(cuttingContours);
        cuttingPart.emplace(ExtrudedSolid(cuttingContours, extrusionVector, 0));
    }
    // Must come before BuildArbor, which may overwrite extrusionVector.z; in the other order the
    // holder would take its depth from the arbor instead of the cutting part.
    const cadcam::hbHolderDefinition<double> holder =
        BuildHolder(cuttingContours, holderContour, holderMesh, extrusionVector);
    const std::optional<cadcam::hbArborDefinition<double>> arbor =
        BuildArbor(arborContour, arborMesh, extrusionVector);

    misc::hbAutoPointer<cadcam::hbGenericExtrudedTool> tool(
        new cadcam::hbGenericExtrudedTool(*cuttingPart, holder, measures::metric));
    if (!arbor)
        return tool;
    // The arbor has to be set before the conversion, since Convert works from the tool as it
    // stands at the call.
    tool->SetArbor(*arbor);
    return cadcam::hbToolToGenericToolConverter::Convert(*tool);
}

misc::hbAutoPointer<cadcam::hbTool> BuildCylinderLatheTool(const hbCylinderLatheToolDefInstruction& instruction) {
    return BuildParametricLatheTool(cadcam::CreateCylinderLatheInsertContour(instruction.GetDiameter()), instruction);
}

misc::hbAutoPointer<cadcam::hbTool> BuildDiamondLatheTool(const hbDiamondLatheToolDefInstruction& instruction) {
    // The two angles are wrapped as degrees, while the nose radius and the diameter go in as the
    // instruction gives them, radius first.
    return BuildParametricLatheTool(
        cadcam::CreateDiamondLatheInsertContour(instruction.GetNoseRadius(),
                                                instruction.GetInternalCircumscribedDiameter(),
                                                measures::hbAngleDegree<double>(instruction.GetNoseAngle()),
                                                measures::hbAngleDegree<double>(instruction.GetMountAngle()), 0, 0),
        instruction);
}

misc::hbAutoPointer<cadcam::hbTool> BuildDrillLatheTool(const hbDrillLatheToolDefInstruction& instruction) {
    // Takes a radius, where the cylinder insert above takes a diameter.
    return BuildParametricLatheTool(
        cadcam::CreateDrillLatheInsertContour(instruction.GetRadius(), instruction.GetLength(),
                                              measures::hbAngleDegree<double>(instruction.GetAngle())),
        instruction);
}

misc::hbAutoPointer<cadcam::hbTool> BuildTrapezLatheTool(const hbTrapezLatheToolDefInstruction& instruction) {
    // The side angles and the mount angle are wrapped as degrees; the lengths, the corner radius
    // and the offsets are passed on unchanged.
    return BuildParametricLatheTool(
        cadcam::CreateTrapezLatheInsertContour(
            instruction.GetHorizontalLength(), instruction.GetVerticalHeight(),
            measures::hbAngleDegree<double>(instruction.GetSideAngle1()),
            measures::hbAngleDegree<double>(instruction.GetSideAngle2()), instruction.GetCornerRadius(),
            measures::hbAngleDegree<double>(instruction.GetMountAngle()), instruction.GetOffsetX(),
            instruction.GetOffsetY()),
        instruction);
}

misc::hbAutoPointer<cadcam::hbTool> BuildGenericLatheTool(const hbGenericLatheToolDefInstruction& instruction,
                                                          const misc::hbString& folder) {
    // All three parts are read before anything is built, so an error in the arbor's file leaves
    // this function before the first solid exists.
    const LathePart cutting = ReadLathePart(instruction.GetCuttingPart(), folder);
    const LathePart holder = ReadLathePart(instruction.GetHolderPart(), folder);
    const LathePart arbor = ReadLathePart(instruction.GetArborPart(), folder);
    // Receives the depth that BuildLatheTool writes back; the changed value is dropped on return.
    hbTPoint3d<double> extrusion(instruction.GetExtrusionVector());
    return BuildLatheTool(cutting.contour, cutting.mesh, holder.contour, holder.mesh, arbor.contour, arbor.mesh,
                          extrusion);
}

} // namespace CalvexUtil
