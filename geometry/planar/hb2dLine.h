#pragma once
// cadcam::hb2dLine<T>: the straight segment of the planar family, T float or double.
//
// Runs from start to end. Its box covers both ends; it is built on the first GetBoundingBox
// after construction (a new line's box is empty and marked stale) and kept: only assignment
// and Reverse change the ends, and Reverse keeps the box, which is the same box. Copying and
// assignment copy all fields, cache included.
#include "geometry/planar/hb2dGeometry.h"
#include "geometry/planar/hb2dGeometryVisitor.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dLine : public hb2dGeometry<T> {
public:
    // Both ends at (0, 0).
    hb2dLine() = default;
    hb2dLine(const hbTPoint2d<T>& startPoint, const hbTPoint2d<T>& endPoint) : start(startPoint), end(endPoint) {}
    hb2dLine(const hb2dLine&) = default;
    hb2dLine& operator=(const hb2dLine&) = default;

    void Accept(hb2dGeometryVisitor<T>& visitor) override { visitor.Visit(*this); }
    void Accept(hb2dGeometryConstVisitor<T>& visitor) const override { visitor.Visit(*this); }
    const hb2dBoundingBox<T>& GetBoundingBox() const override;
    const hbTPoint2d<T>& GetStartPoint() const override { return start; }
    const hbTPoint2d<T>& GetEndPoint() const override { return end; }
    bool IsContinuous(T) const override { return true; }
    // The distance from start to end.
    T GetLength() const override;
    // Swaps the ends; the box stays.
    void Reverse() override;

    const hbTPoint2d<T>& GetStart() const { return start; }
    const hbTPoint2d<T>& GetEnd() const { return end; }

private:
    hbTPoint2d<T> start;
    hbTPoint2d<T> end;
    mutable hb2dBoundingBox<T> box;
    mutable bool boxStale = true;
};

extern template class hb2dLine<float>;
extern template class hb2dLine<double>;

} // namespace cadcam
