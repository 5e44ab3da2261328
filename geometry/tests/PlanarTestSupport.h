#pragma once
// Helpers shared by the tests of the planar geometry family.
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dFreeFormCurve.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"

namespace cadcam {

// Readable points in failure messages.
template <class T>
void PrintTo(const hbTPoint2d<T>& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

} // namespace cadcam

namespace planar_test {

using Error = std::pair<int32_t, std::wstring>;
inline const Error noError{-1, L""};

// The code and message of the misc::hbException that action raises; noError when none.
inline Error ErrorOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return {e.GetCode(), e.GetMessage().GetText()};
    }
    return noError;
}

using P = cadcam::hbTPoint2d<double>;
using Pointer = misc::hbAutoPointer<cadcam::hb2dGeometry<double>>;

inline Pointer Line(P a, P b) { return Pointer(new cadcam::hb2dLine<double>(a, b)); }
inline Pointer Arc(P centre, double radius, double start, double sweep) {
    return Pointer(new cadcam::hb2dArc<double>(centre, radius, start, sweep));
}
inline Pointer Point(P p) { return Pointer(new cadcam::hb2dPoint<double>(p)); }

// A contour of lines through the points, in order.
inline cadcam::hb2dContour<double> Chain(const std::vector<P>& points) {
    cadcam::hb2dContour<double> contour;
    for (std::size_t i = 1; i < points.size(); ++i) {
        contour.AddGeometry(Line(points[i - 1], points[i]));
    }
    return contour;
}

// A free-form curve that is a straight segment from (0, 0) to (1, 1).
class DiagonalCurve : public cadcam::hb2dFreeFormCurve<double> {
public:
    const cadcam::hb2dBoundingBox<double>& GetBoundingBox() const override { return box; }
    const P& GetStartPoint() const override { return start; }
    const P& GetEndPoint() const override { return end; }
    bool IsContinuous(double) const override { return true; }
    double GetLength() const override { return std::sqrt(2.0); }
    void GetApproximatingPolyLine(cadcam::hb2dPolyLine<double>& target, uint32_t count) const override {
        target.GetPoints().clear();
        for (uint32_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / (count - 1);
            target.AddPoint({t, t});
        }
    }

private:
    cadcam::hb2dBoundingBox<double> box;
    P start{0, 0};
    P end{1, 1};
};

} // namespace planar_test
