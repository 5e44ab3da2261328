/*
 * Builds the closed outline that the offsetting works on, from a half profile and its mirror
 * image, and supplies two small helpers for testing and shifting profiles. A closed profile is
 * first turned and opened along the axis, so that the walk out and the mirrored walk back meet
 * there. Two tolerances are at work: a tight one for picking and skipping axis points, a wider one
 * for collapsing runs along the axis.
 */
#include "approximation/hbProfileOffsetting.h"

#include <cmath>
#include <cstddef>

#include "geometry/hbMatrix3x3.h"
#include "geometry/transform/hbContourTransformation.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;

// Exactly on the axis for the lowest point and for collapsing axis runs.
constexpr double onAxis = 1e-12;

// Appends p unless it coincides with the outline's last point.
void AppendDistinct(hb2dPolyLine<double>::Points& outline, const Point& p) {
    if (!outline.empty() && ArePointsCoincident(outline.back(), p))
        return;
    outline.push_back(p);
}

// Turns an exactly closed loop to start at its lowest axis point and drops the points that
// follow another along the axis, walking back from the end.
void NormaliseClosedLoop(hb2dPolyLine<double>::Points& loop) {
    std::size_t best = 0;
    // A closed loop repeats its first point at the end, so a lowest start on the axis gives best =
    // size - 1, which the test below treats as already in place.
    for (std::size_t i = 1; i < loop.size(); ++i)
        if (std::abs(loop[i].x) <= onAxis && loop[i].y <= loop[best].y + onAxis)
            best = i;
    if (best != 0 && best != loop.size() - 1) {
        // The repeated end point is left out and the new start repeated instead: A B C D A with
        // best = 2 becomes C D A B C.
        hb2dPolyLine<double>::Points turned(loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end() - 1);
        turned.insert(turned.end(), loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best) + 1);
        loop.swap(turned);
    }
    if (std::abs(loop.front().x) > onAxis)
        return;
    // Erasing from the back keeps the remaining indices valid. The loop (0,0) (5,0) (5,10) (0,10)
    // (0,0) loses its last point and so becomes an open half profile.
    for (std::size_t i = loop.size() - 1; i-- > 0;)
        if (std::abs(loop[i].x) <= hbProfileAxisTolerance && std::abs(loop[i + 1].x) <= hbProfileAxisTolerance)
            loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(i) + 1);
}

} // namespace

hb2dPolyLine<double> MirrorProfile(const hb2dPolyLine<double>& profile) {
    hb2dPolyLine<double> mirrored;
    if (profile.GetPoints().empty())
        return mirrored;

    hb2dPolyLine<double> copy(profile.GetPoints());
    hb2dPolyLine<double>::Points& q = copy.GetPoints();
    if (q.front() != q.back() && ArePointsCoincident(q.front(), q.back()))
        copy.Close();
    if (q.front() == q.back())
        NormaliseClosedLoop(q);

    hb2dPolyLine<double>::Points& m = mirrored.GetPoints();
    for (const Point& p : q) {
        if (!m.empty() && std::abs(p.x) <= onAxis && std::abs(m.back().x) <= onAxis)
            continue;
        AppendDistinct(m, p);
    }
    // Stops before the first point, whose mirror image is added below if the walk back ends off
    // the axis.
    for (std::size_t i = q.size() - 1; i >= 1; --i)
        AppendDistinct(m, Point(-q[i].x, q[i].y));
    if (std::abs(m.back().x) > onAxis)
        AppendDistinct(m, Point(-q.front().x, q.front().y));
    mirrored.Close();
    return mirrored;
}

bool IsAwayFromAxis(const hb2dPolyLine<double>& profile) {
    for (const Point& p : profile.GetPoints())
        if (std::abs(p.x) <= hbProfileAwayFromAxisDistance)
            return false;
    return true;
}

hb2dContour<double>& MoveContourAlongAxis(hb2dContour<double>& out, const hb2dContour<double>& contour,
                                          const double& distance) {
    out = TransformContour(contour, MakeTranslation3x3(Point(0, distance)));
    return out;
}

} // namespace cadcam
