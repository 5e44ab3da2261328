// The steps of the contour offsetter on their own: the polygonization of short chains, the
// split points of the offset pieces, the side filter and the junction repair.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "contour/hb2dContourOffsetter.h"
#include "contour/tests/OffsetGraphTestSupport.h"
#include "geometry/evaluation/hbMinSquaredDistance.h"
#include "geometry/intersection/hbGetIntersections.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hbArcExtremumSplit.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "geometry/planar/hbIsInside.h"
#include "geometry/planar/hbNearLeafPairs.h"
#include "geometry/planar/hbScaleCalculator.h"
#include "geometry/splitting/hbSplitGeometries.h"

namespace {

using cadcam::hb2dContourOffsetter;
using namespace offset_graph_test;

// A contour of lines through the points, in order (open unless the last point is the first).
Contour Chain(const std::vector<P>& points) {
    Contour contour;
    // The bound is written as i + 1 < size because size() is unsigned: for an empty list, size() -
    // 1 would wrap around. A list of no points or of one point gives a contour without members.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // Neighbouring lines are built from the same point value, so their joints match bit for
        // bit. The continuity check of PolygonizeByLength needs this: the Errors test shows it
        // refusing a gap of 1e-15.
        contour.AddGeometry(Member(new cadcam::hb2dLine<double>(points[i], points[i + 1])));
    }
    return contour;
}

// Takes the start of the first member and then the end of each one, so n members give n + 1 points
// and a closed contour lists its first point twice. The starts of later members are not looked at,
// so a gap between members would not show here. An empty contour gives an empty list.
std::vector<P> Joints(const Contour& contour) {
    std::vector<P> points;
    for (const auto& member : contour) {
        if (points.empty()) {
            points.push_back(member->GetStartPoint());
        }
        points.push_back(member->GetEndPoint());
    }
    return points;
}

// The error tests compare the whole message, so this prefix must match the thrown text to the last
// character, including the space after the colon.
const std::wstring polygonizePrefix = L"cadcam::hb2dContourOffsetter::PolygonizeByLength: ";

// Distances are measured straight from the last kept point, not along the chain. In the first
// case, with length 1, (0.9, 0) is too near the start and (1.2, 0) is kept; from there (2.1, 0) is
// 0.9 away and (2.4, 0) is far enough. The end (3, 0) is 0.6 from (2.4, 0), so the end takes its
// place. The loop case is 2.3 long, yet its farthest point is about 0.85 from the start, so no
// point qualifies and the result is empty.
TEST(ContourOffsetterPolygonizeByLength, Table) {
    struct Case {
        std::string name;
        std::vector<P> chain;
        double length;
        std::vector<P> expected;
    };
    const std::vector<Case> cases = {
        {"points at least the length apart, tail joined to the end",
         {{0, 0}, {0.3, 0}, {0.6, 0}, {0.9, 0}, {1.2, 0}, {1.5, 0}, {1.8, 0}, {2.1, 0}, {2.4, 0}, {2.7, 0}, {3, 0}},
         1,
         {{0, 0}, {1.2, 0}, {3, 0}}},
        {"the end reached exactly", {{0, 0}, {0.6, 0}, {1.2, 0}, {1.8, 0}, {2.4, 0}}, 1, {{0, 0}, {1.2, 0}, {2.4, 0}}},
        {"a chain not longer than the length is copied", {{0, 0}, {0.5, 0}, {0.5, 0.5}}, 1,
         {{0, 0}, {0.5, 0}, {0.5, 0.5}}},
        {"a loop coming back near its start leaves nothing",
         {{0, 0}, {0.6, 0}, {0.6, 0.6}, {0, 0.6}, {0, 0.1}}, 1, {}},
        {"a last point too near the end gives way to it",
         {{0, 0}, {0.9, 0}, {1.8, 0}, {1.8, 0.9}}, 1, {{0, 0}, {1.8, 0.9}}},
    };
    for (const Case& c : cases) {
        const Contour result = hb2dContourOffsetter::PolygonizeByLength(Chain(c.chain), c.length);
        if (c.expected.empty()) {
            EXPECT_TRUE(result.IsEmpty()) << c.name;
        } else {
            // Compared exactly: the kept points must be points of the input chain, not recomputed
            // ones.
            EXPECT_EQ(Joints(result), c.expected) << c.name;
        }
    }
}

