#pragma once
// cadcam::hb2dPoint<T>: the point kind of the planar family, T float or double.
//
// Its box is the degenerate box of the point, rebuilt at every GetBoundingBox; it is empty
// after construction and after copying. Start and end point are the point, the length is 0,
// it is continuous, and it cannot be reversed ("Not implemented").
#include "geometry/planar/hb2dGeometry.h"
#include "geometry/planar/hb2dGeometryVisitor.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dPoint : public hb2dGeometry<T> {
public:
    explicit hb2dPoint(const hbTPoint2d<T>& p) : point(p) {}
    // Copies the point; the copy's box is empty.
    hb2dPoint(const hb2dPoint& other) : hb2dGeometry<T>(), point(other.point) {}
    // Copies the point; the box stays as it is (it is rebuilt on every read).
    hb2dPoint& operator=(const hb2dPoint& other) {
        point = other.point;
        return *this;
    }

    void Accept(hb2dGeometryVisitor<T>& visitor) override { visitor.Visit(*this); }
    void Accept(hb2dGeometryConstVisitor<T>& visitor) const override { visitor.Visit(*this); }
    const hb2dBoundingBox<T>& GetBoundingBox() const override;
    const hbTPoint2d<T>& GetStartPoint() const override { return point; }
    const hbTPoint2d<T>& GetEndPoint() const override { return point; }
    bool IsContinuous(T) const override { return true; }
    T GetLength() const override { return 0; }
    // Sends (x, y, 0) as one single-precision point to the debug viewer.
    void DebugDraw() const override;

    const hbTPoint2d<T>& GetPoint() const { return point; }

    // A new point at (x / s, y / s), box empty.
    hb2dPoint operator/(T s) const { return hb2dPoint(point / s); }
    // A new point at (-x, -y), box empty.
    hb2dPoint operator-() const { return hb2dPoint(-point); }

private:
    hbTPoint2d<T> point;
    mutable hb2dBoundingBox<T> box;
};

extern template class hb2dPoint<float>;
extern template class hb2dPoint<double>;

} // namespace cadcam
