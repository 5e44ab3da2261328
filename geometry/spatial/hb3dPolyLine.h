#pragma once
// cadcam::hb3dPolyLine<T>: a sequence of 3D points joined by straight segments, T float or
// double. Revolved tool profiles and the tool meshes built from them are float 3D polylines.
//
// Users append to GetPoints() directly. The box is rebuilt from all points at every
// GetBoundingBox (the empty box without points). Closedness is exact in x, y and z. Errors: an
// empty polyline has no start or end point (hbcadcamException 2230) and cannot be tested for
// closedness (2190).
#include <vector>

#include "geometry/hbPolyLineSegmentIterator.h"
#include "geometry/spatial/hb3dGeometry.h"
#include "geometry/spatial/hb3dLine.h"

namespace cadcam {

template <hbCoordinate T>
class hb3dPolyLine : public hb3dGeometry<T> {
public:
    using Points = std::vector<hbTPoint3d<T>>;
    using SegmentIterator = hbPolyLineSegmentIterator<hbTPoint3d<T>, hb3dLine<T>>;

    hb3dPolyLine() = default;

    using hb3dGeometry<T>::Accept;
    void Accept(hb3dGeometryVisitor<T>& visitor) override { visitor.Visit(*this); }
    void Accept(hb3dGeometryVisitor<T>& visitor) const override { visitor.Visit(*this); }
    const hb3dBoundingBox<T>& GetBoundingBox() const override;
    // The first and the last point; 2230 on an empty polyline.
    const hbTPoint3d<T>& GetStartPoint() const override;
    const hbTPoint3d<T>& GetEndPoint() const override;
    bool IsContinuous(T) const override { return true; }
    // The sum, in order, of the lengths of the segments (0 for fewer than 2 points).
    T GetLength() const override;
    // Reverses the order of the points.
    void Reverse() override;
    // Sends all points in single precision to the debug viewer as a polyline.
    void DebugDraw() const override;

    Points& GetPoints() { return points; }
    const Points& GetPoints() const { return points; }

    // First point == last point exactly in x, y and z; 2190 when empty.
    bool IsClosed() const;

    SegmentIterator SegmentBegin() const { return SegmentIterator(points.data()); }
    SegmentIterator SegmentEnd() const {
        return SegmentIterator(points.empty() ? points.data() : points.data() + (points.size() - 1));
    }

private:
    Points points;
    mutable hb3dBoundingBox<T> box;
};

extern template class hb3dPolyLine<float>;
extern template class hb3dPolyLine<double>;

} // namespace cadcam
