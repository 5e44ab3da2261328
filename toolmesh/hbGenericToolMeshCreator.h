#pragma once
// cadcam::hbGenericToolMeshCreator<T>: the triangle mesh of a generic tool (T = float or
// double), a tool assembled from four lists of parts, each part with its own placement.
//
// GetMesh starts a new result in the tool's units and lets the tool accept the creator; the
// visit of a generic tool walks the selected lists in this fixed order, each from its first
// entry to its last: arbors (part flag 4), holders (8), cutting parts (1), non-cutting parts
// (2). Every part is meshed by the tool-part mesh creator (offset = profileTolerance, chord
// tolerance = tolerance, both widened to double), moved by its placement (points by the
// matrix, normals by its normal matrix) and appended to the result, converted to T. Points
// are not shared between parts: each part is a shell of its own. A part whose mesh has no
// triangles adds nothing. A placement that mirrors (negative determinant) would turn the
// part inside out, since moving a mesh keeps the corner order: such a part has the corners of
// every triangle reversed after the move, so it faces outwards like the others.
//
// Errors, all from GetMesh: a tool other than a generic tool hbcadcamException 2020 (the tool
// visitor's default); an empty part, placement or solid pointer "Accessing HB_NULL pointer";
// a part mesh in other units than the tool's 3512; the tool-part mesh creator's errors (2030
// and 3414 for turning solids). A failed GetMesh writes nothing to its output.
//
// The tool is referred to, never owned: it must outlive the creator. partMeshGenerated is the
// tool-part mesh creator's IsGenerated of the last part meshed. reverse is ignored.
#include "geometry/hbMatrix4x4.h"
#include "tools/base/hbGenericTool.h"
#include "toolmesh/hbToolPartsMeshCreator.h"

namespace cadcam {

template <hbCoordinate T>
class hbGenericToolMeshCreator : public hbToolPartsMeshCreator<T> {
public:
    // Keeps the values; does not visit the tool.
    hbGenericToolMeshCreator(const hbTool& tool, const T& tolerance, const T& profileTolerance,
                             hbToolMeshPartFlags partFlags, hbToolMeshExtraDataPointer extraData);
    ~hbGenericToolMeshCreator() override;

    using hbToolVisitor::Visit;
    // The selected lists' parts appended to the result (see the top of the file).
    void Visit(const hbGenericTool& tool) override;

    // The part meshed, placed and appended to the result when it has triangles.
    void AddPartMesh(const hbToolPartDefinition<double>& part, const hbMatrix4x4<double>& placement);

private:
    void AddParts(const hbGenericTool::PlacedParts& parts);
};

extern template class hbGenericToolMeshCreator<float>;
extern template class hbGenericToolMeshCreator<double>;

} // namespace cadcam
