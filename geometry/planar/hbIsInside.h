#pragma once
// cadcam::hbIsInside<double>: where a plane point lies against a closed boundary.
//
// Locations are the codes of hbPointLocation.h: 0 outside, 1 inside, 2 on the boundary
// within the tolerance (absolute, length units). Inside and outside come from the parity of
// the crossings of a horizontal ray from the point towards +x; a vertex on the ray counts for
// the boundary pieces whose upper end it is, so a boundary passing through it counts once and
// one touching it from below twice or never. Orientation of the boundary does not matter.
//
// Two boundary forms: a closed polyline (first point equal to the last, exactly), and a set of
// lines and arcs, as a vector or in a bounding-box tree, whose arcs are monotone in x and y
// (SplitContourAtExtremumPoints). Errors are misc::hbException, code 0, with the where-text
// "cadcam::hbIsInside<double>::<operation>: ".
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <vector>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/planar/hbBoundingBoxesTree.h"
#include "geometry/predicates/hbPointLocation.h"

namespace cadcam {

template <class T>
class hbIsInside;

template <>
class hbIsInside<double> {
public:
    using Point = hbTPoint2d<double>;
    using SharedGeometries = std::vector<boost::shared_ptr<hb2dGeometry<double>>>;
    using SharedTree = hbBoundingBoxesTree<hb2dGeometry<double>, boost::shared_ptr>;
    using AutoTree = hbBoundingBoxesTree<hb2dGeometry<double>, misc::hbAutoPointer>;

    // The location of the point against a closed polyline. A polyline of one point is a point:
    // 2 within the tolerance of it, else 0. A point within the tolerance of a segment is on the
    // boundary. An open polyline raises "Open polylines not supported"; an empty one raises
    // hbcadcamException 2190. O(n).
    static int32_t GetPointLocation(const Point& point, const hb2dPolyLine<double>& polygon, double tolerance);

    // Whether the inner polygon lies inside the closed outer polygon, touching allowed: no
    // inner point outside it. An empty outer polygon gives false; an outer polygon of one
    // point contains only the same one-point polygon. Inner segments that cross outer ones
    // inside both (by more than 1e-12 of their parameters) give false at once; where the two
    // touch or the inner polygon starts on the outer boundary, the inner polygon is cut at its
    // contacts and the middle of every piece must not lie outside (tolerance 1e-11). An empty
    // inner polygon raises "IsPolygonInsidePolygon: empty inner polygon isn't supported.", an
    // open outer one "IsPolygonInsidePolygon: provided outer polygon is open.". O(n m).
    static bool IsPolygonInsidePolygon(const hb2dPolyLine<double>& outer, const hb2dPolyLine<double>& inner);

    // Counts, over every geometry of the vector, the crossings of the ray and the geometries
    // within the tolerance of the point (those are not crossings). Every geometry's box must be
    // spanned by its end points (lines, points, monotone arcs), else raises "Bad input
    // geomteries. Extremum points of every geometry must be in the endpoints."; a kind other
    // than line or arc whose crossing must be computed raises "Not implemented".
    static void CountRightRayIntersection(const Point& point, const SharedGeometries& geometries, double tolerance,
                                          uint64_t& crossings, uint64_t& onBoundary);
    // 2 when some geometry is within the tolerance, else the parity of the crossings.
    static int32_t GetPointLocationByRayCount(const Point& point, const SharedGeometries& geometries,
                                              double tolerance);

    // The same counts over the leaves of a built tree whose boxes meet the band of half-height
    // tolerance around the ray; the leaves are not checked (their arcs must be monotone).
    static void CountRightRayIntersectionInTree(const Point& point, const SharedTree& tree, double tolerance,
                                                uint64_t& crossings, uint64_t& onBoundary);
    // The location from such counts over a built tree of misc::hbAutoPointer leaves.
    static int32_t CountRightRayIntersectionInTree(const Point& point, const AutoTree& tree, double tolerance);
};

} // namespace cadcam