TEST(ContourOffsetterPolygonizeByLength, Errors) {
    EXPECT_EQ(ErrorOf([] { hb2dContourOffsetter::PolygonizeByLength(Contour(), 1); }),
              Error(0, polygonizePrefix + L"Contour must not be empty."));
    Contour gap = Chain({{0, 0}, {0.5, 0}});
    // The gap is far below any geometric tolerance, which shows that joints are compared exactly.
    // Both lines are also longer than the length 0.2 passed below, so the expected message fixes
    // that continuity is checked before member length.
    gap.AddGeometry(Member(new cadcam::hb2dLine<double>(P(0.5, 1e-15), P(1, 0))));
    EXPECT_EQ(ErrorOf([&] { hb2dContourOffsetter::PolygonizeByLength(gap, 0.2); }),
              Error(0, polygonizePrefix + L"Contour must be continuous."));
    // The second line is exactly as long as the threshold, 1, so a member equal to it is refused
    // as well. The chain is 1.5 long in total, which keeps it out of the case where a short chain
    // is simply copied.
    EXPECT_EQ(ErrorOf([] { hb2dContourOffsetter::PolygonizeByLength(Chain({{0, 0}, {0.5, 0}, {1.5, 0}}), 1); }),
              Error(0, polygonizePrefix + L"Geometry must be shorter than threshold"));
}

TEST(ContourOffsetterIntersections, SplitPointsOfCrossingPieces) {
    const std::vector<cadcam::hb2dOffsetGeometry> records = {
        {SLine({0, 0}, {2, 2}), -1, 0},
        {SLine({0, 2}, {2, 0}), -1, 1},
        {SArc({10, 10}, 1, 0, 90), 3, -1},  // meets nothing
    };
    const auto points = hb2dContourOffsetter::CalculateIntersectionsOnOffsetGeometries(records);
    ASSERT_EQ(points.size(), 3u);
    // Each list starts with the two ends of its piece, at parameters 0 and 1, and crossings follow
    // them. The lists are therefore not sorted by parameter: the crossing at (1, 1), parameter
    // 0.5, stands at index 2.
    ASSERT_EQ(points[0].size(), 3u);
    ASSERT_EQ(points[1].size(), 3u);
    // A piece that meets nothing still gets its two ends, so later steps can treat it like the
    // others.
    ASSERT_EQ(points[2].size(), 2u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i][0].parameter, 0.0);
        EXPECT_EQ(points[i][0].point, records[i].geometry->GetStartPoint());
        EXPECT_EQ(points[i][1].parameter, 1.0);
        EXPECT_EQ(points[i][1].point, records[i].geometry->GetEndPoint());
    }
    // The crossing is one point, shared bit for bit by both pieces.
    EXPECT_NEAR(points[0][2].parameter, 0.5, 1e-15);
    EXPECT_NEAR(points[1][2].parameter, 0.5, 1e-15);
    EXPECT_EQ(points[0][2].point, points[1][2].point);
}

// The split points of every pair whose boxes meet (the first grown by the intersection
// tolerance), each pair run through the plain intersector: what the intersections must give
// whatever pairs they leave out as lying apart.
std::vector<std::vector<cadcam::hbGeometrySplitPoint>> AllPairsSplitPoints(
    const std::vector<cadcam::hb2dOffsetGeometry>& records) {
    using cadcam::hbSplitGeometries::Leaf;
    std::vector<std::vector<cadcam::hbGeometrySplitPoint>> points(records.size());
    std::vector<double> scales;
    std::vector<boost::shared_ptr<Leaf>> leaves;
    // Starting at 1 keeps the tolerance from dropping below 2e-12 for small input.
    double scale = 1.0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& g = *records[i].geometry;
        // The ends go in first, as in the function under test, so both results hold the same
        // entries before any crossing is added.
        points[i] = {{0.0, g.GetStartPoint()}, {1.0, g.GetEndPoint()}};
        scales.push_back(cadcam::hbScaleCalculator<double>::GetGeometryScale(g));
        scale = std::max(scale, scales.back());
        leaves.push_back(boost::shared_ptr<Leaf>(new Leaf(records[i].geometry, i)));
    }
    // For the records of the test below, with coordinates near 1000, this comes to about 2e-9. The
    // parallel gaps there run from 1e-13 to 1e-3 and so fall on both sides of it.
    const double tolerance = 2 * 1e-12 * scale;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The intersector writes through the pointer to points, using the index stored in each
        // leaf to find the lists of both pieces. The outer vector must therefore keep its size and
        // place while the loop runs.
        cadcam::hbSplitGeometries::GeometriesIntersector<double, boost::shared_ptr> intersector(
            leaves[i].get(), &points, tolerance, &scales);
        // Starting at i + 1 handles each pair once and never a piece with itself. Visiting a pair
        // from both sides would enter its split points twice and spoil the comparison of list
        // sizes.
        for (std::size_t j = i + 1; j < records.size(); ++j) {
            if (cadcam::hbNearLeafPairs::Meets(records[j].geometry->GetBoundingBox(), intersector.GetQueryBox())) {
                intersector.Process(leaves[j]);
            }
        }
    }
    return points;
}

