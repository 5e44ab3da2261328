#pragma once
// intersect::hb2dGeometryEqualityChecker<const G>: const visitors that tell whether the visited
// geometry equals a reference geometry exactly (no tolerance), as the cutters' boundary tests
// need. The reference is copied.
//
//  - G = hb2dArc<double>: a visited arc is equal when its centre x, centre y and radius are
//    those of the reference (same circle; span and direction do not matter); a line never is.
//  - G = hb2dLine<double>: a visited line is equal when its start and end points are those of
//    the reference, or the reference's end and start (either direction); an arc never is.
// The result is false until a visit. Other kinds raise misc::hbException code 0 "Not
// implemented".
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace intersect {

template <class G>
class hb2dGeometryEqualityChecker;

template <>
class hb2dGeometryEqualityChecker<const cadcam::hb2dArc<double>> : public cadcam::hb2dGeometryConstVisitorParam<double> {
public:
    explicit hb2dGeometryEqualityChecker(const cadcam::hb2dArc<double>& reference)
        : cadcam::hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented), arc(reference) {}

    using cadcam::hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const cadcam::hb2dArc<double>& other) override;
    void Visit(const cadcam::hb2dLine<double>&) override { result = false; }

    bool GetResult() const { return result; }

private:
    cadcam::hb2dArc<double> arc;
    bool result = false;
};

template <>
class hb2dGeometryEqualityChecker<const cadcam::hb2dLine<double>>
    : public cadcam::hb2dGeometryConstVisitorParam<double> {
public:
    explicit hb2dGeometryEqualityChecker(const cadcam::hb2dLine<double>& reference)
        : cadcam::hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented), line(reference) {}

    using cadcam::hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const cadcam::hb2dArc<double>&) override { result = false; }
    void Visit(const cadcam::hb2dLine<double>& other) override;

    bool GetResult() const { return result; }

private:
    cadcam::hb2dLine<double> line;
    bool result = false;
};

} // namespace intersect
