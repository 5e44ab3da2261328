#pragma once
// cadcam::hbToolMeshCreator<T>: the single entry point that turns a tool into a triangle mesh
// of some of its parts (T = float or double).
//
// Use: construct, let the tool accept the dispatcher as a branch visitor, call GetMesh (any
// number of times; every call builds a new mesh). Each visit makes the creator of the tool's
// branch and replaces the one held before; a visit that raises leaves the held creator (and
// what it refers to) as it was, so GetMesh still meshes the last tool visited successfully.
//  - revolved tool: hbRevolvedToolMeshCreator<T> on the tool, which must outlive the creator;
//  - wire tool: a mill of the wire's diameter d and length L (widened to double), with an empty
//    default holder and arbor in the tool's units: an hbEndMill (shoulder and flute length L)
//    for a wire, an hbSpherMill for a laser, meshed as a revolved tool. The dispatcher keeps
//    the mill exactly as long as the creator made from it;
//  - speed-shape tool: hbSpeedShapeToolMeshCreator<T> on a copy of the tool, with nothing
//    else: part flags, tolerances and extra length do not reach it;
//  - optic-diamond tool: hbOpticDiamondToolMeshCreator<T> on a copy of the tool;
//  - generic tool: hbGenericToolMeshCreator<T>; sawing tool: hbSawingToolMeshCreator<T>;
//    extruded tool: hbExtrudedToolMeshCreator<T>, each on the tool, which must outlive it;
//  - a tool of no concrete branch: misc::hbException code 0 "Abstract class passed in
//    ToolMeshCreator".
// So every tool of the tool model is meshed through this one entry point.
//
// partFlags selects the parts (hbToolMeshPartFlags: 1 cutting, 2 non-cutting, 4 arbor,
// 8 holder); extraLength reaches only the optic-diamond creator (which keeps it unused) and
// the sawing creator (an extra blade length). GetMesh before a successful visit raises
// "Accessing HB_NULL pointer"; the creators' errors pass through unchanged. No locks: one
// thread at a time.
#include <memory>

#include "approximation/hbToolPartSelection.h"
#include "foundation/hbAutoPointer.h"
#include "tools/base/hbTool.h"
#include "tools/visitors/hbToolBranchVisitor.h"
#include "toolmesh/hbToolMeshBase.h"

namespace cadcam {

template <hbCoordinate T>
class hbToolMeshCreator : public hbToolBranchVisitor {
public:
    using MeshPointer = typename hbToolMeshBase<T>::MeshPointer;

    hbToolMeshCreator(const T& tolerance, const T& profileTolerance, hbToolMeshPartFlags partFlags, T extraLength);
    hbToolMeshCreator(const hbToolMeshCreator&) = delete;
    hbToolMeshCreator& operator=(const hbToolMeshCreator&) = delete;
    ~hbToolMeshCreator() override;

    using hbToolBranchVisitor::Visit;
    void Visit(const hbSpeedShapeTool& tool) override;
    void Visit(const hbOpticDiamondTool& tool) override;
    void Visit(const hbGenericTool& tool) override;
    void Visit(const hbSawingTool& tool) override;
    void Visit(const hbWireTool& tool) override;
    void Visit(const hbExtrudedTool& tool) override;
    void Visit(const hbRevolvedTool& tool) override;
    void Visit(const hbTool& tool) override;

    // The held creator's GetMesh: out filled with a new mesh of the selected parts.
    MeshPointer& GetMesh(MeshPointer& out, bool reverse);

    const T& GetTolerance() const { return tolerance; }
    const T& GetProfileTolerance() const { return profileTolerance; }
    hbToolMeshPartFlags GetPartFlags() const { return partFlags; }
    const T& GetExtraLength() const { return extraLength; }

private:
    // Holds the new creator and the tool it was made from when the dispatcher owns that tool
    // (empty otherwise); the creator held before is released first, then its tool.
    void Replace(hbToolMeshBase<T>* newCreator, std::shared_ptr<const hbTool> ownedTool);

    T tolerance;
    T profileTolerance;
    hbToolMeshPartFlags partFlags;
    T extraLength;
    // Declared before the creator, so that the creator, which refers to it, goes first.
    std::shared_ptr<const hbTool> creatorTool;
    misc::hbAutoPointer<hbToolMeshBase<T>> creator;
};

extern template class hbToolMeshCreator<float>;
extern template class hbToolMeshCreator<double>;

} // namespace cadcam
