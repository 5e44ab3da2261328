#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "contour/hb2dGeometryConnector.h"
#include "contour/hb2dGeometryConnectorJoints.h"
#include "contour/hb2dGeometryConnectorServices.h"
#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/construction/hbGeometryUtils.h"
#include "geometry/hbMathKernels.h"
#include "geometry/planar/hbGeometryCopy.h"
#include "contour/tests/ContourCleanupTestSupport.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;
using cleanup_test::AsArc;

namespace {

using Contour = hb2dContour<double>;

// One side of a closed outline: from its vertex to the next one, straight or as an arc that
// bulges by `bulge` (the arc's middle lies bulge to the right of the chord's middle; 0: a line).
struct Side {
    P from;
    double bulge;
};

const std::vector<Side> square = {{{0, 0}, 0}, {{4, 0}, 0}, {{4, 4}, 0}, {{0, 4}, 0}};
// A slot: two straight sides joined by half circles, and a rounded corner.
const std::vector<Side> roundedOutline = {
    {{0, 0}, 0}, {{6, 0}, -1}, {{6, 2}, 0}, {{1, 2}, 0.3}, {{0, 1}, 0},
};

P Rotated(const P& p, double degrees) {
    return {CosDeg(degrees) * p.x - SinDeg(degrees) * p.y, SinDeg(degrees) * p.x + CosDeg(degrees) * p.y};
}

// The loose pieces of a rotated outline: every vertex is given to the side ending there and to
// the side starting there with two different random offsets of length up to t / 4 (gaps up to
// t / 2). middles[k] is the middle of the gap at vertex k, computed as the connection must.
struct Pieces {
    std::vector<Pointer> sides;  // side k runs from vertex k to vertex k + 1
    std::vector<P> middles;
    double length = 0;
};

Pieces MakePieces(const std::vector<Side>& outline, double turn, double t, std::mt19937& random) {
    std::uniform_real_distribution<double> unit(-1, 1);
    const auto offset = [&] {
        const P v(unit(random), unit(random));
        return v * (t / 4 / std::max(1.0, Length(v) * std::sqrt(2.0)));
    };
    const std::size_t n = outline.size();
    std::vector<P> starts(n), ends(n);
    Pieces pieces;
    for (std::size_t k = 0; k < n; ++k) {
        const P vertex = Rotated(outline[k].from, turn);
        starts[k] = vertex + offset();
        ends[(k + n - 1) % n] = vertex + offset();
        pieces.middles.push_back((ends[(k + n - 1) % n] + starts[k]) / 2.0);
    }
    for (std::size_t k = 0; k < n; ++k) {
        const P a = Rotated(outline[k].from, turn);
        const P b = Rotated(outline[(k + 1) % n].from, turn);
        if (outline[k].bulge == 0) {
            pieces.sides.push_back(Line(starts[k], ends[k]));
        } else {
            const P chord = b - a;
            const P right = P(chord.y, -chord.x) / Length(chord);
            const P middle = (a + b) / 2.0 + outline[k].bulge * right;
            pieces.sides.push_back(Pointer(CreateArcThroughThreePoints(starts[k], middle, ends[k])));
        }
        pieces.length += pieces.sides.back()->GetLength();
    }
    return pieces;
}

// The pieces in random order, each reversed with probability one half (reversing copies).
Contour Shuffled(const std::vector<Pointer>& sides, std::mt19937& random) {
    std::vector<Pointer> order = sides;
    std::shuffle(order.begin(), order.end(), random);
    Contour contour;
    for (const Pointer& side : order) {
        Pointer copy = hbGeometryCopy::CopyToAutoPointer(*side);
        if (random() % 2 == 1) {
            copy->Reverse();
        }
        contour.AddGeometry(copy);
    }
    return contour;
}

std::vector<std::pair<P, P>> EndsOf(const Contour& contour) {
    std::vector<std::pair<P, P>> ends;
    for (const auto& member : contour) {
        ends.emplace_back(member->GetStartPoint(), member->GetEndPoint());
    }
    return ends;
}

bool Before(const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

} // namespace

TEST(GeometryConnectorTest, ShuffledReversedPiecesWithGapsConnectIntoOneClosedContour) {
    const double t = 1e-5;
    for (const auto& [name, outline] :
         std::vector<std::pair<std::string, std::vector<Side>>>{{"square", square}, {"rounded", roundedOutline}}) {
        for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
            for (const double turn : {0.0, 30.0, 135.0, 271.0}) {
                const std::string where = name + ", seed " + std::to_string(seed) + ", turned " + std::to_string(turn);
                std::mt19937 random(seed);
                const Pieces pieces = MakePieces(outline, turn, t, random);
                const Contour input = Shuffled(pieces.sides, random);
                const auto inputEnds = EndsOf(input);

                const std::vector<Contour> contours = ConnectGeometries(input, t);

                ASSERT_EQ(contours.size(), 1u) << where;
                const Contour& contour = contours[0];
                ASSERT_EQ(contour.GetMemberCount(), outline.size()) << where;
                EXPECT_TRUE(contour.IsClosed()) << where << ": every joint bit-identical";
                std::vector<P> joints;
                for (const auto& member : contour) {
                    joints.push_back(member->GetStartPoint());
                }
                std::vector<P> middles = pieces.middles;
                std::sort(joints.begin(), joints.end(), Before);
                std::sort(middles.begin(), middles.end(), Before);
                EXPECT_EQ(joints, middles) << where << ": each joint at the middle of its gap";
                EXPECT_NEAR(contour.GetLength(), pieces.length, 2 * t * outline.size()) << where;
                EXPECT_EQ(EndsOf(input), inputEnds) << where << ": the input is not changed";
            }
        }
    }
}

