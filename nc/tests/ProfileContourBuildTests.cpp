// Planar contours built from the profile elements of a statement.
#include <gtest/gtest.h>

#include "foundation/hbException.h"
#include "foundation/hbRangeException.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "nc/toolbuild/hbNCProfileContour.h"

using namespace CalvexUtil;

namespace {

using Contour = cadcam::hb2dContour<double>;
using Point = cadcam::hbTPoint2d<double>;

// Checks how BuildProfileContour turns the elements of a statement into a planar contour of lines
// and arcs. Line, Arc and OfType make the input, Filled gives a contour with old content to be
// replaced, and LineAt and ArcAt fetch a member in its real type. The tests show that members keep
// the order, direction and gaps of the elements, that the bounding box follows the new content,
// and that a bad element stops the build but leaves the members before it.
hbNCProfileElement Line(double x1, double y1, double x2, double y2) {
    hbNCProfileElement e(hbNCProfileElementType::Line);
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    return e;
}

// An arc uses the same fields as a line with another meaning: x1 and y1 hold the centre, x2 the
// radius and y2 the start angle in degrees. A negative sweep runs clockwise.
hbNCProfileElement Arc(double cx, double cy, double radius, double start, double sweep) {
    hbNCProfileElement e(hbNCProfileElementType::Arc);
    e.x1 = cx;
    e.y1 = cy;
    e.x2 = radius;
    e.y2 = start;
    e.sweepAngle = sweep;
    return e;
}

hbNCProfileElement OfType(int32_t type) {
    hbNCProfileElement e;
    e.type = static_cast<hbNCProfileElementType>(type);
    return e;
}

// A contour that already holds one far-away line with its box computed.
Contour Filled() {
    Contour contour;
    contour.AddGeometry(Contour::GeometryPointer(new cadcam::hb2dLine<double>({100, 100}, {200, 300})));
    // Makes the contour compute its box now, so that a box wrongly kept after a rebuild would
    // still show the far-away line.
    contour.GetBoundingBox();
    return contour;
}

// The index must be below the member count, as std::advance does not check it. A member of another
// type raises an exception, which fails the test instead of giving a null pointer.
const cadcam::hb2dLine<double>& LineAt(const Contour& contour, std::size_t index) {
    auto it = contour.begin();
    std::advance(it, index);
    auto* line = dynamic_cast<const cadcam::hb2dLine<double>*>(&**it);
    if (!line)
        throw misc::hbException(0, L"member is not a line");
    return *line;
}

const cadcam::hb2dArc<double>& ArcAt(const Contour& contour, std::size_t index) {
    auto it = contour.begin();
    std::advance(it, index);
    auto* arc = dynamic_cast<const cadcam::hb2dArc<double>*>(&**it);
    if (!arc)
        throw misc::hbException(0, L"member is not an arc");
    return *arc;
}

// Compares with a small tolerance because the end points of arcs are calculated and may miss the
// round number in the last digits.
void ExpectPoint(const Point& p, double x, double y, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-12) << what;
    EXPECT_NEAR(p.y, y, 1e-12) << what;
}

} // namespace

TEST(ProfileContourBuild, LineThenArcGiveTwoMembersInElementOrder) {
    Contour contour = Filled();
    // The arc around (5, 5) starts at 270 degrees, which is (5, 0) and so the end of the line.
    // After 90 degrees more it ends at (10, 5), which makes the contour continuous.
    BuildProfileContour({Line(0, 0, 5, 0), Arc(5, 5, 5, 270, 90)}, contour);

    ASSERT_EQ(contour.GetMemberCount(), 2u) << "the member held before is gone";
    const auto& line = LineAt(contour, 0);
    ExpectPoint(line.GetStartPoint(), 0, 0, "line start");
    ExpectPoint(line.GetEndPoint(), 5, 0, "line end");
    const auto& arc = ArcAt(contour, 1);
    ExpectPoint(arc.GetCentre(), 5, 5, "arc centre");
    EXPECT_EQ(arc.GetRadius(), 5.0);
    EXPECT_EQ(arc.GetStartAngle(), 270.0);
    EXPECT_EQ(arc.GetSweepAngle(), 90.0);
    ExpectPoint(contour.GetStartPoint(), 0, 0, "contour start");
    ExpectPoint(contour.GetEndPoint(), 10, 5, "contour end");
    EXPECT_TRUE(contour.IsContinuous(1e-9));

    const auto& box = contour.GetBoundingBox();
    ExpectPoint(box.min, 0, 0, "box recomputed: min");
    ExpectPoint(box.max, 10, 5, "box recomputed: max");
}

