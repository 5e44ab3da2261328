#pragma once
// cadcam::hbSolidDefinitionVisitorGetter<double>: double dispatch over the solid definitions.
//
// A solid's Accept calls the Visit of its kind. The order of the virtual operations is part
// of the interface: 0 destructor, then Visit of 1 wire, 2 contour turning, 3 turning, 4 mesh,
// 5 extruded, 6 revolved, 7 the base hbSolidDefinition (no kind dispatches to 7; it is the
// fallback that visitors implement). Every visitor implements all seven.
#include <type_traits>

#include "tools/solids/hbSolidDefinitionKinds.h"

namespace cadcam {

template <class T>
class hbSolidDefinitionVisitorGetter {
    static_assert(std::is_same_v<T, double>, "solid definitions exist for double only");

public:
    virtual ~hbSolidDefinitionVisitorGetter() = default;

    virtual void Visit(const hbWireSolidDefinition<T>& solid) = 0;
    virtual void Visit(const hbContourTurningSolidDefinition<T>& solid) = 0;
    virtual void Visit(const hbTurningSolidDefinition<T>& solid) = 0;
    virtual void Visit(const hbMeshSolidDefinition<T>& solid) = 0;
    virtual void Visit(const hbExtrudedSolidDefinition<T>& solid) = 0;
    virtual void Visit(const hbRevolvedSolidDefinition<T>& solid) = 0;
    virtual void Visit(const hbSolidDefinition<T>& solid) = 0;
};

} // namespace cadcam
