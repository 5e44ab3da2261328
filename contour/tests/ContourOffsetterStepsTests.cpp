// The steps of the contour offsetter on their own: the polygonization of short chains, the
// split points of the offset pieces, the side filter and the junction repair.
#include <numbers>
#include <string>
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

namespace {

using cadcam::hb2dContourOffsetter;
using namespace offset_graph_test;

// A contour of lines through the points, in order (open unless the last point is the first).
Contour Chain(const std::vector<P>& points) {
    Contour contour;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        contour.AddGeometry(Member(new cadcam::hb2dLine<double>(points[i], points[i + 1])));
    }
    return contour;
}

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

const std::wstring polygonizePrefix = L"cadcam::hb2dContourOffsetter::PolygonizeByLength: ";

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
            EXPECT_EQ(Joints(result), c.expected) << c.name;
        }
    }
}

TEST(ContourOffsetterPolygonizeByLength, Errors) {
    EXPECT_EQ(ErrorOf([] { hb2dContourOffsetter::PolygonizeByLength(Contour(), 1); }),
              Error(0, polygonizePrefix + L"Contour must not be empty."));
    Contour gap = Chain({{0, 0}, {0.5, 0}});
    gap.AddGeometry(Member(new cadcam::hb2dLine<double>(P(0.5, 1e-15), P(1, 0))));
    EXPECT_EQ(ErrorOf([&] { hb2dContourOffsetter::PolygonizeByLength(gap, 0.2); }),
              Error(0, polygonizePrefix + L"Contour must be continuous."));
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
    ASSERT_EQ(points[0].size(), 3u);
    ASSERT_EQ(points[1].size(), 3u);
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

TEST(ContourOffsetterIntersections, PieceWithEqualEndsRaises) {
    const std::vector<cadcam::hb2dOffsetGeometry> records = {{SLine({0, 0}, {1, 0}), -1, 0},
                                                             {SArc({0, 0}, 1, 0, 360), 0, -1}};
    EXPECT_EQ(ErrorOf([&] { hb2dContourOffsetter::CalculateIntersectionsOnOffsetGeometries(records); }),
              Error(0, L"cadcam::hb2dContourOffsetter::CalculateIntersectionsOnOffsetGeometries: Some of offset "
                       L"geometries has equal start and end points "));
}

TEST(ContourOffsetterFilter, KeepsOneSideAndNeverTheBoundary) {
    const Contours square{Square(0, 0, 10)};
    const Member outside(new cadcam::hb2dLine<double>(P(-2, 0), P(-2, 10)));
    const Member inside(new cadcam::hb2dLine<double>(P(2, 2), P(8, 2)));
    const Member onBoundary(new cadcam::hb2dLine<double>(P(10, 2), P(10, 8)));
    const Member arcOutside(new cadcam::hb2dArc<double>(P(10, 10), 1, 0, 90));
    const auto candidates = [&] {
        Contour c;
        for (const Member& m : {outside, inside, onBoundary, arcOutside}) {
            c.AddGeometry(m);
        }
        return c;
    };
    Contour kept = candidates();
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
    hb2dContourOffsetter::FilterGeometries(kept, {Square(0, 0, 10), Square(1, 1, 8)}, true);
    EXPECT_TRUE(kept.IsEmpty());
}

// Each point is counted along the ray that leaves the input soonest; the answer must be that
// of the plain ray towards +x everywhere, for lines and arcs, holes and crossings.
TEST(ContourOffsetterFilter, AgreesWithTheRightRayEverywhere) {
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
            const P p{-1.3 + i * 0.47, -3.1 + j * 0.51};
            candidates.AddGeometry(Member(new cadcam::hb2dLine<double>(p - P(0.01, 0.02), p + P(0.01, 0.02))));
            expected.push_back(cadcam::hbIsInside<double>::GetPointLocationByRayCount(p, members, 1e-12));
        }
    }
    for (const bool keepInside : {true, false}) {
        Contour kept = candidates;
        hb2dContourOffsetter::FilterGeometries(kept, input, keepInside);
        std::size_t k = 0;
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

std::vector<const void*> Objects(const Contour& contour) {
    std::vector<const void*> objects;
    for (const auto& member : contour) {
        objects.push_back(member.get());
    }
    return objects;
}

bool CrossInside(const cadcam::hb2dGeometry<double>& a, const cadcam::hb2dGeometry<double>& b) {
    for (const auto& record : cadcam::GetIntersections(a, b)) {
        if ((1e-9 < record.firstParameter && record.firstParameter < 1 - 1e-9) ||
            (1e-9 < record.secondParameter && record.secondParameter < 1 - 1e-9)) {
            return true;
        }
    }
    return false;
}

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
    contour.AddGeometry(Member(new cadcam::hb2dLine<double>(arc->GetEndPoint(), P(1, 0.2))));
    contour.AddGeometry(Member(new cadcam::hb2dLine<double>(P(1, 0.2), arc->GetStartPoint())));
    ASSERT_TRUE(contour.IsClosed());
    const std::vector<Member> before = Members(contour);
    ASSERT_TRUE(CrossInside(*before[0], *before[1]));

    hb2dContourOffsetter::RepairJunctions(contour, 0.1);
    const std::vector<Member> after = Members(contour);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(contour.IsClosed());
    const auto* repaired = AsArc(after[0]);
    ASSERT_NE(repaired, nullptr);
    EXPECT_EQ(repaired->GetCentre(), P(0, 0));
    EXPECT_NEAR(repaired->GetRadius(), 1, 1e-12);
    EXPECT_EQ(repaired->GetStartPoint(), P(1, 0));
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
    EXPECT_FALSE(AsArc(after[0])->GetSweepAngle() < 0);
    EXPECT_FALSE(AsArc(after[1])->GetSweepAngle() < 0);
}

TEST(ContourOffsetterRepairJunctions, LinesAndSeparateArcsAreLeftAlone) {
    Contour square = Square(0, 0, 1);
    const std::vector<const void*> lines = Objects(square);
    hb2dContourOffsetter::RepairJunctions(square, 0.1);
    EXPECT_EQ(Objects(square), lines);

    Contour circle = Circle({0, 0}, 5, 4);
    const std::vector<const void*> arcs = Objects(circle);
    hb2dContourOffsetter::RepairJunctions(circle, 0.1);
    EXPECT_EQ(Objects(circle), arcs);
}

} // namespace
