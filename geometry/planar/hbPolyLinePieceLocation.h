#pragma once
// Piece tests against a closed polyline Q: a segment AB (or every segment of a polyline P) is
// cut at its crossings with Q and at Q's vertices that lie on it, and the middle of every
// piece is located against Q (hbIsInside<double>::GetPointLocation, tolerance 1e-11, location
// codes 0 outside, 1 inside, 2 on the boundary). A piece between two equal cut parameters has
// its middle on the boundary.
//
// Parameters on AB are those of A + t (B - A): 0 at A, 1 at B. Q must be closed (first point
// equal to the last, exactly); an open Q raises "cadcam::hbIsInside<double>::GetPointLocation:
// Open polylines not supported" as soon as a middle is located. No state is kept.
#include <cstdint>
#include <vector>

#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

namespace hbIsIntersect {

// Walks the pieces [params[i-1], params[i]] of AB in order; true at the first piece whose
// middle has the given location, with t set to the piece's start parameter. Each pair must be
// ascending: a descending pair raises misc::hbException code 0
// "cadcam::hbIsIntersect::IsSomeOfDisjointSegmentsIn: Intersection parameters must be
// sorted!", unless a piece before it matched already. Fewer than 2 parameters: false.
bool IsSomeOfDisjointSegmentsIn(const hbTPoint2d<double>& A, const hbTPoint2d<double>& B,
                                const std::vector<double>& params, const hb2dPolyLine<double>& Q, int32_t location,
                                double& t);

// AB cut at 0, 1, its crossings with Q and Q's vertices on it (sorted, repetitions kept), then
// IsSomeOfDisjointSegmentsIn.
bool IsSomeOfSegmentIn(const hbTPoint2d<double>& A, const hbTPoint2d<double>& B, const hb2dPolyLine<double>& Q,
                       int32_t location, double& t);

// Whether some piece of some segment of P has the location; false for P of fewer than two
// vertices.
bool IsSomeOfPolyLineIn(const hb2dPolyLine<double>& P, const hb2dPolyLine<double>& Q, int32_t location);
bool IsSomeOfPolyLineOutside(const hb2dPolyLine<double>& P, const hb2dPolyLine<double>& Q);
bool IsSomeOfPolyLineInside(const hb2dPolyLine<double>& P, const hb2dPolyLine<double>& Q);

} // namespace hbIsIntersect

// Appends the parameters on AB of the polyline's vertices that lie on AB, in vertex order,
// unsorted, with repetitions (a closed polyline's first and last vertex give the same value
// twice). A vertex is on AB when its squared distance to the segment is at most tol^2, tol =
// 1e-12 times the largest absolute coordinate of AB's box and the polyline's box; its
// parameter is its projection on the line AB. Nothing when the boxes, AB's grown by tol, do
// not overlap.
void GetPolyLineVerticesOnSegment(const hbTPoint2d<double>& A, const hbTPoint2d<double>& B,
                                  const hb2dPolyLine<double>& polyLine, std::vector<double>& parameters);

} // namespace cadcam
