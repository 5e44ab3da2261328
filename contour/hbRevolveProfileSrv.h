#pragma once
// Profile revolution: a tool's 2D half-profile turned into a fan of 3D polylines, one copy of
// the profile per angular step about an axis of revolution. T is float or double.
//
// Profile: x is the radius, y the height along the axis (z carries the height instead when the
// height-from-z flag is set and the axis is Z). Axis codes: 0 the X axis, 2 the Z axis, any
// other value the Y axis. The radius of a point is |y| about the X axis and |x| about the other
// two. Angles are radians; a positive angle turns X towards Y (about Z), X towards Z (about Y)
// and Y towards Z (about X).
//
// Rotation of a point (x, y, z) by angle a, c = cos(a), s = sin(a) in T:
//   axis 2: (x c, x s, h), h = z with the height-from-z flag, else y;
//   axis 0: (x, y c, y s);
//   other:  (x c, y, x s).
// A point of radius exactly 0 is put exactly on the axis, without trigonometry: (0, 0, h),
// (x, 0, 0) or (0, y, 0), the zero coordinates +0. A rotated point that repeats its
// predecessor (squared distance at most 1e-12 float, 1e-24 double) is dropped, so a copy can
// have fewer points than the profile.
//
// Step count n, from the largest radius R of the profile and the service's tolerance t:
//   R not above 1e-6 (float) / 1e-12 (double), NaN included: misc::hbException code 0
//   "Profile could not be revolved. ( maxRadius = 0)"; then t likewise: "Profile could not be
//   revolved.(tolerance = 0)". R <= t gives 10. Otherwise, theta = CalcChordAngle(t, R),
//   n = min(5 trunc(2 pi / theta), trunc(2 pi R / t)) clamped to [10, 360], all in double
//   before the result becomes an int (huge quotients give 360).
// Revolve appends the copies at the angles 2 pi k / n, k = 0 .. n - 1 (no closing copy at
// 2 pi), in that order, to the end of the list; with the same-point-count flag a copy with
// fewer points than the profile is left out. Errors are raised before any copy is made.
#include <list>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/spatial/hb3dPolyLine.h"

namespace cadcam {

// The angle (radians) subtended by a chord whose sagitta is the tolerance on a circle of the
// radius: 2 acos(1 - tolerance / radius), the quotient clamped to [0, 1] and the arc cosine
// clamped (epsilon 1e-10) and taken in double. Never below 1e-6 (float) / 1e-12 (double).
template <hbCoordinate T>
T CalcChordAngle(T tolerance, T radius);

template <hbCoordinate T>
class hbRevolveProfileSrv {
public:
    using PolyLine = hb3dPolyLine<T>;
    using PolyLinePointer = misc::hbAutoPointer<PolyLine>;
    using PolyLineList = std::list<PolyLinePointer>;

    // Largest radius and tolerance must lie strictly above this; it is also the floor of the
    // chord angle.
    static constexpr T threshold = std::is_same_v<T, float> ? T(1e-6f) : T(1e-12);
    // A rotated point within this squared distance of its predecessor is dropped.
    static constexpr T repeatThreshold = std::is_same_v<T, float> ? T(1e-12f) : T(1e-24);
    // The fewest and the most copies.
    static constexpr int minimumStepCount = 10;
    static constexpr int maximumStepCount = 360;

    // Keeps the tolerance (chordal, in the profile's length unit); checked by the operations.
    explicit hbRevolveProfileSrv(const T& tolerance) : m_tolerance(tolerance) {}
    virtual ~hbRevolveProfileSrv() = default;

    // Appends the rotated copies of the profile to result (see the top of the file). An empty
    // profile pointer raises the null-pointer error.
    void Revolve(const PolyLinePointer& profile, PolyLineList& result, bool samePointCount, const int& axis,
                 bool heightFromZ) const;
    // The number of copies, 10 to 360, or the errors above.
    int GetStepCount(const PolyLinePointer& profile, int axis) const;
    // A new polyline: the profile rotated by angle (radians) about the axis.
    PolyLinePointer RotateProfile(const PolyLine& profile, T angle, int axis, bool heightFromZ) const;

    const T& GetTolerance() const { return m_tolerance; }

private:
    T m_tolerance;
};

extern template float CalcChordAngle<float>(float, float);
extern template double CalcChordAngle<double>(double, double);
extern template class hbRevolveProfileSrv<float>;
extern template class hbRevolveProfileSrv<double>;

// A new 3D polyline of the points (x, y, 0), handed to out; a point within squared distance
// 1e-24 of the last one taken is dropped.
void Convert2dTo3dPolyLine(misc::hbAutoPointer<hb3dPolyLine<double>>& out, const hb2dPolyLine<double>& polyLine);

} // namespace cadcam
