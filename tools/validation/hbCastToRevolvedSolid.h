#pragma once
// The cast of a solid definition to the revolved kind, checked by double dispatch.
//
// hbCasting2SolidDefinitionChecker<double> accepts a revolved solid and raises
// misc::hbException code 0 for every other kind, with the text
// "Illegal conversion of <kind>& to hbRevolvedSolidDefinition& type object" (the contour
// turning kind's text is led by "cadcam::hbCasting2SolidDefinitionChecker<double>::Visit: ").
#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {

template <class T>
class hbCasting2SolidDefinitionChecker : public hbSolidDefinitionVisitorGetter<T> {
public:
    void Visit(const hbWireSolidDefinition<T>& solid) override;
    void Visit(const hbContourTurningSolidDefinition<T>& solid) override;
    void Visit(const hbTurningSolidDefinition<T>& solid) override;
    void Visit(const hbMeshSolidDefinition<T>& solid) override;
    void Visit(const hbExtrudedSolidDefinition<T>& solid) override;
    void Visit(const hbRevolvedSolidDefinition<T>& solid) override;
    void Visit(const hbSolidDefinition<T>& solid) override;
};

extern template class hbCasting2SolidDefinitionChecker<double>;

// The same object as a revolved solid; the checker's error for any other kind.
const hbRevolvedSolidDefinition<double>& CastToRevolvedSolid(const hbSolidDefinition<double>& solid);

} // namespace cadcam
