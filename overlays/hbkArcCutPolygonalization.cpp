/*
 * Turns a circular move into a polyline whose steps keep to a largest angle. The arc frame and the
 * step count come first, then the points are written in order from start to end.
 */
#include "overlays/hbkArcCutPolygonalization.h"

#include <cmath>

#include "foundation/hbException.h"
#include "overlays/hbkArcPlaneFrame.h"
#include "overlays/hbkStepCount.h"

namespace CalvexUtil {

void hbkArcCutPolygonalization::Polygonize(const cadcam::hbTPoint3d<float>& start,
                                           const cadcam::hbTPoint3d<float>& end,
                                           const cadcam::hbTPoint3d<float>& centre, cadcam::hbTPoint3d<float> normal,
                                           float stepAngleDegrees, cadcam::hb3dPolyLine<float>& polyline) {
    const float squared = cadcam::SquaredLength(normal);
    if (!(squared > 1e-12f)) {
        throw misc::hbException(0, L"CirclePlaneNormal must not be zero in hbkArcCutPolygonalization::Polygonize!");
    }
    normal /= -std::sqrt(squared);
    const hbkArcPlaneFrame arc = hbkArcPlaneFrame::Make(start, end, centre, normal);
    const float step = stepAngleDegrees * hbkPiF / 180.0f;
    // This call can raise an error, so it must stay ahead of the clearing of the points.
    const int32_t k = StepCount(arc.sweep, step, stepAngleDegrees, L"hbkArcCutPolygonalization::Polygonize");
    // A sweep of 90 degrees with steps of 20 gives k = 5 and inner points at 18, 36, 54 and 72
    // degrees.
    const int32_t m = k < 2 ? 1 : k;

    auto& points = polyline.GetPoints();
    points.clear();
    points.reserve(static_cast<std::size_t>(m) + 1);
    // Pushed directly because append compares with the last point and needs one to exist.
    points.push_back(start);
    const auto append = [&points](const cadcam::hbTPoint3d<float>& p) {
        if (!(cadcam::SquaredDistance(points.back(), p) <= 1e-12f)) {
            points.push_back(p);
        }
    };
    const float mf = static_cast<float>(m);
    for (int32_t i = 1; i < m; ++i) {
        const float f = static_cast<float>(i) / mf;
        const float r = arc.startRadius + (arc.endRadius - arc.startRadius) * f;
        const float z = arc.localStart.z + (arc.localEnd.z - arc.localStart.z) * f;
        const hbkVector3 local = arc.LocalPoint(arc.sweep * static_cast<float>(i) / mf, r, z);
        append(arc.frame.RotateVector(local) + centre);
    }
    // The given end is used rather than a computed one; if it coincides with the start and there
    // are no inner points, the polyline has a single point.
    append(end);
}

} // namespace CalvexUtil
