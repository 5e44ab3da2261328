#pragma once
// cadcam::hbGeometryUtils: small questions asked of a single planar geometry.
//
// IsArc and IsLine answer by visiting the geometry (a closed contour, seen as a closed
// contour, is neither). IsBoxDefinedByEndpoints tells whether the geometry's bounding box is
// the box of its start and end points within a relative tolerance: 1e-12 times the largest
// absolute coordinate of the two boxes. A line always passes; an arc passes when it crosses no
// multiple of 90 degrees between its ends, i.e. when it is monotone in x and y. The sequence
// forms stop at the first geometry that fails; an empty sequence passes.
#include <vector>

#include <boost/shared_ptr.hpp>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dGeometry.h"

namespace cadcam::hbGeometryUtils {

bool IsArc(const hb2dGeometry<double>& geometry);
bool IsLine(const hb2dGeometry<double>& geometry);

bool IsBoxDefinedByEndpoints(const hb2dGeometry<double>& geometry);

// An empty pointer raises misc::hbException code 0 "Accessing HB_NULL pointer".
bool AllBoxesDefinedByEndpoints(const std::vector<misc::hbAutoPointer<hb2dGeometry<double>>>& geometries);
bool AllBoxesDefinedByEndpoints(const std::vector<boost::shared_ptr<hb2dGeometry<double>>>& geometries);

} // namespace cadcam::hbGeometryUtils
