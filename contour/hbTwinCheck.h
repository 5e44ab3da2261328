#pragma once
// Twin checks of planar geometries: cadcam::IsTwin and its two visitors.
//
// Two geometries are twins when they are of the same kind and describe the same curve in the
// same direction, within a tolerance relative to the size of their coordinates:
//  - lines: the tolerance is 1e-12 times the largest absolute coordinate of the two bounding
//    boxes; the starts agree within it in x and in y, and so do the ends. A line and its
//    reverse are not twins.
//  - arcs: the size of an arc is max(|centre x|, |centre y|) + radius, the tolerance 1e-12
//    times the larger size. Starts, ends and middle points agree within it in x and in y, and
//    the sweeps seen along each arc's direction have the same sign (+1, -1 or 0). The middle
//    point is the circle's point at the middle angle of the arc, whichever its direction, so
//    an arc and its reverse (starts and sweep signs differ) or two arcs between the same ends
//    on opposite sides of the circle (middles differ) are not twins.
//  - contours: the same number of members and member k of one a twin of member k of the
//    other, in order; two empty contours are twins. An empty member pointer raises
//    misc::hbException code 0 "Accessing HB_NULL pointer".
//  - points are never twins, not even a point and itself; the offset graph compares lines and
//    arcs only.
// Geometries of different kinds are never twins. A polyline, a closed contour or a free-form
// curve on either side raises misc::hbException code 0 "Not implemented". The answer does not
// depend on the order of the two geometries. Nothing is allocated; the visitors live on the
// caller's stack.
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

// Whether a and b are twins (see the top of the file).
bool IsTwin(const hb2dGeometry<double>& a, const hb2dGeometry<double>& b);

// Compares its template geometry of kind T (hb2dPoint, hb2dLine, hb2dArc or hb2dContour of
// double) with the geometry it visits: the rule of T for a visited geometry of the same kind,
// false for the other kinds named here, "Not implemented" for the rest. The template is not
// owned. The result is false until a visit.
template <class T>
class IsTemplateGeometryWithinToleranceVisitor : public hb2dGeometryConstVisitorParam<double> {
public:
    explicit IsTemplateGeometryWithinToleranceVisitor(const T* templateGeometry)
        : hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented), geometry(templateGeometry) {}
    ~IsTemplateGeometryWithinToleranceVisitor() override = default;

    using hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const hb2dContour<double>& contour) override;
    void Visit(const hb2dArc<double>& arc) override;
    void Visit(const hb2dLine<double>& line) override;
    void Visit(const hb2dPoint<double>& point) override;

    bool GetResult() const { return result; }

private:
    const T* geometry;
    bool result = false;
};

extern template class IsTemplateGeometryWithinToleranceVisitor<hb2dPoint<double>>;
extern template class IsTemplateGeometryWithinToleranceVisitor<hb2dLine<double>>;
extern template class IsTemplateGeometryWithinToleranceVisitor<hb2dArc<double>>;
extern template class IsTemplateGeometryWithinToleranceVisitor<hb2dContour<double>>;

// Holds the first geometry (not owned); visiting the second one lets the first accept the
// within-tolerance visitor of the second one's kind, with the second as its template, and
// takes its result. False until a visit.
template <class T>
class TwinCheckVisitor;

template <>
class TwinCheckVisitor<double> : public hb2dGeometryConstVisitorParam<double> {
public:
    explicit TwinCheckVisitor(const hb2dGeometry<double>* firstGeometry)
        : hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented), first(firstGeometry) {}
    ~TwinCheckVisitor() override = default;

    using hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const hb2dContour<double>& contour) override;
    void Visit(const hb2dArc<double>& arc) override;
    void Visit(const hb2dLine<double>& line) override;
    void Visit(const hb2dPoint<double>& point) override;

    bool GetResult() const { return result; }

private:
    template <class T>
    void Compare(const T& second);

    const hb2dGeometry<double>* first;
    bool result = false;
};

} // namespace cadcam
