#pragma once
// Point helpers shared by the outlines of turning inserts and holders (lengths in the tool's
// units, angles as stated per function).
//
// AppendDistinctPoint appends p to the polyline unless the polyline's last point is the same
// point: squared distance at most 1e-24 (distance 1e-12). Every outline of inserts and holders
// is built through it, so no outline holds a zero-length edge.
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

inline void AppendDistinctPoint(hb2dPolyLine<double>& polyline, const hbTPoint2d<double>& p) {
    auto& points = polyline.GetPoints();
    if (points.empty() || !ArePointsCoincident(points.back(), p))
        points.push_back(p);
}

} // namespace cadcam
