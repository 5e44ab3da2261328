#pragma once
// cadcam::hb2dOffsetGeometry: one offset piece of the contour offsetter with its origin.
//
// An edge offset (a line or arc lying |d| from one input geometry) has junctionVertex -1 and
// generatingIndex the index of that geometry among the offset graph's generating geometries.
// A junction arc (radius |d| about a vertex, or half of a full circle about an isolated
// vertex) has junctionVertex the index of that vertex among the graph's points and
// generatingIndex -1. Exactly one of the two indices is -1. The distance check of the graph
// ignores the origin of the piece when it decides whether a point lies too close to the input.
#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "geometry/planar/hb2dGeometry.h"

namespace cadcam {

struct hb2dOffsetGeometry {
    boost::shared_ptr<hb2dGeometry<double>> geometry;
    int64_t junctionVertex = -1;
    int64_t generatingIndex = -1;
};

} // namespace cadcam
