#pragma once
// cadcam::hbToolMeshBase<T>: the interface of every per-branch tool mesh creator (T = float or
// double), and the opaque extra data the creators hand on to the tool-part mesh creator.
//
// A creator is built for one tool (the revolved and sawing creators visit it in their
// constructor, the generic and extruded ones in every GetMesh, the speed-shape creator keeps a
// copy and reads its numbers); GetMesh fills its output with a new mesh of the selected parts
// (hbToolMeshPartFlags: 1 cutting part, 2 non-cutting part, 4 arbor, 8 holder) in the tool
// frame: Z is the tool axis, z = 0 at the tip. GetMesh may be called any number of times; every
// call builds the mesh afresh, so two calls give equal meshes. Every creator derives from
// cadcam::hbToolVisitor first and from this class second; the dispatcher deletes a creator
// through this class.
#include "foundation/hbAutoPointer.h"
#include "mesh/hbTMesh.h"

namespace cadcam {

// What extraData points to: nothing reads it; the creators only keep it and hand it on.
class hbToolMeshExtraData {
public:
    virtual ~hbToolMeshExtraData() = default;
};

using hbToolMeshExtraDataPointer = misc::hbAutoPointer<hbToolMeshExtraData>;

template <hbCoordinate T>
class hbToolMeshBase {
public:
    using MeshPointer = misc::hbAutoPointer<hbTMesh<T>>;

    hbToolMeshBase() = default;
    hbToolMeshBase(const hbToolMeshBase&) = delete;
    hbToolMeshBase& operator=(const hbToolMeshBase&) = delete;
    virtual ~hbToolMeshBase() = default;

    // Fills out with a new mesh of the selected parts and returns out; reverse flips the
    // winding of the surface the revolved creator builds, the other creators ignore it.
    virtual MeshPointer& GetMesh(MeshPointer& out, bool reverse) = 0;

    // Set by the creators that mesh tool parts to the tool-part mesh creator's IsGenerated
    // after meshing a part; nothing reads it.
    bool partMeshGenerated = false;
};

} // namespace cadcam
