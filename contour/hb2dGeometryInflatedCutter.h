#pragma once
// intersect::hb2dGeometryInflatedCutter<double>: a cutter made by inflating one geometry (a
// point, a line or an arc) by the offset, with the visit that all such cutters share.
//
// Visit of a line or an arc G:
//  1. G on the cutter's boundary (IsLineOnBoundary / IsArcOnBoundary, exact comparisons): the
//     kept intervals are [0, 1].
//  2. Otherwise G is cut at the parameters where it meets the boundary (the intersection
//     parameters, held within [0, 1], with 0 and 1, ascending, no exact duplicates), and each
//     stretch between two neighbouring parameters is kept when the point of G at its middle
//     parameter is not inside the cutter (IsPointInside, the cutter's own boundary rule).
//     Neighbouring kept stretches are joined, so the kept intervals are a well-formed
//     parameter interval list.
// A geometry wholly inside keeps nothing; one that meets the boundary only at its ends keeps
// [0, 1]. Errors of the evaluator and the intersection routines (a zero-length arc: "Impossible
// to evaluate zero-length geometry.") pass through and leave the kept intervals as far as the
// visit had got.
//
// The outline contour (BuildContour) is made on first need by the concrete cutter and kept;
// GetContour raises "Accessing HB_NULL pointer" when the build left it empty.
#include <vector>

#include "contour/hb2dCutter.h"
#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dContour.h"

namespace intersect {

// The offset a cutter is made with; raises misc::hbException code 0
// "intersect::<className><double>::<className>: Offset must be a finite number not below 0."
// for a negative, infinite or NaN offset, which would give an inverted or NaN box that hides
// the cutter in the tree.
double CheckCutterOffset(double offset, const wchar_t* className);

template <class T>
class hb2dGeometryInflatedCutter;

template <>
class hb2dGeometryInflatedCutter<double> : public hb2dCutter<double> {
public:
    using hb2dCutter<double>::Visit;
    void Visit(const cadcam::hb2dArc<double>& arc) override;
    void Visit(const cadcam::hb2dLine<double>& line) override;

    // Whether the geometry lies on the cutter's boundary (exact comparisons).
    virtual bool IsArcOnBoundary(const cadcam::hb2dArc<double>& arc) = 0;
    virtual bool IsLineOnBoundary(const cadcam::hb2dLine<double>& line) = 0;
    // Fills the outline contour.
    virtual void BuildContour() = 0;
    // The parameters on the geometry where it meets the cutter's boundary, with 0 and 1,
    // ascending, exact duplicates removed.
    virtual std::vector<double> GetArcIntersectionParameters(const cadcam::hb2dArc<double>& arc) = 0;
    virtual std::vector<double> GetLineIntersectionParameters(const cadcam::hb2dLine<double>& line) = 0;
    // Whether the point lies inside the cutter, by the cutter's own boundary rule.
    virtual bool IsPointInside(const cadcam::hbTPoint2d<double>& point) = 0;

    // The outline, built on first call.
    const cadcam::hb2dContour<double>& GetContour();

protected:
    hb2dGeometryInflatedCutter() = default;

    // An empty parameter list with room for the few crossings of one visit and the two ends
    // FinishParameters adds, so that a visit allocates its list once instead of growing it.
    static std::vector<double> NewParameterList() {
        std::vector<double> parameters;
        parameters.reserve(8);
        return parameters;
    }
    // Sorts the intersection parameters, holds them within [0, 1], adds 0 and 1 and removes
    // exact duplicates.
    static std::vector<double> FinishParameters(std::vector<double> parameters);

    misc::hbAutoPointer<cadcam::hb2dContour<double>> contour;

private:
    // Step 2 of the visit, for a geometry that is not on the boundary.
    void KeepOutsideStretches(const cadcam::hb2dGeometry<double>& geometry, const std::vector<double>& parameters);
};

} // namespace intersect
