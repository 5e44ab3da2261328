/*
 * Checks exact equality of a line or arc with another geometry: the reference sits in a checker,
 * the other geometry accepts it as a visitor, and the checker then holds the answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "contour/hb2dGeometryEqualityChecker.h"
#include "contour/tests/CutterTestSupport.h"

using namespace cutter_test;
using intersect::hb2dGeometryEqualityChecker;
using planar_test::Error;
using planar_test::ErrorOf;

namespace {

template <class G>
bool Equal(const G& reference, const cadcam::hb2dGeometry<double>& other) {
    hb2dGeometryEqualityChecker<const G> checker(reference);
    other.Accept(checker);
    return checker.GetResult();
}

} // namespace

TEST(GeometryEqualityCheckerTest, ArcsAreEqualOnTheSameCircleExactly) {
    const ArcD arc(P(1, 2), 3, 10, 50);
    // Only centre and radius count: 10 to 60 degrees and 200 back to 80 share no point, yet the
    // arcs compare equal.
    EXPECT_TRUE(Equal(arc, ArcD(P(1, 2), 3, 200, -120)));
    EXPECT_FALSE(Equal(arc, ArcD(P(1, 2), std::nextafter(3.0, 4.0), 10, 50)));
    EXPECT_FALSE(Equal(arc, ArcD(P(1, std::nextafter(2.0, 3.0)), 3, 10, 50)));
    EXPECT_FALSE(Equal(arc, LineD(P(4, 2), P(1, 5))));
}

TEST(GeometryEqualityCheckerTest, LinesAreEqualInEitherDirectionExactly) {
    const LineD line(P(0, 0), P(1, 2));
    EXPECT_TRUE(Equal(line, LineD(P(0, 0), P(1, 2))));
    EXPECT_TRUE(Equal(line, LineD(P(1, 2), P(0, 0))));
    EXPECT_FALSE(Equal(line, LineD(P(0, 0), P(1, std::nextafter(2.0, 3.0)))));
    // Both ends of this null line match an end of the reference, so the ends must be compared in
    // pairs.
    EXPECT_FALSE(Equal(line, LineD(P(0, 0), P(0, 0))));
    EXPECT_FALSE(Equal(line, ArcD(P(0, 0), 1, 0, 90)));
}

TEST(GeometryEqualityCheckerTest, OtherKindsRaise) {
    const Error notImplemented{0, L"Not implemented"};
    // An unsupported kind raises, whereas a line against an arc is simply unequal.
    EXPECT_EQ(ErrorOf([] { Equal(LineD(P(0, 0), P(1, 0)), cadcam::hb2dPoint<double>(P(0, 0))); }), notImplemented);
    EXPECT_EQ(ErrorOf([] { Equal(ArcD(P(0, 0), 1, 0, 90), planar_test::Chain({{0, 0}, {1, 0}})); }), notImplemented);
}
