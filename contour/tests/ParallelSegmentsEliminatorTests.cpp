/*
 * Runs hbParallelSegmentsEliminator on small contours and checks which neighbouring members it
 * joins, which it leaves and which input it refuses. Eliminate changes the contour it is given, so
 * tests that need the original afterwards pass it a copy. MembersOf reduces a contour to kinds and
 * end points for comparison, and Of builds contours from single members, such as arcs or lines
 * with a gap.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "contour/hbParallelSegmentsEliminator.h"
#include "geometry/construction/hbArcThroughThreePoints.h"
#include "geometry/construction/hbGeometryUtils.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

using Contour = hb2dContour<double>;
// A member as its kind ('L' line, 'A' arc), start and end point.
struct Member {
    char kind;
    P start;
    P end;
    bool operator==(const Member&) const = default;
};
using Members = std::vector<Member>;

void PrintTo(const Member& m, std::ostream* os) {
    *os << m.kind << "(" << m.start.x << ", " << m.start.y << ")-(" << m.end.x << ", " << m.end.y << ")";
}

// Anything that is not an arc is recorded as 'L', a polyline too, and an arc's centre, radius and
// sweep are left out, so equal Members do not prove equal geometry.
Members MembersOf(const Contour& contour) {
    Members members;
    for (const auto& member : contour) {
        members.push_back(
            {hbGeometryUtils::IsArc(*member) ? 'A' : 'L', member->GetStartPoint(), member->GetEndPoint()});
    }
    return members;
}

Contour Of(const std::vector<Pointer>& members) {
    Contour contour;
    for (const Pointer& member : members) {
        contour.AddGeometry(member);
    }
    return contour;
}

const Error nonContinuous{0, L"cadcam::hbParallelSegmentsEliminator::Eliminate: Can't eliminate non continuous contour."};

} // namespace

TEST(ParallelSegmentsEliminatorTest, Cases) {
    // The middle point is 1e-8 above the chord from (1, 0) to (2, 0), so the arc counts as
    // straight for a tolerance of 1e-6 but not for 1e-9.
    const Pointer flatArc(CreateArcThroughThreePoints({1, 0}, {1.5, 1e-8}, {2, 0}));
    const Pointer quarter1 = Arc({0, 0}, 1, 0, 90);
    const Pointer quarter2 = Arc({0, 0}, 1, 90, 90);
    struct Case {
        const char* name;
        Contour contour;
        double tolerance;
        Members expected;
    };
    // In the bend cases (1, 0) lies 5e-8 off the chord from (0, 0) to (2, 1e-7), between the two
    // tolerances. The closed square's first and last lines join across its mid-side start, so the
    // result begins at (1, 0). The last contour is 2.4e-12 long though its points stay within
    // 8e-13 of the start, and must become one line instead of being left as collapsed.
    const std::vector<Case> cases = {
        {"three collinear lines", Chain({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), 1e-6, {{'L', {0, 0}, {3, 0}}}},
        {"bend of 1e-7 within 1e-6", Chain({{0, 0}, {1, 0}, {2, 1e-7}}), 1e-6, {{'L', {0, 0}, {2, 1e-7}}}},
        {"bend of 1e-7 beyond 1e-8", Chain({{0, 0}, {1, 0}, {2, 1e-7}}), 1e-8,
         {{'L', {0, 0}, {1, 0}}, {'L', {1, 0}, {2, 1e-7}}}},
        {"a flat arc between collinear lines", Of({Line({0, 0}, {1, 0}), flatArc, Line({2, 0}, {3, 0})}), 1e-6,
         {{'L', {0, 0}, {3, 0}}}},
        {"the same arc is not flat for 1e-9", Of({Line({0, 0}, {1, 0}), flatArc, Line({2, 0}, {3, 0})}), 1e-9,
         {{'L', {0, 0}, {1, 0}}, {'A', {1, 0}, {2, 0}}, {'L', {2, 0}, {3, 0}}}},
        {"two arcs of one circle merge", Of({Line({1, -1}, {1, 0}), quarter1, quarter2, Line({-1, 0}, {-1, -1})}),
         1e-6, {{'L', {1, -1}, {1, 0}}, {'A', {1, 0}, {-1, 0}}, {'L', {-1, 0}, {-1, -1}}}},
        {"a line between them keeps them apart",
         Of({quarter1, Line({0, 1}, {0, 1 + 1e-3}), Line({0, 1 + 1e-3}, {0, 1}), quarter2}), 1e-6,
         {{'A', {1, 0}, {0, 1}}, {'L', {0, 1}, {0, 1 + 1e-3}}, {'L', {0, 1 + 1e-3}, {0, 1}}, {'A', {0, 1}, {-1, 0}}}},
        {"closed square starting mid-side", Chain({{0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0.5, 0}}), 1e-6,
         {{'L', {1, 0}, {1, 1}}, {'L', {1, 1}, {0, 1}}, {'L', {0, 1}, {0, 0}}, {'L', {0, 0}, {1, 0}}}},
        {"tiny lines at the end keep the exact end point",
         Chain({{0, 0}, {1, 0}, {1 + 4e-13, 0}, {1 + 8e-13, 0}}), 1e-6, {{'L', {0, 0}, {1 + 8e-13, 0}}}},
        {"everything within 1e-12 of the start but longer: one line",
         Chain({{0, 0}, {8e-13, 0}, {0, 0}, {8e-13, 0}}), 1e-6, {{'L', {0, 0}, {8e-13, 0}}}},
    };
    for (const Case& c : cases) {
        Contour contour = c.contour;
        hbParallelSegmentsEliminator::Eliminate(contour, c.tolerance, false);
        EXPECT_EQ(MembersOf(contour), c.expected) << c.name;
    }
}

// A contour of total length 1e-13 and an empty one must come back untouched. Comparing raw
// pointers shows that no member was rebuilt, which equal end points would not.
TEST(ParallelSegmentsEliminatorTest, CollapsedContoursStayAsTheyAre) {
    for (const Contour& original : {Chain({{0, 0}, {5e-14, 0}, {1e-13, 0}}), Contour()}) {
        Contour contour = original;
        hbParallelSegmentsEliminator::Eliminate(contour, 1e-6, false);
        // Must stop the test on a mismatch: std::equal is given only the start of the second range
        // and would read past its end if contour were longer.
        ASSERT_EQ(contour.GetMemberCount(), original.GetMemberCount());
        EXPECT_TRUE(std::equal(contour.begin(), contour.end(), original.begin(),
                               [](const Pointer& a, const Pointer& b) { return a.get() == b.get(); }));
    }
}

TEST(ParallelSegmentsEliminatorTest, BadContoursRaiseAndStayUnchanged) {
    // The first gap is just 1e-15, far below the tolerance of 1e-6, and is still refused. In the
    // second contour the ends meet, so the refusal concerns the polyline, member 1 counted from 0.
    const std::vector<std::pair<Contour, Error>> cases = {
        {Of({Line({0, 0}, {1, 0}), Line({1, 1e-15}, {2, 0})}), nonContinuous},
        {Of({Line({0, 0}, {1, 0}), Pointer(new hb2dPolyLine<double>({{1, 0}, {2, 0}, {3, 0}}))}),
         {0, L"cadcam::hbParallelSegmentsEliminator::Eliminate: Member 1 is neither a line nor an arc."}},
    };
    for (const auto& [original, error] : cases) {
        Contour contour = original;
        EXPECT_EQ(ErrorOf([&] { hbParallelSegmentsEliminator::Eliminate(contour, 1e-6, false); }), error);
        EXPECT_EQ(MembersOf(contour), MembersOf(original));
    }

    // The second call starts from the point already moved: from (1, 1e-12) to (1, 3e-12) is 2e-12,
    // which is refused, while the first move of 1e-12 is accepted.
    hb2dPolyLine<double> polyLine({{0, 0}, {1, 0}});
    hbParallelSegmentsEliminator::CorrectPolylineLastPoint(polyLine, {1, 1e-12});
    EXPECT_EQ(polyLine.GetPoints().back(), P(1, 1e-12));
    EXPECT_EQ(ErrorOf([&] { hbParallelSegmentsEliminator::CorrectPolylineLastPoint(polyLine, {1, 3e-12}); }),
              (Error{0, L"cadcam::hbParallelSegmentsEliminator::CorrectPolylineLastPoint: Can't move polyline end "
                        L"point that far."}));
}

TEST(ParallelSegmentsEliminatorTest, FlatArcs) {
    // The whole circle is only 2e-7 across, so it fits the tolerance of 1e-6 despite its sweep of
    // 360.
    EXPECT_TRUE(hbParallelSegmentsEliminator::IsArcFlat(hb2dArc<double>({0, 0}, 1e-7, 0, 360), 1e-6));
    EXPECT_FALSE(hbParallelSegmentsEliminator::IsArcFlat(hb2dArc<double>({0, 0}, 1, 0, 90), 1e-6));
    // Sagitta 1 - cos(0.05 degrees) = 3.8e-7 for radius 1.
    EXPECT_TRUE(hbParallelSegmentsEliminator::IsArcFlat(hb2dArc<double>({0, 0}, 1, 0, 0.1), 1e-6));
    EXPECT_FALSE(hbParallelSegmentsEliminator::IsArcFlat(hb2dArc<double>({0, 0}, 1, 0, 0.1), 1e-7));

    // A tiny full circle is flat but its ends coincide: it stays an arc.
    Contour contour = Of({Line({-1, 0}, {0, 0}), Arc({-1e-8, 0}, 1e-8, 0, 360), Line({0, 0}, {1, 0})});
    hbParallelSegmentsEliminator::Eliminate(contour, 1e-6, false);
    // The lines on both sides are collinear, yet they must not merge while the arc stands between
    // them.
    EXPECT_EQ(MembersOf(contour), (Members{{'L', {-1, 0}, {0, 0}}, {'A', {0, 0}, {0, 0}}, {'L', {0, 0}, {1, 0}}}));
}
