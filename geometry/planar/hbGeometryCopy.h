#pragma once
// Deep copies of planar geometries held through the base class (double).
//
// Contours share their members when copied; algorithms that change geometries need copies of
// their own. hbGeometryCopy::hb2dGeometryCopyVisitor<double, Pointer> is a const visitor that
// makes a new object of the visited kind and holds it in `result`, a shared pointer of the
// kind Pointer (misc::hbAutoPointer or boost::shared_ptr); every visit replaces the result.
// Contours and closed contours are copied member by member, recursively, so that the copy
// shares nothing with the source; the members of a copied contour are held by
// misc::hbAutoPointer in both variants, since that is what contours hold. A free-form curve
// raises misc::hbException code 0 "Not implemented"; an empty member pointer raises "Accessing
// HB_NULL pointer" and the partly built copy is released; range errors of the arc copy
// propagate.
#include <vector>

#include <boost/shared_ptr.hpp>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dClosedContour.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dFreeFormCurve.h"
#include "geometry/planar/hb2dGeometryVisitor.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

namespace hbGeometryCopy {

template <hbCoordinate T, template <class> class Pointer>
class hb2dGeometryCopyVisitor : public hb2dGeometryConstVisitor<T> {
public:
    using GeometryPointer = Pointer<hb2dGeometry<T>>;

    void Visit(const hb2dFreeFormCurve<T>& curve) override;
    // Same points; the copy's box is empty until read.
    void Visit(const hb2dPolyLine<T>& polyLine) override;
    // A new closed contour of deep copies of the members.
    void Visit(const hb2dClosedContour<T>& contour) override;
    // A new contour of deep copies of the members.
    void Visit(const hb2dContour<T>& contour) override;
    // Values range-checked again; centre, caches, flags and direction copied.
    void Visit(const hb2dArc<T>& arc) override;
    // Ends, box and box state copied.
    void Visit(const hb2dLine<T>& line) override;
    // Same point; the copy's box is empty until read.
    void Visit(const hb2dPoint<T>& point) override;

    // A further owner of the current copy (empty before the first visit).
    GeometryPointer GetResult() const { return result; }

private:
    GeometryPointer result;
};

extern template class hb2dGeometryCopyVisitor<double, misc::hbAutoPointer>;
extern template class hb2dGeometryCopyVisitor<double, boost::shared_ptr>;

// A deep copy of any geometry in a new shared object.
misc::hbAutoPointer<hb2dGeometry<double>> CopyToAutoPointer(const hb2dGeometry<double>& geometry);
boost::shared_ptr<hb2dGeometry<double>> CopyToSharedPtr(const hb2dGeometry<double>& geometry);

} // namespace hbGeometryCopy

// A new contour whose members are deep copies of the contour's members, in order; its box is
// rebuilt on first read.
hb2dContour<double> ToContour(const hb2dContour<double>& contour);
// A new contour from any geometry: a contour (or closed contour) is copied member by member as
// above; any other geometry becomes a contour of one member, a deep copy of it.
hb2dContour<double> ToContour(const hb2dGeometry<double>& geometry);
// One ToContour per contour, in order.
std::vector<hb2dContour<double>> ToContours(const std::vector<hb2dContour<double>>& contours);

} // namespace cadcam
