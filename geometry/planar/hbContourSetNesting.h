#pragma once
// Nesting of a set of closed polygons (closed polylines) that describes a planar region: outer
// boundaries, holes inside them, islands inside holes.
//
// A polygon is referred to by its index in the set. Its container is the polygon that directly
// contains it: the one of smallest area among those that contain it (touching allowed,
// hbIsInside<double>::IsPolygonInsidePolygon); polygons of equal area are candidates only for
// those of smaller index. A polygon without container is its own container. Its depth is the
// number of container steps to a polygon that is its own container (0 at the top).
// Orientation does not matter; areas are absolute.
//
// Checks (when asked for): no polygon intersects itself ("Input polygon must not have
// selfintersections."), a polygon and a polygon containing it do not cross ("Contours must not
// have intersection."), and two polygons of the same container do not overlap ("Contours must
// not have common area."). All errors are misc::hbException code 0 with the text alone; every
// check runs before anything is written. Areas are computed for all polygons first: a polygon
// that is not closed raises hbcadcamException 2192, an empty one 2190, checks on or off.
//
// Cost: the container search is quadratic in the number of polygons at worst (each pair test
// linear in their sizes), cut short by sorting by area.
#include <cstdint>
#include <vector>

#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

using hbPolygonSet = std::vector<hb2dPolyLine<double>>;

// The absolute area of a polygon with its index; ordered by area, then index.
struct hbPolygonArea {
    double area = 0;
    uint64_t index = 0;
    bool operator<(const hbPolygonArea& other) const {
        return area < other.area || (area == other.area && index < other.index);
    }
};

// One record per polygon, in input order.
std::vector<hbPolygonArea> GetPolygonAreas(const hbPolygonSet& polygons);
// The container of every polygon (see the top of the file).
std::vector<uint64_t> FindContainingPolygons(const hbPolygonSet& polygons, bool checks);
// The depth of every polygon.
std::vector<uint64_t> ComputeNestingDepths(const hbPolygonSet& polygons, bool checks);

// Raises when outer and inner cross: some piece of inner lies inside outer and some outside
// (pieces cut at their crossings, middles located at tolerance 1e-11). Nothing when either is
// empty. Outer not closed (exactly) raises "Outer contour must be closed.", inner not closed
// "Inner contour must be closed.".
void CheckContourPair(const hb2dPolyLine<double>& outer, const hb2dPolyLine<double>& inner);
// Raises when two polygons with the same container have some piece of one inside the other.
// Polygons without container are not compared.
void CheckSiblingsCommonArea(const hbPolygonSet& polygons, const std::vector<uint64_t>& containers);

// The polygons grouped by nesting: every polygon whose depth modulo period is 0 (period 0: the
// depth itself) starts a group, and every other polygon joins the group of the nearest such
// polygon that contains it. Groups are numbered by their first polygon's index; members keep
// the input order. levels receives, per group, the depth modulo period of each member (with
// period 2: 0 for the outer boundary, 1 for its holes). An empty set gives no groups and
// leaves levels as it was.
std::vector<hbPolygonSet> GroupOuterAndInnerPolygons(const hbPolygonSet& polygons, uint64_t period,
                                                      std::vector<std::vector<uint64_t>>& levels, bool checks);

// The polygons of level 0, respectively of another level, in input order. Empty levels: the
// depths of ComputeNestingDepths without checks are taken. Levels of another count than the
// polygons raise misc::hbException code 0 naming both counts.
hbPolygonSet GetOuterPolygons(const hbPolygonSet& polygons, const std::vector<uint64_t>& levels);
hbPolygonSet GetInnerPolygons(const hbPolygonSet& polygons, const std::vector<uint64_t>& levels);

} // namespace cadcam
