/*
 * Meshes extruded tools by bringing them all to one form. The visits of typed turning tools go
 * through VisitTypedTurningTool, which converts the tool and visits the generic result. That visit
 * picks parts by flag and passes each to AddPartMesh, which uses the base class to mesh and append
 * it. Tolerances, flags and the growing result live in the base class, and a tool kind that is not
 * handled ends in Default with an exception.
 */
#include "toolmesh/hbExtrudedToolMeshCreator.h"

#include <type_traits>
#include <utility>

#include "foundation/hbException.h"
#include "foundation/hbThrow.h"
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

namespace cadcam {

template <hbCoordinate T>
hbExtrudedToolMeshCreator<T>::hbExtrudedToolMeshCreator(const hbTool& tool, const T& tolerance,
                                                        const T& profileTolerance, hbToolMeshPartFlags partFlags,
                                                        hbToolMeshExtraDataPointer extraData)
    : hbToolPartsMeshCreator<T>(tool, tolerance, profileTolerance, partFlags, std::move(extraData)) {}

template <hbCoordinate T>
hbExtrudedToolMeshCreator<T>::~hbExtrudedToolMeshCreator() = default;

// The local pointer holds the converted tool, so its parts have to be meshed and appended before
// this method returns; no reference to them may be kept.
template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::VisitTypedTurningTool(const hbTypedExtrudedTool& visited) {
    // Members of the base class need this-> here, because the base depends on T and plain names
    // are not looked up in it. For T = float the widened tolerance keeps its single-precision
    // value: 0.01f arrives as about 0.0099999998.
    const misc::hbAutoPointer<hbGenericExtrudedTool> converted =
        hbTypedExtrudedToGenericExtrudedConverter::ConvertWithTolerance(visited, static_cast<double>(this->tolerance));
    if (converted.IsNull())
        misc::ThrowNullPointerAccess();
    // The call through the visitor base is virtual and comes back to the overload for
    // hbGenericExtrudedTool below, so typed and generic tools share one path for choosing parts.
    static_cast<hbToolVisitor&>(*this).Visit(*converted);
}

// Each typed kind needs its own override because the visitor has a separate overload per kind; the
// bodies can be alike since the converter takes the common base hbTypedExtrudedTool.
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

// The flags are tested independently, so combinations work: flags 9 (1 + 8) append the cutting
// part and then the holder, and skip the arbor. The order of the tests fixes the order of the
// triangles in the result.
template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Visit(const hbGenericExtrudedTool& visited) {
    const hbToolMeshPartFlags flags = this->partFlags;
    if (flags & hbToolMeshCuttingPart)
        AddPartMesh(visited.GetCuttingPart());
    if (flags & hbToolMeshArbor)
        AddPartMesh(visited.GetArbor());
    if (flags & hbToolMeshHolder)
        AddPartMesh(visited.GetHolder());
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::AddPartMesh(const hbToolPartDefinition<double>& part) {
    // The part is passed twice: once to be meshed, and again so that AppendPart knows which part
    // the mesh belongs to.
    this->AppendPart(this->MeshPart(part), part);
}

template <hbCoordinate T>
void hbExtrudedToolMeshCreator<T>::Default() {
    // Chosen at compile time; the two names suffice because only float and double are instantiated
    // below.
    constexpr const wchar_t* name = std::is_same_v<T, float>
                                        ? L"cadcam::hbExtrudedToolMeshCreator<float>::Default"
                                        : L"cadcam::hbExtrudedToolMeshCreator<double>::Default";
    // Wrapping the name in hbString makes the + a string concatenation; two plain character
    // pointers cannot be added.
    throw misc::hbException(0, misc::hbString(name) + L": hbExtrudedToolMeshCreator: unexpected tool");
}

// The template bodies are in this source file, so other sources link against these two
// instantiations. Another coordinate type needs a line here and a matching extern line in the
// header.
template class hbExtrudedToolMeshCreator<float>;
template class hbExtrudedToolMeshCreator<double>;

} // namespace cadcam
