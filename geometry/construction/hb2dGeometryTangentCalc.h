#pragma once
// cadcam::hb2dGeometryTangentCalc<double>: the tangent direction of a line, an arc or a
// contour at a parameter t in [0, 1] (a fraction of the length, 0 at the start point).
//
// The direction is not normalised:
//  - line: end - start, at every t;
//  - arc: the radius vector at t turned by +90 degrees, negated for a negative sweep, so it has
//    the radius' length and points the way the arc travels. At t within 1e-12 of 0 or 1 the
//    stored end points are used; between them the start radius vector is turned by sweep * t
//    degrees with the fast cosine and sine kernels and rescaled to the radius;
//  - contour: the direction of the member that holds the length t * L, at its own parameter.
//
// Errors: t outside [0, 1] raises misc::hbRangeException<double> (0, 1, t); an arc whose start
// point is its centre, at an inner parameter, hbcadcamException 2189; an empty contour
// misc::hbException code 0 "Can't determine tangent for empty contour"; a contour whose
// members do not reach the length "Can't reach geometry with needed param"; a point, a
// polyline or a closed contour "Not implemented". A member's local parameter that lands a
// hair above 1 raises the member's range error.
#include "geometry/hbTPoint2d.h"
#include "geometry/planar/hb2dGeometryVisitorParam.h"
#include "geometry/planar/hbBoundedValue.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dGeometryTangentCalc {
public:
    class hbDirectionCalcVisitor : public hb2dGeometryConstVisitorParam<T> {
    public:
        using hb2dGeometryConstVisitorParam<T>::Visit;

        // Range-checks t (misc::hbRangeException<T>).
        explicit hbDirectionCalcVisitor(T t);
        ~hbDirectionCalcVisitor() override = default;

        void Visit(const hb2dContour<T>& contour) override;
        void Visit(const hb2dArc<T>& arc) override;
        void Visit(const hb2dLine<T>& line) override;

        const hbTPoint2d<T>& GetDirection() const { return direction; }

    private:
        hbTPoint2d<T> direction;
        // The tangent as a segment at the visited point: from the point along the direction
        // for t < 0.5, otherwise ending at the point.
        hb2dLine<T> tangentLine;
        hbBoundedValue<T> parameter{0, 1, 0};
    };

    // Lets the geometry accept a direction visitor for t and returns its direction.
    static hbTPoint2d<T> GetDirection(const hb2dGeometry<T>& geometry, T t);
};

extern template class hb2dGeometryTangentCalc<double>;

} // namespace cadcam
