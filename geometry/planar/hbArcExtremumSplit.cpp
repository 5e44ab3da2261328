/*
 * Cuts arcs where their circle runs parallel to an axis and rebuilds whole contours from the
 * pieces. Each contour member accepts one shared visitor, which leaves its pieces in a list; they
 * are appended to the result before the next visit replaces them. The absolute tolerance is
 * derived once, from the scale of the whole contour.
 */
#include "geometry/planar/hbArcExtremumSplit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "geometry/hbMathKernels.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace cadcam {

std::vector<misc::hbAutoPointer<hb2dGeometry<double>>> SplitArcAtExtremumPoints(const hb2dArc<double>& arc,
                                                                               double tolerance) {
    const hbTPoint2d<double>& centre = arc.GetCentre();
    const double r = arc.GetRadius();
    const double sweep = arc.GetSweepAngle();
    const double a = arc.GetStartAngle();
    const double b = a + sweep;
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    // The sign makes the loop below walk along the arc: start 100 and sweep -120 give lo = -20 and
    // hi = 100, and rising k meets f = 90 first, then 0. A zero sweep has lo == hi, so no f passes
    // and one piece results.
    const int direction = sweep > 0 ? 1 : (sweep < 0 ? -1 : 0);

    // The start, at most 17 multiples of 90 degrees and the end, in a buffer of the stack.
    std::array<hbTPoint2d<double>, 19> points;
    std::size_t count = 0;
    points[count++] = arc.GetStartPoint();
    for (int k = -8; k <= 8; ++k) {
        const double f = 90.0 * k * direction;
        if (lo < f - 1e-12 && f < hi - 1e-12) {
            const double g = std::min(f - lo, hi - f);
            // The chord 2 r sin(g / 2) turns the angle g into a length that can be compared with
            // the tolerance: r = 10 and g = 1e-9 degrees give about 1.7e-10.
            if (std::abs(2 * r * std::sin(g / 2 * std::numbers::pi / 180)) > tolerance) {
                points[count++] = hbTPoint2d<double>(centre.x + r * CosDeg(f), centre.y + r * SinDeg(f));
            }
        }
    }
    points[count++] = arc.GetEndPoint();

    std::vector<misc::hbAutoPointer<hb2dGeometry<double>>> pieces;
    pieces.reserve(count - 1);
    for (std::size_t i = 1; i < count; ++i) {
        // Neighbouring pieces are built from the same split point. The flag repeats the arc's
        // direction; without it a clockwise piece would take the other way round the circle.
        pieces.emplace_back(new hb2dArc<double>(centre, points[i - 1], points[i], direction == -1));
    }
    return pieces;
}

void SplitterVisitor<double>::Visit(const hb2dArc<double>& arc) {
    pieces.clear();
    pieces = SplitArcAtExtremumPoints(arc, tolerance);
}

void SplitterVisitor<double>::Visit(const hb2dLine<double>& line) {
    pieces.clear();
    pieces.emplace_back(new hb2dLine<double>(line));
}

void SplitterVisitor<double>::Visit(const hb2dPoint<double>& point) {
    pieces.clear();
    pieces.emplace_back(new hb2dPoint<double>(point));
}

hb2dContour<double> SplitContourAtExtremumPoints(const hb2dContour<double>& contour) {
    SplitterVisitor<double> splitter(hbScaleCalculator<double>::GetContourScale(contour) * 1e-12);
    hb2dContour<double> result;
    for (const auto& member : contour) {
        member->Accept(splitter);
        for (const auto& piece : splitter.GetPieces()) {
            result.AddGeometry(piece);
        }
    }
    return result;
}

} // namespace cadcam
