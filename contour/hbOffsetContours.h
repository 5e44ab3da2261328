#pragma once
// The offsetting entry points of the contour library: cadcam::OffsetContours and
// cadcam::OffsetContourSet here, and hb2dPolygonOffseter::OffsetGeometryWithCutters
// (hb2dPolygonOffseter.h, included). The tool-mesh builders grow or shrink tool outlines with
// them.
//
// Two offsetters, two sign conventions:
//  - contour offsetter (OffsetContours, OffsetContourSet): the material is what the closed
//    input encloses by the even-odd rule (a point is inside when a ray from it crosses the
//    contours an odd number of times). A positive distance grows the material, a negative one
//    shrinks it. The orientation of the input is ignored. The result is closed contours of
//    lines and arcs at |d| from the input, arcs of radius |d| at the convex corners.
//  - polygon offsetter (OffsetGeometryWithCutters): the offset lies to the right of the
//    polyline's direction of travel when the offsetter's positive side is set, to the left
//    when it is clear; the distance passed is never negative. The result runs with the input.
//    For a closed counterclockwise polyline the positive side is the outside; a caller with a
//    signed distance d sets the positive side when d > 1e-12 and passes |d|.
// A distance whose absolute value is at most 1e-12 is no offset: the entry points then copy.
// Distances are in model units. The inputs never change; every error is an exception and no
// partial result is returned.
#include <vector>

#include "contour/hb2dPolygonOffseter.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

// The closed contours offset by the signed distance d with the contour offsetter
// (hb2dContourOffsetter::Offset). |d| <= 1e-12: deep copies of the contours, member by member,
// with no check at all (an open contour is copied too). The contour offsetter's errors (open
// contours, failed graph checks, open results) pass through unchanged.
std::vector<hb2dContour<double>> OffsetContours(const std::vector<hb2dContour<double>>& contours, double d);

// The closed polylines offset by the signed distance d with the contour offsetter.
// |d| <= 1e-12, or no polylines: one contour per polyline, one line per pair of consecutive
// points (a single point gives a point member), nothing simplified. Otherwise every polyline
// is copied and simplified at 1e-7 (SimplifyPolyLineInPlace, start not kept), the copies are
// turned into contours of lines, and the result is OffsetContours of those with d.
std::vector<hb2dContour<double>> OffsetContourSet(const std::vector<hb2dPolyLine<double>>& polyLines, double d);

} // namespace cadcam
