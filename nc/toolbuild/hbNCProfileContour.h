#pragma once
// Planar contours from the profile elements of a statement (tool parts given inline).
//
// Coordinates are those of a half-profile in the tool's millimetres: x is the distance from the
// tool axis, y the height along it. A line element runs from (x1, y1) to (x2, y2); an arc
// element has centre (x1, y1), radius x2, start angle y2 and sweep sweepAngle, in degrees,
// counter-clockwise for a positive sweep.
#include "geometry/planar/hb2dContour.h"
#include "nc/instructions/hbNCProfileElement.h"

namespace CalvexUtil {

// Replaces the members of contour by one new line or arc per element, in element order (its box
// is marked for recomputation). Nothing joins the elements: gaps stay, no closing line is
// added, and the elements may run in any direction.
// Errors: an element of another type raises misc::hbException code 0 "Unknown error." and an
// arc whose radius, start angle or sweep is out of range raises the arc's range error; the
// members made from the elements before the failing one stay in the contour.
void BuildProfileContour(const hbNCProfileContour& elements, cadcam::hb2dContour<double>& contour);

} // namespace CalvexUtil