TEST(GeometryConnectorTest, RebuiltArcsPassThroughTheirOldMiddle) {
    // A slot: two lines joined by half circles about (0, 3) and (0, 0), with one gap of 4e-6.
    Contour pieces;
    pieces.AddGeometry(Line({1, 0}, {1, 3}));
    pieces.AddGeometry(Arc({0, 3}, 1, 0, 180));
    pieces.AddGeometry(Line({-1, 3 + 4e-6}, {-1, 0}));
    pieces.AddGeometry(Arc({0, 0}, 1, 180, 180));
    const std::vector<Contour> contours = ConnectGeometries(pieces, 1e-5);
    ASSERT_EQ(contours.size(), 1u);
    std::vector<P> oldMiddles = {{0, 4}, {0, -1}};
    for (const auto& member : contours[0]) {
        if (!hbGeometryUtils::IsArc(*member)) {
            continue;
        }
        const auto& arc = AsArc(member);
        const P middle = arc.GetPointAtAngle(arc.GetStartAngle() + arc.GetSweepAngle() / 2);
        const P old = Distance(middle, oldMiddles[0]) < Distance(middle, oldMiddles[1]) ? oldMiddles[0] : oldMiddles[1];
        EXPECT_NEAR(Distance(old, arc.GetCentre()), arc.GetRadius(), 1e-12) << old.y;
        EXPECT_LT(Distance(middle, old), 1e-5) << old.y;
        std::erase(oldMiddles, old);
    }
    EXPECT_TRUE(oldMiddles.empty());
}

