#pragma once
// CalvexUtil::hbkArcCutPolygonalization::Polygonize: a circular move as a 3D polyline for the
// tool-path display, with the frame, radii and sweep of hbkArcPlaneFrame (counter-clockwise
// about the given normal from start to end; start and end in one direction give sweep 0).
//
// With sigma the largest step angle in degrees, k = ceil(sweep / (sigma pi / 180)) and the
// segment count m = 1 for k < 2, else k. The polyline's points are cleared, the start point is
// appended, then the inner points i = 1 .. m - 1 (angle sweep i / m, radius and local height
// blended by i / m), then the end point; a point within squared distance 1e-12 of the point
// appended last is left out. Cost O(m).
//
// Errors (misc::hbException, code 0): a normal of squared length <= 1e-12, "CirclePlaneNormal
// must not be zero in hbkArcCutPolygonalization::Polygonize!"; a start or end within 1e-6 of
// the rotation axis, "Can't simulate arcmove with endpoint on rotation-axis!"; a step angle
// that is not a positive number, or one so small that the arc would need more than 2^24
// segments. The polyline is left untouched when an error is raised.
#include "geometry/hbTPoint3d.h"
#include "geometry/spatial/hb3dPolyLine.h"

namespace CalvexUtil {

struct hbkArcCutPolygonalization {
    static void Polygonize(const cadcam::hbTPoint3d<float>& start, const cadcam::hbTPoint3d<float>& end,
                           const cadcam::hbTPoint3d<float>& centre, cadcam::hbTPoint3d<float> normal,
                           float stepAngleDegrees, cadcam::hb3dPolyLine<float>& polyline);
};

} // namespace CalvexUtil
