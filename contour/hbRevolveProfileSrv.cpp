/*
 * Makes rotated copies of a half-profile about an axis and lifts 2D polylines into 3D. Revolve
 * first asks GetStepCount for the number of copies, which depends on the largest radius and the
 * chord angle, then calls RotateProfile once per step and appends the copies it gets back. Both
 * input errors are thrown by GetStepCount, so the result list is still untouched when one occurs.
 * The service holds only its tolerance and these methods are const, so calls pass no state to one
 * another.
 */
#include "contour/hbRevolveProfileSrv.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/hbException.h"
#include "geometry/hbMathKernels.h"

namespace cadcam {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;
constexpr double acosEpsilon = 1e-10;

// The radius of a point about the axis.
template <hbCoordinate T>
T RadiusAbout(const hbTPoint3d<T>& p, int axis) {
    return std::abs(axis == 0 ? p.y : p.x);
}

// The largest radius of the profile; NaN as soon as one radius is NaN; 0 without points.
template <hbCoordinate T>
T LargestRadius(const hb3dPolyLine<T>& profile, int axis) {
    T largest = 0;
    for (const hbTPoint3d<T>& p : profile.GetPoints()) {
        const T radius = RadiusAbout(p, axis);
        // std::max would keep the old value when compared with NaN and so hide the bad point.
        // Returned as it is, NaN makes GetStepCount reject the profile.
        if (std::isnan(radius)) {
            return radius;
        }
        largest = std::max(largest, radius);
    }
    return largest;
}

// Apart from the height read under heightFromZ, p.z plays no part: the profile counts as flat. The
// tests for 0 also catch -0, and they avoid the -0 that 0 times a negative cosine would give.
template <hbCoordinate T>
hbTPoint3d<T> RotatePoint(const hbTPoint3d<T>& p, T c, T s, int axis, bool heightFromZ) {
    if (axis == 2) {
        const T height = heightFromZ ? p.z : p.y;
        return p.x == 0 ? hbTPoint3d<T>(0, 0, height) : hbTPoint3d<T>(p.x * c, p.x * s, height);
    }
    if (axis == 0) {
        return p.y == 0 ? hbTPoint3d<T>(p.x, 0, 0) : hbTPoint3d<T>(p.x, p.y * c, p.y * s);
    }
    return p.x == 0 ? hbTPoint3d<T>(0, p.y, 0) : hbTPoint3d<T>(p.x * c, p.y, p.x * s);
}

} // namespace

template <hbCoordinate T>
T CalcChordAngle(T tolerance, T radius) {
    const T ratio = std::clamp(tolerance / radius, T(0), T(1));
    const double angle = 2 * ClampedAcos(1.0 - static_cast<double>(ratio), acosEpsilon);
    const double floor = hbRevolveProfileSrv<T>::threshold;
    // A ratio of 0 gives angle 0; the floor keeps the division of a full turn by this result
    // finite.
    return static_cast<T>(std::abs(angle) < floor ? floor : angle);
}

template <hbCoordinate T>
int hbRevolveProfileSrv<T>::GetStepCount(const PolyLinePointer& profile, int axis) const {
    const T radius = LargestRadius(*profile, axis);
    // Negated rather than written as radius <= threshold, because every comparison with NaN is
    // false and NaN must end here too.
    if (!(radius > threshold)) {
        throw misc::hbException(0, L"Profile could not be revolved. ( maxRadius = 0)");
    }
    if (!(m_tolerance > threshold)) {
        throw misc::hbException(0, L"Profile could not be revolved.(tolerance = 0)");
    }
    if (radius <= m_tolerance) {
        return minimumStepCount;
    }
    // Five chords' worth of copies per chord angle, but never more copies than tolerance
    // lengths on the circumference. Both stay in double until clamped: a quotient beyond the
    // int range just means "more than the most".
    const double theta = CalcChordAngle(m_tolerance, radius);
    // Truncated before the multiplication, so this moves in fives. Tolerance 0.01 and radius 10
    // give theta of about 0.08945, 70 whole angles and 350 copies; byLength is 6283 and does not
    // bind.
    const double byAngle = 5 * std::trunc(twoPi / theta);
    const double byLength = std::trunc(twoPi * static_cast<double>(radius) / static_cast<double>(m_tolerance));
    // The minimum wins over byLength: radius 1.2 with tolerance 1 allows 7 by length but still
    // gives 10.
    const double count = std::clamp(std::min(byAngle, byLength), double(minimumStepCount), double(maximumStepCount));
    return static_cast<int>(count);
}

template <hbCoordinate T>
typename hbRevolveProfileSrv<T>::PolyLinePointer hbRevolveProfileSrv<T>::RotateProfile(const PolyLine& profile,
                                                                                      T angle, int axis,
                                                                                      bool heightFromZ) const {
    PolyLinePointer copy(new PolyLine());
    typename PolyLine::Points& points = copy->GetPoints();
    points.reserve(profile.GetPoints().size());
    const T c = std::cos(angle);
    const T s = std::sin(angle);
    for (const hbTPoint3d<T>& p : profile.GetPoints()) {
        const hbTPoint3d<T> rotated = RotatePoint(p, c, s, axis, heightFromZ);
        // Compared with the last point kept, not the last one read, so a run of tiny moves yields
        // a new point once they add up.
        if (points.empty() || SquaredDistance(points.back(), rotated) > repeatThreshold) {
            points.push_back(rotated);
        }
    }
    return copy;
}

template <hbCoordinate T>
void hbRevolveProfileSrv<T>::Revolve(const PolyLinePointer& profile, PolyLineList& result, bool samePointCount,
                                     const int& axis, bool heightFromZ) const {
    const int count = GetStepCount(profile, axis);
    // The float service keeps the step in float and multiplies the angle in float.
    const T step = static_cast<T>(twoPi / count);
    const std::size_t pointCount = profile->GetPoints().size();
    for (int i = 0; i < count; ++i) {
        // Each copy is turned from the original profile, not from the previous copy, so rounding
        // does not build up.
        PolyLinePointer copy = RotateProfile(*profile, static_cast<T>(i) * step, axis, heightFromZ);
        // A profile that already repeats a point in succession loses one in each copy, so with
        // this flag nothing is appended.
        if (samePointCount && copy->GetPoints().size() != pointCount) {
            continue;
        }
        result.push_back(copy);
    }
}

template float CalcChordAngle<float>(float, float);
template double CalcChordAngle<double>(double, double);
template class hbRevolveProfileSrv<float>;
template class hbRevolveProfileSrv<double>;

void Convert2dTo3dPolyLine(misc::hbAutoPointer<hb3dPolyLine<double>>& out, const hb2dPolyLine<double>& polyLine) {
    misc::hbAutoPointer<hb3dPolyLine<double>> converted(new hb3dPolyLine<double>());
    // Set before the loop, so an empty input still yields a new polyline, without points.
    out = converted;
    hb3dPolyLine<double>::Points& points = converted->GetPoints();
    points.reserve(polyLine.GetPoints().size());
    for (const hbTPoint2d<double>& p : polyLine.GetPoints()) {
        const hbTPoint3d<double> lifted(p.x, p.y, 0);
        if (points.empty() || SquaredDistance(points.back(), lifted) > hbSquaredDistanceTolerance) {
            points.push_back(lifted);
        }
    }
}

} // namespace cadcam
