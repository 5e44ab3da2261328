/*
 * Checks the steps around profile offsetting: completing a half profile into a closed outline by
 * mirroring it at the axis x = 0, judging whether a profile keeps clear of that axis, and moving a
 * contour along it. The first two take polylines and are checked by point lists or a flag. The
 * move takes contours, has to keep arcs as arcs, and must not touch its output when it fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "approximation/hbProfileOffsetting.h"
#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"

using namespace cadcam;

namespace {

using Point = hbTPoint2d<double>;
using Points = std::vector<Point>;

hb2dPolyLine<double> PolyLine(const Points& points) { return hb2dPolyLine<double>(points); }

// The end-mill outline both halves round, from the tip on the axis.
const Points endMillOutline = {{0, 0}, {5, 0}, {5, 20}, {0, 20}, {-5, 20}, {-5, 0}, {0, 0}};

} // namespace

TEST(MirrorProfile, Outlines) {
    struct Case {
        std::string name;
        Points profile;
        Points expected;
    };
    // An outline runs up the given half and comes back down the mirrored half in reverse order,
    // ending on its first point. Axis points are their own mirror images and are not doubled, and
    // a stretch along the axis, such as the one through (0, 10), disappears. A profile off the
    // axis has no such shared points, so its halves are joined by level lines, here at y = 4 and y
    // = 0.
    const std::vector<Case> cases = {
        {"open profile from the tip to the axis on top", {{0, 0}, {5, 0}, {5, 20}, {0, 20}}, endMillOutline},
        {"the same closed along the axis", {{0, 0}, {5, 0}, {5, 20}, {0, 20}, {0, 0}}, endMillOutline},
        {"closed along the axis with an extra axis point",
         {{0, 20}, {0, 10}, {0, 0}, {5, 0}, {5, 20}, {0, 20}},
         endMillOutline},
        {"closed, starting off the axis, turned to the lowest axis point",
         {{5, 0}, {5, 20}, {0, 20}, {0, 0}, {5, 0}},
         endMillOutline},
        {"ends nearly on each other are closed first",
         {{0, 0}, {5, 0}, {5, 20}, {0, 20}, {0, 1e-13}},
         endMillOutline},
        {"open profile off the axis gets the closing mirror of its start",
         {{2, 0}, {3, 0}, {3, 4}, {2, 4}},
         {{2, 0}, {3, 0}, {3, 4}, {2, 4}, {-2, 4}, {-3, 4}, {-3, 0}, {-2, 0}, {2, 0}}},
        {"repeated points are taken once", {{0, 0}, {5, 0}, {5, 0}, {5, 20}, {0, 20}}, endMillOutline},
    };
    for (const Case& c : cases) {
        const hb2dPolyLine<double> outline = MirrorProfile(PolyLine(c.profile));
        EXPECT_EQ(outline.GetPoints(), c.expected) << c.name;
    }
}

// No points and one axis point are treated differently: the first gives an empty outline, the
// second an exception with code 2216, which callers that may hold a lone point have to expect.
TEST(MirrorProfile, EmptyAndDegenerateProfiles) {
    EXPECT_TRUE(MirrorProfile(hb2dPolyLine<double>()).GetPoints().empty());
    // A single point on the axis mirrors onto itself: nothing to close.
    try {
        MirrorProfile(PolyLine({{0, 3}}));
        ADD_FAILURE() << "a lone axis point has no outline";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 2216);
    }
    // A single point off the axis gives the segment to its mirror image and back.
    EXPECT_EQ(MirrorProfile(PolyLine({{2, 3}})).GetPoints(), (Points{{2, 3}, {-2, 3}, {2, 3}}));
}

// One vertex near the axis is enough to decide. The limit 1e-5 itself counts as touching, a point
// slightly left of the axis does too, and an empty polyline, having no near point, counts as away.
TEST(IsAwayFromAxis, NearestPointDecides) {
    EXPECT_TRUE(IsAwayFromAxis(PolyLine({{2, 0}, {1.1e-5, 3}, {2, 4}})));
    EXPECT_FALSE(IsAwayFromAxis(PolyLine({{2, 0}, {1e-5, 3}, {2, 4}})));
    EXPECT_FALSE(IsAwayFromAxis(PolyLine({{2, 0}, {-5e-6, 3}})));
    EXPECT_TRUE(IsAwayFromAxis(hb2dPolyLine<double>()));
}

TEST(MoveContourAlongAxis, MovesAlongYAndKeepsArcs) {
    hb2dContour<double> contour;
    contour.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dLine<double>({0, 0}, {1, 2})));
    // Centre (1, 3), radius 1, start at 270 degrees with a sweep of 90: the arc runs from (1, 2),
    // where the line ends, to (2, 3). Moved by 5 it has to end at (2, 8).
    contour.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>({1, 3}, 1.0, 270.0, 90.0)));
    hb2dContour<double> out;
    EXPECT_EQ(&MoveContourAlongAxis(out, contour, 5), &out);
    ASSERT_EQ(out.GetMemberCount(), 2u);
    EXPECT_EQ(out.GetStartPoint(), Point(0, 5));
    EXPECT_EQ(out.GetFirstMember()->GetEndPoint(), Point(1, 7));
    const auto* arc = dynamic_cast<const hb2dArc<double>*>(out.GetLastMember().get());
    // An arc broken into lines by the move would fail here, before the pointer is used.
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetRadius(), 1.0);
    EXPECT_NEAR(arc->GetEndPoint().x, 2, 1e-12);
    EXPECT_NEAR(arc->GetEndPoint().y, 8, 1e-12);
    // The given contour is not moved.
    EXPECT_EQ(contour.GetStartPoint(), Point(0, 0));

    hb2dContour<double> empty;
    // The output still holds the two moved members, so an empty result shows that old content is
    // replaced and not added to.
    EXPECT_TRUE(MoveContourAlongAxis(out, empty, 5).IsEmpty());
}

// A contour holding a bare point cannot be moved and throws. The output is given a line
// beforehand, so that a cleared, extended or shifted output would show.
TEST(MoveContourAlongAxis, FailureLeavesTheOutputAsItWas) {
    hb2dContour<double> contour;
    contour.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dPoint<double>(Point(1, 1))));
    hb2dContour<double> out;
    out.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dLine<double>({0, 0}, {1, 2})));
    EXPECT_THROW(MoveContourAlongAxis(out, contour, 5), misc::hbException);
    ASSERT_EQ(out.GetMemberCount(), 1u);
    EXPECT_EQ(out.GetEndPoint(), Point(1, 2));
}
