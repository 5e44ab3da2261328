/*
 * Turns point sequences into contours by creating a new geometry object for each pair of
 * neighbouring points. The filling functions do the work on a caller's object, and the returning
 * ones wrap them around a fresh local.
 */
#include "geometry/planar/hbPolyLineToContour.h"

#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"

namespace cadcam {

void FillContourFromPolyLine(const hb2dPolyLine<double>& polyLine, hb2dContour<double>& contour) {
    using Pointer = hb2dContour<double>::GeometryPointer;
    contour.RemoveAllMembers();
    const auto& points = polyLine.GetPoints();
    // A lone point has no neighbour to pair with, so the loop below would leave the contour empty.
    if (points.size() == 1) {
        contour.AddGeometry(Pointer(new hb2dPoint<double>(points.front())));
        return;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        contour.AddGeometry(Pointer(new hb2dLine<double>(points[i - 1], points[i])));
    }
}

void FillContoursFromPolyLines(const std::vector<hb2dPolyLine<double>>& polyLines, std::vector<hb2dContour<double>>& contours) {
    contours.clear();
    contours.reserve(polyLines.size());
    for (const hb2dPolyLine<double>& polyLine : polyLines) {
        contours.push_back(PolyLineToContour(polyLine));
    }
}

hb2dContour<double> PolyLineToContour(const hb2dPolyLine<double>& polyLine) {
    hb2dContour<double> contour;
    FillContourFromPolyLine(polyLine, contour);
    return contour;
}

std::vector<hb2dContour<double>> PolyLinesToContours(const std::vector<hb2dPolyLine<double>>& polyLines) {
    std::vector<hb2dContour<double>> contours;
    FillContoursFromPolyLines(polyLines, contours);
    return contours;
}

} // namespace cadcam
