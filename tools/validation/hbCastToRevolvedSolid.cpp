/*
 * Guards a downcast by letting the solid report its own kind. CastToRevolvedSolid sends a checker
 * through Accept; the Visit overload for a revolved solid returns quietly and the others throw, so
 * the cast is reached only when the kind fits. The checker holds no state of its own, and its only
 * result is whether it throws.
 */
#include "tools/validation/hbCastToRevolvedSolid.h"

#include "foundation/hbException.h"

namespace cadcam {
namespace {

[[noreturn]] void ThrowIllegalConversion(const wchar_t* text) { throw misc::hbException(0, text); }

} // namespace

template <class T>
void hbCasting2SolidDefinitionChecker<T>::Visit(const hbWireSolidDefinition<T>&) {
    ThrowIllegalConversion(L"Illegal conversion of hbWireSolidDefinition& to hbRevolvedSolidDefinition& type object");
}

template <class T>
void hbCasting2SolidDefinitionChecker<T>::Visit(const hbContourTurningSolidDefinition<T>&) {
    ThrowIllegalConversion(L"cadcam::hbCasting2SolidDefinitionChecker<double>::Visit: Illegal conversion of "
                           L"hbContourTurningSolidDefinition& to hbRevolvedSolidDefinition& type object");
}

template <class T>
void hbCasting2SolidDefinitionChecker<T>::Visit(const hbTurningSolidDefinition<T>&) {
    ThrowIllegalConversion(
        L"Illegal conversion of hbTurningSolidDefinition& to hbRevolvedSolidDefinition& type object");
}

template <class T>
void hbCasting2SolidDefinitionChecker<T>::Visit(const hbMeshSolidDefinition<T>&) {
    ThrowIllegalConversion(L"Illegal conversion of hbMeshSolidDefinition& to hbRevolvedSolidDefinition& type object");
}

template <class T>
void hbCasting2SolidDefinitionChecker<T>::Visit(const hbExtrudedSolidDefinition<T>&) {
    ThrowIllegalConversion(
        L"Illegal conversion of hbExtrudedSolidDefinition& to hbRevolvedSolidDefinition& type object");
}

// The empty body is the success case: returning normally is what permits the cast.
template <class T>
void hbCasting2SolidDefinitionChecker<T>::Visit(const hbRevolvedSolidDefinition<T>&) {}

template <class T>
void hbCasting2SolidDefinitionChecker<T>::Visit(const hbSolidDefinition<T>&) {
    ThrowIllegalConversion(L"Illegal conversion of hbSolidDefinition& to hbRevolvedSolidDefinition& type object");
}

// The member bodies are in this file, so this instantiation supplies the code that the header's
// extern template declaration promises to other files.
template class hbCasting2SolidDefinitionChecker<double>;

const hbRevolvedSolidDefinition<double>& CastToRevolvedSolid(const hbSolidDefinition<double>& solid) {
    hbCasting2SolidDefinitionChecker<double> checker;
    // Must come before the cast, since static_cast does no check at run time and a wrong kind
    // would give undefined behaviour.
    solid.Accept(checker);
    // Nothing is copied: the reference is to the caller's object and is valid only as long as that
    // object lives.
    return static_cast<const hbRevolvedSolidDefinition<double>&>(solid);
}

} // namespace cadcam
