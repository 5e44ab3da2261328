#pragma once
// cadcam::IntersectionVisitor<T, G>: the visitors of the double dispatch of GetIntersections
// (only T = double is used). G is the kind of the held geometry: hb2dGeometry<T> (any kind,
// the first visit), hb2dLine<T>, hb2dArc<T> or hb2dContour<T> (the second visit).
//
// Every Visit replaces the content of the output list with records whose firstParameter
// refers to the visited geometry and whose secondParameter refers to the held one. Lines,
// arcs and contours are visited; every other kind reaches the default handler, which raises
// misc::hbException code 0 "Not implemented". Neither the list nor the held geometry is
// owned.
#include "geometry/intersection/hbIntersectionPoint.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

template <hbCoordinate T, class G>
class IntersectionVisitor : public hb2dGeometryConstVisitorParam<T> {
public:
    using hb2dGeometryConstVisitorParam<T>::Visit;

    IntersectionVisitor(const G& held, std::vector<hbIsIntersect::IntersectionPoint<T>>& records)
        : hb2dGeometryConstVisitorParam<T>(&hb2dGeometryConstVisitorParam<T>::RaiseNotImplemented),
          output(&records),
          heldGeometry(&held) {}
    ~IntersectionVisitor() override = default;

    void Visit(const hb2dContour<T>& visited) override;
    void Visit(const hb2dArc<T>& visited) override;
    void Visit(const hb2dLine<T>& visited) override;

private:
    std::vector<hbIsIntersect::IntersectionPoint<T>>* output;
    const G* heldGeometry;
};

extern template class IntersectionVisitor<double, hb2dGeometry<double>>;
extern template class IntersectionVisitor<double, hb2dLine<double>>;
extern template class IntersectionVisitor<double, hb2dArc<double>>;
extern template class IntersectionVisitor<double, hb2dContour<double>>;

} // namespace cadcam