// The two methods may find the same pairs in a different order, so the lists are brought into one
// order before being compared entry by entry. The point breaks ties, since several split points of
// a piece can share a parameter.
void SortSplitPoints(std::vector<std::vector<cadcam::hbGeometrySplitPoint>>& lists) {
    for (auto& list : lists) {
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return std::tie(a.parameter, a.point.y, a.point.x) < std::tie(b.parameter, b.point.y, b.point.x);
        });
    }
}

// Crowded lines and arcs far from the origin: crossings, shared ends, ends lying on others,
// parallel lines from 1e-13 to 1e-3 apart and circles touching or nearly touching. The
// intersections leave out pairs that certainly lie apart; the split points must be exactly those
// of all pairs whose boxes meet.
TEST(ContourOffsetterIntersections, PairsLeftOutYieldNothing) {
    // A fixed seed makes a failure repeat on the next run, and the round and record numbers in the
    // messages then lead to the same geometry.
    std::mt19937 random(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Near 1000, neighbouring doubles are about 1.1e-13 apart, so the smallest gaps below are of
    // the size of the rounding of the coordinates themselves.
    const P o(1000, -1000);
    for (int round = 0; round < 20; ++round) {
        std::vector<cadcam::hb2dOffsetGeometry> records;
        const auto add = [&](const Shared& g) { records.push_back({g, -1, static_cast<int64_t>(records.size())}); };
        for (int k = 0; k < 40; ++k) {
            const P a = o + P(4 * unit(random), 4 * unit(random));
            const P b = o + P(4 * unit(random), 4 * unit(random));
            if (k % 3 == 0) {
                // The sweep lies between 10 and 180 degrees, so no arc closes on itself. A piece
                // with equal ends would make the tested function throw, as
                // PieceWithEqualEndsRaises shows.
                add(SArc(a, 0.1 + unit(random), 360 * unit(random), 10 + 170 * unit(random)));
            } else {
                add(SLine(a, b));
            }
            if (k % 5 == 0) {
                // A parallel line very near, one sharing an end, one ending on the line.
                const double gap = std::pow(10.0, -13 + 10 * unit(random));
                // The direction from a to b turned by 90 degrees and scaled to length gap. For b -
                // a = (3, 4), of length 5, this is (-4, 3) * gap / 5.
                const P n = P(-(b.y - a.y), b.x - a.x) * (gap / std::hypot(b.x - a.x, b.y - a.y));
                add(SLine(a + n, b + n));
                add(SLine(b, o + P(4 * unit(random), 4 * unit(random))));
                // The midpoint is rounded to the nearest doubles, so the new line may start about
                // 1e-13 off the first one. That is well within the tolerance of about 2e-9.
                add(SLine(a + (b - a) * 0.5, o + P(4 * unit(random), 4 * unit(random))));
            }
            if (k % 7 == 0) {
                // Circles touching from outside and inside, and apart by a tiny gap.
                const double r = 0.2 + unit(random);
                const double gap = std::pow(10.0, -13 + 10 * unit(random));
                add(SArc(a, r, 0, 180));
                // Two circles of radius r with centres 2 * r + gap apart, so they miss each other
                // by gap from outside. The next circle has half the radius and touches the first
                // from inside at a + (r, 0); the last is the same circle moved by gap, so it stays
                // gap short of that point and almost coincides with the third.
                add(SArc(a + P(2 * r + gap, 0), r, 90, 180));
                add(SArc(a + P(r / 2, 0), r / 2, 0, 270));
                add(SArc(a + P(r / 2 - gap, 0), r / 2, 180, 120));
            }
        }
        auto got = hb2dContourOffsetter::CalculateIntersectionsOnOffsetGeometries(records);
        auto expected = AllPairsSplitPoints(records);
        SortSplitPoints(got);
        SortSplitPoints(expected);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Fatal on purpose: the loop below indexes both lists with one counter, so unequal
            // sizes must stop the test first.
            ASSERT_EQ(got[i].size(), expected[i].size()) << "round " << round << ", record " << i;
            for (std::size_t k = 0; k < got[i].size(); ++k) {
                // Compared without tolerance: a split point that differs by a single rounding
                // already counts as a difference between the two methods.
                EXPECT_EQ(got[i][k].parameter, expected[i][k].parameter) << "round " << round << ", record " << i;
                EXPECT_EQ(got[i][k].point, expected[i][k].point) << "round " << round << ", record " << i;
            }
        }
    }
}

