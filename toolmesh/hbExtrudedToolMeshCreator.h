#pragma once
// cadcam::hbExtrudedToolMeshCreator<T>: the triangle mesh of a tool of the extruded branch
// (T = float or double): a generic extruded tool as it is, and each of the ten typed turning
// tools (an insert in a lettered holder) after converting it into a generic extruded tool at
// the chord tolerance (hbTypedExtrudedToGenericExtrudedConverter::ConvertWithTolerance, on
// every GetMesh, the converted tool gone when the visit ends).
//
// GetMesh starts a new result in the tool's units and lets the tool accept the creator. The
// visit of a generic extruded tool meshes, in this fixed order, its cutting part (part flag
// 1), its arbor (4) and its holder (8), each through the tool-part mesh creator (offset =
// profileTolerance, chord tolerance = tolerance, both widened to double), converted to T and
// appended to the result when it has triangles; no placement is applied: each part lies
// where its solid puts it. The non-cutting part (flag 2) is never meshed: a generic extruded
// tool has none. Points are not shared between parts.
//
// Errors, all from GetMesh: a tool of another kind misc::hbException code 0
// "cadcam::hbExtrudedToolMeshCreator<float>::Default: hbExtrudedToolMeshCreator: unexpected
// tool" (<double> in the double form); the conversion's errors; an empty solid pointer
// "Accessing HB_NULL pointer"; a part mesh in other units than the tool's 3512; the tool-part
// mesh creator's errors (3414 for a contour turning solid, 2030 for a turning solid). A
// failed GetMesh writes nothing to its output.
//
// The tool is referred to, never owned: it must outlive the creator. partMeshGenerated is the
// tool-part mesh creator's IsGenerated of the last part meshed. reverse is ignored.
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/extruded/hbTypedExtrudedTool.h"
#include "toolmesh/hbToolPartsMeshCreator.h"

namespace cadcam {

template <hbCoordinate T>
class hbExtrudedToolMeshCreator : public hbToolPartsMeshCreator<T> {
public:
    // Keeps the values; does not visit the tool.
    hbExtrudedToolMeshCreator(const hbTool& tool, const T& tolerance, const T& profileTolerance,
                              hbToolMeshPartFlags partFlags, hbToolMeshExtraDataPointer extraData);
    ~hbExtrudedToolMeshCreator() override;

    // The ten typed turning kinds, in the visitor's order: VisitTypedTurningTool.
    using hbToolVisitor::Visit;
    void Visit(const hbContourTurningTool& tool) override;
    void Visit(const hbDiamondTurningTool& tool) override;
    void Visit(const hbGrooveTurningTool& tool) override;
    void Visit(const hbHexagonalTurningTool& tool) override;
    void Visit(const hbOctagonalTurningTool& tool) override;
    void Visit(const hbRoundTurningTool& tool) override;
    void Visit(const hbPentagonalTurningTool& tool) override;
    void Visit(const hbSquareTurningTool& tool) override;
    void Visit(const hbParallelogramTurningTool& tool) override;
    void Visit(const hbTriangleTurningTool& tool) override;
    // The selected parts of a generic extruded tool appended to the result.
    void Visit(const hbGenericExtrudedTool& tool) override;
    // Every other kind: the "unexpected tool" message (see the top of the file).
    void Default() override;

    // The tool converted at the chord tolerance, then visited as a generic extruded tool.
    void VisitTypedTurningTool(const hbTypedExtrudedTool& tool);
    // The part meshed and appended to the result when it has triangles.
    void AddPartMesh(const hbToolPartDefinition<double>& part);
};

extern template class hbExtrudedToolMeshCreator<float>;
extern template class hbExtrudedToolMeshCreator<double>;

} // namespace cadcam
