#pragma once
// cadcam::hb3dPoint<double>: the 3D point geometry (there is no float one).
//
// Its box is the degenerate box of the point, rebuilt at every GetBoundingBox; it is empty
// after construction and after copying. Start and end are the point, the length 0; it cannot
// be reversed ("Not implemented").
#include "geometry/spatial/hb3dGeometry.h"

namespace cadcam {

template <hbCoordinate T>
class hb3dPoint : public hb3dGeometry<T> {
public:
    hb3dPoint(T x, T y, T z) : point(x, y, z) {}
    explicit hb3dPoint(const hbTPoint3d<T>& p) : point(p) {}
    // Each coordinate widened from single precision: (0.1f, 0, 0) holds 0.10000000149011612.
    explicit hb3dPoint(const hbTPoint3d<float>& p) requires(!std::is_same_v<T, float>) : point(p) {}
    // Copies the point; the copy's box is empty.
    hb3dPoint(const hb3dPoint& other) : hb3dGeometry<T>(), point(other.point) {}
    hb3dPoint& operator=(const hb3dPoint& other) {
        point = other.point;
        return *this;
    }

    using hb3dGeometry<T>::Accept;
    void Accept(hb3dGeometryVisitor<T>& visitor) override { visitor.Visit(*this); }
    void Accept(hb3dGeometryVisitor<T>& visitor) const override { visitor.Visit(*this); }
    const hb3dBoundingBox<T>& GetBoundingBox() const override;
    const hbTPoint3d<T>& GetStartPoint() const override { return point; }
    const hbTPoint3d<T>& GetEndPoint() const override { return point; }
    bool IsContinuous(T) const override { return true; }
    T GetLength() const override { return 0; }
    // Sends (x, y, z) in single precision as one point to the debug viewer.
    void DebugDraw() const override;

    const hbTPoint3d<T>& GetPoint() const { return point; }

private:
    hbTPoint3d<T> point;
    mutable hb3dBoundingBox<T> box;
};

extern template class hb3dPoint<double>;

} // namespace cadcam
