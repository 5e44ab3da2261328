#include "toolmesh/hbExtrudedToolMeshCreator.h"

#include <type_traits>
#include <utility>

#include "foundation/hbException.h"
#include "foundation/hbThrow.h"
#include "mesh/hbCopyMesh.h"
#include "tools/conversion/hbTypedToGenericExtrudedConverter.h"
#include "tools/extruded/hbContourTurningTool.h"
#include "tools/extruded/hbDiamondTurningTool.h"
#include "tools/extruded/hbGrooveTurningTool.h"
#include "tools/extruded/hbHexagonalTurningTool.h"
#include "tools/extruded/hbOctagonalTurningTool.h"
#include "tools/extruded/hbParallelogramTurningTool.h"
#include "tools/extruded/hbPentagonalTurningTool.h"
#include "tools/extruded/hbRoundTurningTool.h"
#include "tools/extruded/hbSquareTurningTool.h"
#include "tools/extruded/hbTriangleTurningTool.h"
#include "toolmesh/hbToolPartMesh.h"

namespace cadcam {

template <hbCoordinate T>
hbExtrudedToolMeshCreator<T>::hbExtrudedToolMeshCreator(const hbTool& tool, const T& tolerance,
                                                        const T& profileTolerance, hbToolMeshPartFlags partFlags,
                                                        hbToolMeshExtraDataPointer extraData)
    : profileTolerance(profileTolerance),
      tolerance(tolerance),
      tool(tool),
      partFlags(partFlags),
      extraData(std::move(extraData)) {}

template <hbCoordinate T>
hbExtrudedToolMeshCreator<T>::~hbExtrudedToolMeshCreator() = default;

template <hbCoordinate T>
typename hbExtrudedToolMeshCreator<T>::MeshPointer& hbExtrudedToolMeshCreator<T>::GetMesh(MeshPointer& out, bool) {
    result = MeshPointer(new hbTMesh<T>(tool.GetUnitSystem()));
    tool.Accept(static_cast<hbToolVisitor&>(*this));
    out = result;
    return out;
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::VisitTypedTurningTool(const hbTypedExtrudedTool& visited) {
    const misc::hbAutoPointer<hbGenericExtrudedTool> converted =
        hbTypedExtrudedToGenericExtrudedConverter::ConvertWithTolerance(visited, static_cast<double>(tolerance));
    if (converted.IsNull())
        misc::ThrowNullPointerAccess();
    static_cast<hbToolVisitor&>(*this).Visit(*converted);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbContourTurningTool& visited) {
    VisitTypedTurningTool(visited);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbDiamondTurningTool& visited) {
    VisitTypedTurningTool(visited);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbGrooveTurningTool& visited) {
    VisitTypedTurningTool(visited);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbHexagonalTurningTool& visited) {
    VisitTypedTurningTool(visited);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbOctagonalTurningTool& visited) {
    VisitTypedTurningTool(visited);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbRoundTurningTool& visited) {
    VisitTypedTurningTool(visited);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbPentagonalTurningTool& visited) {
    VisitTypedTurningTool(visited);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbSquareTurningTool& visited) {
    VisitTypedTurningTool(visited);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbParallelogramTurningTool& visited) {
    VisitTypedTurningTool(visited);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbTriangleTurningTool& visited) {
    VisitTypedTurningTool(visited);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbGenericExtrudedTool& visited) {
    if (partFlags & hbToolMeshCuttingPart)
        AddPartMesh(visited.GetCuttingPart());
    if (partFlags & hbToolMeshArbor)
        AddPartMesh(visited.GetArbor());
    if (partFlags & hbToolMeshHolder)
        AddPartMesh(visited.GetHolder());
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::AddPartMesh(const hbToolPartDefinition<double>& part) {
    const hbToolPartMesh partMesh = MeshToolPart(part, static_cast<double>(profileTolerance),
                                                 static_cast<double>(tolerance), extraData);
    if (partMesh.mesh.GetTriangleCount() > 0) {
        hbTMesh<T> converted(part.GetSolidDefinition()->GetUnitSystem());
        CopyMesh(partMesh.mesh, converted);
        result->Append(converted);
    }
    this->partMeshGenerated = partMesh.generated;
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Default() {
    constexpr const wchar_t* name = std::is_same_v<T, float>
                                        ? L"cadcam::hbExtrudedToolMeshCreator<float>::Default"
                                        : L"cadcam::hbExtrudedToolMeshCreator<double>::Default";
    throw misc::hbException(0, misc::hbString(name) + L": hbExtrudedToolMeshCreator: unexpected tool");
}

template class hbExtrudedToolMeshCreator<float>;
template class hbExtrudedToolMeshCreator<double>;

} // namespace cadcam
