/*
 * Checks the half-profile of a revolved tool part and raises an error with a code for the part
 * kind or the broken rule. Validate drives the work: it turns the contour into a polygon, removes
 * repeated points, tests the bounding box, then the two ends, and last the running direction.
 * Findings go through virtual Report methods, so the final classes change the reports and not the
 * rules. ConvertProfile is a separate walk that Validate does not start; it feeds AddCylinder and
 * AddCone, which test the height of each piece.
 */
#include "tools/validation/hbToolPartProfileValidation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/hbcadcamException.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"

namespace cadcam {
namespace {

// Serves as a length tolerance for coordinates and, in SegmentsIntersect, as the bound below which
// the determinant counts as zero.
constexpr double kEpsilon = 1e-12;
// The chord tolerance of the profile polygon and the height tolerance of the walk are
// single-precision constants widened to double.
constexpr double kChordTolerance = static_cast<double>(0.01f);
constexpr double kHeightTolerance = static_cast<double>(1e-6f);
// Used for x against the axis and for y against height 0: x = -5e-7 still passes, x = -2e-6 is
// reported.
constexpr double kAxisTolerance = 1e-6;

using Point = hbTPoint2d<double>;

// Segment A from a1 to a2 against segment B from b1 to b2: the intersection point of the two
// lines must lie within both segments' x and y ranges widened by 1e-12. Parallel and collinear
// segments never intersect; touching counts.
bool SegmentsIntersect(const Point& a1, const Point& a2, const Point& b1, const Point& b2) {
    const double x1 = a1.x, y1 = a1.y, x2 = a2.x, y2 = a2.y;
    const double x3 = b1.x, y3 = b1.y, x4 = b2.x, y4 = b2.y;
    // Cross product of the two directions: 0 for parallel lines, and also when one segment has
    // zero length, so the division below is never by zero.
    const double d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    if (std::fabs(d) <= kEpsilon)
        return false;
    const double a = x1 * y2 - y1 * x2;
    const double b = x3 * y4 - y3 * x4;
    // Example: (2,5)-(0,5) against (1,4)-(1,6) gives d = -4, a = 10, b = 2, hence px = -4 / -4 = 1
    // and py = -20 / -4 = 5, inside both segments.
    const double px = (a * (x3 - x4) - (x1 - x2) * b) / d;
    const double py = (a * (y3 - y4) - (y1 - y2) * b) / d;
    // A horizontal or vertical segment has a range of zero width in one direction; without the
    // widening, rounding in px or py could reject a true hit.
    auto within = [](double v, double u1, double u2) {
        return v >= std::min(u1, u2) - kEpsilon && v <= std::max(u1, u2) + kEpsilon;
    };
    return within(px, x1, x2) && within(px, x3, x4) && within(py, y1, y2) && within(py, y3, y4);
}

bool Coincide(const Point& a, const Point& b) {
    return std::fabs(a.x - b.x) <= kEpsilon && std::fabs(a.y - b.y) <= kEpsilon;
}

// The first point, then every point that differs from its predecessor in the input by more
// than 1e-12 in x or y and lies farther than 1e-12 from the last kept point.
std::vector<Point> CleanPoints(const std::vector<Point>& points) {
    std::vector<Point> clean;
    if (points.empty())
        return clean;
    clean.push_back(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The comparison is with the input predecessor, not the last kept point, so a run of tiny
        // steps is dropped whole even if it drifts further in total.
        if (Coincide(points[i], points[i - 1]))
            continue;
        // A point can differ from a dropped predecessor and still lie on the last kept point, so
        // this second test is needed as well.
        if (SquaredDistance(points[i], clean.back()) <= hbSquaredDistanceTolerance)
            continue;
        clean.push_back(points[i]);
    }
    // The first and last points are not compared as a pair, so a closed contour of several points
    // keeps its repeated end point, by which CheckEndSegments recognises it.
    return clean;
}

// Whether the outermost segment across mid-height runs downward.
bool IsReversed(const std::vector<Point>& points, const hb2dBoundingBox<double>& box) {
    // Among the segments that touch mid-height, the one whose smaller x is largest decides. For
    // (0,0), (5,0), (5,10), (0,10) the middle is 5 and the segment at x = 5 runs upward, so the
    // result is false; the opposite point order gives true.
    const double middle = (box.min.y + box.max.y) / 2;
    const Point* start = nullptr;
    const Point* end = nullptr;
    double outermost = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point& p = points[i];
        const Point& q = points[i + 1];
        if (std::min(p.y, q.y) > middle || std::max(p.y, q.y) < middle)
            continue;
        const double inner = std::min(p.x, q.x);
        // The first candidate is taken whatever its x, so the initial 0 in outermost is never
        // compared; on a tie within the tolerance the earlier segment stays.
        if (!start || inner > outermost + kEpsilon) {
            start = &p;
            end = &q;
            outermost = inner;
        }
    }
    return start && start->y > end->y + kEpsilon;
}

} // namespace

