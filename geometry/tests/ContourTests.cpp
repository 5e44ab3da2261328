/*
 * Checks the contour as an ordered list of shared member geometries: joints, closedness, length
 * limits, reversal, the bounding box and the passing on of members. The box is kept once it has
 * been computed, so several tests ask for it before changing the contour, to show that the old one
 * isn't returned afterwards. Later tests cover the conversion of polylines to contours, the tables
 * of nesting parents and the common box of several contours. Raised errors are compared as code
 * and text.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "geometry/hbBoundingBoxOfContours.h"
#include "geometry/planar/hb2dClosedContour.h"
#include "geometry/planar/hbContourChecks.h"
#include "geometry/planar/hbNestingTables.h"
#include "geometry/planar/hbPolyLineToContour.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

// An empty contour raises one of two errors, depending on whether its ends or its closedness is
// asked for.
const Error emptyEnds{2229, L"Empty contour doesn't have start/end points"};
const Error emptyClosedness{2190, L"Empty contour can't be checked for closeness"};

// The start and end points of each member, in order.
std::vector<std::pair<P, P>> Ends(const hb2dContour<double>& contour) {
    std::vector<std::pair<P, P>> ends;
    for (const auto& member : contour) {
        ends.emplace_back(member->GetStartPoint(), member->GetEndPoint());
    }
    return ends;
}

struct ContinuityCase {
    const char* name;
    // The first line ends at (1, 0), so the distance from there to this point is the gap being
    // tested.
    P secondStart;
    double tolerance;
    bool continuous;
};

} // namespace

// Adds nothing to the gtest base; it only ties the cases to the test.
class ContourContinuityTest : public testing::TestWithParam<ContinuityCase> {};

TEST_P(ContourContinuityTest, JointsMeetWithinTheTolerance) {
    const ContinuityCase& c = GetParam();
    hb2dContour<double> contour;
    contour.AddGeometry(Line({0, 0}, {1, 0}));
    contour.AddGeometry(Line(c.secondStart, {1, 1}));
    EXPECT_EQ(contour.IsContinuous(c.tolerance), c.continuous);
}

// A gap equal to the tolerance still counts as continuous. The gap of 1e-300 guards against
// comparing squared distances, since its square underflows to 0 and would look like an exact
// joint. The case names become part of the test names, so they must be unique and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ContourContinuityTest,
                         testing::Values(ContinuityCase{"ExactJointAtZero", {1, 0}, 0, true},
                                         ContinuityCase{"GapAtZero", {1, 1e-7}, 0, false},
                                         ContinuityCase{"TinyGapAtZero", {1, 1e-300}, 0, false},
                                         ContinuityCase{"GapWithinTolerance", {1, 1e-7}, 1e-6, true},
                                         ContinuityCase{"GapBeyondTolerance", {1, 1e-7}, 1e-8, false},
                                         ContinuityCase{"GapEqualToTolerance", {1, 0.5}, 0.5, true}),
                         [](const testing::TestParamInfo<ContinuityCase>& info) { return info.param.name; });

TEST(ContourTest, EmptyContour) {
    const hb2dContour<double> contour;
    // An empty contour is not continuous at either tolerance, but asking whether it is closed
    // raises instead of giving false.
    EXPECT_FALSE(contour.IsContinuous(0));
    EXPECT_FALSE(contour.IsContinuous(1));
    EXPECT_EQ(ErrorOf([&] { contour.IsClosed(); }), emptyClosedness);
    EXPECT_EQ(ErrorOf([&] { contour.GetStartPoint(); }), emptyEnds);
    EXPECT_EQ(ErrorOf([&] { contour.GetEndPoint(); }), emptyEnds);
    EXPECT_FALSE(contour.GetBoundingBox().IsInitialized());
    EXPECT_EQ(contour.GetLength(), 0.0);
    EXPECT_TRUE(contour.IsZeroLength());
    EXPECT_FALSE(contour.IsLongerThan(0));
    hb2dContour<double> reversed;
    reversed.Reverse();
    EXPECT_TRUE(reversed.IsEmpty());
}

TEST(ContourTest, ClosedOnlyWhenTheEndIsExactlyTheStart) {
    const hb2dContour<double> triangle = Chain({{0, 0}, {4, 0}, {0, 3}, {0, 0}});
    EXPECT_TRUE(triangle.IsClosed());
    // The sides are 4, 5 and 3.
    EXPECT_DOUBLE_EQ(triangle.GetLength(), 12);
    // The gap of 1e-13 would pass a length tolerance of 1e-12, but closedness is judged exactly.
    const hb2dContour<double> gap = Chain({{0, 0}, {4, 0}, {0, 3}, {0, 1e-13}});
    EXPECT_FALSE(gap.IsClosed());
    hb2dContour<double> jointGap;
    jointGap.AddGeometry(Line({0, 0}, {4, 0}));
    jointGap.AddGeometry(Line({4, 1e-13}, {0, 3}));
    jointGap.AddGeometry(Line({0, 3}, {0, 0}));
    EXPECT_FALSE(jointGap.IsClosed()); // the ends meet but a joint does not
    EXPECT_TRUE(jointGap.IsContinuous(1e-12));
    hb2dContour<double> circle;
    // Closedness is exact, so the end of a full circle has to equal its start even at 30 degrees,
    // where rounding at 390 degrees could give a slightly different point.
    circle.AddGeometry(Arc({0, 0}, 1, 30, 360));
    EXPECT_TRUE(circle.IsClosed());
}

TEST(ContourTest, ClosedContourCloseAppendsALineOnlyWhenNeeded) {
    hb2dClosedContour<double> contour(Chain({{0, 0}, {4, 0}, {0, 3}, {0, 1e-13}}));
    contour.Close();
    ASSERT_EQ(contour.GetMemberCount(), 4u);
    // The new line starts at the old end and leads to the start; no existing point is moved,
    // however small the gap.
    EXPECT_EQ(contour.GetLastMember()->GetStartPoint(), P(0, 1e-13));
    EXPECT_EQ(contour.GetLastMember()->GetEndPoint(), P(0, 0));
    EXPECT_DOUBLE_EQ(contour.GetLastMember()->GetLength(), 1e-13);
    EXPECT_TRUE(contour.IsClosed());
    // The contour is closed now, so a second call must not add a line of zero length.
    contour.Close();
    EXPECT_EQ(contour.GetMemberCount(), 4u);
    hb2dClosedContour<double> empty;
    // Close needs the end points first, so the error is the one about ends and not the one about
    // closedness.
    EXPECT_EQ(ErrorOf([&] { empty.Close(); }), emptyEnds);
}

TEST(ContourTest, LengthLimitsUseTheTolerance) {
    // The length is 1 + 5e-13. With tolerance 0 that is longer than 1, but the excess lies within
    // the default tolerance of 1e-12.
    const hb2dContour<double> contour = Chain({{0, 0}, {0.5, 0}, {1 + 5e-13, 0}});
    EXPECT_TRUE(contour.IsLongerThan(1, 0));
    EXPECT_FALSE(contour.IsLongerThan(1));
    EXPECT_TRUE(Chain({{0, 0}, {1 + 2e-12, 0}}).IsLongerThan(1));
    EXPECT_FALSE(Chain({{0, 0}, {1 + 5e-13, 0}}).IsLongerThan(1));
    // A length equal to the tolerance still counts as zero, and 2e-12 does so only when that
    // tolerance is passed in.
    EXPECT_TRUE(Chain({{0, 0}, {1e-12, 0}}).IsZeroLength());
    EXPECT_FALSE(Chain({{0, 0}, {2e-12, 0}}).IsZeroLength());
    EXPECT_TRUE(Chain({{0, 0}, {2e-12, 0}}).IsZeroLength(2e-12));
}

TEST(ContourTest, ReverseTurnsOrderAndEveryMember) {
    // With an odd count the middle member keeps its place when the order is swapped, but it must
    // still be turned itself.
    for (std::size_t count : {1u, 2u, 3u, 4u}) {
        std::vector<P> points;
        for (std::size_t i = 0; i <= count; ++i) {
            points.push_back({static_cast<double>(i), static_cast<double>(i % 2)});
        }
        hb2dContour<double> contour = Chain(points);
        contour.Reverse();
        std::vector<std::pair<P, P>> expected;
        for (std::size_t i = count; i > 0; --i) {
            // Member i - 1 ran from point i - 1 to point i, so counting down gives the turned
            // members in their new order.
            expected.emplace_back(points[i], points[i - 1]);
        }
        EXPECT_EQ(Ends(contour), expected) << count << " members";
    }
    hb2dContour<double> withArc;
    withArc.AddGeometry(Line({-1, 0}, {1, 0}));
    withArc.AddGeometry(Arc({0, 0}, 1, 0, 180));
    withArc.Reverse();
    EXPECT_DOUBLE_EQ(withArc.GetStartPoint().x, -1);
    EXPECT_EQ(withArc.GetEndPoint(), P(-1, 0));
    EXPECT_TRUE(withArc.IsClosed());
}

TEST(ContourTest, ReverseStopsAtAPointMember) {
    hb2dContour<double> contour;
    contour.AddGeometry(Line({0, 0}, {1, 0}));
    contour.AddGeometry(Point({1, 0}));
    contour.AddGeometry(Line({1, 0}, {2, 0}));
    // A point can't be reversed and raises. By then the order has been swapped, so the contour is
    // left half reversed.
    EXPECT_EQ(ErrorOf([&] { contour.Reverse(); }), Error(0, L"Not implemented"));
    // The order is reversed and the first member of the new order too; the rest is not.
    EXPECT_EQ(contour.GetStartPoint(), P(2, 0));
    // The last member is now the line from (0, 0) to (1, 0), still unturned; a complete reversal
    // would end at (0, 0).
    EXPECT_EQ(contour.GetEndPoint(), P(1, 0));
}

TEST(ContourTest, BoxIsTheUnionOfTheMembersAndFollowsTheMemberOperations) {
    hb2dContour<double> contour;
    contour.AddGeometry(Line({0, 0}, {1, 0}));
    // Runs from (1, 0) through (2, 1) to (1, 2). The largest x lies inside the arc and not at an
    // end, so a box of end points alone would be too small.
    contour.AddGeometry(Arc({1, 1}, 1, 270, 180));
    EXPECT_EQ(contour.GetBoundingBox().min, P(0, 0));
    EXPECT_DOUBLE_EQ(contour.GetBoundingBox().max.x, 2);
    EXPECT_DOUBLE_EQ(contour.GetBoundingBox().max.y, 2);
    contour.AddGeometryAtFront(Point({-3, 0}));
    EXPECT_EQ(contour.GetBoundingBox().min, P(-3, 0));
    // Removing a member has to shrink the box, which can't be done by extending the old one; it
    // must be built again from the remaining members.
    contour.RemoveFirstMember();
    EXPECT_EQ(contour.GetBoundingBox().min, P(0, 0));
    contour.RemoveLastMember();
    EXPECT_EQ(contour.GetBoundingBox().max, P(1, 0));
    contour.RemoveAllMembers();
    EXPECT_FALSE(contour.GetBoundingBox().IsInitialized());
    // Removing from or reading an empty contour raises the same error as asking for its ends.
    EXPECT_EQ(ErrorOf([&] { contour.RemoveLastMember(); }), emptyEnds);
    EXPECT_EQ(ErrorOf([&] { contour.GetFirstMember(); }), emptyEnds);
}

TEST(ContourTest, ChangingAMemberInPlaceNeedsMarkBoxStale) {
    hb2dContour<double> contour;
    // This pointer keeps sharing the arc after it has been added, so the arc can be changed
    // without the contour noticing.
    misc::hbAutoPointer<hb2dArc<double>> arc(new hb2dArc<double>({0, 0}, 1, 0, 90));
    contour.AddGeometry(arc);
    EXPECT_DOUBLE_EQ(contour.GetBoundingBox().max.x, 1);
    arc->SetRadius(2);
    // Still the box of radius 1: whoever changes a member directly must call MarkBoxStale before
    // relying on the box.
    EXPECT_DOUBLE_EQ(contour.GetBoundingBox().max.x, 1);
    contour.MarkBoxStale();
    EXPECT_DOUBLE_EQ(contour.GetBoundingBox().max.x, 2);
}

TEST(ContourTest, CopiesShareMembersAndMovingEmptiesTheSource) {
    hb2dContour<double> first = Chain({{0, 0}, {1, 0}});
    const hb2dContour<double> copy(first);
    EXPECT_EQ(copy.GetFirstMember().get(), first.GetFirstMember().get());
    // The two owners are the contour and its copy. A change to a member through one is therefore
    // seen by the other.
    EXPECT_EQ(first.GetFirstMember().GetCount(), 2);
    hb2dContour<double> second = Chain({{1, 0}, {1, 1}, {0, 1}});
    // Computes the box beforehand, so that the check below proves the move discards it.
    second.GetBoundingBox();
    first.MoveMembersToEnd(second);
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_FALSE(second.GetBoundingBox().IsInitialized());
    EXPECT_EQ(first.GetMemberCount(), 3u);
    EXPECT_EQ(first.GetEndPoint(), P(0, 1));
    EXPECT_EQ(first.GetBoundingBox().max, P(1, 1));
    // Moving a contour into itself must neither lose nor double its members.
    first.MoveMembersToEnd(first);
    EXPECT_EQ(first.GetMemberCount(), 3u);
}

TEST(ContourTest, MovedContoursHandTheMembersOverWithoutNewShares) {
    hb2dContour<double> source = Chain({{0, 0}, {1, 0}, {1, 1}});
    source.GetBoundingBox();
    // The raw address identifies the member through the moves below; a deep copy would have
    // another one.
    const hb2dGeometry<double>* first = source.GetFirstMember().get();

    hb2dContour<double> moved(std::move(source));
    EXPECT_EQ(moved.GetMemberCount(), 2u);
    EXPECT_EQ(moved.GetFirstMember().get(), first);
    // A count of 1 shows that the source gave up its share.
    EXPECT_EQ(moved.GetFirstMember().GetCount(), 1);
    EXPECT_EQ(moved.GetBoundingBox().max, P(1, 1));
    // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from state is tested
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_FALSE(source.GetBoundingBox().IsInitialized());

    // The target has members and a computed box of its own, and the assignment has to replace
    // both; a kept box would start at (5, 5).
    hb2dContour<double> target = Chain({{5, 5}, {6, 5}});
    target.GetBoundingBox();
    target = std::move(moved);
    EXPECT_EQ(target.GetFirstMember().get(), first);
    EXPECT_EQ(target.GetFirstMember().GetCount(), 1);
    EXPECT_EQ(target.GetBoundingBox().min, P(0, 0));
    // NOLINTNEXTLINE(bugprone-use-after-move)
    EXPECT_TRUE(moved.IsEmpty());
    EXPECT_FALSE(moved.GetBoundingBox().IsInitialized());

    // A vector that grows moves its contours: the members keep one owner each.
    std::vector<hb2dContour<double>> contours;
    contours.push_back(std::move(target));
    // Enough additions to make the vector reallocate, after which the first contour must still
    // hold the same member with one owner.
    for (int k = 0; k < 20; ++k) {
        contours.push_back(Chain({{0, 0}, {1, 0}}));
    }
    EXPECT_EQ(contours.front().GetFirstMember().get(), first);
    EXPECT_EQ(contours.front().GetFirstMember().GetCount(), 1);
}

TEST(ContourTest, EmptyMemberPointerRaisesNullAccess) {
    hb2dContour<double> contour;
    // Adding an empty pointer is allowed; the error comes when the member is first used.
    contour.AddGeometry(Pointer());
    EXPECT_EQ(ErrorOf([&] { contour.GetStartPoint(); }), Error(0, L"Accessing HB_NULL pointer"));
    EXPECT_EQ(ErrorOf([&] { contour.GetBoundingBox(); }), Error(0, L"Accessing HB_NULL pointer"));
}

TEST(ContourTest, NestedContoursJoinAsMembers) {
    hb2dContour<double> inner = Chain({{1, 0}, {1, 1}});
    hb2dContour<double> outer = Chain({{0, 0}, {1, 0}});
    // The nested contour is a single member of the outer one, so its joints with the lines before
    // and after it are judged by its own start and end.
    outer.AddGeometry(Pointer(new hb2dContour<double>(inner)));
    outer.AddGeometry(Line({1, 1}, {0, 0}));
    EXPECT_TRUE(outer.IsClosed());
    EXPECT_DOUBLE_EQ(outer.GetLength(), 2 + std::sqrt(2.0));
    outer.Reverse();
    // The nested contour stays in the middle but is itself turned, otherwise the joints would no
    // longer meet.
    EXPECT_EQ(Ends(outer)[1], std::make_pair(P(1, 1), P(1, 0)));
    EXPECT_TRUE(outer.IsClosed());
}

TEST(ContourTest, DescendingRightHalfPlane) {
    EXPECT_TRUE(IsDescendingRightHalfPlaneContour(hb2dContour<double>()));
    EXPECT_TRUE(IsDescendingRightHalfPlaneContour(Chain({{0, 10}, {5, 10}, {5, 0}, {0, 0}})));
    // y may rise by up to 1e-12 along the contour, and 2e-12 is already too much. For x there is
    // no such margin: -1e-300 fails.
    EXPECT_TRUE(IsDescendingRightHalfPlaneContour(Chain({{0, 0}, {1, 1e-12}})));
    EXPECT_FALSE(IsDescendingRightHalfPlaneContour(Chain({{0, 0}, {1, 2e-12}})));
    EXPECT_FALSE(IsDescendingRightHalfPlaneContour(Chain({{0, 10}, {-1e-300, 5}})));
}

TEST(PolyLineToContourTest, OneMemberPerSegmentOrOnePoint) {
    using Points = std::vector<P>;
    const hb2dContour<double> lines = PolyLineToContour(hb2dPolyLine<double>(Points{{0, 0}, {0, 0}, {1, 0}}));
    // The repeated point is kept as a line of zero length, so the number of members is the number
    // of points less one.
    EXPECT_EQ(Ends(lines), (std::vector<std::pair<P, P>>{{{0, 0}, {0, 0}}, {{0, 0}, {1, 0}}}));
    EXPECT_EQ(lines.GetFirstMember()->GetLength(), 0.0);
    // A single point becomes a point member here, whereas ConvertPolyLineToContour gives an empty
    // contour for it.
    const hb2dContour<double> single = PolyLineToContour(hb2dPolyLine<double>(Points{{2, 3}}));
    ASSERT_EQ(single.GetMemberCount(), 1u);
    EXPECT_NE(dynamic_cast<const hb2dPoint<double>*>(single.GetFirstMember().get()), nullptr);
    EXPECT_EQ(single.GetStartPoint(), P(2, 3));
    EXPECT_TRUE(PolyLineToContour(hb2dPolyLine<double>()).IsEmpty());

    // Starts with a member and a computed box to show that filling replaces both instead of adding
    // to them.
    hb2dContour<double> reused = Chain({{5, 5}, {6, 6}});
    reused.GetBoundingBox();
    FillContourFromPolyLine(hb2dPolyLine<double>(Points{{0, 0}, {1, 0}}), reused);
    EXPECT_EQ(reused.GetMemberCount(), 1u);
    EXPECT_EQ(reused.GetBoundingBox().max, P(1, 0));

    const std::vector<hb2dContour<double>> all = PolyLinesToContours(
        {hb2dPolyLine<double>(Points{{0, 0}, {1, 0}, {2, 0}}), hb2dPolyLine<double>(), hb2dPolyLine<double>(Points{{9, 9}})});
    // The empty polyline keeps its place as an empty contour, so the results match the input by
    // index.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].GetMemberCount(), 2u);
    EXPECT_TRUE(all[1].IsEmpty());
    EXPECT_EQ(all[2].GetStartPoint(), P(9, 9));
    std::vector<hb2dContour<double>> filled(5);
    FillContoursFromPolyLines({hb2dPolyLine<double>(Points{{0, 0}, {1, 0}})}, filled);
    // The four surplus contours are removed.
    EXPECT_EQ(filled.size(), 1u);
}

TEST(NestingTableTest, DepthsAndChildren) {
    // Entry i names the parent of item i, and an item naming itself is a root. Item 2 leads to 1
    // and then to 0, so its depth is 2; item 3 is a root of its own.
    EXPECT_EQ(GetNestingDepths({0, 0, 1, 3}), (std::vector<uint64_t>{0, 1, 2, 0}));
    EXPECT_EQ(GetChildrenLists({0, 0, 1, 3}), (std::vector<std::vector<std::size_t>>{{1}, {2}, {}, {}}));
    // Item 2 is the root, and its children are listed by rising index. It is not listed as a child
    // of itself.
    EXPECT_EQ(GetChildrenLists({2, 2, 2, 0, 2}), (std::vector<std::vector<std::size_t>>{{3}, {}, {0, 1, 4}, {}, {}}));
    EXPECT_TRUE(GetNestingDepths({}).empty());
}

TEST(NestingTableTest, BrokenTablesAreRejected) {
    EXPECT_EQ(ErrorOf([] { GetNestingDepths({0, 5}); }),
              Error(0, L"cadcam::GetNestingDepths: entry 1 names parent 5 of a table of 2 items"));
    // In a table of 2 items the valid parents are 0 and 1, so 2 is the first value to be rejected.
    EXPECT_EQ(ErrorOf([] { GetChildrenLists({0, 2}); }),
              Error(0, L"cadcam::GetChildrenLists: entry 1 names parent 2 of a table of 2 items"));
    // Items 1 and 2 name each other, so climbing from either would never reach a root; this has to
    // be detected rather than followed.
    EXPECT_EQ(ErrorOf([] { GetNestingDepths({0, 2, 1}); }),
              Error(0, L"cadcam::GetNestingDepths: the parents of entry 1 form a cycle without a root"));
}

TEST(ContourTest, BoundingBoxOfContoursHeldByValue) {
    EXPECT_FALSE(GetBoundingBoxOfContours(std::vector<hb2dContour<double>>()).IsInitialized());
    // The empty contour in the middle must add nothing to the box: the smallest x comes from the
    // last contour and the smallest y from the first.
    const std::vector<hb2dContour<double>> contours{Chain({{0, 0}, {1, 2}}), hb2dContour<double>(), Chain({{-3, 1}, {0, 5}})};
    const hb2dBoundingBox<double> box = GetBoundingBoxOfContours(contours);
    EXPECT_EQ(box.min, P(-3, 0));
    EXPECT_EQ(box.max, P(1, 5));
}