TEST(GeometryConnectorTest, TwoSquaresGiveTwoContoursTheLaterChainFirst) {
    Contour pieces;
    for (const double x : {5.0, 0.0}) {
        const std::vector<P> corners = {{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}, {x, 0}};
        for (std::size_t i = 1; i < corners.size(); ++i) {
            pieces.AddGeometry(Line(corners[i], corners[i - 1]));
        }
    }
    EXPECT_EQ(ErrorOf([&] { ConnectToSingleContour(pieces, 0.01, 1e-5); }),
              (Error{2179, L"Could not connect passed contours"}));

    Contour polyLines;
    ASSERT_EQ(ConnectAndPolygonize(pieces, polyLines, 0.01, 1e-5), 2u);
    // Chains are seeded from the smallest x: the square at x = 0 first, so it comes last.
    const auto& first = dynamic_cast<const hb2dPolyLine<double>&>(*polyLines.GetFirstMember());
    const auto& second = dynamic_cast<const hb2dPolyLine<double>&>(*polyLines.GetLastMember());
    EXPECT_EQ(first.GetBoundingBox().min, P(5, 0));
    EXPECT_EQ(second.GetBoundingBox().min, P(0, 0));
    EXPECT_TRUE(first.IsClosed());
    EXPECT_EQ(first.GetPoints().size(), 5u);

    // One square alone: its polyline.
    Contour one;
    for (std::size_t i = 0; i < 4; ++i) {
        one.AddGeometry(*std::next(pieces.begin(), static_cast<std::ptrdiff_t>(i + 4)));
    }
    const auto polyLine = ConnectToSingleContour(one, 0.01, 1e-5);
    EXPECT_TRUE(dynamic_cast<const hb2dPolyLine<double>&>(*polyLine).IsClosed());
}

TEST(GeometryConnectorTest, ShortChainsAreDroppedAndOpenChainsKeepTheirEnds) {
    const double t = 1e-3;
    Contour pieces;
    pieces.AddGeometry(Line({1, 2e-4}, {2, 0}));
    pieces.AddGeometry(Line({10, 10}, {10, 10 + t / 2}));  // alone and shorter than t
    pieces.AddGeometry(Line({0, 0}, {1, 0}));
    const std::vector<Contour> contours = ConnectGeometries(pieces, t);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(EndsOf(contours[0]), (std::vector<std::pair<P, P>>{{{0, 0}, {1, 1e-4}}, {{1, 1e-4}, {2, 0}}}));

    // A small chain whose box diagonal is within the connection tolerance gives no polyline,
    // even when it is long enough to be kept as a chain.
    Contour tiny;
    tiny.AddGeometry(Line({0, 0}, {0.6 * t, 0}));
    tiny.AddGeometry(Line({0.6 * t, 0}, {0, 0}));
    ASSERT_EQ(ConnectGeometries(tiny, t).size(), 1u);
    Contour polyLines;
    EXPECT_EQ(ConnectAndPolygonize(tiny, polyLines, 0.01, t), 0u);
}

TEST(GeometryConnectorTest, NearestEndPointPrefersTheFirstExaminedAmongEquals) {
    // Start records at (-0.5, 0) and (0.5, 0) are equally far from (0, 0). The scan starts
    // between them and looks at the lower side first, so the lower one wins, whatever the
    // piece order.
    for (const bool swapped : {false, true}) {
        Contour pieces;
        const Pointer left = Line({-0.5, 0}, {-5, 0});
        const Pointer right = Line({0.5, 0}, {5, 0});
        pieces.AddGeometry(swapped ? right : left);
        pieces.AddGeometry(swapped ? left : right);
        hb2dGeometryConnector connector;
        connector.Init(pieces, 1);
        const auto nearest = connector.FindNearestEndPoint({0, 0});
        ASSERT_NE(nearest.record, hb2dGeometryConnector::noRecord);
        const auto& record = connector.GetRecords()[nearest.record];
        EXPECT_EQ(P(record.x, record.y), P(-0.5, 0)) << swapped;
        EXPECT_EQ(nearest.distance, 0.5);

        // Strictly nearer wins; used pieces and points beyond the tolerance are never found.
        EXPECT_EQ(connector.GetRecords()[connector.FindNearestEndPoint({0.1, 0}).record].x, 0.5);
        Contour taken;
        connector.TakePiece(taken, nearest.record);
        EXPECT_EQ(connector.GetRecords()[connector.FindNearestEndPoint({0, 0}).record].x, 0.5);
        const auto none = connector.FindNearestEndPoint({0, 0.9});
        EXPECT_EQ(none.record, hb2dGeometryConnector::noRecord);
        EXPECT_EQ(none.distance, 1e308);
    }
}

