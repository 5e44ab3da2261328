/*
 * Thins a polyline by jumping from one kept point to the next. The walk asks for the farthest
 * reachable index, which is found by testing ever longer chords, and each chord test measures the
 * points it would skip. Only afterwards is the closing point of a closed result considered,
 * because its neighbours are known once the walk has ended.
 */
#include "contour/hbPolyLineSimplification.h"

#include "geometry/evaluation/hbMinSquaredDistance.h"

namespace cadcam {

namespace {

using Points = std::vector<hbTPoint2d<double>>;

// Appends the point unless it coincides with the last one.
void AppendUnlessRepeated(Points& points, const hbTPoint2d<double>& point) {
    if (points.empty() || SquaredDistance(points.back(), point) > hbSquaredDistanceTolerance) {
        points.push_back(point);
    }
}

// Measures to the segment, not to its infinite line, so a spike survives: between (0, 0) and (1,
// 0) the point (5, 0) is 4 away, although all three are collinear.
bool IsWithinTolerance(const hbTPoint2d<double>& point, const hbTPoint2d<double>& a, const hbTPoint2d<double>& b,
                       double tolerance) {
    return hbMinSquaredDistance::PointToSegment(point, a, b) <= tolerance * tolerance;
}

// Drops the closing point of a closed polygon when it lies inside a straight run.
void DropClosingPointInsideRun(hb2dPolyLine<double>& polygon, double tolerance) {
    Points& points = polygon.GetPoints();
    // Four entries are the least for which the second and the last but one are different entries;
    // in A, B, A both neighbours would be B.
    if (points.size() < 4 || !(points.front() == points.back())) {
        return;
    }
    if (!IsWithinTolerance(points.front(), points[points.size() - 2], points[1], tolerance)) {
        return;
    }
    polygon.RemovePoint(points.end() - 1);
    polygon.RemovePoint(points.begin());
    polygon.Close();
}

} // namespace

void SimplifyPolyLineInPlace(hb2dPolyLine<double>& polyLine, double tolerance, bool keepStart,
                             hbPolyLineSimplificationProgressPointer progress) {
    polyLine = SimplifyPolyLine(polyLine, tolerance, keepStart, progress, 0, 1);
}

hb2dPolyLine<double> SimplifyPolyLine(const hb2dPolyLine<double>& polyLine, double tolerance, bool keepStart,
                                      const hbPolyLineSimplificationProgressPointer& progress, double from, double to) {
    const Points& points = polyLine.GetPoints();
    if (points.size() < 3) {
        return hb2dPolyLine<double>(points);
    }
    hb2dPolyLine<double> result;
    Points& kept = result.GetPoints();
    kept.push_back(points.front());
    // The index returned is at least anchor + 1, so the loop advances on each pass and ends at the
    // last point.
    for (std::size_t anchor = 0; anchor + 1 < points.size();) {
        anchor = FindFarthestPointWithinTolerance(polyLine, anchor, tolerance, progress, from, to);
        AppendUnlessRepeated(kept, points[anchor]);
    }
    if (!keepStart) {
        DropClosingPointInsideRun(result, tolerance);
    }
    // Happens when the walk ends on a point that repeats the first: (0, 0), (5e-8, 0), (0, 0) at
    // 1e-7 is crossed in one jump, and being closed it is returned whole.
    if (kept.size() == 1) {
        if (polyLine.IsClosed()) {
            return hb2dPolyLine<double>(points);
        }
        AppendUnlessRepeated(kept, points.back());
    }
    return result;
}

std::size_t FindFarthestPointWithinTolerance(const hb2dPolyLine<double>& polyLine, std::size_t anchor,
                                             double tolerance,
                                             const hbPolyLineSimplificationProgressPointer& progress, double from,
                                             double to) {
    const Points& points = polyLine.GetPoints();
    const std::size_t n = points.size();
    const std::size_t last = n - 1;
    if (anchor + 1 >= last) {
        return last;
    }
    // Stops at the first chord that fails, even if a longer one would pass. For (0, 0), (1, 0),
    // (2, 0), (2, 1) from anchor 0, q = 2 passes, q = 3 leaves (1, 0) about 0.45 off the chord,
    // and at a small tolerance 2 is returned.
    for (std::size_t q = anchor + 2;; ++q) {
        if (progress) {
            progress->SetProgress(from + (to - from) * static_cast<double>(q) / static_cast<double>(n));
        }
        if (!ArePointsWithinTolerance(points, anchor, q, tolerance)) {
            return q - 1;
        }
        if (q == last) {
            return last;
        }
    }
}

bool ArePointsWithinTolerance(const std::vector<hbTPoint2d<double>>& points, std::size_t first, std::size_t last,
                              double tolerance) {
    for (std::size_t i = first; i < last; ++i) {
        if (!IsWithinTolerance(points[i], points[first], points[last], tolerance)) {
            return false;
        }
    }
    return true;
}

} // namespace cadcam
