#pragma once
// cadcam::hb2dArc<T>: the circular arc of the planar family, T float or double.
//
// An arc is a centre, a radius and two angles in degrees: the start angle, counterclockwise
// from +x, and the signed sweep, positive counterclockwise. The three values are range-checked
// on every assignment: radius [0, E] (E = 1e308 for double, 3e38 for float), start angle
// [0, 360], sweep [-360, 360]; a value outside raises misc::hbRangeException<T>.
//
// The stored start angle and sweep describe the arc as constructed. The reversed flag changes
// only how the arc is seen: reversed, it runs from its geometric end to its geometric start,
// GetStartAngle is (start + sweep) brought into [0, 360) and GetSweepAngle is the negated
// sweep. Reversing never moves the arc.
//
// The point at angle a is centre + radius (CosDeg(a), SinDeg(a)), which are exactly 0 at the
// quarter angles. For the end points a sweep of exactly +-360 counts as 0, so a full circle's
// end point equals its start point bit for bit. Both end points and the box are cached and
// rebuilt when a setter has marked them stale. The box covers the end points and the circle
// points at the multiples of 90 degrees strictly between the two angles.
#include "geometry/planar/hb2dGeometry.h"
#include "geometry/planar/hb2dGeometryVisitor.h"
#include "geometry/planar/hbBoundedValue.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dArc : public hb2dGeometry<T> {
public:
    // Centre (0, 0), radius 0, start angle 0, sweep 0.
    hb2dArc();
    // Sets radius, start angle and sweep in this order through the range-checked setters.
    hb2dArc(const hbTPoint2d<T>& centre, T radius, T startAngle, T sweepAngle);
    // The arc about centre from startPoint to endPoint, clockwise (negative sweep) or
    // counterclockwise. The radius is the mean of the two centre distances, each of which must
    // lie within (|centre| + |startPoint| + 2 radius + |endPoint| + 1) 1e-12 of it, else
    // misc::hbException code 0 "Provided start/end points to Arc constructor are in different
    // distance from center.". A start point in the direction of the end point gives sweep 0
    // counterclockwise, -360 clockwise. The given points become the cached end points.
    hb2dArc(const hbTPoint2d<T>& centre, const hbTPoint2d<T>& startPoint, const hbTPoint2d<T>& endPoint, bool clockwise);
    // The arc of the four values whose end points the caller already knows: each computed end
    // point must lie within (|centre| + |startPoint| + 2 radius + |endPoint| + 1) 1e-12 of the
    // given one, which then replaces it in the cache; else misc::hbException code 0
    // "cadcam::hb2dArc<double>::hb2dArc: Arc end points are in conflict with other data.".
    hb2dArc(const hbTPoint2d<T>& centre, T radius, T startAngle, T sweepAngle, const hbTPoint2d<T>& startPoint,
            const hbTPoint2d<T>& endPoint);
    // Fixed limits, then the three values through the range check; centre, caches, flags and
    // the reversed state copied.
    hb2dArc(const hb2dArc& other);
    // Copies every field, unchecked.
    hb2dArc& operator=(const hb2dArc&) = default;

    void Accept(hb2dGeometryVisitor<T>& visitor) override { visitor.Visit(*this); }
    void Accept(hb2dGeometryConstVisitor<T>& visitor) const override { visitor.Visit(*this); }
    const hb2dBoundingBox<T>& GetBoundingBox() const override;
    const hbTPoint2d<T>& GetStartPoint() const override;
    const hbTPoint2d<T>& GetEndPoint() const override;
    bool IsContinuous(T) const override { return true; }
    // |sweep| pi/180 radius.
    T GetLength() const override;
    // Toggles the reversed state and swaps the cached end points; the box stays.
    void Reverse() override;

    // Range-checked; each marks both end points and the box stale.
    void SetRadius(T r);
    void SetStartAngle(T degrees);
    void SetSweepAngle(T degrees);

    const hbTPoint2d<T>& GetCentre() const { return centre; }
    T GetRadius() const { return radius.value; }
    // The start angle as seen along the arc's direction, in [0, 360].
    T GetStartAngle() const;
    // The sweep as seen along the arc's direction (negated when reversed).
    T GetSweepAngle() const;
    bool IsReversed() const { return reversed; }

    // The point of the arc's circle at the angle (degrees).
    hbTPoint2d<T> GetPointAtAngle(T degrees) const;

private:
    void MarkStale();
    // start + sweep of the stored arc, a sweep of exactly +-360 counting as 0.
    T GetGeometricEndAngle() const;

    hbTPoint2d<T> centre;
    hbBoundedValue<T> radius;
    hbBoundedValue<T> startAngle;
    hbBoundedValue<T> sweepAngle;
    mutable hbTPoint2d<T> startPoint;
    mutable bool startPointStale = true;
    mutable hbTPoint2d<T> endPoint;
    mutable bool endPointStale = true;
    mutable hb2dBoundingBox<T> box;
    mutable bool boxStale = true;
    bool reversed = false;
};

extern template class hb2dArc<float>;
extern template class hb2dArc<double>;

} // namespace cadcam
