#pragma once
// cadcam::hb3dLine<T>: the straight 3D segment, T float or double; also the segment type of
// 3D polylines.
//
// Its box covers both ends; a new line's box is empty and stale, built on the first
// GetBoundingBox and kept. Reverse swaps the ends and keeps the box.
#include "geometry/spatial/hb3dGeometry.h"

namespace cadcam {

template <hbCoordinate T>
class hb3dLine : public hb3dGeometry<T> {
public:
    // Both ends at (0, 0, 0).
    hb3dLine() = default;
    hb3dLine(const hbTPoint3d<T>& startPoint, const hbTPoint3d<T>& endPoint) : start(startPoint), end(endPoint) {}

    using hb3dGeometry<T>::Accept;
    void Accept(hb3dGeometryVisitor<T>& visitor) override { visitor.Visit(*this); }
    void Accept(hb3dGeometryVisitor<T>& visitor) const override { visitor.Visit(*this); }
    const hb3dBoundingBox<T>& GetBoundingBox() const override;
    const hbTPoint3d<T>& GetStartPoint() const override { return start; }
    const hbTPoint3d<T>& GetEndPoint() const override { return end; }
    bool IsContinuous(T) const override { return true; }
    // sqrt(dx^2 + dy^2 + dz^2).
    T GetLength() const override;
    // Swaps the ends; the box stays.
    void Reverse() override;
    // Sends both ends in single precision to the debug viewer as a line.
    void DebugDraw() const override;

private:
    hbTPoint3d<T> start;
    hbTPoint3d<T> end;
    mutable hb3dBoundingBox<T> box;
    mutable bool boxStale = true;
};

extern template class hb3dLine<float>;
extern template class hb3dLine<double>;

} // namespace cadcam
