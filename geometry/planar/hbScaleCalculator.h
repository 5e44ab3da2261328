#pragma once
// cadcam::hbScaleCalculator<double>: the absolute extent of a planar geometry, the largest
// absolute coordinate it reaches (length units). The geometry code multiplies it by 1e-12 to
// turn its relative tolerance into an absolute one.
//
// Extent of each kind: a point max(|x|, |y|); a line the largest absolute coordinate of its
// box; an arc max(|centre x|, |centre y|) + radius (the whole circle, whatever the sweep); a
// polyline the largest max(|x|, |y|) over its points, 0 without points; a contour the largest
// extent of its members, 0 without members. A closed contour or a free-form curve raises
// misc::hbException code 0 "Not implemented"; an empty member pointer raises "Accessing HB_NULL
// pointer".
#include "geometry/planar/hb2dGeometryVisitorParam.h"

namespace cadcam {

template <class T>
class hbScaleCalculator;

template <>
class hbScaleCalculator<double> {
public:
    // Stores the extent of the geometry it visits; -1 before any visit.
    class hb2dScaleVisitor : public hb2dGeometryConstVisitorParam<double> {
    public:
        hb2dScaleVisitor() : hb2dGeometryConstVisitorParam<double>(&RaiseNotImplemented) {}

        using hb2dGeometryConstVisitorParam<double>::Visit;
        void Visit(const hb2dPolyLine<double>& polyLine) override;
        void Visit(const hb2dContour<double>& contour) override;
        void Visit(const hb2dArc<double>& arc) override;
        void Visit(const hb2dLine<double>& line) override;
        void Visit(const hb2dPoint<double>& point) override;

        double GetScale() const { return scale; }

    private:
        double scale = -1.0;
    };

    static double GetGeometryScale(const hb2dGeometry<double>& geometry);
    static double GetContourScale(const hb2dContour<double>& contour);
};

} // namespace cadcam
