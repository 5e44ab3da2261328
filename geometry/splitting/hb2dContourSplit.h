#pragma once
// intersect::hb2dContourSplit<double, hb2dContour<double>>: cuts a planar geometry (a contour,
// closed contour, polyline, line or arc) by a directed cutting line and sorts the pieces into
// two output contours: the first receives the pieces left of the line (a point on the line
// counts as left), the second those right of it (sides as in hbCuttingLineSplit.h).
//
// Usage: construct with the two outputs, the cutting line and the option, then let the
// geometry accept the visitor. Contours and closed contours are split member by member,
// polylines segment by segment (each as a line), so each output receives its pieces in the
// order of the input. The outputs are plain contours: nothing joins or closes the pieces; they
// are appended at the ends and are not owned by the visitor.
//
// A geometry that cannot be split (a line on the cutting line's carrier line) is handled by
// the option: 1 a copy to the first output, 2 to the second, 3 a copy to each, 4 dropped, 5
// raises "Split geoemtry impossible", any other value raises "Unknown type of impossible split
// option". A point raises "Unable to split a point", a free-form curve "Unable to copy abstract
// class"; all misc::hbException code 0. A failure leaves the pieces appended so far.
#include <cstdint>

#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dGeometryVisitor.h"
#include "geometry/planar/hb2dLine.h"

namespace intersect {

template <class T, class Contour>
class hb2dContourSplit;

template <>
class hb2dContourSplit<double, cadcam::hb2dContour<double>> : public cadcam::hb2dGeometryConstVisitor<double> {
public:
    // What to do with a geometry that cannot be split.
    enum ImpossibleSplitOption : int32_t {
        ToFirst = 1,
        ToSecond = 2,
        ToBoth = 3,
        Drop = 4,
        Raise = 5,
    };

    hb2dContourSplit(cadcam::hb2dContour<double>& firstOutput, cadcam::hb2dContour<double>& secondOutput,
                     const cadcam::hb2dLine<double>& cuttingLine, int32_t impossibleSplitOption);

    void Visit(const cadcam::hb2dFreeFormCurve<double>& curve) override;
    void Visit(const cadcam::hb2dPolyLine<double>& polyLine) override;
    void Visit(const cadcam::hb2dClosedContour<double>& contour) override;
    void Visit(const cadcam::hb2dContour<double>& contour) override;
    void Visit(const cadcam::hb2dArc<double>& arc) override;
    void Visit(const cadcam::hb2dLine<double>& line) override;
    void Visit(const cadcam::hb2dPoint<double>& point) override;

    // Lets every member of the contour accept a copy of this visitor, in order. An empty
    // member pointer raises "Accessing HB_NULL pointer".
    void SplitContour(const cadcam::hb2dContour<double>& contour);

private:
    // The option's action for a geometry that cannot be split; copy makes a new geometry.
    template <class Geometry>
    void HandleImpossibleSplit(const Geometry& geometry);

    cadcam::hb2dContour<double>* first;
    cadcam::hb2dContour<double>* second;
    cadcam::hb2dLine<double> line;
    int32_t impossibleSplitOption;
};

} // namespace intersect