TEST(ContourOffsetterIntersections, PieceWithEqualEndsRaises) {
    const std::vector<cadcam::hb2dOffsetGeometry> records = {{SLine({0, 0}, {1, 0}), -1, 0},
                                                             {SArc({0, 0}, 1, 0, 360), 0, -1}};
    // The full circle starts and ends at the same point. One such piece fails the whole call,
    // although the line beside it is valid. The expected message ends with a space.
    EXPECT_EQ(ErrorOf([&] { hb2dContourOffsetter::CalculateIntersectionsOnOffsetGeometries(records); }),
              Error(0, L"cadcam::hb2dContourOffsetter::CalculateIntersectionsOnOffsetGeometries: Some of offset "
                       L"geometries has equal start and end points "));
}

TEST(ContourOffsetterFilter, KeepsOneSideAndNeverTheBoundary) {
    const Contours square{Square(0, 0, 10)};
    const Member outside(new cadcam::hb2dLine<double>(P(-2, 0), P(-2, 10)));
    const Member inside(new cadcam::hb2dLine<double>(P(2, 2), P(8, 2)));
    const Member onBoundary(new cadcam::hb2dLine<double>(P(10, 2), P(10, 8)));
    // The arc rounds the corner (10, 10) at distance 1 from the square, like the corner piece of
    // an outward offset.
    const Member arcOutside(new cadcam::hb2dArc<double>(P(10, 10), 1, 0, 90));
    // FilterGeometries removes members from the contour it is given, so each call needs a fresh
    // one. The member objects are shared between these contours, which lets the checks below
    // compare addresses. The members do not join up: the filter judges each one by itself.
    const auto candidates = [&] {
        Contour c;
        for (const Member& m : {outside, inside, onBoundary, arcOutside}) {
            c.AddGeometry(m);
        }
        return c;
    };
    Contour kept = candidates();
    // The last argument selects the side: false keeps what lies outside the input, true what lies
    // inside. The line on the side x = 10 must be dropped in both cases.
    hb2dContourOffsetter::FilterGeometries(kept, square, false);
    ASSERT_EQ(kept.GetMemberCount(), 2u);
    EXPECT_EQ(kept.GetFirstMember().get(), outside.get());
    EXPECT_EQ(kept.GetLastMember().get(), arcOutside.get());

    kept = candidates();
    hb2dContourOffsetter::FilterGeometries(kept, square, true);
    ASSERT_EQ(kept.GetMemberCount(), 1u);
    EXPECT_EQ(kept.GetFirstMember().get(), inside.get());

    // Even-odd: inside a hole is outside.
    kept = candidates();
    // The second square leaves a ring 1 wide. The line at y = 2 lies in the hole [1, 9] x [1, 9],
    // the line on x = 10 lies on the outer boundary, and the other two are outside, so nothing is
    // kept.
    hb2dContourOffsetter::FilterGeometries(kept, {Square(0, 0, 10), Square(1, 1, 8)}, true);
    EXPECT_TRUE(kept.IsEmpty());
}

