#pragma once
// The raw offset of the polygon offsetter as plain values: one record per element of the
// closed or open chain that moves every segment of a polyline by x along its unit right normal
// and joins two moved segments by a corner arc of radius x where the right side is convex.
//
// Elements come in chain order: the moved segment k, then the element of the corner after it
// (of a closed polyline also after the last segment). A corner element is an arc (centre the
// corner point, radius x, counterclockwise from the end of the moved segment before it to the
// start of the one after it, start angle and sweep in degrees) or, where the corner gets no
// arc, a link: the straight join from the end of the moved segment before to the start of the
// one after. Links are not part of the offset; they close the chain for a caller that needs
// it closed, and a corner whose two moved ends coincide bit for bit gets none. The offset's
// members are the lines and arcs, built with exactly these values, so every user of the
// records sees the same bits.
//
// Errors: a segment of zero length raises hbcadcamException 2189 ("Can't normalize null
// vector.").
#include <vector>

#include "geometry/hbTPoint2d.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

struct hbPolygonRawOffsetElement {
    enum class Kind { line, arc, link };
    Kind kind = Kind::line;
    hbTPoint2d<double> start;
    hbTPoint2d<double> end;
    // Arcs only: the corner point, the radius x, the start angle and the (positive) sweep in
    // degrees.
    hbTPoint2d<double> centre;
    double radius = 0;
    double startAngle = 0;
    double sweep = 0;
};

// The raw offset of the polyline by x > 0 to its right, links included; empty for fewer than
// two points. A polyline is closed when its first point equals its last exactly.
std::vector<hbPolygonRawOffsetElement> MakePolygonRawOffset(const hb2dPolyLine<double>& polyLine, double x);
// The same into elements, cleared first (its capacity is kept).
void MakePolygonRawOffset(const hb2dPolyLine<double>& polyLine, double x, std::vector<hbPolygonRawOffsetElement>& elements);

} // namespace cadcam
