#pragma once
// The turning jobs' tools as the program hands them to the engine library: closed polygons in
// the tool frame's x-z plane extruded into generic extruded tools, and the roughing job's 80-degree
// diamond insert with its holder (TurningJobs.h).
#include <vector>

#include "TurningJobs.h"
#include "engine/api/hbMotraxCalvex.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"

namespace calvex::bench {

inline cadcam::hb2dContour<double> Polygon(const std::vector<cadcam::hbTPoint2d<double>>& points) {
    using Contour = cadcam::hb2dContour<double>;
    Contour c;
    for (std::size_t k = 0; k < points.size(); ++k)
        c.AddGeometry(Contour::GeometryPointer(
            new cadcam::hb2dLine<double>(points[k], points[(k + 1) % points.size()])));
    return c;
}

inline cadcam::hb2dContour<double> Polygon(const TurningOutline& outline) {
    std::vector<cadcam::hbTPoint2d<double>> points;
    for (std::size_t k = 0; k < outline.u.size(); ++k)
        points.push_back({outline.u[k], outline.v[k]});
    return Polygon(points);
}

inline hbkToolPointer RoughingTool() {
    using namespace cadcam;
    const hbCuttingPartDefinition<double> insert(
        MakeExtrudedSolidDefinition({Polygon(RoughingInsert())}, 1e-4, {0, 0, 5}, 0, measures::metric));
    const hbHolderDefinition<double> holder(
        MakeExtrudedSolidDefinition({Polygon(RoughingHolder())}, 1e-4, {0, 0, 20}, 0, measures::metric));
    return hbkToolPointer(new hbGenericExtrudedTool(insert, holder, measures::metric));
}

// The pose of the tool's point at distance x from the rotary axis z and at z along it.
inline hbkMovePose TurningPose(double x, double z) { return {{float(x), 0, float(z)}, {1, 0, 0, 0}}; }

} // namespace calvex::bench
