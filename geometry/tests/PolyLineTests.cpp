/*
 * Pins the behaviour of hb2dPolyLine: closing, ends, length, box, editing, appending and segment
 * iteration. Two notions of equality run through it: IsClosed compares the end points exactly,
 * while Close and the append methods treat points about 1e-13 apart as the same. Expected failures
 * are compared by code and text through ErrorOf.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/planar/hb2dPolyLine.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

using Points = std::vector<P>;

// An empty polyline fails differently by call: Close reports that it can't close, IsClosed has its
// own code, and reading an end gives a third.
const Error cannotClose{2216, L"Can't close this polyline"};
const Error emptyClosedness{2190, L"Empty contour can't be checked for closeness"};
const Error emptyEnds{2230, L"Unknown error."};

struct CloseCase {
    const char* name;
    Points before;
    Points after; // empty: Close raises 2216
};

} // namespace

class PolyLineCloseTest : public testing::TestWithParam<CloseCase> {};

TEST_P(PolyLineCloseTest, CloseEndsExactlyOnTheFirstPoint) {
    const CloseCase& c = GetParam();
    hb2dPolyLine<double> polyLine(c.before);
    // An empty expectation can serve as the mark for failure because a successful Close leaves
    // points behind.
    if (c.after.empty()) {
        EXPECT_EQ(ErrorOf([&] { polyLine.Close(); }), cannotClose);
        return;
    }
    polyLine.Close();
    EXPECT_EQ(polyLine.GetPoints(), c.after);
    // Close must write the first point itself at the end, not a near one, or this exact check
    // would fail.
    EXPECT_TRUE(polyLine.IsClosed());
}

// Points near the first one are removed from the end before it is repeated there: with two such
// points, four become (0, 0), (1, 0), (0, 0). If only one point is left, closing fails. The names
// serve as test names, which GoogleTest limits to letters, digits and underscores, so they have no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolyLineCloseTest,
    testing::Values(CloseCase{"AlreadyClosed", {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}},
                    CloseCase{"NearlyClosed", {{0, 0}, {1, 0}, {1, 1}, {1e-13, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}},
                    CloseCase{"TwoNearPointsAtTheEnd", {{0, 0}, {1, 0}, {1e-13, 0}, {0, 1e-13}}, {{0, 0}, {1, 0}, {0, 0}}},
                    CloseCase{"Open", {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}},
                    CloseCase{"CollapsesToOnePoint", {{0, 0}, {1e-13, 0}}, {}},
                    CloseCase{"OnePoint", {{0, 0}}, {}},
                    CloseCase{"Empty", {}, {}}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// A single point is its own start and end and so counts as closed, while a gap of 1e-300 leaves a
// polyline open.
TEST(PolyLineTest, ClosednessIsExact) {
    EXPECT_TRUE(hb2dPolyLine<double>(Points{{3, 3}}).IsClosed());
    EXPECT_FALSE(hb2dPolyLine<double>(Points{{0, 0}, {1, 0}, {1e-300, 0}}).IsClosed());
    EXPECT_EQ(ErrorOf([] { hb2dPolyLine<double>().IsClosed(); }), emptyClosedness);
    EXPECT_EQ(ErrorOf([] { hb2dPolyLine<float>().IsClosed(); }), emptyClosedness);
}

TEST(PolyLineTest, EmptyPolyLineHasNoEnds) {
    const hb2dPolyLine<double> empty;
    EXPECT_EQ(ErrorOf([&] { empty.GetStartPoint(); }), emptyEnds);
    EXPECT_EQ(ErrorOf([&] { empty.GetEndPoint(); }), emptyEnds);
    // Unlike the ends, the box and the length of an empty polyline can be read without an error.
    EXPECT_FALSE(empty.GetBoundingBox().IsInitialized());
    EXPECT_EQ(empty.GetLength(), 0.0);
}

TEST(PolyLineTest, EndsLengthBoxAndReverse) {
    hb2dPolyLine<double> polyLine(Points{{0, 0}, {3, 4}, {3, -1}});
    EXPECT_EQ(polyLine.GetStartPoint(), P(0, 0));
    EXPECT_EQ(polyLine.GetEndPoint(), P(3, -1));
    // The first segment is a 3-4-5 triangle's long side and the second drops from y = 4 to -1, so
    // 5 + 5.
    EXPECT_DOUBLE_EQ(polyLine.GetLength(), 10);
    const hb2dBoundingBox<double> box = polyLine.GetBoundingBox();
    EXPECT_EQ(box.min, P(0, -1));
    EXPECT_EQ(box.max, P(3, 4));
    polyLine.Reverse();
    EXPECT_EQ(polyLine.GetPoints(), (Points{{3, -1}, {3, 4}, {0, 0}}));
    // The box is rebuilt at every read and follows added points.
    polyLine.AddPoint({-2, 0});
    // Only x moves, to -2; the lowest y is still the -1 of the earlier points.
    EXPECT_EQ(polyLine.GetBoundingBox().min, P(-2, -1));
    // A copy starts with an empty box; assignment copies the box.
    const hb2dPolyLine<double> copy(polyLine);
    hb2dPolyLine<double> assigned;
    assigned = polyLine;
    EXPECT_EQ(assigned.GetPoints(), polyLine.GetPoints());
}

TEST(PolyLineTest, RemovePointReturnsTheFollowingPosition) {
    hb2dPolyLine<double> polyLine(Points{{0, 0}, {1, 0}, {2, 0}});
    // Removal shifts the later points, so positions are taken afresh from GetPoints before each
    // call. After the first point goes, its successor stands at the beginning; after the last
    // goes, the result is the end, which itself can't be removed.
    auto next = polyLine.RemovePoint(polyLine.GetPoints().begin());
    EXPECT_EQ(next, polyLine.GetPoints().begin());
    EXPECT_EQ(polyLine.GetPoints(), (Points{{1, 0}, {2, 0}}));
    next = polyLine.RemovePoint(polyLine.GetPoints().end() - 1);
    EXPECT_EQ(next, polyLine.GetPoints().end());
    EXPECT_EQ(ErrorOf([&] { polyLine.RemovePoint(polyLine.GetPoints().end()); }),
              Error(0, L"cadcam::hb2dPolyLine<double>::RemovePoint: End point can't be removed"));
}

TEST(PolyLineTest, SetBeginCyclesAClosedPolyLine) {
    const P p(0, 0), q(1, 0), r(1, 1), s(0, 1);
    hb2dPolyLine<double> square(Points{p, q, r, s, p});
    // The new start moves to the front and is repeated at the end in place of the old closing
    // point: p q r s p becomes r s p q r.
    square.SetBegin(square.GetPoints().begin() + 2);
    EXPECT_EQ(square.GetPoints(), (Points{r, s, p, q, r}));
    // The last position holds the repeat of the first point, so starting there is the same as
    // starting at the beginning, and nothing changes.
    square.SetBegin(square.GetPoints().end() - 1);
    EXPECT_EQ(square.GetPoints(), (Points{r, s, p, q, r}));
    square.SetBegin(square.GetPoints().begin());
    EXPECT_EQ(square.GetPoints(), (Points{r, s, p, q, r}));
    // Position 3 of r s p q r is q.
    square.SetBegin(square.GetPoints().begin() + 3);
    EXPECT_EQ(square.GetPoints(), (Points{q, r, s, p, q}));
    EXPECT_EQ(ErrorOf([&] { square.SetBegin(square.GetPoints().end()); }),
              Error(0, L"cadcam::hb2dPolyLine<double>::SetBegin: Invalid input iterator"));

    hb2dPolyLine<double> open(Points{p, q, r});
    EXPECT_EQ(ErrorOf([&] { open.SetBegin(open.GetPoints().begin() + 1); }),
              Error(0, L"cadcam::hb2dPolyLine<double>::SetBegin: Can't cycle begin point on open polyline."));
    hb2dPolyLine<double> empty;
    // Begin equals end here, yet the error is the one for closedness and not the one for an
    // invalid iterator, so the closedness check comes first.
    EXPECT_EQ(ErrorOf([&] { empty.SetBegin(empty.GetPoints().begin()); }), emptyClosedness);
}

TEST(PolyLineTest, AppendGeometryEndsSkipsCoincidentPoints) {
    hb2dPolyLine<double> polyLine(Points{{0, 0}, {1, 0}});
    // The line's start repeats the last point and is skipped; only its end is added.
    polyLine.AppendGeometryEnds(hb2dLine<double>({1, 0}, {2, 0}));
    EXPECT_EQ(polyLine.GetPoints(), (Points{{0, 0}, {1, 0}, {2, 0}}));
    // Both ends lie within the tolerance of (2, 0), so the polyline keeps its three points.
    polyLine.AppendGeometryEnds(hb2dLine<double>({2, 1e-13}, {2, 1e-13}));
    EXPECT_EQ(polyLine.GetPoints().size(), 3u);
    // The start is far enough away to be added, and the end then coincides with it.
    polyLine.AppendGeometryEnds(hb2dLine<double>({5, 5}, {5, 5}));
    EXPECT_EQ(polyLine.GetPoints(), (Points{{0, 0}, {1, 0}, {2, 0}, {5, 5}}));
    hb2dPolyLine<double> empty;
    empty.AppendGeometryEnds(hb2dPoint<double>({4, 4}));
    EXPECT_EQ(empty.GetPoints(), (Points{{4, 4}}));
}

TEST(PolyLineTest, AppendPolyLineSkipsOnlyLeadingCoincidentPoints) {
    const P l(1, 1), lNear(1 + 1e-13, 1), q(3, 3);
    hb2dPolyLine<double> polyLine(Points{{0, 0}, l});
    // Both l and lNear coincide with the current last point and are skipped, up to q.
    polyLine.AppendPolyLine(hb2dPolyLine<double>(Points{l, lNear, q}));
    EXPECT_EQ(polyLine.GetPoints(), (Points{{0, 0}, l, q}));
    // Skipping stops at the first distant point, (7, 7); the q after it is kept.
    polyLine.AppendPolyLine(hb2dPolyLine<double>(Points{{7, 7}, q}));
    EXPECT_EQ(polyLine.GetPoints(), (Points{{0, 0}, l, q, {7, 7}, q}));
    hb2dPolyLine<double> empty;
    empty.AppendPolyLine(hb2dPolyLine<double>(Points{l, lNear}));
    // With no last point to compare against, the near duplicate is kept as well.
    EXPECT_EQ(empty.GetPoints(), (Points{l, lNear}));
    hb2dPolyLine<double> self(Points{l, q});
    // Source and target are one object, so the points being read must survive the growth, and only
    // the original two may be appended.
    self.AppendPolyLine(self);
    EXPECT_EQ(self.GetPoints(), (Points{l, q, l, q}));
}

TEST(PolyLineTest, LengthLimits) {
    const hb2dPolyLine<double> polyLine(Points{{0, 0}, {1, 0}, {1, 1}});
    // The -1 shows whether total is written: when the limit 1.5 is exceeded it stays as it was,
    // and only the answer false delivers the full length.
    double total = -1;
    EXPECT_TRUE(polyLine.IsLongerThan(1.5, total));
    EXPECT_EQ(total, -1.0);
    // A length equal to the limit is not longer; likewise IsZeroLength accepts a length equal to
    // its tolerance.
    EXPECT_FALSE(polyLine.IsLongerThan(2, total));
    EXPECT_EQ(total, 2.0);
    EXPECT_FALSE(polyLine.IsZeroLength(0));
    EXPECT_TRUE(polyLine.IsZeroLength(2));
    EXPECT_TRUE(hb2dPolyLine<double>(Points{{0, 0}, {0, 0}}).IsZeroLength(0));
    EXPECT_TRUE(hb2dPolyLine<double>().IsZeroLength(0));
}

TEST(PolyLineTest, SegmentIteratorVisitsEachSegmentOnce) {
    for (std::size_t count : {0u, 1u, 2u, 5u}) {
        Points points;
        for (std::size_t i = 0; i < count; ++i) {
            // Both coordinates grow from point to point, so the upper corner of a segment's box is
            // that segment's end point.
            points.push_back({static_cast<double>(i), static_cast<double>(i * i)});
        }
        const hb2dPolyLine<double> polyLine(points);
        std::vector<std::pair<P, P>> segments;
        for (auto it = polyLine.SegmentBegin(); it != polyLine.SegmentEnd(); ++it) {
            segments.emplace_back(it->GetStart(), (*it).GetEnd());
            // The segment has just been stored, so the count is already the index of its end
            // point.
            EXPECT_EQ(it->GetBoundingBox().max, points[segments.size()]);
        }
        // Zero points need their own branch, because count is unsigned and 0 - 1 would wrap to a
        // huge number.
        ASSERT_EQ(segments.size(), count == 0 ? 0 : count - 1) << count << " points";
        for (std::size_t i = 0; i < segments.size(); ++i) {
            EXPECT_EQ(segments[i], std::make_pair(points[i], points[i + 1]));
        }
    }
}
