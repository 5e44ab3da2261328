#pragma once
// cadcam::hb2dOffsetGeometry: one offset piece of the contour offsetter with its origin.
//
// An edge offset (a line or arc lying |d| from one input geometry) has junctionVertex -1 and
// generatingIndex the index of that geometry among the offset graph's generating geometries.
// A junction arc (radius |d| about a vertex, or half of a full circle about an isolated
// vertex) has junctionVertex the index of that vertex among the graph's points and
// generatingIndex -1. Exactly one of the two indices is -1. The distance check of the graph
// ignores the origin of the piece when it decides whether a point lies too close to the input.
//
// side says where an edge offset lies against the material, as the edge's orientation tells
// (the material on its left): on the side the offset keeps (outside for d > 0, inside for
// d < 0: the offset by d along the edge's right normal), on the other side (the offset by -d),
// or unknown. A junction arc lies on the kept side where only lines, each added once, leave
// its vertex, and its side is unknown elsewhere (an arc leaving the vertex can bend into the
// gap); the offsets of an edge added in both directions (material on both sides or on neither)
// and the circles about isolated vertices have no side either.
#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "geometry/planar/hb2dGeometry.h"

namespace cadcam {

enum class hbOffsetSide { unknown, kept, other };

struct hb2dOffsetGeometry {
    boost::shared_ptr<hb2dGeometry<double>> geometry;
    int64_t junctionVertex = -1;
    int64_t generatingIndex = -1;
    hbOffsetSide side = hbOffsetSide::unknown;
};

} // namespace cadcam
