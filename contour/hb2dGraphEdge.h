#pragma once
// cadcam::hb2dGraphEdge: a directed edge of the contour offset graph.
//
// The geometry (a line or an arc, shared) runs from the point of vertex `from` to the point of
// vertex `to`, bit for bit. A forward edge has the material on its left; its twin is the
// reversed copy, running the other way.
#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "geometry/planar/hb2dGeometry.h"

namespace cadcam {

struct hb2dGraphEdge {
    uint64_t from = 0;
    uint64_t to = 0;
    boost::shared_ptr<hb2dGeometry<double>> geometry;
};

} // namespace cadcam
