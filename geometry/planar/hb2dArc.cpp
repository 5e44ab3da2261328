/*
 * Computes the end points, bounding box and length of a circular arc from its stored centre,
 * radius, start angle and signed sweep. Constructors that take values pass them through the
 * range-checked setters, and each setter invalidates the cached points and box, which the const
 * getters rebuild on demand. Reversal flips a flag and swaps the cached points, leaving the stored
 * angles alone, so the angle and point getters translate from stored to seen direction.
 */
#include "geometry/planar/hb2dArc.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "foundation/hbException.h"
#include "foundation/hbMeasures.h"
#include "geometry/hbAngles2d.h"
#include "geometry/hbBoundingBoxEmptyValue.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hbWhereText.h"

namespace cadcam {

namespace {

constexpr double radiansPerDegree = 0.017453292519943295;

template <hbCoordinate T>
T CosineDegrees(T degrees) {
    if constexpr (std::is_same_v<T, float>) {
        return CosDegF(degrees);
    } else {
        return CosDeg(degrees);
    }
}

template <hbCoordinate T>
T SineDegrees(T degrees) {
    if constexpr (std::is_same_v<T, float>) {
        return SinDegF(degrees);
    } else {
        return SinDeg(degrees);
    }
}

// The direction of v in degrees, in [0, 360).
template <hbCoordinate T>
T DirectionAngle(const hbTPoint2d<T>& v) {
    return static_cast<T>(GetDirectionAngle2d(hbTPoint2d<double>(v)));
}

// (|centre| + |start| + 2 r + |end| + 1) 1e-12: how far the given end points may lie off the arc.
template <hbCoordinate T>
T EndPointTolerance(const hbTPoint2d<T>& centre, const hbTPoint2d<T>& start, const hbTPoint2d<T>& end, T r) {
    // The allowance grows with the coordinates because rounding does too; the 1 keeps it above
    // zero at the origin. Centre (0, 0), start (10, 0), end (0, 10) and r 10 give 41 times the
    // length tolerance.
    return (Length(centre) + Length(start) + 2 * r + Length(end) + 1) * T(hbLengthTolerance);
}

} // namespace

template <hbCoordinate T>
hb2dArc<T>::hb2dArc()
    : radius{0, hbBoundingBoxEmptyValue<T>, 0}, startAngle{0, 360, 0}, sweepAngle{-360, 360, 0} {}

template <hbCoordinate T>
hb2dArc<T>::hb2dArc(const hbTPoint2d<T>& c, T r, T start, T sweep) : hb2dArc() {
    centre = c;
    SetRadius(r);
    SetStartAngle(start);
    SetSweepAngle(sweep);
}

template <hbCoordinate T>
hb2dArc<T>::hb2dArc(const hbTPoint2d<T>& c, const hbTPoint2d<T>& start, const hbTPoint2d<T>& end, bool clockwise)
    : hb2dArc() {
    const T s = DirectionAngle(start - c);
    T e = DirectionAngle(end - c) - s;
    // The difference lies between -360 and 360 and is moved one turn when its sign contradicts the
    // requested direction. From 350 to 10 degrees it is -340, kept for clockwise and turned into
    // 20 for counterclockwise.
    if (clockwise != (e < 0)) {
        if (e < 0) {
            e += 360;
        } else {
            e -= 360;
        }
    }
    const T d1 = Distance(c, start);
    const T d2 = Distance(c, end);
    const T r = (d1 + d2) / 2;
    centre = c;
    SetRadius(r);
    SetStartAngle(s);
    SetSweepAngle(e);
    const T tolerance = EndPointTolerance(c, start, end, r);
    // With r the mean, both distances miss it by half their difference: 10 and 10.5 are each 0.25
    // off. The negated form also rejects a NaN distance, since comparisons with NaN are false.
    if (!(std::abs(d1 - r) <= tolerance && std::abs(d2 - r) <= tolerance)) {
        throw misc::hbException(0, L"Provided start/end points to Arc constructor are in different distance from center.");
    }
    // Must follow the setters, which would mark these points stale again and let computed ones
    // replace them.
    startPoint = start;
    endPoint = end;
    startPointStale = false;
    endPointStale = false;
}

template <hbCoordinate T>
hb2dArc<T>::hb2dArc(const hbTPoint2d<T>& c, T r, T start, T sweep, const hbTPoint2d<T>& givenStart,
                    const hbTPoint2d<T>& givenEnd)
    : hb2dArc(c, r, start, sweep) {
    const T tolerance = EndPointTolerance(c, givenStart, givenEnd, r);
    if (!(Distance(GetStartPoint(), givenStart) <= tolerance && Distance(GetEndPoint(), givenEnd) <= tolerance)) {
        throw misc::hbException(
            0, WhereText<T>(L"hb2dArc", L"hb2dArc") + L"Arc end points are in conflict with other data.");
    }
    // The check above already called both getters, so the stale flags are clear and plain
    // assignment is enough to keep the given points.
    startPoint = givenStart;
    endPoint = givenEnd;
}

template <hbCoordinate T>
hb2dArc<T>::hb2dArc(const hb2dArc& other)
    : hb2dGeometry<T>(),
      centre(other.centre),
      radius{0, hbBoundingBoxEmptyValue<T>, 0},
      startAngle{0, 360, 0},
      sweepAngle{-360, 360, 0},
      startPoint(other.startPoint),
      startPointStale(other.startPointStale),
      endPoint(other.endPoint),
      endPointStale(other.endPointStale),
      box(other.box),
      boxStale(other.boxStale),
      reversed(other.reversed) {
    // Set is called directly because the arc's own setters would mark the copied caches stale,
    // losing end points that a caller supplied exactly.
    radius.Set(other.radius.value);
    startAngle.Set(other.startAngle.value);
    sweepAngle.Set(other.sweepAngle.value);
}

template <hbCoordinate T>
void hb2dArc<T>::MarkStale() {
    startPointStale = true;
    endPointStale = true;
    boxStale = true;
}

template <hbCoordinate T>
void hb2dArc<T>::SetRadius(T r) {
    radius.Set(r);
    MarkStale();
}

template <hbCoordinate T>
void hb2dArc<T>::SetStartAngle(T degrees) {
    startAngle.Set(degrees);
    MarkStale();
}

template <hbCoordinate T>
void hb2dArc<T>::SetSweepAngle(T degrees) {
    sweepAngle.Set(degrees);
    MarkStale();
}

template <hbCoordinate T>
T hb2dArc<T>::GetStartAngle() const {
    if (!reversed) {
        return startAngle.value;
    }
    // A stored start of 300 with sweep 90 ends at 390, which exceeds the start angle's limit;
    // normalizing gives 30, and the reversed sweep of -90 leads back to 300.
    T angle = startAngle.value + sweepAngle.value;
    measures::NormalizeAngleDegrees(angle);
    return startAngle.Check(angle);
}

template <hbCoordinate T>
T hb2dArc<T>::GetSweepAngle() const {
    return sweepAngle.Check(reversed ? -sweepAngle.value : sweepAngle.value);
}

template <hbCoordinate T>
hbTPoint2d<T> hb2dArc<T>::GetPointAtAngle(T degrees) const {
    return centre + radius.value * hbTPoint2d<T>(CosineDegrees(degrees), SineDegrees(degrees));
}

template <hbCoordinate T>
T hb2dArc<T>::GetGeometricEndAngle() const {
    const T sweep = std::abs(sweepAngle.value) == 360 ? T(0) : sweepAngle.value;
    return startAngle.value + sweep;
}

template <hbCoordinate T>
const hbTPoint2d<T>& hb2dArc<T>::GetStartPoint() const {
    if (startPointStale) {
        // Stored angles never change on reversal, so a reversed arc starts at the geometric end.
        startPoint = GetPointAtAngle(reversed ? GetGeometricEndAngle() : startAngle.value);
        startPointStale = false;
    }
    return startPoint;
}

template <hbCoordinate T>
const hbTPoint2d<T>& hb2dArc<T>::GetEndPoint() const {
    if (endPointStale) {
        endPoint = GetPointAtAngle(reversed ? startAngle.value : GetGeometricEndAngle());
        endPointStale = false;
    }
    return endPoint;
}

template <hbCoordinate T>
const hb2dBoundingBox<T>& hb2dArc<T>::GetBoundingBox() const {
    if (boxStale) {
        box.SetFromPoints(GetStartPoint(), GetEndPoint());
        T a = GetStartAngle();
        T b = a + GetSweepAngle();
        if (a > b) {
            std::swap(a, b);
        }
        // The quarter angles from the lowest start + sweep (0 - 360) to the highest (360 + 360).
        for (int quarter = -4; quarter <= 8; ++quarter) {
            const T t = T(90 * quarter);
            // Extremes of a circle lie at quarter angles, so only those inside the sweep can widen
            // the box; the ends are already in it. For start 300 and sweep 90 only 360 lies
            // between 300 and 390, adding the rightmost point.
            if (a < t && t < b) {
                const hbTPoint2d<T> p = GetPointAtAngle(t);
                hb2dBoundingBox<T> pointBox;
                pointBox.SetFromPoints(p, p);
                box.Unite(pointBox);
            }
        }
        boxStale = false;
    }
    return box;
}

template <hbCoordinate T>
T hb2dArc<T>::GetLength() const {
    return std::abs(sweepAngle.value) * T(radiansPerDegree) * radius.value;
}

template <hbCoordinate T>
void hb2dArc<T>::Reverse() {
    reversed = !reversed;
    // Each flag travels with its point, so exact points given at construction survive a reversal.
    std::swap(startPoint, endPoint);
    std::swap(startPointStale, endPointStale);
}

template class hb2dArc<float>;
template class hb2dArc<double>;

} // namespace cadcam
