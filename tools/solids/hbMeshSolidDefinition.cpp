/*
 * Answers the solid queries from a triangle mesh that several solids may hold at once. Height and
 * boxes are read from the mesh's bounding box through a const view. Scale is the one operation
 * that changes a mesh, and it checks the pointer's count first to decide whether it may convert in
 * place.
 */
#include "tools/solids/hbMeshSolidDefinition.h"

#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {

template <class T>
hbMeshSolidDefinition<T>::hbMeshSolidDefinition(const hbTMesh<T>& mesh)
    : hbSolidDefinition<T>(mesh.GetUnitSystem()), m_mesh(new hbTMesh<T>(mesh)) {}

template <class T>
hbMeshSolidDefinition<T>::hbMeshSolidDefinition(const MeshPointer& mesh)
    : hbSolidDefinition<T>(mesh->GetUnitSystem()), m_mesh(mesh) {}

template <class T>
void hbMeshSolidDefinition<T>::Scale(measures::hbUnitSystem units, const double& factor) {
    if (m_mesh.GetCount() > 1) {
        // The copy is converted before it replaces m_mesh, so a failing conversion leaves this
        // solid on the shared, unconverted mesh.
        MeshPointer own(new hbTMesh<T>(*m_mesh));
        own->ChangeUnits(units, factor == 1.0);
        m_mesh = own;
    } else {
        m_mesh->ChangeUnits(units, factor == 1.0);
    }
}

template <class T>
T hbMeshSolidDefinition<T>::GetHeight() const {
    // Read through a const mesh: the mutable accessors would mark its box for recomputation.
    const hbTMesh<T>& mesh = *m_mesh;
    // Comes before the box check, so a mesh without points gives 0 instead of raising an
    // exception.
    if (mesh.GetPoints().empty())
        return 0;
    const hb3dBoundingBox<T>& box = mesh.GetBoundingBox();
    box.CheckInitialized();
    return box.max.z - box.min.z;
}

template <class T>
hb2dBoundingBox<T> hbMeshSolidDefinition<T>::GetPlanarBoundingBox() const {
    const hb3dBoundingBox<T>& box = static_cast<const hbTMesh<T>&>(*m_mesh).GetBoundingBox();
    // The mesh's y range is dropped and its z becomes the planar y: a box from (-5, -5, 0) to (5,
    // 5, 20) gives (-5, 0) to (5, 20).
    hb2dBoundingBox<T> planar;
    if (box.IsInitialized())
        planar.SetFromPoints({box.min.x, box.min.z}, {box.max.x, box.max.z});
    return planar;
}

template <class T>
hb3dBoundingBox<T> hbMeshSolidDefinition<T>::GetBoundingBox3d() const {
    return static_cast<const hbTMesh<T>&>(*m_mesh).GetBoundingBox();
}

template <class T>
misc::hbAutoPointer<hb2dContour<T>> hbMeshSolidDefinition<T>::GetPlanarContour() const {
    return m_planarContour;
}

template <class T>
void hbMeshSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) {
    visitor.Visit(*this);
}

template <class T>
void hbMeshSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const {
    visitor.Visit(*this);
}

template class hbMeshSolidDefinition<double>;

} // namespace cadcam
