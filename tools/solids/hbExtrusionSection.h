#pragma once
// cadcam::hbExtrusionSection<Geometry>: the planar section of an extruded solid: geometries
// held by value (contours, or the closed outline polylines made from them), the start
// position of the extrusion (a length along the extrusion's depth axis, default 0) and the
// section direction (default (0, 1, 0)), which names the axis of space that the extrusion's
// depth runs along (see hbExtrudedSolidDefinition).
#include <vector>

#include "geometry/hbTPoint3d.h"

namespace cadcam {

template <class Geometry>
struct hbExtrusionSection {
    std::vector<Geometry> geometries;
    double startPosition = 0;
    hbTPoint3d<double> direction{0, 1, 0};
};

} // namespace cadcam
