/*
 * Models a wire as a cylinder starting at z = 0, held as a diameter, a signed length and an
 * infinite flag. The height and both boxes go through CheckFinite before they read the length, so
 * an infinite wire raises there, while scaling and the contour query accept it.
 */
#include "tools/solids/hbWireSolidDefinition.h"

#include <algorithm>
#include <cmath>

#include "foundation/hbcadcamException.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {

template <class T>
hbWireSolidDefinition<T>::hbWireSolidDefinition(T diameter, T length, measures::hbUnitSystem units, bool infinite)
    : hbSolidDefinition<T>(units), m_diameter(diameter), m_length(length), m_infinite(infinite) {}

template <class T>
void hbWireSolidDefinition<T>::Scale(measures::hbUnitSystem, const double& factor) {
    m_diameter *= factor;
    m_length *= factor;
}

template <class T>
void hbWireSolidDefinition<T>::CheckFinite() const {
    if (m_infinite)
        throw hbcadcamException(2174);
}

template <class T>
T hbWireSolidDefinition<T>::GetHeight() const {
    CheckFinite();
    return m_length;
}

template <class T>
hb2dBoundingBox<T> hbWireSolidDefinition<T>::GetPlanarBoundingBox() const {
    CheckFinite();
    // The absolute value keeps the lower corner below the upper one when the diameter is negative.
    const T r = std::fabs(m_diameter / 2);
    hb2dBoundingBox<T> box;
    // Comparing with 0 orders the corners for either sign of the length: -5 gives y from -5 to 0,
    // and 5 gives 0 to 5.
    box.SetFromPoints({-r, std::min(m_length, T(0))}, {r, std::max(m_length, T(0))});
    return box;
}

template <class T>
hb3dBoundingBox<T> hbWireSolidDefinition<T>::GetBoundingBox3d() const {
    CheckFinite();
    const T r = std::fabs(m_diameter / 2);
    return hb3dBoundingBox<T>({-r, -r, std::min(m_length, T(0))}, {r, r, std::max(m_length, T(0))});
}

template <class T>
misc::hbAutoPointer<hb2dContour<T>> hbWireSolidDefinition<T>::GetPlanarContour() const {
    return {};
}

template <class T>
void hbWireSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) {
    visitor.Visit(*this);
}

template <class T>
void hbWireSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const {
    visitor.Visit(*this);
}

template class hbWireSolidDefinition<double>;

} // namespace cadcam