TEST(GeometryConnectorTest, TheTailWinsOnlyWhenNearerByMoreThan1e12) {
    // The seed runs from (0, 0) to (1, 0); the other piece starts at Q, about 0.94 from both its
    // head and its tail. Taken at the head, the chain is the seed and then the piece; taken at
    // the tail, the reversed piece and then the seed.
    for (const auto& [shift, atTail] : std::vector<std::pair<double, bool>>{{0, false}, {4e-13, false}, {4e-11, true}}) {
        const P q(0.5 - shift, 0.8);
        const double dHead = Distance(q, P(1, 0));
        const double dTail = Distance(q, P(0, 0));
        ASSERT_EQ(dTail < dHead - 1e-12, atTail) << shift;
        Contour pieces;
        pieces.AddGeometry(Line({0, 0}, {1, 0}));
        pieces.AddGeometry(Line(q, {0.5, 10}));
        hb2dGeometryConnector connector;
        connector.Init(pieces, 1);
        const std::vector<Contour> chains = connector.BuildChains();
        ASSERT_EQ(chains.size(), 1u);
        const auto ends = EndsOf(chains[0]);
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(ends[0].first, atTail ? P(0.5, 10) : P(0, 0)) << shift;
    }
}

TEST(GeometryConnectorTest, RebuildingMembers) {
    // A line takes the new ends; an arc passes through its old middle.
    const hb2dLine<double> line({0, 0}, {1, 0});
    const Pointer newLine = ReconstructGeometry(line, {0, 1e-6}, {1, -1e-6});
    EXPECT_EQ(newLine->GetStartPoint(), P(0, 1e-6));
    EXPECT_EQ(newLine->GetEndPoint(), P(1, -1e-6));

    const hb2dArc<double> quarter({0, 0}, 1, 0, 90);
    const Pointer arc = ReconstructGeometry(quarter, {1, 1e-6}, {1e-6, 1});
    ASSERT_TRUE(hbGeometryUtils::IsArc(*arc));
    EXPECT_EQ(arc->GetStartPoint(), P(1, 1e-6));
    EXPECT_EQ(arc->GetEndPoint(), P(1e-6, 1));
    const auto& rebuilt = AsArc(arc);
    const P middle = rebuilt.GetPointAtAngle(rebuilt.GetStartAngle() + rebuilt.GetSweepAngle() / 2);
    EXPECT_NEAR(middle.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(middle.y, std::sqrt(0.5), 1e-12);

    // An arc as straight as its chord becomes a line.
    const hb2dArc<double> flat({0, 0}, 1e9, 0, 1e-19);
    EXPECT_TRUE(hbGeometryUtils::IsLine(*ReconstructGeometry(flat, {1, 0}, {1, 1e-10})));

    // A full circle: the circle on the diameter from the joint to its old middle.
    const hb2dArc<double> circle({0, 0}, 2, 0, 360);
    const Pointer full = ReconstructGeometry(circle, {2, 1e-7}, {2, 1e-7});
    const auto& fullArc = AsArc(full);
    EXPECT_EQ(fullArc.GetStartPoint(), P(2, 1e-7));
    EXPECT_EQ(fullArc.GetEndPoint(), P(2, 1e-7));
    EXPECT_EQ(fullArc.GetSweepAngle(), 360);
    EXPECT_NEAR(fullArc.GetRadius(), 2, 1e-12);

    const hb2dPoint<double> point({0, 0});
    EXPECT_EQ(ErrorOf([&] { ReconstructGeometry(point, {0, 0}, {1, 1}); }), (Error{0, L"Not implemented"}));
    EXPECT_EQ(ErrorOf([] { RebuildChainWithJoints(Contour(), 1); }).first, 2229);

    // A single closed circle is one chain of one member.
    Contour loop;
    loop.AddGeometry(Arc({3, 3}, 1, 90, 360));
    const std::vector<Contour> contours = ConnectGeometries(loop, 1e-6);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_TRUE(contours[0].IsClosed());
}
