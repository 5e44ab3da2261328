/*
 * Copies a solid whose kind the caller does not know: the solid's Accept picks the Visit, which
 * builds a new object of the kind in its signature and hands it to the target. The target is held
 * by reference, so it must outlive the cloner, and each further copy replaces the previous one.
 */
#include "tools/solids/hbSolidDefinitionCloner.h"

#include "foundation/hbcadcamException.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbMeshSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "tools/solids/hbTurningSolidDefinition.h"
#include "tools/solids/hbWireSolidDefinition.h"

namespace cadcam {

template <class T>
void hbSolidDefinitionCloner<T>::Visit(const hbWireSolidDefinition<T>& solid) {
    // The copy is built before Reset runs, here and for the other kinds, so a throwing copy
    // constructor leaves the target as it was.
    m_target.Reset(new hbWireSolidDefinition<T>(solid));
}

template <class T>
void hbSolidDefinitionCloner<T>::Visit(const hbContourTurningSolidDefinition<T>& solid) {
    m_target.Reset(new hbContourTurningSolidDefinition<T>(solid));
}

template <class T>
void hbSolidDefinitionCloner<T>::Visit(const hbTurningSolidDefinition<T>& solid) {
    m_target.Reset(new hbTurningSolidDefinition<T>(solid));
}

template <class T>
void hbSolidDefinitionCloner<T>::Visit(const hbMeshSolidDefinition<T>& solid) {
    m_target.Reset(new hbMeshSolidDefinition<T>(solid));
}

template <class T>
void hbSolidDefinitionCloner<T>::Visit(const hbExtrudedSolidDefinition<T>& solid) {
    m_target.Reset(new hbExtrudedSolidDefinition<T>(solid));
}

template <class T>
void hbSolidDefinitionCloner<T>::Visit(const hbRevolvedSolidDefinition<T>& solid) {
    m_target.Reset(new hbRevolvedSolidDefinition<T>(solid));
}

template <class T>
void hbSolidDefinitionCloner<T>::Visit(const hbSolidDefinition<T>&) {
    // The base class is abstract and cannot be copied as such; the target keeps what it held.
    throw hbcadcamException(2183);
}

template class hbSolidDefinitionCloner<double>;

} // namespace cadcam
