#pragma once
// cadcam::hbSolidDefinitionCloner<double>: a solid-definition visitor that stores a new copy
// of the visited solid (made by its kind's copy constructor) in the target pointer given at
// construction, releasing what the target held. A plain hbSolidDefinition raises
// hbcadcamException 2183 "Unknown solid definition.". A copied mesh solid shares its mesh
// with the source until either of them changes units (see hbMeshSolidDefinition).
#include "foundation/hbAutoPointer.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {

template <class T>
class hbSolidDefinitionCloner : public hbSolidDefinitionVisitorGetter<T> {
public:
    explicit hbSolidDefinitionCloner(misc::hbAutoPointer<hbSolidDefinition<T>>& target) : m_target(target) {}

    void Visit(const hbWireSolidDefinition<T>& solid) override;
    void Visit(const hbContourTurningSolidDefinition<T>& solid) override;
    void Visit(const hbTurningSolidDefinition<T>& solid) override;
    void Visit(const hbMeshSolidDefinition<T>& solid) override;
    void Visit(const hbExtrudedSolidDefinition<T>& solid) override;
    void Visit(const hbRevolvedSolidDefinition<T>& solid) override;
    void Visit(const hbSolidDefinition<T>& solid) override;

private:
    misc::hbAutoPointer<hbSolidDefinition<T>>& m_target;
};

extern template class hbSolidDefinitionCloner<double>;

} // namespace cadcam