// Each point is counted along the ray that leaves the input soonest; the answer must be that
// of the plain ray towards +x everywhere, for lines and arcs, holes and crossings.
TEST(ContourOffsetterFilter, AgreesWithTheRightRayEverywhere) {
    // The third square covers [7, 11] x [-2, 2] and crosses the first. Their overlap [7, 10] x [0,
    // 2] is crossed twice and counts as outside, as does the inside of the circle.
    const Contours input{Square(0, 0, 10), Circle({5, 5}, 3, 4), Square(7, -2, 4)};
    std::vector<Shared> members;
    for (const Contour& contour : input) {
        for (const auto& member : cadcam::SplitContourAtExtremumPoints(contour)) {
            members.push_back(cadcam::hbGeometryCopy::CopyToSharedPtr(*member));
        }
    }
    Contour candidates;
    std::vector<int> expected;
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 30; ++j) {
            // The grid runs from (-1.3, -3.1) to about (12.3, 11.7), past the input on each side.
            // At j = 10, y is 2 up to rounding, so the points with x between 7 and 11 lie on the
            // top side of the third square. They count as boundary and must be dropped for both
            // values of keepInside.
            const P p{-1.3 + i * 0.47, -3.1 + j * 0.51};
            // The expected location is computed at p, which is the middle of this short line. The
            // index in expected is the position of the line among the candidates.
            candidates.AddGeometry(Member(new cadcam::hb2dLine<double>(p - P(0.01, 0.02), p + P(0.01, 0.02))));
            expected.push_back(cadcam::hbIsInside<double>::GetPointLocationByRayCount(p, members, 1e-12));
        }
    }
    for (const bool keepInside : {true, false}) {
        Contour kept = candidates;
        hb2dContourOffsetter::FilterGeometries(kept, input, keepInside);
        std::size_t k = 0;
        // The kept members must be a subsequence of the candidates, so one pass with a second
        // iterator is enough. It moves on when its member is found; a kept member out of order
        // would stay under it and make the wanted candidates after it fail.
        auto next = kept.begin();
        for (const auto& candidate : candidates) {
            const bool wanted = expected[k] == (keepInside ? cadcam::hbLocationInside : cadcam::hbLocationOutside);
            const bool found = next != kept.end() && next->get() == candidate.get();
            EXPECT_EQ(found, wanted) << "candidate " << k << " at (" << candidate->GetStartPoint().x << ", "
                                     << candidate->GetStartPoint().y << ")";
            if (found) {
                ++next;
            }
            ++k;
        }
    }
}

// ---- Junction repair ------------------------------------------------------------------------

std::vector<Member> Members(const Contour& contour) { return {contour.begin(), contour.end()}; }

// The addresses of the members in order. Equal lists before and after a call show that no member
// was replaced, removed or moved, which is stricter than comparing the geometry.
std::vector<const void*> Objects(const Contour& contour) {
    std::vector<const void*> objects;
    for (const auto& member : contour) {
        objects.push_back(member.get());
    }
    return objects;
}

// The shared joint of two neighbours lies at parameter 1 of one and 0 of the other, so it does not
// count. A meeting inside just one of the two does count. The margin of 1e-9 absorbs rounding of
// the parameters at the ends.
bool CrossInside(const cadcam::hb2dGeometry<double>& a, const cadcam::hb2dGeometry<double>& b) {
    for (const auto& record : cadcam::GetIntersections(a, b)) {
        if ((1e-9 < record.firstParameter && record.firstParameter < 1 - 1e-9) ||
            (1e-9 < record.secondParameter && record.secondParameter < 1 - 1e-9)) {
            return true;
        }
    }
    return false;
}

// Gives null for a line. The pointer refers to the object held by the member, so the member must
// outlive its use.
const cadcam::hb2dArc<double>* AsArc(const Member& member) {
    cadcam::hb2dArcOrLineConstVisitor<double> kind;
    member->Accept(kind);
    return kind.GetArc();
}

