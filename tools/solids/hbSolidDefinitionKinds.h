#pragma once
// Forward declarations of the solid definitions of tool parts (all exist for double only).
namespace cadcam {

template <class T>
class hbSolidDefinition;
template <class T>
class hbWireSolidDefinition;
template <class T>
class hbContourTurningSolidDefinition;
template <class T>
class hbTurningSolidDefinition;
template <class T>
class hbMeshSolidDefinition;
template <class T>
class hbExtrudedSolidDefinition;
template <class T>
class hbRevolvedSolidDefinition;
template <class T>
class hbTypedExtrudedSolidDefinition;
template <class T>
class hbSolidDefinitionVisitorGetter;

} // namespace cadcam
