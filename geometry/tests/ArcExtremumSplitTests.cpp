/*
 * Exercises cutting arcs at their axis extremes, the points at multiples of 90 degrees, through
 * three entry points: the arc splitter, the visitor that handles one geometry of several kinds,
 * and the contour version. Table cases run through ExpectPieces, which walks the pieces against a
 * written list of joints in travel order and demands that the box of a piece be spanned by its
 * ends. The other tests cover the merging tolerance, reuse of one visitor, and the errors for
 * unsupported kinds and empty members.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/planar/hbArcExtremumSplit.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace {

using namespace planar_test;
using cadcam::hb2dArc;

// The cast is to a reference, so a piece of another kind throws std::bad_cast and fails the test
// instead of being read as an arc.
const hb2dArc<double>& AsArc(const Pointer& g) { return dynamic_cast<const hb2dArc<double>&>(*g); }

void ExpectNear(P actual, P expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
}

// Every piece is an arc about the centre, turning the given way, the pieces joined in order
// from the arc's start to its end, each with its box spanned by its end points.
void ExpectPieces(const std::vector<Pointer>& pieces, const hb2dArc<double>& arc, const std::vector<P>& joints,
                  const std::string& name) {
    // n pieces have n + 1 joints; the full circle gives four pieces and five joints, the first
    // repeated as the last. The assertion must stop here on a mismatch, because the loop reads
    // joints[i + 1] and the end checks use front() and back().
    ASSERT_EQ(pieces.size() + 1, joints.size()) << name;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string what = name + ", piece " + std::to_string(i);
        const hb2dArc<double>& piece = AsArc(pieces[i]);
        // The centre has to carry over bit for bit, while the radius may differ by rounding.
        EXPECT_EQ(piece.GetCentre(), arc.GetCentre()) << what;
        EXPECT_NEAR(piece.GetRadius(), arc.GetRadius(), 1e-12) << what;
        // The product is positive just when both sweeps turn the same way and neither is zero, so
        // an empty piece fails here too.
        EXPECT_GT(piece.GetSweepAngle() * arc.GetSweepAngle(), 0) << what;
        ExpectNear(piece.GetStartPoint(), joints[i], what + " start");
        ExpectNear(piece.GetEndPoint(), joints[i + 1], what + " end");
        // The two boxes agree when no axis extreme lies strictly inside the piece. An uncut upper
        // half circle of radius 1 would reach y = 1 while its ends both lie at y = 0.
        cadcam::hb2dBoundingBox<double> ends;
        ends.SetFromPoints(piece.GetStartPoint(), piece.GetEndPoint());
        const auto& box = piece.GetBoundingBox();
        ExpectNear(box.min, ends.min, what + " box min");
        ExpectNear(box.max, ends.max, what + " box max");
    }
    // Inner joints may be off by rounding, but the outer ends must equal the arc's own exactly, so
    // that neighbours sharing those points still meet it.
    EXPECT_EQ(AsArc(pieces.front()).GetStartPoint(), arc.GetStartPoint()) << name;
    EXPECT_EQ(AsArc(pieces.back()).GetEndPoint(), arc.GetEndPoint()) << name;
}

// Takes the arc by value, so the reversal works on a copy and can be used inside the case table.
hb2dArc<double> Reversed(hb2dArc<double> arc) {
    arc.Reverse();
    return arc;
}

P OnUnitCircle(double degrees) {
    return {std::cos(degrees * std::numbers::pi / 180), std::sin(degrees * std::numbers::pi / 180)};
}

TEST(ArcExtremumSplit, Cases) {
    const double h = std::sqrt(0.5);
    struct Case {
        const char* name;
        hb2dArc<double> arc;
        double tolerance;
        std::vector<P> joints;
    };
    // The arc arguments are centre, radius, start angle and signed sweep. From 45 degrees a sweep
    // of -180 ends at -135 and passes 0 and -90, hence the joints (1, 0) and (0, -1) between the
    // ends. Extremes that coincide with an end add no joint, as in the quarter on the axes.
    const std::vector<Case> cases = {
        {"full circle", hb2dArc<double>({1, 2}, 2, 0, 360), 1e-12, {{3, 2}, {1, 4}, {-1, 2}, {1, 0}, {3, 2}}},
        {"within a quadrant", hb2dArc<double>({0, 0}, 1, 10, 60), 1e-12, {OnUnitCircle(10), OnUnitCircle(70)}},
        {"quarter on the axes", hb2dArc<double>({0, 0}, 1, 90, 90), 1e-12, {{0, 1}, {-1, 0}}},
        {"clockwise over two axes", hb2dArc<double>({0, 0}, 1, 45, -180), 1e-12, {{h, h}, {1, 0}, {0, -1}, {-h, -h}}},
        {"reversed half circle", Reversed(hb2dArc<double>({0, 0}, 1, 0, 180)), 1e-12, {{-1, 0}, {0, 1}, {1, 0}}},
        {"crossing 360 degrees", hb2dArc<double>({0, 0}, 1, 315, 90), 1e-12, {{h, -h}, {1, 0}, {h, h}}},
        {"split point kept near an end", hb2dArc<double>({0, 0}, 1, 85, 10), 0.01,
         {OnUnitCircle(85), {0, 1}, OnUnitCircle(95)}},
    };
    for (const Case& c : cases) {
        ExpectPieces(cadcam::SplitArcAtExtremumPoints(c.arc, c.tolerance), c.arc, c.joints, c.name);
    }
}

TEST(ArcExtremumSplit, SplitPointWithinTheToleranceOfAnEndIsDropped) {
    // The chord from 85 to 90 degrees is 2 sin(2.5 degrees) = 0.087 long.
    const hb2dArc<double> arc({0, 0}, 1, 85, 10);
    // The point at 90 degrees is equally far from both ends, and 0.087 is below 0.1, so the one
    // candidate cut goes and the arc stays whole. The table's last case has the same arc with
    // tolerance 0.01 and keeps the cut.
    const auto pieces = cadcam::SplitArcAtExtremumPoints(arc, 0.1);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->GetStartPoint(), arc.GetStartPoint());
    EXPECT_EQ(pieces[0]->GetEndPoint(), arc.GetEndPoint());
    EXPECT_GT(AsArc(pieces[0]).GetSweepAngle(), 0);
}

TEST(ArcExtremumSplit, SplitterVisitorKinds) {
    // One visitor serves the whole test: the counts 4, 1 and 1 show that a visit replaces the
    // earlier pieces instead of adding to them.
    cadcam::SplitterVisitor<double> splitter(1e-12);
    Arc({0, 0}, 1, 0, 360)->Accept(splitter);
    EXPECT_EQ(splitter.GetPieces().size(), 4u);

    const Pointer line = Line({0, 0}, {1, 2});
    line->Accept(splitter);
    ASSERT_EQ(splitter.GetPieces().size(), 1u);
    // The piece is a new object with the same ends, so changing it does not touch the input line.
    EXPECT_NE(splitter.GetPieces()[0].get(), line.get());
    EXPECT_EQ(splitter.GetPieces()[0]->GetStartPoint(), P(0, 0));
    EXPECT_EQ(splitter.GetPieces()[0]->GetEndPoint(), P(1, 2));

    Point({3, 4})->Accept(splitter);
    ASSERT_EQ(splitter.GetPieces().size(), 1u);
    EXPECT_EQ(splitter.GetPieces()[0]->GetStartPoint(), P(3, 4));

    EXPECT_EQ(ErrorOf([&] { cadcam::hb2dPolyLine<double>({{0, 0}, {1, 1}}).Accept(splitter); }),
              (Error{0, L"Not implemented"}));
    EXPECT_EQ(ErrorOf([&] { Chain({{0, 0}, {1, 1}}).Accept(splitter); }), (Error{0, L"Not implemented"}));
}

TEST(ArcExtremumSplit, ContourMembers) {
    cadcam::hb2dContour<double> contour = Chain({{-3, 0}, {-1, 0}});
    // A clockwise half circle from (-1, 0) over (0, 1) to (1, 0). It is the one member with an
    // extreme strictly inside, so three members become four.
    contour.AddGeometry(Arc({0, 0}, 1, 180, -180));
    contour.AddGeometry(Line({1, 0}, {3, 0}));
    const cadcam::hb2dContour<double> split = cadcam::SplitContourAtExtremumPoints(contour);
    ASSERT_EQ(split.GetMemberCount(), 4u);
    std::vector<P> joints;
    // The start of each member plus the end of the contour gives the joints, five for four
    // members.
    for (const auto& member : split) {
        joints.push_back(member->GetStartPoint());
    }
    joints.push_back(split.GetEndPoint());
    ASSERT_EQ(joints.size(), 5u);
    const std::vector<P> expected{{-3, 0}, {-1, 0}, {0, 1}, {1, 0}, {3, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ExpectNear(joints[i], expected[i], "joint " + std::to_string(i));
    }
    EXPECT_TRUE(split.IsContinuous(1e-12));

    cadcam::hb2dContour<double> broken = Chain({{0, 0}, {1, 0}});
    // Adding the empty pointer happens outside ErrorOf, so the expected error has to come from the
    // splitting.
    broken.AddGeometry(Pointer());
    EXPECT_EQ(ErrorOf([&] { cadcam::SplitContourAtExtremumPoints(broken); }), (Error{0, L"Accessing HB_NULL pointer"}));
}

} // namespace
