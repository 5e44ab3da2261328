#pragma once
// The pieces with which a turning tool's insert and holder outlines become extruded solids.
#include "foundation/hbMeasures.h"
#include "geometry/planar/hb2dContour.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"

namespace cadcam {

// The contour turned by 180 degrees about the origin, mirrored first in x when the flag is
// non-zero: a non-zero flag maps (x, y) to (x, -y), a zero flag to (-x, -y) (up to the
// rounding of sin 180 degrees).
hb2dContour<double> RotateContour180(const hb2dContour<double>& contour, int32_t mirrorFlag);

// An extruded solid of one copy of the contour, polygonized at profileTolerance, extruded by
// (0, 0, -depth) from the start position -offset with the section direction (0, 1, 0), in the
// given units. Errors of MakeExtrudedSolidDefinition pass through.
hbExtrudedSolidDefinition<double> MakeExtrudedPartSolid(const hb2dContour<double>& contour, double depth, double offset,
                                                        double profileTolerance, measures::hbUnitSystem units);

} // namespace cadcam
