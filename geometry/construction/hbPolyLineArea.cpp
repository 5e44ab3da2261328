/*
 * Halves the sum of the cross products of neighbouring points, once a lone point has been answered
 * with 0.
 */
#include "geometry/construction/hbPolyLineArea.h"

#include "foundation/hbcadcamException.h"

namespace cadcam {

namespace {

constexpr int32_t unclosedPolyLineError = 2192;

} // namespace

double GetPolyLineSignedArea(const hb2dPolyLine<double>& polyLine) {
    const auto& points = polyLine.GetPoints();
    if (points.size() == 1) {
        return 0;
    }
    if (!polyLine.IsClosed()) {
        throw hbcadcamException(unclosedPolyLineError);
    }
    double sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        sum += points[i - 1].x * points[i].y - points[i].x * points[i - 1].y;
    }
    // Corners (0,0), (1,0), (1,1), (0,1), (0,0) sum to 0 + 1 + 1 + 0 = 2, giving area 1.
    return 0.5 * sum;
}

} // namespace cadcam
