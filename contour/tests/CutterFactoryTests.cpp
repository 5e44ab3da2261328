/*
 * Checks which cutter the factory builds for an arc, a line and a point, and that the second
 * argument arrives as its offset or radius. A dynamic_cast proves the concrete type and gives
 * access to its getters, so each cast is asserted before use. Input without a cutter must raise,
 * and ErrorOf turns that into a code and text to compare.
 */
#include <gtest/gtest.h>

#include "contour/hb2dArcStripCutter.h"
#include "contour/hb2dCircleCutter.h"
#include "contour/hb2dCutterFactory.h"
#include "contour/hb2dRectangleCutter.h"
#include "contour/tests/CutterTestSupport.h"

using namespace cutter_test;
using intersect::hb2dCutterFactory;
using planar_test::Error;
using planar_test::ErrorOf;

TEST(CutterFactoryTest, ChoosesTheCutterByKind) {
    hb2dCutterFactory<double> factory;
    const auto strip = factory.CreateCutter(ArcD(P(0, 0), 5, 0, 90), 1);
    const auto* arcStrip = dynamic_cast<intersect::hb2dArcStripCutter<double>*>(strip.get());
    ASSERT_NE(arcStrip, nullptr);
    EXPECT_EQ(arcStrip->GetOffset(), 1.0);
    EXPECT_EQ(arcStrip->GetArc().GetRadius(), 5.0);

    const auto band = factory.CreateCutter(LineD(P(0, 0), P(10, 0)), 2);
    const auto* rectangle = dynamic_cast<intersect::hb2dRectangleCutter<double>*>(band.get());
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->GetOffset(), 2.0);
    EXPECT_EQ(rectangle->GetLine().GetEnd(), P(10, 0));

    const auto disc = factory.CreateCutter(cadcam::hb2dPoint<double>(P(3, 4)), 0.5);
    const auto* circle = dynamic_cast<intersect::hb2dCircleCutter<double>*>(disc.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetCentre(), P(3, 4));
    EXPECT_EQ(circle->GetRadius(), 0.5);

    // Each result is a cutter of its own; earlier results stay valid.
    EXPECT_NE(strip.get(), band.get());
    EXPECT_TRUE(band->GetBoundingBox().IsInitialized());
}

TEST(CutterFactoryTest, OtherKindsAndBadElementsRaise) {
    hb2dCutterFactory<double> factory;
    const Error notImplemented{0, L"Not implemented"};
    // A contour or polyline is refused even when it holds a single straight segment.
    EXPECT_EQ(ErrorOf([&] { factory.CreateCutter(planar_test::Chain({{0, 0}, {1, 0}}), 1); }), notImplemented);
    EXPECT_EQ(ErrorOf([&] { factory.CreateCutter(cadcam::hb2dPolyLine<double>({{0, 0}, {1, 0}}), 1); }),
              notImplemented);
    // A line is a supported kind, but without length it has no direction, so the error differs
    // from the one above.
    EXPECT_EQ(ErrorOf([&] { factory.CreateCutter(LineD(P(1, 1), P(1, 1)), 1); }),
              Error(2189, L"Can't normalize null vector."));
}
