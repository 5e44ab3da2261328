/*
 * Picks the starting height from the unit system, 10 for metric and 0.393 otherwise; Scale
 * multiplies only that height and ignores its unit argument.
 */
#include "tools/solids/hbTypedExtrudedSolidDefinition.h"

namespace cadcam {

template <class T>
hbTypedExtrudedSolidDefinition<T>::hbTypedExtrudedSolidDefinition(measures::hbUnitSystem units)
    : hbSolidDefinition<T>(units), m_height(units == measures::metric ? T(10) : T(0.393)) {}

template <class T>
void hbTypedExtrudedSolidDefinition<T>::Scale(measures::hbUnitSystem, const double& factor) {
    m_height *= factor;
}

template class hbTypedExtrudedSolidDefinition<double>;

} // namespace cadcam