template <class T>
void hbProfileToShapeIf<T>::ConvertProfile(const hb2dPolyLine<T>& profile) {
    const auto& points = profile.GetPoints();
    // Example: (0,0), (5,0), (5,10), (3,12) skips the flat first step, then calls AddCylinder(5,
    // 10, 0) and AddCone(5, 3, 2, 10).
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& previous = points[i - 1];
        const auto& current = points[i];
        if (std::fabs(current.y - previous.y) <= kHeightTolerance)
            continue;
        const T height = current.y - previous.y;
        if (std::fabs(current.x - previous.x) <= kHeightTolerance)
            AddCylinder(previous.x, height, previous.y);
        else
            AddCone(previous.x, current.x, height, previous.y);
    }
}

template class hbProfileToShapeIf<double>;

void hbProfileValidation::AddCylinder(double, double height, double) {
    // ConvertProfile has already skipped steps of at most this size in either direction, so the
    // heights from its walk that fail here are negative.
    if (height < kHeightTolerance)
        ReportInvalidHeight();
}

void hbProfileValidation::AddCone(double, double, double height, double) {
    if (height < kHeightTolerance)
        ReportInvalidHeight();
}

void hbProfileValidation::ReportInvalidHeight() { throw hbcadcamException(2144); }

void hbProfileValidation::ReportInvalidContour(const misc::hbException& cause) {
    throw hbcadcamException(2243, &cause);
}

void hbProfileValidation::Validate(const hb2dContour<double>& profile) {
    if (profile.IsEmpty())
        return;
    hb2dPolyLine<double> polygon;
    Polygonize(profile, polygon, kChordTolerance);
    if (polygon.GetPoints().size() < 2)
        return;

    hb2dPolyLine<double> clean(CleanPoints(polygon.GetPoints()));
    const auto& points = clean.GetPoints();
    // Counted again because cleaning can shrink the polygon: a contour collapsed onto one point
    // passes the first count and leaves here.
    if (points.size() < 2)
        return;

    const hb2dBoundingBox<double> box = clean.GetBoundingBox();
    // Heights from 0 to 10 pass; 2 to 10 starts too high and -5 to 0 ends too low, so both call
    // the hook.
    if (box.min.y > kAxisTolerance || box.max.y < kAxisTolerance)
        ReportNoBaseHeight();
    // The final classes throw here, so the end rules below see no x under -1e-6.
    if (box.min.x < -kAxisTolerance)
        ReportNegativeX();
    if (points.size() >= 3) {
        // The specific error is caught only to become the cause of the general contour error,
        // which is raised while e is still alive.
        try {
            CheckEndSegments(clean);
        } catch (const hbcadcamException& e) {
            ReportInvalidContour(e);
        }
    }
    if (IsReversed(points, box))
        ReportReversedProfile();
}

