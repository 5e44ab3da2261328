/*
 * Replaces chosen corners of a closed polyline by tangent arcs and returns the result as a
 * contour. SmoothPolylineCorners sends a near-zero radius to the plain line conversion; otherwise
 * CreateArcs computes the arcs and Build strings them together with the shortened edges. Both
 * passes share the polyline's numbering: slot i of the arc vector belongs to point i.
 */
#include "tools/turning/hbPolylineCornerSmoother.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "foundation/hbException.h"
#include "geometry/construction/hb2dPointArithmetic.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbPolyLineToContour.h"

namespace cadcam {
namespace {

constexpr double kTolerance = 1e-12;

[[noreturn]] void ThrowCreateArcs(const wchar_t* text) {
    throw misc::hbException(0, misc::hbString(L"Polyline2dCornerSmoother::CreateArcs: ") + misc::hbString(text));
}

[[noreturn]] void ThrowBuild(const wchar_t* text) {
    throw misc::hbException(0, misc::hbString(L"Polyline2dCornerSmoother::Build: ") + misc::hbString(text));
}

// Unit vector; hbcadcamException 2189 for (0, 0).
hbTPoint2d<double> Unit(const hbTPoint2d<double>& v) {
    return Normalized(hb2dPoint<double>(v)).GetPoint();
}

} // namespace

std::vector<Polyline2dCornerSmoother::ArcPointer> Polyline2dCornerSmoother::CreateArcs(
    const hb2dPolyLine<double>& polyline, double cornerRadius) {
    const auto& points = polyline.GetPoints();
    const std::size_t n = points.size();
    if (n == 0)
        return {};
    if (n < 3)
        ThrowCreateArcs(L"Unexpected input polyline's points count.");
    if (!(points.front() == points.back()))
        ThrowCreateArcs(L"Input polyline is not closed.");
    if (std::fabs(cornerRadius) <= kTolerance)
        ThrowCreateArcs(L"Corner radius must be greater than zero.");

    // Slots start as null pointers; a corner skipped below stays null, which Build tests for.
    std::vector<ArcPointer> arcs(n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The last point repeats point 0, so stepping back to n - 1 would give a zero-length edge
        // and make Unit throw.
        const std::size_t previous = i == 0 ? n - 2 : i - 1;
        const hbTPoint2d<double>& p = points[i];
        const hbTPoint2d<double> a = Unit(points[previous] - p);
        const hbTPoint2d<double> b = Unit(points[i + 1] - p);
        // Must come before the bisector: on a straight corner a + b is (0, 0) and Unit would
        // throw.
        if (std::fabs(b.y * a.x - b.x * a.y) <= kTolerance)
            continue;
        const hbTPoint2d<double> c = Unit(a + b);
        const double f = c.x * a.y - c.y * a.x;
        const double s = std::fabs(f);
        const double k = Dot(c, a);
        // With p = (0, 0), a = (0, 1), b = (1, 0) and radius 2, s = k = 0.7071: centre (2, 2),
        // start (0, 2), end (2, 0), and f > 0 gives a counterclockwise arc.
        const hbTPoint2d<double> centre = p + c * (cornerRadius / s);
        const hbTPoint2d<double> start = p + a * (cornerRadius * k / s);
        const hbTPoint2d<double> end = p + b * (cornerRadius * k / s);
        arcs[i] = ArcPointer(new hb2dArc<double>(centre, start, end, f < 0));
    }
    arcs[n - 1] = arcs[0];
    return arcs;
}

hb2dContour<double> Polyline2dCornerSmoother::Build(const hb2dPolyLine<double>& polyline,
                                                    const std::vector<ArcPointer>& arcs,
                                                    std::vector<std::size_t> corners) {
    const auto& points = polyline.GetPoints();
    const std::size_t n = points.size();
    // binary_search in isCorner needs sorted indices; the list is a copy, so the caller's order is
    // untouched.
    std::sort(corners.begin(), corners.end());
    if (corners.empty()) {
        corners.resize(n);
        std::iota(corners.begin(), corners.end(), std::size_t{0});
    }
    if (n != arcs.size())
        ThrowBuild(L"Can't build contour. Invalid input data.");
    // Indices 0 and n - 1 are looked up separately, so rounding the closing corner takes both in
    // the list.
    auto isCorner = [&](std::size_t i) { return std::binary_search(corners.begin(), corners.end(), i); };

    hb2dContour<double> contour;
    for (std::size_t i = 1; i < n; ++i) {
        // Checked before the arc's start point is read for lineEnd.
        if (isCorner(i) && !arcs[i])
            ThrowBuild(L"Unexpected arc found.");
        hbTPoint2d<double> lineStart = points[i - 1];
        if (isCorner(i - 1)) {
            if (!arcs[i - 1])
                ThrowBuild(L"Unexpected arc found.");
            contour.AddGeometry(arcs[i - 1]);
            lineStart = arcs[i - 1]->GetEndPoint();
        }
        const hbTPoint2d<double> lineEnd = isCorner(i) ? arcs[i]->GetStartPoint() : points[i];
        // Arcs may use up an edge: a square of side 2 with radius 1 gives four arcs and no lines.
        if (Distance(lineStart, lineEnd) > kTolerance)
            contour.AddGeometry(misc::hbAutoPointer<hb2dGeometry<double>>(new hb2dLine<double>(lineStart, lineEnd)));
    }
    return contour;
}

hb2dContour<double> SmoothPolylineCorners(const hb2dPolyLine<double>& polyline, double cornerRadius,
                                          const std::vector<std::size_t>& corners) {
    if (std::fabs(cornerRadius) <= kTolerance)
        return PolyLineToContour(polyline);
    return Polyline2dCornerSmoother::Build(polyline, Polyline2dCornerSmoother::CreateArcs(polyline, cornerRadius),
                                           corners);
}

} // namespace cadcam
