/*
 * Checks small geometric tests on boxes, segments and points against tables of expected answers.
 * Most tables follow one pattern: a plain struct holds a named row, a fixture without state passes
 * it to one test body, and the instantiation turns the row's name into the test's name. The rows
 * favour limits such as touching ends, collinear overlap, gaps near the tolerance, empty boxes and
 * segments without length. Exact comparison is used where a result must carry no rounding error,
 * and comparison within a few units in the last place elsewhere.
 */
#include <gtest/gtest.h>

#include "geometry/predicates/hbPointLocationInBox.h"
#include "geometry/predicates/hbProjection.h"
#include "geometry/predicates/hbSegmentCrossTerms.h"
#include "geometry/predicates/hbSegmentIntersectionTests.h"
#include "geometry/predicates/hbSegmentPointClassification.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

// A box that is default constructed instead, as in the rows for empty boxes, contains no point.
hb2dBoundingBox<double> Box(P a, P b) {
    hb2dBoundingBox<double> box;
    box.SetFromPoints(a, b);
    return box;
}

// The name becomes part of the GoogleTest test name, so it may hold only letters, digits and
// underscores and must be unique within its table.
struct OverlapCase {
    const char* name;
    hb2dBoundingBox<double> first;
    hb2dBoundingBox<double> second;
    double tolerance;
    bool overlapping;
};

} // namespace

class BoxOverlapTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(BoxOverlapTest, OverlapIsSymmetric) {
    const OverlapCase& c = GetParam();
    // Asking in both orders catches a comparison that applies the tolerance to just one of the
    // boxes.
    EXPECT_EQ(c.first.IsOverlapping(c.second, c.tolerance), c.overlapping);
    EXPECT_EQ(c.second.IsOverlapping(c.first, c.tolerance), c.overlapping);
}

