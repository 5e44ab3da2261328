/*
 * Chooses a mesh creator by the kind of tool and forwards mesh requests to it. A tool's visit
 * constructs the matching creator from the settings given at construction and hands it to Replace,
 * which swaps it in and disposes of the previous one; GetMesh then only delegates. The new creator
 * is constructed before Replace is entered, so a constructor that throws leaves the previous
 * creator in place. What differs between the visits is which settings they pass on and who owns
 * the tool the creator works from.
 */
#include "toolmesh/hbToolMeshCreator.h"

#include <utility>

#include "foundation/hbException.h"
#include "foundation/hbThrow.h"
#include "tools/base/hbExtrudedTool.h"
#include "tools/base/hbSawingTool.h"
#include "tools/base/hbWireTool.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbSpherMill.h"
#include "toolmesh/diamond/hbOpticDiamondToolMeshCreator.h"
#include "toolmesh/hbExtrudedToolMeshCreator.h"
#include "toolmesh/hbGenericToolMeshCreator.h"
#include "toolmesh/hbRevolvedToolMeshCreator.h"
#include "toolmesh/hbSawingToolMeshCreator.h"
#include "toolmesh/hbSpeedShapeToolMeshCreator.h"

namespace cadcam {

template <hbCoordinate T>
hbToolMeshCreator<T>::hbToolMeshCreator(const T& tolerance, const T& profileTolerance, hbToolMeshPartFlags partFlags,
                                        T extraLength)
    : tolerance(tolerance), profileTolerance(profileTolerance), partFlags(partFlags), extraLength(extraLength) {}

template <hbCoordinate T>
hbToolMeshCreator<T>::~hbToolMeshCreator() = default;

template <hbCoordinate T>
void hbToolMeshCreator<T>::Replace(hbToolMeshBase<T>* newCreator, std::shared_ptr<const hbTool> ownedTool) {
    // Takes ownership of the raw pointer first. After the two swaps the members hold the new pair,
    // while held and ownedTool hold the old one until it is released.
    misc::hbAutoPointer<hbToolMeshBase<T>> held(newCreator);
    std::swap(creator, held);
    std::swap(creatorTool, ownedTool);
    // held (the old creator) is released here before ownedTool (the old tool) it refers to.
    held = misc::hbAutoPointer<hbToolMeshBase<T>>();
}

template <hbCoordinate T>
void hbToolMeshCreator<T>::Visit(const hbRevolvedTool& tool) {
    // The caller owns the tool, so no owned tool is recorded; passing nullptr also drops a mill
    // left from an earlier wire visit.
    Replace(new hbRevolvedToolMeshCreator<T>(tool, tolerance, profileTolerance, partFlags,
                                             hbToolMeshExtraDataPointer()),
            nullptr);
}

template <hbCoordinate T>
void hbToolMeshCreator<T>::Visit(const hbSpeedShapeTool& tool) {
    // The creator copies the tool, so the caller's object may go away after the visit.
    Replace(new hbSpeedShapeToolMeshCreator<T>(tool), nullptr);
}

template <hbCoordinate T>
void hbToolMeshCreator<T>::Visit(const hbOpticDiamondTool& tool) {
    Replace(new hbOpticDiamondToolMeshCreator<T>(tool, tolerance, profileTolerance, partFlags, extraLength), nullptr);
}

template <hbCoordinate T>
void hbToolMeshCreator<T>::Visit(const hbGenericTool& tool) {
    // This creator reads the tool again in every GetMesh, so the caller must keep it alive and
    // unmoved until the last request.
    Replace(new hbGenericToolMeshCreator<T>(tool, tolerance, profileTolerance, partFlags, hbToolMeshExtraDataPointer()),
            nullptr);
}

template <hbCoordinate T>
void hbToolMeshCreator<T>::Visit(const hbSawingTool& tool) {
    Replace(new hbSawingToolMeshCreator<T>(tool, tolerance, profileTolerance, partFlags, extraLength,
                                           hbToolMeshExtraDataPointer()),
            nullptr);
}

template <hbCoordinate T>
void hbToolMeshCreator<T>::Visit(const hbExtrudedTool& tool) {
    Replace(new hbExtrudedToolMeshCreator<T>(tool, tolerance, profileTolerance, partFlags, hbToolMeshExtraDataPointer()),
            nullptr);
}

template <hbCoordinate T>
void hbToolMeshCreator<T>::Visit(const hbWireTool& tool) {
    // Holder and arbor are created in the wire's own units so that they agree with the mill's.
    const measures::hbUnitSystem units = tool.GetUnitSystem();
    const hbHolderDefinition<double> holder(units);
    const hbArborDefinition<double> arbor(units);
    const double d = tool.GetWireDiameter();
    const double length = tool.GetWireLength();
    std::shared_ptr<const hbRevolvedTool> mill;
    if (tool.IsWire())
        mill = std::make_shared<const hbEndMill>(d, holder, length, length, arbor, units);
    else
        mill = std::make_shared<const hbSpherMill>(d, holder, length, length, arbor, units);
    // The creator refers to the mill instead of copying it. Handing the shared pointer to Replace
    // keeps the mill alive; with nullptr it would be destroyed when this function returns and the
    // creator would be left with a dangling reference.
    Replace(new hbRevolvedToolMeshCreator<T>(*mill, tolerance, profileTolerance, partFlags,
                                             hbToolMeshExtraDataPointer()),
            mill);
}

template <hbCoordinate T>
void hbToolMeshCreator<T>::Visit(const hbTool&) {
    // Thrown before Replace is reached, so the creator of the last successful visit stays usable.
    throw misc::hbException(0, L"Abstract class passed in ToolMeshCreator");
}

template <hbCoordinate T>
typename hbToolMeshCreator<T>::MeshPointer& hbToolMeshCreator<T>::GetMesh(MeshPointer& out, bool reverse) {
    // The creator is empty until a first visit succeeds.
    if (creator.IsNull())
        misc::ThrowNullPointerAccess();
    return creator->GetMesh(out, reverse);
}

template class hbToolMeshCreator<float>;
template class hbToolMeshCreator<double>;

} // namespace cadcam
