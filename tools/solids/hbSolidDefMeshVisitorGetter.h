#pragma once
// cadcam::hbSolidDefMeshVisitorGetter<double>: tells whether a solid definition is a mesh solid
// and takes a copy of its mesh.
//
// Let a solid accept the getter, then read isMesh and GetMesh. Visiting a mesh solid sets isMesh
// and replaces the held mesh by a new copy of the solid's mesh (points, triangles, units,
// tolerance and cached box), so callers may change the copy without touching the solid. Every
// other kind sets isMesh to false and leaves the held mesh as it is (empty for a fresh getter).
#include "foundation/hbAutoPointer.h"
#include "mesh/hbTMesh.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {

template <class T>
class hbSolidDefMeshVisitorGetter : public hbSolidDefinitionVisitorGetter<T> {
public:
    hbSolidDefMeshVisitorGetter() = default;
    ~hbSolidDefMeshVisitorGetter() override = default;

    void Visit(const hbWireSolidDefinition<T>& solid) override;
    void Visit(const hbContourTurningSolidDefinition<T>& solid) override;
    void Visit(const hbTurningSolidDefinition<T>& solid) override;
    // A solid whose mesh pointer is empty raises "Accessing HB_NULL pointer"; isMesh is then
    // already set and the held mesh unchanged.
    void Visit(const hbMeshSolidDefinition<T>& solid) override;
    void Visit(const hbExtrudedSolidDefinition<T>& solid) override;
    void Visit(const hbRevolvedSolidDefinition<T>& solid) override;
    void Visit(const hbSolidDefinition<T>& solid) override;

    // A new shared reference to the held mesh; empty when no mesh solid was visited.
    misc::hbAutoPointer<hbTMesh<T>> GetMesh() const { return mesh; }

    bool isMesh = false;
    misc::hbAutoPointer<hbTMesh<T>> mesh;

private:
    void NotAMesh() { isMesh = false; }
};

extern template class hbSolidDefMeshVisitorGetter<double>;

} // namespace cadcam
