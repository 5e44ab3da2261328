/*
 * Answers yes-or-no questions about planar geometries. The kind tests send a small visitor that
 * sets a flag only for the wanted kind, and the box test compares the geometry's bounding box with
 * the one spanned by its end points. Both sequence forms share one template loop, as they differ
 * only in pointer type.
 */
#include "geometry/construction/hbGeometryUtils.h"

#include <algorithm>
#include <cmath>

#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam::hbGeometryUtils {

namespace {

constexpr double relativeBoxTolerance = 1e-12;

// Sets isKind when the visited geometry is of kind K; every other kind is ignored.
template <class K, class Base>
class hbIsGeometryVisitor : public Base {
public:
    using Base::Visit;

    // Passing Ignore as the base's handler makes the other kinds leave the flag false.
    hbIsGeometryVisitor() : Base(&Ignore) {}
    ~hbIsGeometryVisitor() override = default;

    void Visit(const K&) override { isKind = true; }

    bool isKind = false;

private:
    static void Ignore(const hb2dGeometry<double>&) {}
};

template <class K>
bool IsKind(const hb2dGeometry<double>& geometry) {
    hbIsGeometryVisitor<K, hb2dGeometryConstVisitorParam<double>> visitor;
    geometry.Accept(visitor);
    return visitor.isKind;
}

template <class Pointer>
bool AllPass(const std::vector<Pointer>& geometries) {
    for (const Pointer& geometry : geometries) {
        if (!IsBoxDefinedByEndpoints(*geometry)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsArc(const hb2dGeometry<double>& geometry) { return IsKind<hb2dArc<double>>(geometry); }

bool IsLine(const hb2dGeometry<double>& geometry) { return IsKind<hb2dLine<double>>(geometry); }

bool IsBoxDefinedByEndpoints(const hb2dGeometry<double>& geometry) {
    const hbTPoint2d<double>& S = geometry.GetStartPoint();
    const hbTPoint2d<double>& E = geometry.GetEndPoint();
    const hb2dBoundingBox<double>& box = geometry.GetBoundingBox();
    const hbTPoint2d<double> low(std::min(S.x, E.x), std::min(S.y, E.y));
    const hbTPoint2d<double> high(std::max(S.x, E.x), std::max(S.y, E.y));
    // The tolerance scales with the coordinates. If they are all 0 it is 0 too, and the
    // comparisons below still pass because they use <=.
    const double largest = std::max({std::abs(box.min.x), std::abs(box.min.y), std::abs(box.max.x), std::abs(box.max.y),
                                     std::abs(low.x), std::abs(low.y), std::abs(high.x), std::abs(high.y)});
    const double tolerance = largest * relativeBoxTolerance;
    // A quarter arc about the origin from (1, 0) to (0, 1) passes. The upper half circle from (1,
    // 0) to (-1, 0) fails, since its box reaches y = 1 while the end points stay at 0.
    return std::abs(low.x - box.min.x) <= tolerance && std::abs(low.y - box.min.y) <= tolerance &&
           std::abs(high.x - box.max.x) <= tolerance && std::abs(high.y - box.max.y) <= tolerance;
}

bool AllBoxesDefinedByEndpoints(const std::vector<misc::hbAutoPointer<hb2dGeometry<double>>>& geometries) {
    return AllPass(geometries);
}

bool AllBoxesDefinedByEndpoints(const std::vector<boost::shared_ptr<hb2dGeometry<double>>>& geometries) {
    return AllPass(geometries);
}

} // namespace cadcam::hbGeometryUtils
