#pragma once
// cadcam::hbToolPartsMeshCreator<T>: what the generic and extruded tool mesh creators share
// (T = float or double): the values the dispatcher hands them, the result they assemble from
// part meshes, and GetMesh, which starts a new result in the tool's units, lets the tool accept
// the creator (the derived creator's visits append the selected parts) and hands the result out.
//
// AppendPart adds one part mesh, made by the tool-part mesh creator in double, converted to T;
// a part mesh without triangles adds nothing, one in other units than the tool's raises 3512.
// Points are not shared between parts: each part stays a shell of its own. partMeshGenerated
// becomes the tool-part mesh creator's IsGenerated of every part meshed, so the last decides.
// A failed GetMesh writes nothing to its output; the result then holds the parts appended so
// far. The tool is referred to, never owned: it must outlive the creator. reverse is ignored.
#include "approximation/hbToolPartSelection.h"
#include "tools/base/hbTool.h"
#include "tools/visitors/hbToolVisitor.h"
#include "toolmesh/hbToolMeshBase.h"
#include "toolmesh/hbToolPartMesh.h"

namespace cadcam {

template <hbCoordinate T>
class hbToolPartsMeshCreator : public hbToolVisitor, public hbToolMeshBase<T> {
public:
    using MeshPointer = typename hbToolMeshBase<T>::MeshPointer;

    ~hbToolPartsMeshCreator() override;

    MeshPointer& GetMesh(MeshPointer& out, bool reverse) override;

protected:
    // Keeps the values; does not visit the tool.
    hbToolPartsMeshCreator(const hbTool& tool, const T& tolerance, const T& profileTolerance,
                           hbToolMeshPartFlags partFlags, hbToolMeshExtraDataPointer extraData);

    // The part's double mesh: offset profileTolerance, chord tolerance tolerance.
    hbToolPartMesh MeshPart(const hbToolPartDefinition<double>& part) const;
    // The part mesh converted to T and appended to the result when it has triangles, and
    // partMeshGenerated set from it.
    void AppendPart(const hbToolPartMesh& partMesh, const hbToolPartDefinition<double>& part);

    T profileTolerance;
    T tolerance;
    const hbTool& tool;
    MeshPointer result;
    hbToolMeshPartFlags partFlags;
    hbToolMeshExtraDataPointer extraData;
};

extern template class hbToolPartsMeshCreator<float>;
extern template class hbToolPartsMeshCreator<double>;

} // namespace cadcam
