/*
 * Records whether the visited solid is a mesh and, if so, copies that mesh. A getter used for
 * several solids can still hold the mesh of an earlier one, so isMesh has to be read before the
 * mesh is used.
 */
#include "tools/solids/hbSolidDefMeshVisitorGetter.h"

#include "tools/solids/hbMeshSolidDefinition.h"

namespace cadcam {

template <class T>
void hbSolidDefMeshVisitorGetter<T>::Visit(const hbWireSolidDefinition<T>&) {
    NotAMesh();
}

template <class T>
void hbSolidDefMeshVisitorGetter<T>::Visit(const hbContourTurningSolidDefinition<T>&) {
    NotAMesh();
}

template <class T>
void hbSolidDefMeshVisitorGetter<T>::Visit(const hbTurningSolidDefinition<T>&) {
    NotAMesh();
}

template <class T>
void hbSolidDefMeshVisitorGetter<T>::Visit(const hbMeshSolidDefinition<T>& solid) {
    isMesh = true;
    // The copy is finished before the held mesh is replaced, so a failure while copying keeps the
    // earlier mesh.
    misc::hbAutoPointer<hbTMesh<T>> copy(new hbTMesh<T>(*solid.GetMesh()));
    mesh = copy;
}

template <class T>
void hbSolidDefMeshVisitorGetter<T>::Visit(const hbExtrudedSolidDefinition<T>&) {
    NotAMesh();
}

template <class T>
void hbSolidDefMeshVisitorGetter<T>::Visit(const hbRevolvedSolidDefinition<T>&) {
    NotAMesh();
}

template <class T>
void hbSolidDefMeshVisitorGetter<T>::Visit(const hbSolidDefinition<T>&) {
    NotAMesh();
}

template class hbSolidDefMeshVisitorGetter<double>;

} // namespace cadcam