void hbProfileValidation::CheckEndSegments(const hb2dPolyLine<double>& profile) {
    const auto& p = profile.GetPoints();
    const std::size_t n = p.size() - 1;
    const Point& first = p[0];
    const Point& second = p[1];
    const Point& last = p[n];
    const Point& beforeLast = p[n - 1];

    if (std::fabs(first.x) <= kEpsilon && std::fabs(last.x) <= kEpsilon)
        return;
    if (Coincide(first, last))
        return;
    // A first segment running towards the axis would lie on the closing line tested further down,
    // and SegmentsIntersect ignores collinear segments, so it must be caught here. From (5,0) to
    // (3,0) raises 2319; from (5,0) to (8,0) passes. The second condition mirrors this for
    // negative x.
    if (std::fabs(first.y - second.y) <= kEpsilon) {
        if ((first.x > kEpsilon && first.x > second.x + kEpsilon) ||
            (first.x < -kEpsilon && second.x - kEpsilon > first.x))
            throw hbcadcamException(2319);
    }
    if (std::fabs(last.y - beforeLast.y) <= kEpsilon) {
        if ((last.x > kEpsilon && last.x > beforeLast.x + kEpsilon) ||
            (last.x < -kEpsilon && beforeLast.x - kEpsilon > last.x))
            throw hbcadcamException(2320);
    }
    // Ends at equal height skip the closing-line tests, as in (5,0), (5,10), (3,10), (3,0). The
    // size test also guarantees n >= 2 for the index arithmetic below.
    if (p.size() <= 2 || std::fabs(first.y - last.y) <= kEpsilon)
        return;

    const Point firstOnAxis{0, first.y};
    // Starts at the second segment, because the first one shares the end point and touching
    // counts. With (4,0), (6,5), (2,-1), (2,10) the second segment crosses y = 0 at x = 2.67,
    // between 0 and 4, so 2321 is raised.
    for (std::size_t i = 1; i < n; ++i) {
        if (Coincide(p[i], p[i + 1]))
            continue;
        if (SegmentsIntersect(first, firstOnAxis, p[i], p[i + 1]))
            throw hbcadcamException(2321);
    }
    const Point lastOnAxis{0, last.y};
    // Mirrors the loop above and leaves out the last segment for the same reason; stopping at j =
    // 1 keeps the index j - 1 from wrapping below zero.
    for (std::size_t j = n - 1; j >= 1; --j) {
        if (Coincide(p[j], p[j - 1]))
            continue;
        if (SegmentsIntersect(last, lastOnAxis, p[j], p[j - 1]))
            throw hbcadcamException(2322);
    }
}

void hbArborValidation::ReportInvalidRadius() { throw hbcadcamException(2136); }
void hbArborValidation::ReportNegativeX() { throw hbcadcamException(2208); }
void hbArborValidation::ReportInvalidPartContour(const misc::hbException& cause) {
    // The chain is built from the inside out: cause goes under 2317, which goes under 2243.
    const hbcadcamException arborError(2317, &cause);
    throw hbcadcamException(2243, &arborError);
}

void hbHolderValidation::ReportInvalidRadius() { throw hbcadcamException(2134); }
void hbHolderValidation::ReportNegativeX() { throw hbcadcamException(2209); }
void hbHolderValidation::ReportInvalidPartContour(const misc::hbException& cause) {
    const hbcadcamException holderError(2318, &cause);
    throw hbcadcamException(2243, &holderError);
}

void hbCuttingPartValidation::ReportInvalidRadius() { throw hbcadcamException(2198); }
void hbCuttingPartValidation::ReportNegativeX() { throw hbcadcamException(2206); }
void hbCuttingPartValidation::ReportInvalidPartContour(const misc::hbException& cause) {
    throw hbcadcamException(2244, &cause);
}

void hbNonCuttingPartValidation::ReportInvalidRadius() { throw hbcadcamException(2199); }
void hbNonCuttingPartValidation::ReportNegativeX() { throw hbcadcamException(2207); }
void hbNonCuttingPartValidation::ReportInvalidPartContour(const misc::hbException& cause) {
    throw hbcadcamException(2245, &cause);
}

} // namespace cadcam
