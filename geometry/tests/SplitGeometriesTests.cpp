/*
 * Checks the cutting of planar lines and arcs where they meet, so that the resulting pieces touch
 * only at their ends. Small helpers build shared members, Split runs the cut with a tolerance of
 * 1e-9, and ExpectEnds compares pieces by position, which makes their listing order part of the
 * tested behaviour. Arc pieces must also fill exactly the box of their end points, which is why
 * arcs are cut at their axis points too. Further tests cover random sets, the intersection records
 * gathered by a tree traversal, two arc helpers and the errors for unsupported or null members.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <cmath>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "geometry/intersection/hbGetIntersections.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/splitting/hbSplitGeometries.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
namespace split = cadcam::hbSplitGeometries;
using Shared = boost::shared_ptr<cadcam::hb2dGeometry<double>>;
using Shareds = std::vector<Shared>;

Shared SLine(P a, P b) { return Shared(new cadcam::hb2dLine<double>(a, b)); }
// Angles are in degrees and the sweep is signed: a start of 45 with a sweep of -360 is a full
// clockwise circle from 45 degrees.
Shared SArc(P centre, double radius, double start, double sweep) {
    return Shared(new cadcam::hb2dArc<double>(centre, radius, start, sweep));
}
Shared SPoint(P p) { return Shared(new cadcam::hb2dPoint<double>(p)); }

// What a piece is compared by: its kind and its two ends in running direction. Centre, radius and
// sweep are left out, so two different arcs between the same ends compare as equal.
struct Ends {
    bool arc;
    P start;
    P end;
};


// Keeps the order of the pieces. Each piece gets a fresh visitor, so an arc found earlier cannot
// be mistaken for the current piece; a null GetArc marks a piece that is not an arc.
std::vector<Ends> EndsOf(const Shareds& pieces) {
    std::vector<Ends> ends;
    for (const Shared& piece : pieces) {
        cadcam::hb2dArcOrLineConstVisitor<double> kind;
        piece->Accept(kind);
        ends.push_back({kind.GetArc() != nullptr, piece->GetStartPoint(), piece->GetEndPoint()});
    }
    return ends;
}

// Pieces equal in kind and, within 1e-12, in their ends.
void ExpectEnds(const Shareds& pieces, const std::vector<Ends>& expected, const std::string& where) {
    const std::vector<Ends> ends = EndsOf(pieces);
    // A fatal check leaves this helper only, and the calling test goes on. It keeps the loop below
    // from indexing past the shorter list.
    ASSERT_EQ(ends.size(), expected.size()) << where;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const std::string at = where + ", piece " + std::to_string(i);
        EXPECT_EQ(ends[i].arc, expected[i].arc) << at;
        EXPECT_NEAR(ends[i].start.x, expected[i].start.x, 1e-12) << at;
        EXPECT_NEAR(ends[i].start.y, expected[i].start.y, 1e-12) << at;
        EXPECT_NEAR(ends[i].end.x, expected[i].end.x, 1e-12) << at;
        EXPECT_NEAR(ends[i].end.y, expected[i].end.y, 1e-12) << at;
    }
}

// The split points are handed out only when the caller passes a vector; its former content is
// replaced.
Shareds Split(const Shareds& input, std::vector<P>* points = nullptr) {
    std::vector<P> splitPoints;
    Shareds pieces = split::SplitAtMutualIntersections(input, 1e-9, splitPoints);
    if (points != nullptr) {
        *points = splitPoints;
    }
    return pieces;
}

// Every arc piece lies in the box of its end points.
void ExpectArcsInTheirEndBoxes(const Shareds& pieces, const std::string& where) {
    // This holds while an arc stays within one quarter between axis points. The half circle from
    // (1, 0) to (-1, 0) would fail: it rises to y = 1, while the box of its ends has no height.
    // Lines fulfil it anyway.
    for (const Shared& piece : pieces) {
        cadcam::hb2dBoundingBox<double> ends;
        ends.SetFromPoints(piece->GetStartPoint(), piece->GetEndPoint());
        EXPECT_EQ(piece->GetBoundingBox(), ends) << where;
    }
}

TEST(SplitGeometries, LinesCases) {
    struct Case {
        const char* name;
        Shareds input;
        std::vector<Ends> pieces;
    };
    // Pieces are listed member by member in input order and keep their member's direction. In the
    // overlap case the lines share x from 2 to 4 with the middle at 3, so both are cut there, and
    // the stretches 2 to 3 and 3 to 4 appear once for each line. The short lines measure 5e-9,
    // above the tolerance of 1e-9: the repeated one is dropped, but the reversed one stays because
    // direction counts. Degenerate lines and points yield no piece of their own, though a point
    // still cuts.
    const std::vector<Case> cases = {
        {"two lines crossing",
         {SLine({0, 0}, {2, 2}), SLine({0, 2}, {2, 0})},
         {{false, {0, 0}, {1, 1}}, {false, {1, 1}, {2, 2}}, {false, {0, 2}, {1, 1}}, {false, {1, 1}, {2, 0}}}},
        {"an end on the inside of another line",
         {SLine({0, 0}, {4, 0}), SLine({1, 0}, {1, 3})},
         {{false, {0, 0}, {1, 0}}, {false, {1, 0}, {4, 0}}, {false, {1, 0}, {1, 3}}}},
        {"collinear overlap: cut at its ends and its middle",
         {SLine({0, 0}, {4, 0}), SLine({2, 0}, {6, 0})},
         {{false, {0, 0}, {2, 0}}, {false, {2, 0}, {3, 0}}, {false, {3, 0}, {4, 0}},
          {false, {2, 0}, {3, 0}}, {false, {3, 0}, {4, 0}}, {false, {4, 0}, {6, 0}}}},
        {"a short line given twice is kept once",
         {SLine({0, 0}, {5e-9, 0}), SLine({0, 0}, {5e-9, 0}), SLine({5e-9, 0}, {0, 0})},
         {{false, {0, 0}, {5e-9, 0}}, {false, {5e-9, 0}, {0, 0}}}},
        {"a degenerate line is skipped",
         {SLine({5, 5}, {5, 5}), SLine({0, 0}, {1, 0})},
         {{false, {0, 0}, {1, 0}}}},
        {"a point member cuts the line through it",
         {SPoint({1, 0}), SLine({0, 0}, {3, 0})},
         {{false, {0, 0}, {1, 0}}, {false, {1, 0}, {3, 0}}}},
        {"a line from right to left: same cuts, listed from its end",
         {SLine({4, 0}, {0, 0}), SLine({1, -1}, {1, 1}), SLine({3, -1}, {3, 1})},
         {{false, {1, 0}, {0, 0}}, {false, {3, 0}, {1, 0}}, {false, {4, 0}, {3, 0}},
          {false, {1, -1}, {1, 0}}, {false, {1, 0}, {1, 1}}, {false, {3, -1}, {3, 0}}, {false, {3, 0}, {3, 1}}}},
    };
    for (const Case& c : cases) {
        ExpectEnds(Split(c.input), c.pieces, c.name);
    }
}

TEST(SplitGeometries, CrossingPiecesShareBitIdenticalEnds) {
    // Crossing at a point that is not representable exactly.
    const Shareds pieces = Split({SLine({0, 0}, {3, 1}), SLine({0, 1}, {3, -0.1})});
    // The lines cross at x = 3 / 2.1, y = 1 / 2.1. Pieces 0 and 1 are the halves of the first
    // line, 2 and 3 those of the second.
    ASSERT_EQ(pieces.size(), 4u);
    // All four pieces have to take over one common cut point. If each computed its own end, the
    // last bits could differ and these comparisons would fail.
    EXPECT_EQ(pieces[0]->GetEndPoint(), pieces[1]->GetStartPoint());
    EXPECT_EQ(pieces[0]->GetEndPoint(), pieces[2]->GetEndPoint());
    EXPECT_EQ(pieces[0]->GetEndPoint(), pieces[3]->GetStartPoint());
}

TEST(SplitGeometries, Arcs) {
    {
        // A full circle alone is cut at its axis points.
        const Shareds pieces = Split({SArc({0, 0}, 1, 0, 360)});
        ExpectEnds(pieces, {{true, {1, 0}, {0, 1}}, {true, {0, 1}, {-1, 0}}, {true, {-1, 0}, {0, -1}}, {true, {0, -1}, {1, 0}}},
                   "full circle");
        ExpectArcsInTheirEndBoxes(pieces, "full circle");
    }
    {
        // A circle that starts and ends away from its axis points: the candidate at its start
        // is also the one at its end, and it both opens and closes the list of pieces.
        const double h = std::sqrt(0.5);
        const Shareds pieces = Split({SArc({0, 0}, 1, 45, -360)});
        // Five pieces rather than four: 45 degrees is no axis point, so the quarter between (0, 1)
        // and (1, 0) is divided at the start point.
        ExpectEnds(pieces,
                   {{true, {h, h}, {1, 0}}, {true, {1, 0}, {0, -1}}, {true, {0, -1}, {-1, 0}}, {true, {-1, 0}, {0, 1}},
                    {true, {0, 1}, {h, h}}},
                   "clockwise circle from 45 degrees");
        ExpectArcsInTheirEndBoxes(pieces, "clockwise circle from 45 degrees");
    }
    {
        // Both ends already lie on axis points and none lies between them, so the arc stays whole.
        const Shareds pieces = Split({SArc({0, 0}, 1, 0, 90)});
        ExpectEnds(pieces, {{true, {1, 0}, {0, 1}}}, "quarter arc");
    }
    {
        // A half circle crossed by a vertical line through its top: both cut at (0, 1). The
        // half circle runs towards -x, so its pieces are listed from its end.
        std::vector<P> points;
        // The point (0, 1) is a candidate twice, as the top of the arc and as the crossing, but it
        // may cut each member only once and appears once among the split points.
        const Shareds pieces = Split({SArc({0, 0}, 1, 0, 180), SLine({0, 0.5}, {0, 2})}, &points);
        ExpectEnds(pieces, {{true, {0, 1}, {-1, 0}}, {true, {1, 0}, {0, 1}}, {false, {0, 0.5}, {0, 1}}, {false, {0, 1}, {0, 2}}},
                   "half circle");
        ExpectArcsInTheirEndBoxes(pieces, "half circle");
        // The split points in the set's order: by y, then x.
        const std::vector<P> expected{{-1, 0}, {1, 0}, {0, 0.5}, {0, 1}, {0, 2}};
        // The members' own ends count as split points as well, hence five points although (0, 1)
        // is the only cut.
        ASSERT_EQ(points.size(), expected.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, expected[i].x, 1e-12) << i;
            EXPECT_NEAR(points[i].y, expected[i].y, 1e-12) << i;
        }
    }
    {
        // A line across a circle away from its axis points.
        const Shareds pieces = Split({SArc({0, 0}, 2, 0, 360), SLine({-3, 1}, {3, 1})});
        // The chord y = 1 meets the circle at x = -sqrt(3) and sqrt(3). That leaves three line
        // pieces, and four axis points plus two crossings divide the circle into six arcs.
        ASSERT_EQ(pieces.size(), 9u);
        ExpectArcsInTheirEndBoxes(pieces, "circle and chord");
    }
}

TEST(SplitGeometries, RandomSetsMeetOnlyAtPieceEnds) {
    // A fixed seed lets a failing trial be repeated with the same build. The checks below are
    // properties that hold for whatever set is drawn, not stored results.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(0, 10);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 40; ++trial) {
        Shareds input;
        double length = 0;
        for (int i = 0; i < 6; ++i) {
            input.push_back(SLine({coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}));
        }
        for (int i = 0; i < 3; ++i) {
            // Centres fall between 2 and 8, radii between 1 and 4 and sweeps between -300 and 300
            // degrees, so arcs run in both directions and many pass several axis points.
            input.push_back(SArc({2 + 0.6 * coordinate(random), 2 + 0.6 * coordinate(random)}, 1 + 3 * unit(random),
                                 360 * unit(random), 600 * unit(random) - 300));
        }
        for (const Shared& member : input) {
            length += member->GetLength();
        }
        const Shareds pieces = Split(input);
        const std::string where = "trial " + std::to_string(trial);
        ExpectArcsInTheirEndBoxes(pieces, where);
        double piecesLength = 0;
        for (const Shared& piece : pieces) {
            piecesLength += piece->GetLength();
        }
        // Cutting may neither lose a stretch nor list one twice, so the lengths have to add up.
        // The margin leaves room for rounding summed over all pieces.
        EXPECT_NEAR(piecesLength, length, 1e-6) << where;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                // Parameters run from 0 at the start of a piece to 1 at its end. Pieces may touch
                // near those values on both sides; a meeting at 0.5 would mean that a cut was
                // missed.
                for (const auto& record : cadcam::GetIntersections(*pieces[i], *pieces[j])) {
                    for (double t : {record.firstParameter, record.secondParameter}) {
                        EXPECT_TRUE(t < 1e-6 || t > 1 - 1e-6)
                            << where << ", pieces " << i << " and " << j << " meet at parameter " << t;
                    }
                }
            }
        }
    }
}

TEST(SplitGeometries, IntersectorRecordsTheParametersOnBothMembers) {
    struct Case {
        const char* name;
        Shareds input;
        std::vector<std::pair<double, P>> first;
        std::vector<std::pair<double, P>> second;
    };
    // A parameter is the fraction of the line at which the point lies. In the overlap case x = 3
    // is 0.75 of the line from 0 to 4 and 0.25 of the line from 2 to 6. Where an end lies on the
    // other line's inside, the same meeting is expected twice in each list, so records are not
    // reduced to distinct points at this stage.
    const std::vector<Case> cases = {
        {"crossing", {SLine({0, 0}, {4, 0}), SLine({1, -1}, {1, 3})}, {{0.25, {1, 0}}}, {{0.25, {1, 0}}}},
        {"collinear overlap: its middle only, beside the end records", {SLine({0, 0}, {4, 0}), SLine({2, 0}, {6, 0})},
         {{1, {4, 0}}, {0.5, {2, 0}}, {0.75, {3, 0}}}, {{0.5, {4, 0}}, {0, {2, 0}}, {0.25, {3, 0}}}},
        {"an end on the other's inside", {SLine({0, 0}, {4, 0}), SLine({3, 0}, {3, 2})},
         {{0.75, {3, 0}}, {0.75, {3, 0}}}, {{0, {3, 0}}, {0, {3, 0}}}},
        {"apart", {SLine({0, 0}, {1, 0}), SLine({0, 1}, {1, 1})}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<boost::shared_ptr<split::Leaf>> leaves;
        for (std::size_t i = 0; i < c.input.size(); ++i) {
            // The index ties a leaf to its member's record list: leaf 0 belongs to lists[0] and
            // leaf 1 to lists[1].
            leaves.emplace_back(new split::Leaf(c.input[i], i));
        }
        split::Tree tree(leaves);
        tree.Build();
        split::RecordLists lists(2);
        // Each leaf walks the whole tree with an intersector of its own, while the lists are
        // shared and collect over both walks. The plain crossing must still end up with a single
        // record per list.
        for (const auto& leaf : leaves) {
            split::GeometriesIntersector<double, boost::shared_ptr> intersector(leaf.get(), &lists, 0.0);
            tree.Traverse(1, intersector);
        }
        // Compared in the order of the parameters.
        for (auto& list : lists) {
            std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.parameter < b.parameter; });
        }
        // Copies, since the cases are constant and need the same sorting as the lists. Entries
        // with equal parameters also have equal points here, so their relative order does not
        // matter.
        auto first = c.first;
        auto second = c.second;
        std::sort(first.begin(), first.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::sort(second.begin(), second.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Pairs of pointers avoid copying the lists. Each list was sorted on its own, so this does
        // not check which record of one belongs to which record of the other.
        for (auto [list, expected] : {std::pair{&lists[0], &first}, std::pair{&lists[1], &second}}) {
            ASSERT_EQ(list->size(), expected->size()) << c.name;
            for (std::size_t i = 0; i < list->size(); ++i) {
                EXPECT_NEAR((*list)[i].parameter, (*expected)[i].first, 1e-12) << c.name << ", record " << i;
                EXPECT_NEAR((*list)[i].point.x, (*expected)[i].second.x, 1e-12) << c.name << ", record " << i;
                EXPECT_NEAR((*list)[i].point.y, (*expected)[i].second.y, 1e-12) << c.name << ", record " << i;
            }
        }
    }
}

TEST(SplitGeometries, FitAndStraightness) {
    // An arc just past its axis extreme, refitted into the box of its ends.
    const Shared arc(new cadcam::hb2dArc<double>({0, 0}, 1, 0.001, 89.9));
    // The arc starts 0.001 degrees before (1, 0) and passes through it, so it reaches about
    // 1.5e-10 further in x than its start point. Fitting must remove that excess.
    const Shared fitted = split::FitArcInBoundingBoxOfEndpoints(SArc({0, 0}, 1, 359.999, 90));
    cadcam::hb2dBoundingBox<double> ends;
    ends.SetFromPoints(fitted->GetStartPoint(), fitted->GetEndPoint());
    EXPECT_EQ(fitted->GetBoundingBox(), ends);
    // A line is not reported as almost straight; the question is meant for arcs. The next arc has
    // radius 1e6 and a sweep of 1e-6 degrees: it is about 0.017 long and rises only about 4e-11
    // above its chord.
    EXPECT_FALSE(split::IsAlmostStraight(*SLine({0, 0}, {1, 0})));
    EXPECT_TRUE(split::IsAlmostStraight(*SArc({0, -1e6}, 1e6, 90, 1e-6)));
    EXPECT_FALSE(split::IsAlmostStraight(*arc));
}

TEST(SplitGeometries, Errors) {
    cadcam::hb2dContour<double> contour = Chain({{0, 0}, {1, 0}});
    const Shared contourMember(new cadcam::hb2dContour<double>(contour));
    std::vector<P> points;
    // A contour is a valid planar geometry but not accepted as a member, and a null member raises
    // an error of its own.
    EXPECT_EQ(ErrorOf([&] { split::SplitAtMutualIntersections({contourMember}, 1e-9, points); }),
              (Error{0, L"Not implemented"}));
    EXPECT_EQ(ErrorOf([&] { split::SplitAtMutualIntersections({Shared()}, 1e-9, points); }),
              (Error{0, L"Accessing HB_NULL pointer"}));
}

} // namespace
