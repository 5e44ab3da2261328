#include <gtest/gtest.h>

#include <cmath>

#include "render/hbkSectionPlaneDefaultMouseTransformer.h"

using CalvexUtil::hbkSectionPlaneDefaultMouseTransformer;
using Matrix3 = cadcam::hbMatrix3x3<float>;

namespace {

// The rotation formula in double with the axis (dy, dx, 0) taken as it is, not normalised. The
// transformer works in float: 1 - cos is off by up to a float step of 1, and the axis products
// multiply that by up to L * L.
void ExpectRotationFor(const Matrix3& actual, double dx, double dy, double degreesPerPixel) {
    const double x = dy, y = dx, z = 0;
    const double angle = std::sqrt(dx * dx + dy * dy) * degreesPerPixel * 3.141592653589793 / 180;
    const double c = std::cos(angle), s = std::sin(angle), g = 1 - c;
    const double expected[3][3] = {{x * x * g + c, x * y * g - s * z, x * z * g + s * y},
                                   {x * y * g + s * z, y * y * g + c, y * z * g - s * x},
                                   {x * z * g - s * y, y * z * g + s * x, z * z * g + c}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(actual.m[i][j], expected[i][j], 2.5e-7 * (1 + dx * dx + dy * dy)) << i << ", " << j;
}

TEST(SectionPlaneDefaultMouseTransformer, TurnsAboutTheUnnormalisedAxisByLengthTimesScaleDegrees) {
    hbkSectionPlaneDefaultMouseTransformer transformer(1.0f, 0.05f);
    // (3, 4): length 5, axis (4, 3, 0), 0.25 degrees.
    const Matrix3 r = transformer.GetRotation(3, 4);
    const double c = std::cos(0.25 * 3.141592653589793 / 180);
    EXPECT_NEAR(r.m[0][0], 16 * (1 - c) + c, 1e-6);
    // The axis keeps its length 5: the sine terms are five times those of a unit axis.
    EXPECT_NEAR(r.m[2][0], -3 * std::sin(0.25 * 3.141592653589793 / 180), 1e-7);
    ExpectRotationFor(r, 3, 4, 0.05);
}

TEST(SectionPlaneDefaultMouseTransformer, EveryMovementIsAnsweredOnItsOwn) {
    hbkSectionPlaneDefaultMouseTransformer transformer(1.0f, 0.05f);
    struct Case {
        float dx, dy;
    };
    for (const Case& movement : {Case{3, 4}, Case{3, 4}, Case{-12, 0.5f}, Case{0, -40}, Case{250, 130}}) {
        SCOPED_TRACE(testing::Message() << movement.dx << ", " << movement.dy);
        ExpectRotationFor(transformer.GetRotation(movement.dx, movement.dy), movement.dx, movement.dy, 0.05);
        EXPECT_EQ(transformer.GetEventCount(), 0);
        EXPECT_EQ(transformer.GetAccumulatedDx(), 0.0f);
        EXPECT_EQ(transformer.GetAccumulatedDy(), 0.0f);
    }
}

TEST(SectionPlaneDefaultMouseTransformer, NoMovementGivesTheIdentityAndLeavesNothingAccumulated) {
    hbkSectionPlaneDefaultMouseTransformer transformer(1.0f, 0.05f);
    EXPECT_EQ(transformer.GetRotation(0, 0), Matrix3());
    EXPECT_EQ(transformer.GetEventCount(), 0);
    EXPECT_EQ(transformer.GetAccumulatedDx(), 0.0f);
    EXPECT_EQ(transformer.GetAccumulatedDy(), 0.0f);
}

TEST(SectionPlaneDefaultMouseTransformer, TranslationIsTheMovementInThePlaneOfTheView) {
    struct Case {
        float scale, dx, dy, x, y;
    };
    for (const Case& c : {Case{1, 2, -3, 2, -3}, Case{2.5f, 2, -3, 5, -7.5f}, Case{1, 0, 0, 0, 0}}) {
        hbkSectionPlaneDefaultMouseTransformer transformer(c.scale, 0.05f);
        EXPECT_EQ(transformer.GetTranslation(c.dx, c.dy), cadcam::hbTPoint3d<float>(c.x, c.y, 0)) << c.scale;
    }
}

} // namespace
