#pragma once
// WMAdapter::TriangulateOuterAndInners: the triangles of one planar region, an outer polygon
// with its holes, by Wild Magic's ear clipping (plain floating-point queries, epsilon 0).
//
// Input: closed polylines (last point equal to the first), the outer polygon first, then its
// holes, in any orientation. The outer polygon is passed counter-clockwise with its closing
// repeat, each hole clockwise without it. Output: the 2D triangles in the order the library
// returns them, each counter-clockwise in (x, y). The closing repeat of the outer polygon yields
// one triangle of zero area (two equal corners) that the caller's mesh builder drops.
//
// A degenerate polyline (fewer than 3 points, signed area exactly 0, bounding-box width or
// height at most 1e-12) is no error: the first one found empties the whole result. A polyline
// that is not closed raises hbcadcamException 2192 from the area.
//
// The library reports bad input by an assertion, not by an exception: it aborts the process on
// a hole that crosses or lies outside its outer polygon and silently gives a wrong region for a
// self-intersecting polygon, touching polygons or repeated points. So the region is checked
// first, and every failure raises hbWMException 7053 "Contour triangulation error" with the
// reason as its previous error:
//  - the checks of the polygon nesting (hbContourSetNesting.h): no polygon intersects itself
//    (a zero-length segment, as from a repeated point, is refused there too), no hole crosses
//    the outer polygon or a hole containing it, no two holes overlap;
//  - every hole lies directly inside the outer polygon: "WMAdapter::TriangulateOuterAndInners:
//    Inner polygon <i> does not lie directly inside the outer polygon." (i counting the
//    outer polygon as 0);
//  - no two polygons touch: "WMAdapter::TriangulateOuterAndInners: Polygons of one region must
//    not touch each other.".
// An exception thrown by the library itself also becomes 7053, without a previous error.
//
// Cost: the checks are quadratic in the number of polygons at worst; the ear clipping is
// quadratic in the number of points.
#include <array>
#include <span>
#include <vector>

#include "geometry/hbTPoint2d.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace WMAdapter {

// Three corners in order.
struct hb2dTriangle {
    std::array<cadcam::hbTPoint2d<double>, 3> corners;
    bool operator==(const hb2dTriangle&) const = default;
};

// The outer polygon first, then its holes.
using hbPolyLineRange = std::span<const cadcam::hb2dPolyLine<double>>;

std::vector<hb2dTriangle> TriangulateOuterAndInners(hbPolyLineRange polyLines);

} // namespace WMAdapter