// Boxes that merely touch overlap even at tolerance 0. A gap of 1e-13 is bridged by a tolerance of
// 1e-12 but not by 0, and the gap of 2 in y is more than the tolerance of 1. An empty box overlaps
// nothing, not even a box reaching to 1e300 on every side.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlapTest,
    testing::Values(OverlapCase{"SharedEdge", Box({0, 0}, {1, 1}), Box({1, 0}, {2, 1}), 0, true},
                    OverlapCase{"SharedCorner", Box({0, 0}, {1, 1}), Box({1, 1}, {2, 2}), 0, true},
                    OverlapCase{"NestedBoxes", Box({0, 0}, {4, 4}), Box({1, 1}, {2, 2}), 0, true},
                    OverlapCase{"GapWithinTolerance", Box({0, 0}, {1, 1}), Box({1 + 1e-13, 0}, {2, 1}), 1e-12, true},
                    OverlapCase{"GapAtToleranceZero", Box({0, 0}, {1, 1}), Box({1 + 1e-13, 0}, {2, 1}), 0, false},
                    OverlapCase{"ApartInY", Box({0, 0}, {1, 1}), Box({0, 3}, {1, 4}), 1, false},
                    OverlapCase{"EmptyAgainstBox", hb2dBoundingBox<double>(), Box({-1e300, -1e300}, {1e300, 1e300}), 0,
                                false},
                    OverlapCase{"TwoEmptyBoxes", hb2dBoundingBox<double>(), hb2dBoundingBox<double>(), 0, false}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST(PointLocationInBoxTest, OutsideInsideAndOnTheBoundary) {
    // The tolerance forms a band on both sides of the edge: with 0.1, x = 1.05 and x = 0.95 both
    // count as on the boundary, while the centre is 0.5 away from the edges and stays inside.
    const hb2dBoundingBox<double> box = Box({0, 0}, {1, 1});
    EXPECT_EQ(GetPointLocationInBox({1, 1}, box, 0.1), hbLocationOnBoundary);
    EXPECT_EQ(GetPointLocationInBox({0.5, 0.5}, box, 0.1), hbLocationInside);
    EXPECT_EQ(GetPointLocationInBox({2, 0.5}, box, 0.1), hbLocationOutside);
    EXPECT_EQ(GetPointLocationInBox({1.05, 0.5}, box, 0.1), hbLocationOnBoundary);
    EXPECT_EQ(GetPointLocationInBox({0.95, 0.5}, box, 0.1), hbLocationOnBoundary);
    // At tolerance 0 the band shrinks to the edge itself, which still counts.
    EXPECT_EQ(GetPointLocationInBox({0, 0.5}, box, 0), hbLocationOnBoundary);
    EXPECT_EQ(GetPointLocationInBox({0.5, 0.5}, hb2dBoundingBox<double>(), 0), hbLocationOutside);
}

namespace {

struct SegmentPairCase {
    const char* name;
    P a0, a1, b0, b1;
    bool intersecting;
};

} // namespace

class IntersectSegmentsTest : public testing::TestWithParam<SegmentPairCase> {};

TEST_P(IntersectSegmentsTest, AnswerDoesNotDependOnOrderOrDirection) {
    const SegmentPairCase& c = GetParam();
    using hbIsIntersect::IsIntersectSegments;
    // The second call swaps the two segments and the third reverses both of them, so the answer
    // may depend neither on argument order nor on direction.
    EXPECT_EQ(IsIntersectSegments(c.a0, c.a1, c.b0, c.b1), c.intersecting);
    EXPECT_EQ(IsIntersectSegments(c.b0, c.b1, c.a0, c.a1), c.intersecting);
    EXPECT_EQ(IsIntersectSegments(c.a1, c.a0, c.b1, c.b0), c.intersecting);
}

// The false rows each defeat a shortcut. The parallel pair has overlapping boxes, so a box test
// alone is not enough. The segment at x = 5 straddles the first one's line but lies past its end
// at x = 4. The last one has its box inside the other's, yet it stops at (2.4, 1), still below the
// diagonal y = x.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectSegmentsTest,
    testing::Values(SegmentPairCase{"CollinearTouching", {0, 0}, {1, 0}, {1, 0}, {2, 0}, true},
                    SegmentPairCase{"CollinearWithGap", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false},
                    SegmentPairCase{"ParallelOnDifferentLines", {0, 0}, {2, 2}, {1, 0}, {3, 2}, false},
                    SegmentPairCase{"Crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
                    SegmentPairCase{"CollinearOverlap", {0, 0}, {4, 0}, {1, 0}, {2, 0}, true},
                    SegmentPairCase{"TJunction", {0, 0}, {4, 0}, {2, 0}, {2, 3}, true},
                    SegmentPairCase{"MissingTheOtherSegment", {0, 0}, {4, 0}, {5, -1}, {5, 1}, false},
                    SegmentPairCase{"LineCrossesButSegmentStopsShort", {0, 0}, {4, 4}, {3, 0}, {2.4, 1}, false}),
    [](const testing::TestParamInfo<SegmentPairCase>& info) { return info.param.name; });

TEST(SegmentPredicatesTest, BoxesOfSegmentsAndCrossingOfALine) {
    using namespace hbIsIntersect;
    // Boxes that share just the corner (1, 1) overlap, while the second pair leaves a gap in y
    // between 1 and 1.5.
    EXPECT_TRUE(IsSegmentBoxesOverlap({0, 0}, {1, 1}, {1, 1}, {2, 3}));
    EXPECT_FALSE(IsSegmentBoxesOverlap({0, 0}, {1, 1}, {0, 1.5}, {1, 2}));
    // The line through (0, 0) and (1, 0) is met by segments far beyond its two points.
    EXPECT_TRUE(IsSegmentCrossingLine({0, 0}, {1, 0}, {10, -1}, {10, 1}));
    // Touching the line with one end counts as crossing it, and so does lying on it, but a
    // parallel segment at y = 1 does not.
    EXPECT_TRUE(IsSegmentCrossingLine({0, 0}, {1, 0}, {-10, 0}, {-10, 1}));
    EXPECT_FALSE(IsSegmentCrossingLine({0, 0}, {1, 0}, {10, 1}, {11, 2}));
    EXPECT_TRUE(IsSegmentCrossingLine({0, 0}, {1, 0}, {5, 0}, {7, 0}));
    EXPECT_FALSE(IsSegmentCrossingLine({0, 0}, {1, 0}, {5, 1}, {7, 1}));
}

TEST(SegmentPredicatesTest, CrossTermsGiveExactParametersAtSharedEnds) {
    // The start term over the denominator is the position along the first segment, 0 at its start
    // and 1 at its end, and the start term minus the end term gives the denominator. The diagonals
    // meet halfway, hence 0.5.
    const hbSegmentLineCrossTerms crossing = GetSegmentLineCrossTerms({0, 0}, {2, 2}, {0, 2}, {2, 0});
    EXPECT_DOUBLE_EQ(crossing.startTerm / crossing.denominator, 0.5);
    EXPECT_DOUBLE_EQ(crossing.startTerm - crossing.endTerm, crossing.denominator);
    const hbSegmentLineCrossTerms atEnd = GetSegmentLineCrossTerms({0, 0}, {1, 3}, {1, 3}, {5, -7});
    // Compared without tolerance: where the first segment ends on the other one's end point, the
    // quotient must be exactly 1, so a shared vertex is not moved by rounding.
    EXPECT_EQ(atEnd.startTerm, atEnd.denominator);
    EXPECT_EQ(atEnd.endTerm, 0.0);
    const hbSegmentLineCrossTerms atStart = GetSegmentLineCrossTerms({1, 3}, {0, 0}, {5, -7}, {1, 3});
    EXPECT_EQ(atStart.startTerm, 0.0);
    EXPECT_EQ(atStart.endTerm, -atStart.denominator);
}

namespace {

// The parameter runs from 0 at a0 to 1 at a1, so unlike the intersection test this result depends
// on which segment comes first.
struct ParameterCase {
    const char* name;
    P a0, a1, b0, b1;
    double parameter;
};

} // namespace

class SegmentsIntersectionParameterTest : public testing::TestWithParam<ParameterCase> {};

TEST_P(SegmentsIntersectionParameterTest, ParameterOnTheFirstSegment) {
    const ParameterCase& c = GetParam();
    EXPECT_DOUBLE_EQ(GetSegmentsIntersectionParameter(c.a0, c.a1, c.b0, c.b1), c.parameter);
}

// Parallel segments have no single crossing, so the middle of their overlap is taken: x from 1 to
// 2 gives 1.5, and 1.5 / 4 = 0.375. An overlap reaching back to -4 is first cut to 0 to 2, whose
// middle 1 gives 0.25. The rows with decimal coordinates, which binary cannot hold exactly, must
// still give 1 and 0 at shared ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentsIntersectionParameterTest,
    testing::Values(ParameterCase{"Crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 0.5},
                    ParameterCase{"EndMeetsStartOfOther", {0.1, 0.3}, {1.7, 2.9}, {1.7, 2.9}, {-3.3, 0.7}, 1},
                    ParameterCase{"StartMeetsEndOfOther", {0.1, 0.3}, {1.7, 2.9}, {5.3, -0.7}, {0.1, 0.3}, 0},
                    ParameterCase{"ParallelTakesTheMiddleOfTheOverlap", {0, 0}, {4, 0}, {1, 0}, {2, 0}, 0.375},
                    ParameterCase{"ParallelOverlapClampedToTheSegment", {0, 0}, {4, 0}, {-4, 0}, {2, 0}, 0.25},
                    ParameterCase{"CrossingKeptInsideTheProjection", {0, 0}, {4, 0}, {1, 1}, {1, -1}, 0.25}),
    [](const testing::TestParamInfo<ParameterCase>& info) { return info.param.name; });

namespace {

// Left and right, behind and beyond are meant as seen when going from a to b, so swapping the two
// changes the expected answer.
struct ClassificationCase {
    const char* name;
    P a, b, p;
    hbPointClassification expected;
};

} // namespace

class ClassifyPointTest : public testing::TestWithParam<ClassificationCase> {};

TEST_P(ClassifyPointTest, AgainstTheDirectedSegment) {
    const ClassificationCase& c = GetParam();
    EXPECT_EQ(ClassifyPointAgainstSegment(c.a, c.b, c.p, 1e-12), c.expected);
}

// A point on the line is also judged by its distance from the start. At (-0.5, 0) it is behind,
// but at (-1, 0), as far behind as the segment is long, it is classed as at the destination, and
// the diagonal rows pin the same for (0, 0) and (-1, -1). A segment shorter than the tolerance
// gives Between even for its own start.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyPointTest,
    testing::Values(ClassificationCase{"Left", {0, 0}, {1, 0}, {0.5, 1}, hbPointClassification::Left},
                    ClassificationCase{"Right", {0, 0}, {1, 0}, {0.5, -1}, hbPointClassification::Right},
                    ClassificationCase{"Beyond", {0, 0}, {1, 0}, {2, 0}, hbPointClassification::Beyond},
                    ClassificationCase{"BehindAtTheSegmentsLengthCountsAsAtTheEnd", {0, 0}, {1, 0}, {-1, 0},
                                       hbPointClassification::Destination},
                    ClassificationCase{"Behind", {0, 0}, {1, 0}, {-0.5, 0}, hbPointClassification::Behind},
                    ClassificationCase{"Between", {0, 0}, {1, 0}, {0.5, 0}, hbPointClassification::Between},
                    ClassificationCase{"Origin", {0, 0}, {1, 0}, {0, 0}, hbPointClassification::Origin},
                    ClassificationCase{"Destination", {0, 0}, {1, 0}, {1, 0}, hbPointClassification::Destination},
                    ClassificationCase{"NearTheLineCountsAsOnIt", {0, 0}, {1, 0}, {0.5, 1e-13},
                                       hbPointClassification::Between},
                    ClassificationCase{"NearTheEnd", {0, 0}, {1, 0}, {1 + 1e-13, 0}, hbPointClassification::Destination},
                    ClassificationCase{"DiagonalBehind", {1, 1}, {3, 3}, {0, 0}, hbPointClassification::Behind},
                    ClassificationCase{"DiagonalBehindAtTheSegmentsLength", {1, 1}, {3, 3}, {-1, -1},
                                       hbPointClassification::Destination},
                    ClassificationCase{"ShortSegmentAtItsStart", {0, 0}, {1e-13, 0}, {0, 0},
                                       hbPointClassification::Between}),
    [](const testing::TestParamInfo<ClassificationCase>& info) { return info.param.name; });

TEST(ProjectionTest, FootAndParameterAreNotClamped) {
    // The foot of (3, 5) on the x axis is x = 3, and 3 / 2 = 1.5 lies past the end. Callers that
    // need a point on the segment have to limit the parameter themselves.
    EXPECT_DOUBLE_EQ(GetProjectionParameter({0, 0}, {2, 0}, {3, 5}), 1.5);
    EXPECT_DOUBLE_EQ(GetProjectionParameter({0, 0}, {2, 0}, {-1, 5}), -0.5);
    EXPECT_EQ(ProjectPointOnLine({0, 0}, {2, 2}, {0, 2}), P(1, 1));
    EXPECT_EQ(ProjectPointOnLine({0, 0}, {2, 2}, {4, 6}), P(5, 5));
    // A segment without length gives no direction to project on. The parameter is then 0 and the
    // foot is the start point, where a plain division would give 0 / 0.
    EXPECT_EQ(GetProjectionParameter({1, 1}, {1, 1}, {3, 5}), 0.0);
    EXPECT_EQ(ProjectPointOnLine({1, 1}, {1, 1}, {3, 5}), P(1, 1));
}
