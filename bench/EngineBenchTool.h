#pragma once
// The benchmark jobs' tool as the program hands it to the engine library: a generic revolved
// tool of radius 3 (or the one given) and 40 mm of flute, ball end or flat, with an arbor of diameter 20 and
// length 40 above it and a holder of diameter 40 and length 60 above that; and the pose of a
// point with the tool upright.
#include "engine/api/hbMotraxCalvex.h"
#include "engine/hbkLinearMove.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"

namespace calvex::bench {

inline hbkToolPointer JobTool(bool ball, double radius = 3) {
    using namespace cadcam;
    using Contour = hb2dContour<double>;
    Contour profile;
    auto line = [&](hbTPoint2d<double> a, hbTPoint2d<double> b) {
        profile.AddGeometry(Contour::GeometryPointer(new hb2dLine<double>(a, b)));
    };
    const double r = radius;
    if (ball)
        profile.AddGeometry(Contour::GeometryPointer(new hb2dArc<double>({0, r}, {0, 0}, {r, r}, false)));
    else
        line({0, 0}, {r, 0});
    line({r, ball ? r : 0.0}, {r, 40});
    line({r, 40}, {0, 40});
    hbToolShaft::Shaft shaft{misc::hbAutoPointer<hbToolPartDefinition<double>>(
        new hbCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(profile, measures::metric)))};
    return hbkToolPointer(new hbGenericRevolvedTool(CreateCylindricalHolder(40, 60, measures::metric),
                                                    CreateCylindricalArbor(20, 40, measures::metric), shaft,
                                                    measures::metric));
}

inline hbkMovePose Pose(const hbkVec3& p) { return {{float(p.x), float(p.y), float(p.z)}, {1, 0, 0, 0}}; }

} // namespace calvex::bench
