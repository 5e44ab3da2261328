#pragma once
// cadcam::hb2dPolyLine<T>: a sequence of points joined by straight segments, T float or double.
//
// Any number of points, duplicates allowed; appending through GetPoints() checks nothing. The
// box is rebuilt from all points at every GetBoundingBox (the empty box without points) and is
// otherwise left as it is: it is empty after construction and after copy construction, and
// assignment copies it. A position is an iterator into the points.
//
// Closedness is exact (first point == last point); "coincide" means a squared distance of at
// most 1e-24. Errors: an empty polyline has no start or end point (hbcadcamException 2230) and
// cannot be tested for closedness (2190); Close needs 2 points (2216).
#include <cstdint>
#include <vector>

#include "geometry/hbPolyLineSegmentIterator.h"
#include "geometry/planar/hb2dGeometry.h"
#include "geometry/planar/hb2dGeometryVisitor.h"
#include "geometry/planar/hb2dLine.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dPolyLine : public hb2dGeometry<T> {
public:
    using Points = std::vector<hbTPoint2d<T>>;
    using Position = typename Points::iterator;
    using SegmentIterator = hbPolyLineSegmentIterator<hbTPoint2d<T>, hb2dLine<T>>;

    hb2dPolyLine() = default;
    explicit hb2dPolyLine(const Points& p) : points(p) {}
    // Copies the points; the copy's box is empty.
    hb2dPolyLine(const hb2dPolyLine& other) : hb2dGeometry<T>(), points(other.points) {}
    // Copies the points and the box.
    hb2dPolyLine& operator=(const hb2dPolyLine&) = default;

    void Accept(hb2dGeometryVisitor<T>& visitor) override { visitor.Visit(*this); }
    void Accept(hb2dGeometryConstVisitor<T>& visitor) const override { visitor.Visit(*this); }
    const hb2dBoundingBox<T>& GetBoundingBox() const override;
    // The first and the last point; 2230 on an empty polyline.
    const hbTPoint2d<T>& GetStartPoint() const override;
    const hbTPoint2d<T>& GetEndPoint() const override;
    bool IsContinuous(T) const override { return true; }
    // The sum of the segment lengths (0 for fewer than 2 points).
    T GetLength() const override;
    // Reverses the order of the points; the box stays.
    void Reverse() override;
    // Sends the points as (x, y, 0) in single precision to the debug viewer as a polyline.
    void DebugDraw() const override;

    Points& GetPoints() { return points; }
    const Points& GetPoints() const { return points; }
    void AddPoint(const hbTPoint2d<T>& p) { points.push_back(p); }

    // First point == last point exactly; a single point is closed; 2190 when empty.
    bool IsClosed() const;
    // Makes the polyline closed: nothing when it is closed already; otherwise drops the
    // trailing points that coincide with the first point and appends an exact copy of the
    // first point. 2216 when it has, or is left with, fewer than 2 points.
    void Close();
    // Removes the point at position and returns the position of the following point. The end
    // position raises misc::hbException code 0 "...::RemovePoint: End point can't be removed".
    Position RemovePoint(Position position);
    // Makes the point at position the first point of the closed polyline, keeping it closed.
    // An open polyline raises "...::SetBegin: Can't cycle begin point on open polyline.", the
    // end position "...::SetBegin: Invalid input iterator" (both misc::hbException code 0);
    // the first and the last position change nothing.
    void SetBegin(Position position);

    // Appends the geometry's start point unless it coincides with the last point, then its end
    // point unless it coincides with the last point at that moment.
    void AppendGeometryEnds(const hb2dGeometry<T>& geometry);
    // Skips the other polyline's leading points that coincide with the last point (none when
    // this one is empty) and appends the rest unchanged.
    void AppendPolyLine(const hb2dPolyLine& other);

    // Adds up the segment lengths in order; true as soon as the sum exceeds limit (total is
    // then not written), else writes the total and returns false.
    bool IsLongerThan(T limit, T& total) const;
    // The total length is at most tolerance.
    bool IsZeroLength(T tolerance) const;

    SegmentIterator SegmentBegin() const { return SegmentIterator(points.data()); }
    SegmentIterator SegmentEnd() const {
        return SegmentIterator(points.empty() ? points.data() : points.data() + (points.size() - 1));
    }

private:
    Points points;
    mutable hb2dBoundingBox<T> box;
};

extern template class hb2dPolyLine<float>;
extern template class hb2dPolyLine<double>;

} // namespace cadcam
