#pragma once
// Conversion of polylines into contours of lines.
//
// A polyline of n >= 2 points becomes n - 1 new hb2dLine<double> members, each from one point
// to the next, in order, zero-length lines included; one point becomes one hb2dPoint<double>
// member at that point; no points give an empty contour.
#include <vector>

#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dPolyLine.h"

namespace cadcam {

// Empties contour (its box is marked stale), then fills it from the polyline as above.
void FillContourFromPolyLine(const hb2dPolyLine<double>& polyLine, hb2dContour<double>& contour);
// Empties contours, then appends one contour per polyline, in order.
void FillContoursFromPolyLines(const std::vector<hb2dPolyLine<double>>& polyLines, std::vector<hb2dContour<double>>& contours);

hb2dContour<double> PolyLineToContour(const hb2dPolyLine<double>& polyLine);
std::vector<hb2dContour<double>> PolyLinesToContours(const std::vector<hb2dPolyLine<double>>& polyLines);

} // namespace cadcam
