#pragma once
// cadcam::hbToolPartDefinitionVisitor<double>: double dispatch over the roles of tool parts.
// The order of the virtual operations is part of the interface: 0 destructor, 1 holder,
// 2 arbor, 3 non-cutting part, 4 cutting part, 5 a plain hbToolPartDefinition (no role of this
// library dispatches to 5; it is the fallback that visitors implement). All are abstract.
#include <type_traits>

namespace cadcam {

template <class T>
class hbToolPartDefinition;
template <class T>
class hbHolderDefinition;
template <class T>
class hbArborDefinition;
template <class T>
class hbNonCuttingPartDefinition;
template <class T>
class hbCuttingPartDefinition;

template <class T>
class hbToolPartDefinitionVisitor {
    static_assert(std::is_same_v<T, double>, "tool parts exist for double only");

public:
    virtual ~hbToolPartDefinitionVisitor() = default;

    virtual void Visit(const hbHolderDefinition<T>& part) = 0;
    virtual void Visit(const hbArborDefinition<T>& part) = 0;
    virtual void Visit(const hbNonCuttingPartDefinition<T>& part) = 0;
    virtual void Visit(const hbCuttingPartDefinition<T>& part) = 0;
    virtual void Visit(const hbToolPartDefinition<T>& part) = 0;
};

} // namespace cadcam
