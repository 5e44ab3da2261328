#pragma once
// cadcam::hbMeshSolidDefinition<double>: a tool part given as a triangle mesh in tool
// coordinates (tool axis z), in the mesh's unit system.
//
// The mesh is held through a shared pointer and only read: copies of the solid (the solid
// cloner uses the copy constructor) share it, and a unit change of a solid whose mesh is
// shared first gives that solid a converted copy of its own, so no other holder of the mesh is
// changed. The planar box is the mesh box's x range across and its z range along the axis.
// Errors: a mesh with points but no triangles has no box: GetHeight raises "Uninitialized
// bounding box used"; an empty mesh pointer raises "Accessing HB_NULL pointer".
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dContour.h"
#include "mesh/hbTMesh.h"
#include "tools/solids/hbSolidDefinition.h"

namespace cadcam {

template <class T>
class hbMeshSolidDefinition : public hbSolidDefinition<T> {
public:
    using MeshPointer = misc::hbAutoPointer<hbTMesh<T>>;

    // A deep copy of the mesh, in the mesh's units.
    explicit hbMeshSolidDefinition(const hbTMesh<T>& mesh);
    // Shares the mesh (not copied), in the mesh's units.
    explicit hbMeshSolidDefinition(const MeshPointer& mesh);
    // Shares the mesh and the planar contour with other.
    hbMeshSolidDefinition(const hbMeshSolidDefinition& other) = default;
    hbMeshSolidDefinition& operator=(const hbMeshSolidDefinition&) = default;

    // The mesh converted with ChangeUnits(units, factor == 1.0), on a copy when it is shared.
    void Scale(measures::hbUnitSystem units, const double& factor) override;
    // 0 without points, else the z extent of the mesh box.
    T GetHeight() const override;
    // x from the mesh box's x range, y from its z range; empty when the mesh has no box.
    hb2dBoundingBox<T> GetPlanarBoundingBox() const override;
    // The mesh box.
    hb3dBoundingBox<T> GetBoundingBox3d() const override;
    // The held planar contour pointer (empty unless one was given).
    misc::hbAutoPointer<hb2dContour<T>> GetPlanarContour() const override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const override;

    // The mesh, read-only.
    misc::hbAutoPointer<const hbTMesh<T>> GetMesh() const { return m_mesh; }

private:
    MeshPointer m_mesh;
    misc::hbAutoPointer<hb2dContour<T>> m_planarContour;
};

extern template class hbMeshSolidDefinition<double>;

} // namespace cadcam
