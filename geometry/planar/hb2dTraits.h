#pragma once
// cadcam::hb2dTraits<T>: the types of the planar family gathered for algorithms written once
// over a family (T float or double).
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

template <hbCoordinate T>
struct hb2dTraits {
    using Coordinate = T;
    using Point = hbTPoint2d<T>;
    using Geometry = hb2dGeometry<T>;
    using ConstVisitorParam = hb2dGeometryConstVisitorParam<T>;
    using FreeFormCurve = hb2dFreeFormCurve<T>;
    using PolyLine = hb2dPolyLine<T>;
    using ClosedContour = hb2dClosedContour<T>;
    using Contour = hb2dContour<T>;
    using Arc = hb2dArc<T>;
    using Line = hb2dLine<T>;
    using PointGeometry = hb2dPoint<T>;
};

} // namespace cadcam
