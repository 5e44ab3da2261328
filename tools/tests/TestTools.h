/*
 * Builds contours, polylines and revolved solids from plain point lists, and supplies minimal
 * concrete tools for the abstract tool classes. The tools only fill in the pure virtual lengths
 * with constants; holder, arbor, blade and unit handling stay in the base classes, so a test of
 * them exercises the base code. Lengths are in millimetres unless a caller passes another unit.
 */
#pragma once
// Small concrete tools and profile builders for the tool-model tests.
#include <initializer_list>

#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPolyLine.h"
#include "tools/base/hbExtrudedTool.h"
#include "tools/base/hbRevolvedTool.h"
#include "tools/base/hbSawingTool.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"

namespace tooltest {

using Point = cadcam::hbTPoint2d<double>;

// A contour of lines through the points, in order.
inline cadcam::hb2dContour<double> LineContour(std::initializer_list<Point> points) {
    // Each point after the first adds a line from its predecessor, so n points give n - 1 lines,
    // and none or one give an empty contour. The contour is closed only if the caller repeats the
    // first point at the end.
    cadcam::hb2dContour<double> contour;
    // Points into the initializer list, whose elements live until the call ends.
    const Point* previous = nullptr;
    for (const Point& p : points) {
        if (previous)
            contour.AddGeometry(cadcam::hb2dContour<double>::GeometryPointer(new cadcam::hb2dLine<double>(*previous, p)));
        previous = &p;
    }
    return contour;
}

inline cadcam::hb2dPolyLine<double> PolyLine(std::initializer_list<Point> points) {
    return cadcam::hb2dPolyLine<double>(std::vector<Point>(points));
}

// A revolved solid whose stored profile is the line contour through the points.
inline cadcam::hbRevolvedSolidDefinition<double> RevolvedSolid(std::initializer_list<Point> points,
                                                               measures::hbUnitSystem units = 1) {
    return cadcam::hbRevolvedSolidDefinition<double>(LineContour(points), units);
}

// The simplest concrete tools of the three abstract branches.
class TestRevolvedTool : public cadcam::hbRevolvedTool {
public:
    TestRevolvedTool(const cadcam::hbHolderDefinition<double>& holder, const cadcam::hbArborDefinition<double>& arbor,
                     measures::hbUnitSystem units)
        : hbRevolvedTool(holder, arbor, units) {}
    // The four constants differ, so a mix-up between these getters would show.
    double GetToolLength() const override { return 1; }
    double GetOverallLength() const override { return 2; }
    double GetCuttingLength() const override { return 3; }
    double GetDiameter() const override { return 4; }
};

class TestExtrudedTool : public cadcam::hbExtrudedTool {
public:
    // Passes no holder or arbor, which leaves the base class to supply its default ones.
    explicit TestExtrudedTool(measures::hbUnitSystem units) : hbExtrudedTool(units) {}
    TestExtrudedTool(const cadcam::hbHolderDefinition<double>& holder, const cadcam::hbArborDefinition<double>& arbor,
                     measures::hbUnitSystem units)
        : hbExtrudedTool(holder, arbor, units) {}
    // Copying and assigning are left to the base, so tests of them see how the base treats the
    // holder and arbor.
    TestExtrudedTool(const TestExtrudedTool&) = default;
    TestExtrudedTool& operator=(const TestExtrudedTool&) = default;
    double GetToolLength() const override { return 0; }
    double GetOverallLength() const override { return 0; }
    double GetCuttingLength() const override { return 0; }
};

class TestSawingTool : public cadcam::hbSawingTool {
public:
    TestSawingTool(const cadcam::hbHolderDefinition<double>& holder, const cadcam::hbArborDefinition<double>& arbor,
                   double bladeThickness, measures::hbUnitSystem units)
        : hbSawingTool(holder, arbor, bladeThickness, units) {}
    TestSawingTool(const TestSawingTool&) = default;
    double GetToolLength() const override { return 0; }
    double GetOverallLength() const override { return 0; }
    double GetCuttingLength() const override { return 0; }
};

} // namespace tooltest
