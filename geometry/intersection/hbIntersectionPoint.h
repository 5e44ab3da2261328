#pragma once
// cadcam::hbIsIntersect::IntersectionPoint<T>: one common point of two planar geometries, with
// the point's parameter on each (only T = double is used).
//
// Parameters run from 0 at a geometry's start point to 1 at its end point: linear along a
// line; the fraction of the sweep along an arc, as seen along its direction; for a contour the
// length travelled from its start over its total length. They lie in [0, 1] up to rounding.
#include <vector>

#include "geometry/hbTPoint2d.h"

namespace cadcam::hbIsIntersect {

template <hbCoordinate T>
struct IntersectionPoint {
    T firstParameter = 0;
    T secondParameter = 0;
    hbTPoint2d<T> point;

    bool operator==(const IntersectionPoint&) const = default;
};

} // namespace cadcam::hbIsIntersect

namespace cadcam {

// The records of one intersection query, in the order the query found them; repeated points
// stay in the list.
using hbIntersectionList = std::vector<hbIsIntersect::IntersectionPoint<double>>;

// Exchanges firstParameter and secondParameter in every record.
void ExchangeParameters(hbIntersectionList& records);

} // namespace cadcam
