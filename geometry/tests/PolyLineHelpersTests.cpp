/*
 * Pins thinning and rotation of polylines and the copying behaviour of the segment iterator.
 * ThinPolyLine returns a new polyline, which is compared exactly, whereas RotatePolyLine changes
 * its argument in place and is compared within rounding error, except where nothing may change.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "geometry/construction/hbPolyLineHelpers.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

using Points = std::vector<P>;

} // namespace

TEST(ThinPolyLineTest, KeepsPointsAtLeastTheDistanceApartAndEndsWithTheLastPoint) {
    struct Case {
        const char* name;
        Points input;
        double distance;
        Points expected;
    };
    // In the first case (1, 0) is kept, but the last point (1.05, 0) is only 0.05 further on and
    // takes its place, so the end survives and the spacing holds. The first point is not replaced
    // this way: if it alone was kept, a different last point is appended even when near, and an
    // equal one is dropped. Two-point input skips all of this, duplicates included.
    const Case cases[] = {
        {"last point replaces the last kept one", {{0, 0}, {0.1, 0}, {0.2, 0}, {1, 0}, {1.05, 0}}, 0.5,
         {{0, 0}, {1.05, 0}}},
        {"last point far enough is appended", {{0, 0}, {0.1, 0}, {1, 0}, {2, 0}}, 0.5, {{0, 0}, {1, 0}, {2, 0}}},
        {"distance exactly reached is kept", {{0, 0}, {0.5, 0}, {1, 0}}, 0.5, {{0, 0}, {0.5, 0}, {1, 0}}},
        {"everything near the first point", {{0, 0}, {0.1, 0}, {0.2, 0}}, 0.5, {{0, 0}, {0.2, 0}}},
        {"closed, all within the distance: the repeat is dropped", {{0, 0}, {0.1, 0}, {0.1, 0.1}, {0, 0}}, 0.5,
         {{0, 0}}},
        {"closed square stays closed", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 0.5,
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {"duplicates dropped even at distance 0", {{0, 0}, {0, 0}, {1, 0}, {1, 0}}, 0, {{0, 0}, {1, 0}}},
        {"two points copied unchanged", {{0, 0}, {0, 0}}, 0.5, {{0, 0}, {0, 0}}},
        {"no points", {}, 0.5, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThinPolyLine(hb2dPolyLine<double>(c.input), c.distance).GetPoints(), c.expected) << c.name;
    }
}

TEST(RotatePolyLineTest, TurnsCounterclockwiseAboutTheOrigin) {
    hb2dPolyLine<double> polyLine(Points{{1, 0}, {0, 2}, {-3, -3}});
    RotatePolyLine(polyLine, 90);
    const Points& p = polyLine.GetPoints();
    // A quarter turn maps (x, y) to (-y, x), so (0, 2) becomes (-2, 0). The comparison needs a
    // tolerance because the cosine of 90 degrees does not come out as exactly zero in floating
    // point.
    const Points expected{{0, 1}, {-2, 0}, {3, -3}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 1e-15) << i;
        EXPECT_NEAR(p[i].y, expected[i].y, 1e-15) << i;
    }
}

TEST(RotatePolyLineTest, TinyAnglesAndEmptyPolyLinesChangeNothing) {
    const Points points{{1, 0}, {0.3, 0.7}};
    hb2dPolyLine<double> polyLine(points);
    RotatePolyLine(polyLine, 1e-13);
    RotatePolyLine(polyLine, -1e-12);
    // Exact equality shows that the rotation was skipped: turning (1, 0) by 1e-12 degrees would
    // give it a y of about 1.7e-14.
    EXPECT_EQ(polyLine.GetPoints(), points);
    hb2dPolyLine<double> empty;
    RotatePolyLine(empty, 45);
    EXPECT_TRUE(empty.GetPoints().empty());
}

TEST(RotatePolyLineTest, TheBoxIsLeftAsItWasUntilRead) {
    // The box is rebuilt from the points when read, so reading after a rotation sees the
    // rotated points.
    hb2dPolyLine<double> polyLine(Points{{1, 0}, {2, 0}});
    RotatePolyLine(polyLine, 180);
    const hb2dBoundingBox<double>& box = polyLine.GetBoundingBox();
    // The half turn sends (2, 0) to (-2, 0), so the former right end now supplies the minimum.
    EXPECT_NEAR(box.min.x, -2, 1e-15);
    EXPECT_NEAR(box.max.x, -1, 1e-15);
}

TEST(SegmentIteratorStepTest, NextGivesAnAdvancedCopyWithItsOwnSegment) {
    const hb2dPolyLine<double> polyLine(Points{{0, 0}, {1, 0}, {1, 1}});
    const auto first = polyLine.SegmentBegin();
    EXPECT_EQ(first->GetEnd(), P(1, 0));
    const auto second = std::next(first);
    EXPECT_EQ(second->GetStart(), P(1, 0));
    EXPECT_EQ(second->GetEnd(), P(1, 1));
    // Read again after the copy has advanced: if the copies shared one segment object, this would
    // now return (1, 1).
    EXPECT_EQ(first->GetEnd(), P(1, 0));
    EXPECT_TRUE(std::next(second) == polyLine.SegmentEnd());
}
