/*
 * Keeps a turning contour beside the data of the typed-extruded base and converts both together
 * when the units change. Three of the geometry queries end in one throwing helper, so their
 * callers must be ready for an exception instead of a result. Visitors receive the solid under its
 * concrete type through the two Accept overloads.
 */
#include "tools/solids/hbContourTurningSolidDefinition.h"

#include "foundation/hbException.h"
#include "geometry/transform/hbContourTransformation.h"
#include "tools/solids/hbUniformScaling.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {
namespace {

// Being [[noreturn]], it lets the queries below end without a return statement although they
// declare a result type.
[[noreturn]] void ThrowNotImplementedYet(const wchar_t* operation) {
    throw misc::hbException(0, misc::hbString(L"cadcam::hbContourTurningSolidDefinition<double>::") + operation +
                                   L": This method has not been implemented yet.");
}

} // namespace

template <class T>
hbContourTurningSolidDefinition<T>::hbContourTurningSolidDefinition(const hb2dContour<T>& contour,
                                                                    measures::hbUnitSystem units)
    : hbTypedExtrudedSolidDefinition<T>(units), m_contour(contour) {}

template <class T>
void hbContourTurningSolidDefinition<T>::Scale(measures::hbUnitSystem units, const double& factor) {
    // The scaled contour waits in a local until the base has been scaled, so m_contour keeps its
    // old lengths if either call throws.
    hb2dContour<T> scaled = TransformContour(m_contour, UniformScaling(factor));
    hbTypedExtrudedSolidDefinition<T>::Scale(units, factor);
    m_contour = scaled;
}

template <class T>
hb2dBoundingBox<T> hbContourTurningSolidDefinition<T>::GetPlanarBoundingBox() const {
    ThrowNotImplementedYet(L"GetPlanarBoundingBox");
}

template <class T>
hb3dBoundingBox<T> hbContourTurningSolidDefinition<T>::GetBoundingBox3d() const {
    ThrowNotImplementedYet(L"GetBoundingBox3d");
}

template <class T>
misc::hbAutoPointer<hb2dContour<T>> hbContourTurningSolidDefinition<T>::GetPlanarContour() const {
    ThrowNotImplementedYet(L"GetPlanarContour");
}

template <class T>
void hbContourTurningSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) {
    visitor.Visit(*this);
}

template <class T>
void hbContourTurningSolidDefinition<T>::Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const {
    visitor.Visit(*this);
}

// The member bodies exist only in this source and the header declares the instantiation extern, so
// this line supplies the code that other sources link to.
template class hbContourTurningSolidDefinition<double>;

} // namespace cadcam
