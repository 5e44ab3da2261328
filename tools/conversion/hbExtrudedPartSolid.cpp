/*
 * Prepares turning outlines for extrusion, first by orienting the contour in its plane, then by
 * giving it depth along negative z.
 */
#include "tools/conversion/hbExtrudedPartSolid.h"

#include "geometry/hbMatrix3x3.h"
#include "geometry/transform/hbContourTransformation.h"

namespace cadcam {

hb2dContour<double> RotateContour180(const hb2dContour<double>& contour, int32_t mirrorFlag) {
    hbMatrix3x3<double> mirror;
    mirror[0][0] = mirrorFlag != 0 ? -1 : 1;
    // The right-hand factor acts first: with the flag set, (3, 2) becomes (-3, 2) and then (3,
    // -2).
    return TransformContour(contour, MakeRotationZ3x3(180) * mirror);
}

hbExtrudedSolidDefinition<double> MakeExtrudedPartSolid(const hb2dContour<double>& contour, double depth, double offset,
                                                        double profileTolerance, measures::hbUnitSystem units) {
    // Depth 5 and offset 2 give the extrusion vector (0, 0, -5) and the start position -2.
    return MakeExtrudedSolidDefinition({contour}, profileTolerance, {0, 0, -depth}, -offset, {0, 1, 0}, units);
}

} // namespace cadcam
