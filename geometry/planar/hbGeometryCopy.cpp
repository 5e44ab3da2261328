#include "geometry/planar/hbGeometryCopy.h"

#include <type_traits>

#include <boost/make_shared.hpp>

#include "foundation/hbThrow.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

namespace {

// Deep copies of the members of source appended to a new contour, in order; a nested contour
// is copied recursively.
hb2dContour<double> DeepCopyMembers(const hb2dContour<double>& source) {
    hb2dContour<double> copy;
    hbGeometryCopy::hb2dGeometryCopyVisitor<double, misc::hbAutoPointer> visitor;
    for (const auto& member : source) {
        member->Accept(visitor);
        copy.AddGeometry(visitor.GetResult());
    }
    return copy;
}

// Tells contours (whose members are copied) from other geometries (copied whole).
class ContourOrSingleCopier : public hb2dGeometryConstVisitorParam<double> {
public:
    using hb2dGeometryConstVisitorParam<double>::Visit;

    ContourOrSingleCopier()
        : hb2dGeometryConstVisitorParam<double>([this](const hb2dGeometry<double>& geometry) {
              contour.AddGeometry(hbGeometryCopy::CopyToAutoPointer(geometry));
          }) {}

    void Visit(const hb2dContour<double>& source) override { TakeMembers(DeepCopyMembers(source)); }
    void Visit(const hb2dClosedContour<double>& source) override { TakeMembers(DeepCopyMembers(source)); }

    hb2dContour<double> contour;

private:
    // The copy's members moved into contour (a contour copied would share them once more and
    // then let the copy go, member by member).
    void TakeMembers(hb2dContour<double> copy) {
        contour.RemoveAllMembers();
        contour.MoveMembersToEnd(copy);
    }
};

} // namespace

namespace hbGeometryCopy {

namespace {

// A copy of the source held by the pointer kind: a shared pointer gets the object and its
// count in one allocation.
template <template <class> class Pointer, class Base, class Source>
Pointer<Base> NewCopy(const Source& source) {
    if constexpr (std::is_same_v<Pointer<Base>, boost::shared_ptr<Base>>) {
        return boost::make_shared<Source>(source);
    } else {
        return Pointer<Base>(new Source(source));
    }
}

} // namespace

template <hbCoordinate T, template <class> class Pointer>
void hb2dGeometryCopyVisitor<T, Pointer>::Visit(const hb2dFreeFormCurve<T>&) {
    misc::ThrowNotImplemented();
}

template <hbCoordinate T, template <class> class Pointer>
void hb2dGeometryCopyVisitor<T, Pointer>::Visit(const hb2dPolyLine<T>& polyLine) {
    result = GeometryPointer(new hb2dPolyLine<T>(polyLine));
}

template <hbCoordinate T, template <class> class Pointer>
void hb2dGeometryCopyVisitor<T, Pointer>::Visit(const hb2dClosedContour<T>& contour) {
    // The members shared into a plain contour, deep-copied, and the closed contour made from
    // the copy (sharing only the fresh members).
    const hb2dContour<T> shared(contour);
    result = GeometryPointer(new hb2dClosedContour<T>(DeepCopyMembers(shared)));
}

template <hbCoordinate T, template <class> class Pointer>
void hb2dGeometryCopyVisitor<T, Pointer>::Visit(const hb2dContour<T>& contour) {
    result = GeometryPointer(new hb2dContour<T>(DeepCopyMembers(contour)));
}

template <hbCoordinate T, template <class> class Pointer>
void hb2dGeometryCopyVisitor<T, Pointer>::Visit(const hb2dArc<T>& arc) {
    result = NewCopy<Pointer, hb2dGeometry<T>>(arc);
}

template <hbCoordinate T, template <class> class Pointer>
void hb2dGeometryCopyVisitor<T, Pointer>::Visit(const hb2dLine<T>& line) {
    result = NewCopy<Pointer, hb2dGeometry<T>>(line);
}

template <hbCoordinate T, template <class> class Pointer>
void hb2dGeometryCopyVisitor<T, Pointer>::Visit(const hb2dPoint<T>& point) {
    result = NewCopy<Pointer, hb2dGeometry<T>>(point);
}

template class hb2dGeometryCopyVisitor<double, misc::hbAutoPointer>;
template class hb2dGeometryCopyVisitor<double, boost::shared_ptr>;

misc::hbAutoPointer<hb2dGeometry<double>> CopyToAutoPointer(const hb2dGeometry<double>& geometry) {
    hb2dGeometryCopyVisitor<double, misc::hbAutoPointer> visitor;
    geometry.Accept(visitor);
    return visitor.GetResult();
}

boost::shared_ptr<hb2dGeometry<double>> CopyToSharedPtr(const hb2dGeometry<double>& geometry) {
    hb2dGeometryCopyVisitor<double, boost::shared_ptr> visitor;
    geometry.Accept(visitor);
    return visitor.GetResult();
}

} // namespace hbGeometryCopy

hb2dContour<double> ToContour(const hb2dContour<double>& contour) {
    return DeepCopyMembers(contour);
}

hb2dContour<double> ToContour(const hb2dGeometry<double>& geometry) {
    ContourOrSingleCopier copier;
    geometry.Accept(copier);
    hb2dContour<double> result;
    result.MoveMembersToEnd(copier.contour);
    return result;
}

std::vector<hb2dContour<double>> ToContours(const std::vector<hb2dContour<double>>& contours) {
    std::vector<hb2dContour<double>> copies(contours.size());
    for (std::size_t i = 0; i < contours.size(); ++i) {
        copies[i] = ToContour(contours[i]);
    }
    return copies;
}

} // namespace cadcam
