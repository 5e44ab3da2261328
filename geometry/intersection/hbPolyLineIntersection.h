#pragma once
// cadcam::hbIsIntersect: intersection questions in which a polyline takes part, or which need
// only yes or no and the parameters on one side. None keeps state.
//
// A polyline's segment i runs from vertex V(i) to V(i+1); no closing segment is implied (a
// closed polyline repeats its first vertex). A parameter on a segment or line is 0 at its
// start and 1 at its end; on an arc or contour it is that of GetIntersections. Parameter lists
// are only appended to, never cleared. Polylines without vertices meet nothing: every test
// here answers false for them and appends nothing.
//
// Exactness: the segment tests (IsIntersectSegments, the polyline pair search, the point test)
// decide in exact arithmetic, so a point 1e-300 off a segment is not on it; the geometry tests
// go through GetIntersections with its tolerances.
#include <vector>

#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam::hbIsIntersect {

using VertexIterator = hb2dPolyLine<double>::Points::const_iterator;

// Appends the parameter on g1 of every record of GetIntersections(g1, g2), in order; true when
// there was one. GetIntersections' errors pass through ("Not implemented" for a polyline or a
// point).
bool IsIntersect(const hb2dGeometry<double>& g1, const hb2dGeometry<double>& g2, std::vector<double>& parameters);

// The same for a line against an arc, through IntersectLineArc: parameters on the line.
bool IsIntersectLines(const hb2dLine<double>& line, const hb2dArc<double>& arc, std::vector<double>& parameters);

// Parameters on g of its intersections with every segment, segment by segment; an arc goes to
// IsIntersectArcPolyLine. Fewer than two vertices: false, nothing appended.
bool IsIntersectPolyLines(const hb2dGeometry<double>& g, const hb2dPolyLine<double>& polyLine,
                          std::vector<double>& parameters);

// Parameters on the arc of its intersections with every segment; in addition, the start
// vertex of each segment that lies within squared distance 1e-24 of the arc adds its arc
// parameter when the segment's own records hold none at that vertex (|parameter| <= 1e-12).
// The last vertex is never tested on its own; a crossing at an inner vertex found as the end
// of one segment and the start of the next is listed twice.
bool IsIntersectArcPolyLine(const hb2dArc<double>& arc, const hb2dPolyLine<double>& polyLine,
                            std::vector<double>& parameters);

// Parameters on the segment AB of its crossings with every segment of the polyline that it
// meets (the exact segment test), clamped to the overlap for collinear pieces; a vertex on AB
// is found once for every segment that touches it.
bool IsIntersectSegmentPolyLine(const hbTPoint2d<double>& A, const hbTPoint2d<double>& B,
                                const hb2dPolyLine<double>& polyLine, std::vector<double>& parameters);
bool IsIntersectSegmentPolyLine(const hb2dLine<double>& line, const hb2dPolyLine<double>& polyLine,
                                std::vector<double>& parameters);

// The exact closed segment test applied to the two lines' ends.
bool IsIntersectSegments(const hb2dLine<double>& line1, const hb2dLine<double>& line2);

// Whether two polylines have a common point (crossing, touching or collinear overlap); a
// one-vertex polyline is tested as a point on the other.
bool IsIntersectTwoPolyLines(const hb2dPolyLine<double>& polyLine1, const hb2dPolyLine<double>& polyLine2);

// The first pair of segments that meet, searched pairwise in polyLine1-major order and
// pruned by polyLine2's box per segment of polyLine1; on true, i1 and i2 stand on the first
// vertices of the two segments. A polyline of exactly one vertex raises misc::hbException
// code 0 "cadcam::hbIsIntersect::FindIntersection: FindIntersection can't proceed with
// single-point polylines.".
bool FindIntersection(const hb2dPolyLine<double>& polyLine1, const hb2dPolyLine<double>& polyLine2, VertexIterator& i1,
                      VertexIterator& i2);

// Whether the point lies on the polyline, exactly: equal to a one-vertex polyline's vertex, or
// with an exactly zero cross product on a segment between its ends.
bool IsPointOnPolyLine(const hbTPoint2d<double>& point, const hb2dPolyLine<double>& polyLine);

} // namespace cadcam::hbIsIntersect