TEST(ContourOffsetterRepairJunctions, ArcAndLineCrossingInsideAreCutBack) {
    // The quarter of the unit circle, then a line from its end back through it, then home.
    Contour contour;
    const Member arc(new cadcam::hb2dArc<double>(P(0, 0), 1, 0, 90));
    contour.AddGeometry(arc);
    // Starts at the end point taken from the arc itself, so the joint is exact. The line follows y
    // = 1 - 0.8 x and meets the unit circle again near (0.976, 0.220), inside both pieces.
    contour.AddGeometry(Member(new cadcam::hb2dLine<double>(arc->GetEndPoint(), P(1, 0.2))));
    contour.AddGeometry(Member(new cadcam::hb2dLine<double>(P(1, 0.2), arc->GetStartPoint())));
    ASSERT_TRUE(contour.IsClosed());
    const std::vector<Member> before = Members(contour);
    // Makes sure there is a crossing to repair; without it the checks below would say nothing
    // about the repair.
    ASSERT_TRUE(CrossInside(*before[0], *before[1]));

    hb2dContourOffsetter::RepairJunctions(contour, 0.1);
    const std::vector<Member> after = Members(contour);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(contour.IsClosed());
    const auto* repaired = AsArc(after[0]);
    ASSERT_NE(repaired, nullptr);
    EXPECT_EQ(repaired->GetCentre(), P(0, 0));
    EXPECT_NEAR(repaired->GetRadius(), 1, 1e-12);
    // The far ends of the two pieces stay exactly in place, because the neighbouring members join
    // there. The repair may move just the joint between them.
    EXPECT_EQ(repaired->GetStartPoint(), P(1, 0));
    // On a circle of radius 1, length equals angle, so the bound is the original quarter, about
    // 1.571, less one step of 0.1.
    EXPECT_LT(repaired->GetLength(), std::numbers::pi / 2 - 0.1 + 1e-9);  // cut back at least once by 0.1
    EXPECT_EQ(after[1]->GetEndPoint(), P(1, 0.2));
    EXPECT_EQ(after[2].get(), before[2].get());  // the two lines' joint is left alone
    // The caller's members were replaced, not changed.
    EXPECT_EQ(before[0]->GetEndPoint(), P(0, 1));
    EXPECT_EQ(before[1]->GetStartPoint(), P(0, 1));
}

TEST(ContourOffsetterRepairJunctions, TwoArcsCrossingInsideGetANewJoint) {
    // The unit quarter arc, then a half circle about (0.8, 1) that crosses it again near
    // (0.98, 0.22), then a line home.
    Contour contour;
    const Member a(new cadcam::hb2dArc<double>(P(0, 0), 1, 0, 90));
    // Of the two half circles with these ends this is the lower one, through (0.8, 0.2). The upper
    // one would meet the first arc at their joint and nowhere else.
    const Member b(new cadcam::hb2dArc<double>(P(0.8, 1), a->GetEndPoint(), P(1.6, 1), false));
    contour.AddGeometry(a);
    contour.AddGeometry(b);
    contour.AddGeometry(Member(new cadcam::hb2dLine<double>(P(1.6, 1), a->GetStartPoint())));
    ASSERT_TRUE(CrossInside(*a, *b));

    hb2dContourOffsetter::RepairJunctions(contour, 0.05);
    const std::vector<Member> after = Members(contour);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(contour.IsClosed());
    ASSERT_NE(AsArc(after[0]), nullptr);
    ASSERT_NE(AsArc(after[1]), nullptr);
    EXPECT_EQ(after[0]->GetStartPoint(), P(1, 0));
    EXPECT_EQ(after[1]->GetEndPoint(), P(1.6, 1));
    EXPECT_NE(after[0]->GetEndPoint(), P(0, 1));
    // Both arcs run counter-clockwise before the repair. A rebuilt arc with a negative sweep would
    // have the right ends but go round the other way.
    EXPECT_FALSE(AsArc(after[0])->GetSweepAngle() < 0);
    EXPECT_FALSE(AsArc(after[1])->GetSweepAngle() < 0);
}

TEST(ContourOffsetterRepairJunctions, LinesAndSeparateArcsAreLeftAlone) {
    Contour square = Square(0, 0, 1);
    const std::vector<const void*> lines = Objects(square);
    hb2dContourOffsetter::RepairJunctions(square, 0.1);
    EXPECT_EQ(Objects(square), lines);

    // Neighbouring arcs of one circle meet at their joints and nowhere inside, so there is nothing
    // to cut back even though arcs are involved.
    Contour circle = Circle({0, 0}, 5, 4);
    const std::vector<const void*> arcs = Objects(circle);
    hb2dContourOffsetter::RepairJunctions(circle, 0.1);
    EXPECT_EQ(Objects(circle), arcs);
}

} // namespace
