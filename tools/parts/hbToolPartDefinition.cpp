/*
 * Gives each tool part sole ownership of the solid that shapes it. Copying clones through the
 * solid's visitor, moving hands the pointer over, and scaling, height and bounding box are
 * forwarded to the solid. A moved-from part has no solid, so it is fit only for destruction or a
 * new assignment.
 */
#include "tools/parts/hbToolPartDefinition.h"

#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "tools/solids/hbSolidDefinitionCloner.h"

namespace cadcam {
namespace {

// A deep copy of solid, made by the cloner.
template <class T>
misc::hbAutoPointer<hbSolidDefinition<T>> CloneSolid(const hbSolidDefinition<T>& solid) {
    misc::hbAutoPointer<hbSolidDefinition<T>> copy;
    // The cloner is tied to copy, and Accept's dispatch on the concrete solid type fills it, so no
    // solid type is named here.
    hbSolidDefinitionCloner<T> cloner(copy);
    solid.Accept(cloner);
    return copy;
}

} // namespace

template <class T>
hbToolPartDefinition<T>::hbToolPartDefinition(const hbSolidDefinition<T>& solid)
    : measures::hbMeasurable(solid.GetUnitSystem()), m_solid(CloneSolid(solid)) {}

template <class T>
hbToolPartDefinition<T>::hbToolPartDefinition(measures::hbUnitSystem units)
    : measures::hbMeasurable(units), m_solid(new hbRevolvedSolidDefinition<T>(units)) {}

template <class T>
hbToolPartDefinition<T>::hbToolPartDefinition(const hbToolPartDefinition& other)
    : measures::hbMeasurable(other), m_solid(CloneSolid(*other.m_solid)) {}

template <class T>
hbToolPartDefinition<T>::hbToolPartDefinition(hbToolPartDefinition&& other) noexcept
    : measures::hbMeasurable(other) {
    m_solid.Swap(other.m_solid);
}

template <class T>
hbToolPartDefinition<T>& hbToolPartDefinition<T>::operator=(const hbToolPartDefinition& other) {
    if (this == &other)
        return *this;
    // Cloned before anything changes: if the source has no solid and this raises, the part keeps
    // its old units and shape.
    SolidPointer copy = CloneSolid(*other.m_solid);
    measures::hbMeasurable::operator=(other);
    m_solid = copy;
    return *this;
}

template <class T>
hbToolPartDefinition<T>& hbToolPartDefinition<T>::operator=(hbToolPartDefinition&& other) noexcept {
    if (this == &other)
        return *this;
    measures::hbMeasurable::operator=(other);
    m_solid = other.m_solid;
    // Ends the source's hold, so the solid has one owner.
    other.m_solid.Reset();
    return *this;
}

template <class T>
hbToolPartDefinition<T>::~hbToolPartDefinition() = default;

template <class T>
void hbToolPartDefinition<T>::Scale(measures::hbUnitSystem units, const double& factor) {
    m_solid->ChangeUnits(units, factor == 1.0);
}

template <class T>
T hbToolPartDefinition<T>::GetHeight() const {
    return m_solid->GetHeight();
}

template <class T>
hb2dBoundingBox<T>& hbToolPartDefinition<T>::GetPlanarBoundingBox(hb2dBoundingBox<T>& box) const {
    box = m_solid->GetPlanarBoundingBox();
    return box;
}

// The header declares this instantiation extern, so the member definitions above reach other files
// only through this line.
template class hbToolPartDefinition<double>;

} // namespace cadcam
