/*
 * Builds float rotations from an axis and angle, a direction with roll, or a pair of vectors, and
 * checks them by turning vectors and by comparing the quaternion with its matrix form. Angles are
 * in degrees, components are written w, x, y, z, and a product applies its right factor first.
 * Zero axes, vanishing lengths and NaN are covered too, mostly ending in a fixed fallback value.
 * The last tests cover the vector helpers and the intersection of rays with planes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/hbException.h"
#include "geometry/hbkFloat.h"

namespace {

// Compares component by component. A quaternion and its negative describe the same rotation but
// fail here, so the expected value must have the matching sign.
void ExpectQuaternionNear(const hbkQuaternion& actual, const hbkQuaternion& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectVectorNear(const hbkVector3& actual, const hbkVector3& expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Multiplies the upper left 3x3 part by v as a column vector and ignores the translation column,
// which is checked separately.
hbkVector3 Apply(const hbkMatrix4& m, const hbkVector3& v) {
    return {m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z, m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z,
            m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z};
}

// Both the sine and the cosine of 45 degrees, the half angle of a quarter turn.
const float s45 = std::sqrt(0.5f);

} // namespace

TEST(Quaternion, FromAxisAngleNormalisesTheAxis) {
    ExpectQuaternionNear(hbkQuaternion::FromAxisAngle(90, {0, 0, 2}), {s45, 0, 0, s45});
    ExpectQuaternionNear(hbkQuaternion::FromAxisAngle(180, {1, 0, 0}), {0, 1, 0, 0});
}

// Without an axis the result is either the identity or a half turn about X. At 30 degrees the
// half-angle cosine is 0.97 and gives the identity; at 180 it is 0 and gives the half turn.
TEST(Quaternion, ZeroAxisDecidesByTheHalfAngleCosine) {
    struct Case {
        const char* name;
        float angle;
        hbkQuaternion expected;
    };
    const Case cases[] = {
        {"30", 30, {1, 0, 0, 0}},
        {"300", 300, {1, 0, 0, 0}},  // |cos 150| >= 0.5
        {"180", 180, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hbkQuaternion::FromAxisAngle(c.angle, {0, 0, 0}), c.expected);
    }
}

TEST(Quaternion, ProductRotatesByTheRightFactorFirst) {
    const hbkQuaternion aboutZ = hbkQuaternion::FromAxisAngle(90, {0, 0, 1});
    const hbkQuaternion aboutX = hbkQuaternion::FromAxisAngle(90, {1, 0, 0});
    // (aboutX * aboutZ): first Z turns x to y, then X turns y to z.
    ExpectVectorNear((aboutX * aboutZ).RotateVector({1, 0, 0}), {0, 0, 1});
    // (aboutZ * aboutX): X leaves x, then Z turns x to y.
    ExpectVectorNear((aboutZ * aboutX).RotateVector({1, 0, 0}), {0, 1, 0});
    // The product must do the same as turning by its right factor and then by its left one.
    ExpectVectorNear((aboutX * aboutZ).RotateVector({1, 0, 0}), aboutX.RotateVector(aboutZ.RotateVector({1, 0, 0})));
    const hbkQuaternion product = aboutX.MultiplyNormalized(aboutZ);
    EXPECT_NEAR(product.Length(), 1.0f, 1e-7f);
}

TEST(Quaternion, RotationsAgreeWithTheMatrix) {
    const hbkQuaternion q = hbkQuaternion::FromAxisAngle(70, {1, 2, 3});
    const hbkMatrix4 m = q.ToMatrix4();
    for (const hbkVector3& v : {hbkVector3(1, 0, 0), hbkVector3(0, 1, 0), hbkVector3(0.3f, -2, 5)}) {
        const hbkVector3 rotated = q.RotateVector(v);
        // Three routes to the same rotation are held against each other. The tolerance is wider
        // here because float rounding grows with the vector, and the last one is about 5.4 long.
        ExpectVectorNear(q.TransformVector(v), rotated, 1e-5f);
        ExpectVectorNear(Apply(m, v), rotated, 1e-5f);
    }
    EXPECT_EQ(m.m[3][3], 1.0f);
    EXPECT_EQ(m.m[0][3], 0.0f);
    EXPECT_EQ(hbkQuaternion().ToMatrix4(), hbkMatrix4());
    // Right-handed: a quarter turn about Z takes x to y.
    ExpectVectorNear(Apply(hbkQuaternion::FromAxisAngle(90, {0, 0, 1}).ToMatrix4(), {1, 0, 0}), {0, 1, 0});
}

TEST(Quaternion, FromDirectionAndAngle) {
    // Straight down is opposite to +Z, where no single shortest turn exists; a half turn about X
    // is the expected choice.
    ExpectQuaternionNear(hbkQuaternion::FromDirectionAndAngle({0, 0, -1}, 0), {0, 1, 0, 0});
    ExpectQuaternionNear(hbkQuaternion::FromDirectionAndAngle({0, 0, 1}, 40), hbkQuaternion::FromAxisAngle(40, {0, 0, 1}));
    EXPECT_EQ(hbkQuaternion::FromDirectionAndAngle({0, 0, 1}, 0), hbkQuaternion());
    // +Z goes to the direction; the roll turns about the tool's own axis first.
    const hbkVector3 d(0.6f, 0, 0.8f);
    const hbkQuaternion q = hbkQuaternion::FromDirectionAndAngle(d, 90);
    ExpectVectorNear(q.RotateVector({0, 0, 1}), d);
    const hbkQuaternion tilt = hbkQuaternion::FromDirectionAndAngle(d, 0);
    // A roll of 90 degrees first takes x to y, and then the tilt is applied, so x under q must
    // land where y lands under the tilt alone.
    ExpectVectorNear(q.RotateVector({1, 0, 0}), tilt.RotateVector({0, 1, 0}));
}

TEST(Quaternion, FromTwoVectors) {
    const hbkVector3 a(1, 0, 0);
    const hbkVector3 b(0, 0.6f, 0.8f);
    ExpectVectorNear(hbkQuaternion::FromTwoVectors(a, b).RotateVector(a), b);
    ExpectQuaternionNear(hbkQuaternion::FromTwoVectors(b, b), {1, 0, 0, 0});
    // Opposite: the half turn about the perpendicular.
    const hbkQuaternion opposite = hbkQuaternion::FromTwoVectors(b, -b);
    const hbkVector3 p = GetPerpendicularVector(b);
    // A half turn has w = 0 and its axis in x, y, z, so the perpendicular vector appears
    // unchanged.
    EXPECT_EQ(opposite, hbkQuaternion(0, p.x, p.y, p.z));
    ExpectVectorNear(opposite.RotateVector(b), -b);
}

TEST(Quaternion, InterpolationAndPower) {
    const hbkQuaternion q = hbkQuaternion::FromAxisAngle(80, {0, 1, 0});
    ExpectQuaternionNear(hbkQuaternion::Slerp(q, q, 0.3f), q);
    // q . -q exactly -1: the NLerp path with a zero sum gives the identity.
    const hbkQuaternion halfTurn(0, 0, 1, 0);
    EXPECT_EQ(hbkQuaternion::Slerp(halfTurn, hbkQuaternion(0, 0, -1, 0), 0.5f), hbkQuaternion());
    const hbkQuaternion identity;
    ExpectQuaternionNear(hbkQuaternion::Slerp(identity, q, 0.5f), hbkQuaternion::FromAxisAngle(40, {0, 1, 0}));
    // Towards -q1 (the same rotation) along the shorter arc.
    ExpectQuaternionNear(hbkQuaternion::Slerp(identity, hbkQuaternion(-q.w, -q.x, -q.y, -q.z), 0.5f),
                         hbkQuaternion::FromAxisAngle(40, {0, 1, 0}));
    // Halfway between two unit quaternions, the normalised linear blend has exactly the middle
    // angle, so 45 degrees can be expected. At other fractions it would differ slightly from
    // Slerp.
    ExpectQuaternionNear(hbkQuaternion::NLerp(identity, hbkQuaternion::FromAxisAngle(90, {0, 1, 0}), 0.5f),
                         hbkQuaternion::FromAxisAngle(45, {0, 1, 0}));
    // Raising to a power scales the angle: 80 * 0.25 = 20 degrees about the same axis.
    ExpectQuaternionNear(q.Power(0.25f), hbkQuaternion::FromAxisAngle(20, {0, 1, 0}));
    EXPECT_EQ(identity.Power(0.5f), identity);
    // A NaN in w gives the identity here, whereas Length raises an error for it.
    EXPECT_EQ(hbkQuaternion(std::nanf(""), std::nanf(""), 0, 0).Power(2), identity);
}

TEST(Quaternion, NormalizeFallsBackToIdentity) {
    hbkQuaternion q(0, 0, 3, 4);
    q.Normalize(1e-6f);
    EXPECT_EQ(q, hbkQuaternion(0, 0, 0.6f, 0.8f));
    // The length 1e-8 is below the given limit of 1e-6, so the identity replaces a division by
    // almost nothing.
    hbkQuaternion tiny(1e-8f, 0, 0, 0);
    tiny.Normalize(1e-6f);
    EXPECT_EQ(tiny, hbkQuaternion());
}

// Comparisons with NaN are false, so the check v >= 0 fails for it as it would for a negative
// value. The error's text is the failed condition itself.
TEST(Quaternion, NaNLengthFailsTheSquareRootCheck) {
    try {
        hbkQuaternion(std::nanf(""), 0, 0, 0).Length();
        FAIL() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_EQ(e.GetMessage().GetText(), L"v >= 0");
    }
}

// Returns the length before scaling. A zero vector becomes the unit vector along (1, 1, 1), so the
// returned 0 is what tells a caller that there was no direction.
TEST(VectorFunctions, NormalizeVector) {
    hbkVector3 v(3, 0, 4);
    EXPECT_EQ(NormalizeVector(v, 1e-6f), 5.0f);
    EXPECT_EQ(v, hbkVector3(0.6f, 0, 0.8f));
    hbkVector3 zero;
    EXPECT_EQ(NormalizeVector(zero, 1e-6f), 0.0f);
    const float third = 1.0f / std::sqrt(3.0f);
    EXPECT_EQ(zero, hbkVector3(third, third, third));
}

TEST(VectorFunctions, PerpendicularVector) {
    struct Case {
        const char* name;
        hbkVector3 v, expected;
    };
    // The first four rows fit a cross product with the axis of the smallest component: for (3, 4,
    // 0) that is Z, giving (4, -3, 0) / 5. The tiny vector gives Z itself rather than (0.894,
    // -0.447, 0), and the zero vector gives X.
    const Case cases[] = {
        {"zero", {0, 0, 0}, {1, 0, 0}},
        {"alongZTieGoesToX", {0, 0, 5}, {0, 1, 0}},
        {"inXYPlane", {3, 4, 0}, {0.8f, -0.6f, 0}},
        {"yIsSmallest", {3, 0.5f, 4}, {-0.8f, 0, 0.6f}},
        {"tinyXY", {1e-4f, 2e-4f, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hbkVector3 p = GetPerpendicularVector(c.v);
        ExpectVectorNear(p, c.expected);
        EXPECT_NEAR(Dot(p, c.v), 0.0f, 1e-6f);
    }
}

TEST(VectorFunctions, RayPlane) {
    const hbkPlane floor{{0, 0, 1}, 2};  // z = 2
    struct Case {
        const char* name;
        hbkVector3 origin, direction;
        bool oneSided;
        bool hit;
        float t;
    };
    // Two-sided hits may lie behind the origin: going up from z = 5 gives (2 - 5) / 1 = -3.
    // Parallel rays hit only from within the plane, at t = 0; 2.0000001f is stored as exactly 2,
    // since floats there are about 2.4e-7 apart.
    const Case cases[] = {
        {"downwards", {0, 0, 5}, {0, 0, -1}, true, true, 3},
        {"upwardsTwoSided", {0, 0, 5}, {0, 0, 1}, false, true, -3},
        {"upwardsOneSided", {0, 0, 5}, {0, 0, 1}, true, false, 99},
        {"parallelInPlane", {1, 1, 2.0000001f}, {1, 0, 0}, false, true, 0},
        {"parallelOff", {1, 1, 3}, {1, 0, 0}, false, false, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ray starts with t = 99, so a miss can be seen to leave it unchanged.
        hbkRay ray{c.origin, c.direction, 99};
        EXPECT_EQ(IntersectRayPlane(ray, floor, c.oneSided), c.hit);
        EXPECT_NEAR(ray.t, c.t, 1e-6f);
    }
    float t = 7;
    // Here the plane is given by a point and a normal. The direction isn't scaled to unit length,
    // so t counts multiples of it: (2 - 5) / -2 = 1.5.
    EXPECT_TRUE(RayHitsPlane({0, 0, 5}, {0, 0, -2}, {4, 4, 2}, {0, 0, 1}, t));
    EXPECT_EQ(t, 1.5f);
    // Unlike the misses above, this one still writes t, so the return value must be checked before
    // t is used.
    EXPECT_FALSE(RayHitsPlane({0, 0, 5}, {0, 0, 1}, {4, 4, 2}, {0, 0, 1}, t));  // behind the origin
    EXPECT_EQ(t, -3.0f);
}