TEST(ProfileContourBuild, ClockwiseArcKeepsItsNegativeSweep) {
    Contour contour;
    // From angle 0 the arc starts at (10, 10) and runs back to -90 degrees, straight below the
    // centre, which is (0, 0).
    BuildProfileContour({Arc(0, 10, 10, 0, -90)}, contour);
    ASSERT_EQ(contour.GetMemberCount(), 1u);
    EXPECT_EQ(ArcAt(contour, 0).GetSweepAngle(), -90.0);
    ExpectPoint(contour.GetStartPoint(), 10, 10, "start");
    ExpectPoint(contour.GetEndPoint(), 0, 0, "end");
}

TEST(ProfileContourBuild, GapsStayAndNoClosingLineIsAdded) {
    Contour contour;
    // The step from (5, 0) to (6, 1) is about 1.41 long, far above the tolerance used below, and
    // the last line ends at (0, 10) and not at the start.
    BuildProfileContour({Line(0, 0, 5, 0), Line(6, 1, 6, 10), Line(6, 10, 0, 10)}, contour);
    ASSERT_EQ(contour.GetMemberCount(), 3u);
    ExpectPoint(LineAt(contour, 0).GetEndPoint(), 5, 0, "first end");
    ExpectPoint(LineAt(contour, 1).GetStartPoint(), 6, 1, "second start, not moved to the first end");
    EXPECT_FALSE(contour.IsContinuous(1e-6));
    ExpectPoint(contour.GetEndPoint(), 0, 10, "no line back to the start");
}

TEST(ProfileContourBuild, ElementsRunningDownwardsAreKeptAsGiven) {
    Contour contour;
    BuildProfileContour({Line(5, 10, 5, 0), Line(5, 0, 0, 0)}, contour);
    ExpectPoint(contour.GetStartPoint(), 5, 10, "start");
    ExpectPoint(contour.GetEndPoint(), 0, 0, "end");
}

TEST(ProfileContourBuild, NoElementsLeaveAnEmptyContour) {
    Contour contour = Filled();
    BuildProfileContour({}, contour);
    EXPECT_TRUE(contour.IsEmpty());
    EXPECT_FALSE(contour.GetBoundingBox().IsInitialized()) << "box recomputed as empty";
}

TEST(ProfileContourBuild, UnknownTypeFailsAndKeepsTheMembersBuiltBefore) {
    for (int32_t type : {2, -1, 77}) {
        Contour contour = Filled();
        try {
            BuildProfileContour({Line(0, 0, 5, 0), OfType(type), Line(5, 0, 5, 5)}, contour);
            // Records the failure without leaving the test, so the other types are still tried.
            ADD_FAILURE() << "type " << type << " accepted";
        } catch (const misc::hbException& e) {
            EXPECT_EQ(e.GetCode(), 0);
            EXPECT_EQ(e.GetMessage().GetText(), L"Unknown error.") << "type " << type;
        }
        // The old member is gone, the first line was added, and the element after the bad one was
        // never reached, which leaves exactly one.
        ASSERT_EQ(contour.GetMemberCount(), 1u) << "type " << type;
        ExpectPoint(LineAt(contour, 0).GetEndPoint(), 5, 0, "the line before the bad element");
    }
}

TEST(ProfileContourBuild, ArcValuesOutOfRangeFailInTheArc) {
    struct Case {
        const char* name;
        hbNCProfileElement arc;
    };
    // Each arc breaks a single limit and keeps its other values in range, so the exception can
    // only come from the value named in the case. The angles miss their limits by one degree.
    const Case cases[] = {
        {"negative radius", Arc(0, 0, -1, 0, 90)},
        {"start angle above 360", Arc(0, 0, 1, 361, 90)},
        {"negative start angle", Arc(0, 0, 1, -1, 90)},
        {"sweep above 360", Arc(0, 0, 1, 0, 361)},
        {"sweep below -360", Arc(0, 0, 1, 0, -361)},
    };
    for (const Case& c : cases) {
        Contour contour;
        // The exception type tells this failure from the unknown element type: the values are
        // refused as out of range when the arc is made, after the line has already been added.
        EXPECT_THROW(BuildProfileContour({Line(0, 0, 1, 0), c.arc}, contour), misc::hbBaseRangeException) << c.name;
        EXPECT_EQ(contour.GetMemberCount(), 1u) << c.name << ": the line before stays";
    }
}
