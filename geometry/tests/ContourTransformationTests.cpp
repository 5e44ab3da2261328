/*
 * Checks that transforming arcs, lines, polylines and contours by a 3x3 matrix gives the geometry
 * through the transformed points, and that unsupported input raises a known error. The
 * parameterised test runs each matrix case against the shared list of arcs and compares ends,
 * centre, sweep, radius and points in between with the same points transformed one by one. The
 * plain tests after it cover single rules: mirroring, non-uniform scaling, nesting, refused
 * members and repeated polyline points. Expected errors are compared as whole Error values, so a
 * changed message text fails these tests too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "geometry/evaluation/hbPointFromParameter.h"
#include "geometry/transform/hbContourTransformation.h"
#include "geometry/tests/PlanarTestSupport.h"

using namespace cadcam;
using namespace planar_test;

namespace {

using Matrix = hbMatrix3x3<double>;

const Error notImplemented{0, L"Not implemented"};
const Error arcConflict{0, L"cadcam::hb2dArc<double>::hb2dArc: Arc end points are in conflict with other data."};

// Sets only the two upper rows; the bottom row stays as the default constructor leaves it, which
// works because a default Matrix is the identity here. The translation sits in the third column,
// so points are column vectors and in a product A * B the right factor B acts first.
Matrix Linear(double m00, double m01, double m10, double m11, P translation = {0, 0}) {
    Matrix m;
    m[0][0] = m00;
    m[0][1] = m01;
    m[1][0] = m10;
    m[1][1] = m11;
    m[0][2] = translation.x;
    m[1][2] = translation.y;
    return m;
}

// Takes the arc by value, so Reverse() changes a copy and the result can be used directly in the
// initialiser of the constant list below.
hb2dArc<double> Reversed(hb2dArc<double> arc) {
    arc.Reverse();
    return arc;
}

const hb2dArc<double>& ArcOf(const Pointer& member) {
    // Casting to a reference throws std::bad_cast if the member is of another kind, so a wrong
    // kind fails the test instead of being read as an arc. The result refers into the member and
    // must not outlive it.
    return dynamic_cast<const hb2dArc<double>&>(*member);
}

struct MatrixCase {
    const char* name;
    Matrix matrix;
    // Has to agree with the sign of the matrix determinant: true when it is negative. The test
    // takes the expected sign of the sweep from here and does not work it out.
    bool mirroring;
};

struct ArcCase {
    const char* name;
    hb2dArc<double> arc;
};

// Angles are in degrees, as start and signed sweep. The clockwise arc runs from 30 to -70 and so
// passes zero, and the full circle has its start and end at the same point, where only the sweep
// tells it from an empty arc.
const std::vector<ArcCase> arcs{
    {"CounterclockwiseQuarter", hb2dArc<double>({1, 2}, 3, 0, 90)},
    {"ClockwiseAcrossZero", hb2dArc<double>({-1, 0}, 0.5, 30, -100)},
    {"ReversedArc", Reversed(hb2dArc<double>({2, -3}, 1.5, 200, 120))},
    {"FullCircle", hb2dArc<double>({0, 4}, 2, 45, 360)},
};

} // namespace

class ArcTransformationTest : public testing::TestWithParam<MatrixCase> {};

// Every transformation that keeps circles circles gives an arc through the transformed
// points of the original: the same course, the ends exactly the transformed ends.
TEST_P(ArcTransformationTest, ArcsStayArcsWithTheTransformedCourse) {
    const MatrixCase& c = GetParam();
    for (const ArcCase& arcCase : arcs) {
        SCOPED_TRACE(arcCase.name);
        const hb2dArc<double>& arc = arcCase.arc;
        const hb2dArc<double> result = TransformArc(arc, c.matrix);
        EXPECT_EQ(result.GetStartPoint(), TransformPoint2d(arc.GetStartPoint(), c.matrix));
        EXPECT_EQ(result.GetEndPoint(), TransformPoint2d(arc.GetEndPoint(), c.matrix));
        EXPECT_EQ(result.GetCentre(), TransformPoint2d(arc.GetCentre(), c.matrix));
        // A mirror image runs the other way round, so a sweep of 90 becomes -90; rotation,
        // translation and uniform scaling keep the sign.
        const double sweep = c.mirroring ? -arc.GetSweepAngle() : arc.GetSweepAngle();
        EXPECT_EQ(result.GetSweepAngle(), sweep);
        // The determinant is the factor for areas, so its root is the factor for lengths: uniform
        // scaling by 2.5 gives 6.25 and a radius factor of 2.5. The absolute value is needed for
        // mirrors, whose determinant is negative.
        const double scale = std::sqrt(std::abs(GetDeterminant3x3(c.matrix)));
        EXPECT_NEAR(result.GetRadius(), arc.GetRadius() * scale, 1e-12);
        // Matching ends and centre would not show an arc that runs along the wrong side. Comparing
        // at equal parameters also requires that the transformed arc is passed through in the same
        // order as the original.
        for (double t : {0.2, 0.5, 0.9}) {
            const P expected = TransformPoint2d(hbGeometryEvaluator::GetPointFromParameter(arc, t), c.matrix);
            const P actual = hbGeometryEvaluator::GetPointFromParameter(result, t);
            EXPECT_NEAR(actual.x, expected.x, 1e-12) << t;
            EXPECT_NEAR(actual.y, expected.y, 1e-12) << t;
        }
    }
}

// In the products the rotation of "RotationAndTranslation" acts before the translation, and the
// mirror of "RotatedMirror" before the rotation. "MirrorY" maps y to 2 - y, a mirror about the
// line y = 1. The names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcTransformationTest,
    testing::Values(MatrixCase{"Identity", Matrix(), false},
                    MatrixCase{"Rotation", MakeRotationZ3x3(30), false},
                    MatrixCase{"RotationAndTranslation", MakeTranslation3x3({5, -7}) * MakeRotationZ3x3(-135), false},
                    MatrixCase{"Translation", MakeTranslation3x3({0.25, 3}), false},
                    MatrixCase{"UniformScaling", Linear(2.5, 0, 0, 2.5, {1, 1}), false},
                    MatrixCase{"MirrorX", Linear(-1, 0, 0, 1), true},
                    MatrixCase{"MirrorY", Linear(1, 0, 0, -1, {0, 2}), true},
                    MatrixCase{"MirrorDiagonal", Linear(0, 1, 1, 0), true},
                    MatrixCase{"RotatedMirror", MakeRotationZ3x3(70) * Linear(-1, 0, 0, 1), true}),
    [](const testing::TestParamInfo<MatrixCase>& info) { return info.param.name; });

TEST(ContourTransformationTest, MirrorTurnsACounterclockwiseArcClockwise) {
    const hb2dArc<double> arc({0, 0}, 1, 0, 90);
    // The quarter from (1, 0) to (0, 1) becomes one from (-1, 0) to (0, 1), so it starts at 180
    // degrees and runs clockwise to 90.
    const hb2dArc<double> mirrored = TransformArc(arc, Linear(-1, 0, 0, 1));
    EXPECT_EQ(mirrored.GetStartPoint(), P(-1, 0));
    EXPECT_EQ(mirrored.GetSweepAngle(), -90.0);
    EXPECT_DOUBLE_EQ(mirrored.GetStartAngle(), 180.0);
    EXPECT_DOUBLE_EQ(mirrored.GetLength(), arc.GetLength());
}

TEST(ContourTransformationTest, NonUniformScalingRefusesArcsOnly) {
    const Matrix stretch = Linear(2, 0, 0, 1);
    // Doubling x moves the ends to (2, 0) and (0, 1), at distances 2 and 1 from the centre, so no
    // circle passes through both and building the arc raises.
    EXPECT_EQ(ErrorOf([&] { TransformArc(hb2dArc<double>({0, 0}, 1, 0, 90), stretch); }), arcConflict);
    hb2dContour<double> withArc = Chain({{0, 0}, {1, 0}});
    withArc.AddGeometry(Arc({1, 1}, 1, 270, 90));
    EXPECT_EQ(ErrorOf([&] { TransformContour(withArc, stretch); }), arcConflict);
    const hb2dLine<double> line = TransformLine(hb2dLine<double>({1, 1}, {2, 3}), stretch);
    EXPECT_EQ(line.GetStartPoint(), P(2, 1));
    EXPECT_EQ(line.GetEndPoint(), P(4, 3));
    const hb2dPolyLine<double> polyLine = TransformPolyLine(hb2dPolyLine<double>({{0, 0}, {1, 1}, {2, 0}}), stretch);
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(polyLine.GetPoints(), (hb2dPolyLine<double>::Points{{0, 0}, {2, 1}, {4, 0}}));
}

TEST(ContourTransformationTest, IdentityGivesAnEqualContour) {
    hb2dContour<double> contour = Chain({{0, 0}, {1, 0}});
    contour.AddGeometry(Pointer(new hb2dArc<double>({1, 1}, 1, 270, 90, {1, 1e-13}, {2, 1})));
    contour.AddGeometry(Pointer(new hb2dPolyLine<double>({{2, 1}, {2, 2}, {3, 2}})));
    const hb2dContour<double> result = TransformContour(contour, Matrix());
    // Must be an ASSERT: the loop advances an iterator of the original in step with the result,
    // and a longer result would run it past the end.
    ASSERT_EQ(result.GetMemberCount(), 3u);
    auto original = contour.begin();
    for (const Pointer& member : result) {
        EXPECT_EQ(member->GetStartPoint(), (*original)->GetStartPoint());
        EXPECT_EQ(member->GetEndPoint(), (*original)->GetEndPoint());
        EXPECT_NEAR(member->GetLength(), (*original)->GetLength(), 1e-12);
        ++original;
    }
    // The arc keeps its given start point, a hair off the computed circle point.
    EXPECT_EQ(ArcOf(*std::next(result.begin())).GetStartPoint(), P(1, 1e-13));
}

TEST(ContourTransformationTest, NestedAndClosedContours) {
    hb2dContour<double> contour = Chain({{0, 0}, {1, 0}});
    contour.AddGeometry(Pointer(new hb2dContour<double>(Chain({{1, 0}, {1, 1}, {0, 1}}))));
    const hb2dContour<double> moved = TransformContour(contour, MakeTranslation3x3({10, 0}));
    ASSERT_EQ(moved.GetMemberCount(), 2u);
    const auto& nested = dynamic_cast<const hb2dContour<double>&>(*moved.GetLastMember());
    EXPECT_EQ(nested.GetMemberCount(), 2u);
    // The inner contour keeps its own two lines as one member of the outer one, and its end (0, 1)
    // moves by 10 in x.
    EXPECT_EQ(nested.GetEndPoint(), P(10, 1));
    // A closed contour given as a whole becomes a plain contour; as a member it is refused.
    hb2dClosedContour<double> closed(Chain({{0, 0}, {1, 0}, {1, 1}}));
    closed.Close();
    const hb2dContour<double> plain = TransformContour(closed, Matrix());
    // The chain of three points gives two lines, and closing it adds the third member.
    EXPECT_EQ(plain.GetMemberCount(), 3u);
    hb2dContour<double> holder;
    holder.AddGeometry(Pointer(new hb2dClosedContour<double>(closed)));
    EXPECT_EQ(ErrorOf([&] { TransformContour(holder, Matrix()); }), notImplemented);
}

TEST(ContourTransformationTest, PointsAndEmptyMembersAreRefused) {
    hb2dContour<double> withPoint = Chain({{0, 0}, {1, 0}});
    withPoint.AddGeometry(Point({1, 0}));
    EXPECT_EQ(ErrorOf([&] { TransformContour(withPoint, Matrix()); }), notImplemented);
    hb2dContour<double> withEmpty;
    withEmpty.AddGeometry(Pointer());
    // An empty member can be added to a contour without an error; the error comes when the contour
    // is transformed.
    EXPECT_EQ(ErrorOf([&] { TransformContour(withEmpty, Matrix()); }), Error(0, L"Accessing HB_NULL pointer"));
    EXPECT_EQ(ErrorOf([&] { TransformPolyLine(hb2dPolyLine<double>({{1, 1}}), Matrix()); }), notImplemented);
    // A polyline without points passes and stays empty, while the single point in the check before
    // is refused.
    EXPECT_TRUE(TransformPolyLine(hb2dPolyLine<double>(), Matrix()).GetPoints().empty());
}

TEST(ContourTransformationTest, PolyLinesAreRebuiltWithoutRepeatedPoints) {
    const hb2dPolyLine<double> polyLine({{0, 0}, {1, 0}, {1, 0}, {1, 1e-13}, {1, 1}, {0, 0}});
    const hb2dPolyLine<double> rotated = TransformPolyLine(polyLine, MakeRotationZ3x3(90));
    // Of the six points the second (1, 0) and (1, 1e-13) are dropped, since both coincide with
    // their predecessor within the tolerance. The last (0, 0) stays although it equals the first
    // point, because its neighbour is (1, 1); that keeps the polyline closed.
    ASSERT_EQ(rotated.GetPoints().size(), 4u);
    EXPECT_NEAR(rotated.GetPoints()[1].x, 0, 1e-15);
    EXPECT_NEAR(rotated.GetPoints()[1].y, 1, 1e-15);
    EXPECT_NEAR(rotated.GetPoints()[2].x, -1, 1e-15);
    EXPECT_TRUE(rotated.IsClosed());
    hb2dContour<double> contour;
    contour.AddGeometry(Pointer(new hb2dPolyLine<double>(polyLine)));
    const hb2dContour<double> result = TransformContour(contour, MakeRotationZ3x3(90));
    // A polyline inside a contour must come out with the same points as one transformed directly.
    EXPECT_EQ(dynamic_cast<const hb2dPolyLine<double>&>(*result.GetFirstMember()).GetPoints(), rotated.GetPoints());
}
