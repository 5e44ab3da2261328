/*
 * Tests section planes in layers: a record that derives an in-plane unit direction from its
 * normal, a renderer that holds a primary and a secondary plane, a handler that adds an anchor
 * point to each, and an engine hook that restores the defaults. A plane is the set of points whose
 * dot product with the normal equals the shift. The handler keeps the anchor on its plane, within
 * a small tolerance, while the plane is set, shifted, rotated or given a new box. A flag picks the
 * plane, true for primary and false for secondary. Calls within a test build on one another, so
 * their order decides the expected anchors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "foundation/hbException.h"
#include "geometry/hbMatrix4x4.h"
#include "overlays/hbkDirectedSectionPlane.h"
#include "overlays/hbkSectionPlaneCalvexHandler.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "engine/calvex/tests/CalvexLibrary.h"
#include "overlays/tests/SectionPlaneTestSupport.h"

using CalvexTest::CadcamCodeOf;
using CalvexTest::ExpectNear;
using CalvexTest::MakeBox;
using CalvexTest::MakeEmptyBox;
using CalvexUtil::hbkColor;
using CalvexUtil::hbkSectionPlaneHandler;
using CalvexUtil::hbkSectionPlaneRenderer;
using Vector = cadcam::hbTPoint3d<float>;
using Matrix3 = cadcam::hbMatrix3x3<float>;

namespace {

const float kRoot2 = std::sqrt(2.0f);
const float kRoot3 = std::sqrt(3.0f);

// Each vector becomes a row, so component i of a turned vector is its dot product with row i.
// Rows({0, -1, 0}, {1, 0, 0}, {0, 0, 1}) therefore takes (0, 1, 0) to (-1, 0, 0), the first result
// expected in the rotation test.
Matrix3 Rows(const Vector& a, const Vector& b, const Vector& c) {
    Matrix3 m;
    const Vector rows[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        m.m[i][0] = rows[i].x;
        m.m[i][1] = rows[i].y;
        m.m[i][2] = rows[i].z;
    }
    return m;
}

// The upper 3 x 3 of the rotation by angle degrees about axis, the axis used as given.
Matrix3 AxisRotation(const Vector& axis, double angle) {
    // The fourth row and column are dropped below, so the result turns directions and carries no
    // translation. The handler supplies the centre of the turn through its anchor.
    const cadcam::hbMatrix4x4<float> r = cadcam::MakeRotation4x4(axis, angle);
    Matrix3 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.m[i][j] = r.m[i][j];
    return m;
}

// ---- in-plane directions ----

TEST(DirectedSectionPlane, InPlaneDirectionOfANormal) {
    // Flipping a normal has no uniform effect on the direction: +z and -z share +x, while (1, 1,
    // 1) and -(1, 1, 1) get opposite ones. The last row can be checked by hand as perpendicular:
    // 0.6 * 0.64 - 0.8 * 0.48 = 0.
    const struct {
        const char* name;
        Vector normal;
        Vector direction;
    } cases[] = {
        {"+y", {0, 1, 0}, {0, 0, 1}},
        {"+z", {0, 0, 1}, {1, 0, 0}},
        {"+x", {1, 0, 0}, {0, 1, 0}},
        {"-z", {0, 0, -1}, {1, 0, 0}},
        {"a normal of length 2 gives the direction of its unit", {0, 2, 0}, {0, 0, 1}},
        {"along (1, 1, 1)", {1 / kRoot3, 1 / kRoot3, 1 / kRoot3}, {1 / kRoot2, 0, -1 / kRoot2}},
        {"along (1, 1, 1), not of unit length", {5, 5, 5}, {1 / kRoot2, 0, -1 / kRoot2}},
        {"along -(1, 1, 1)", {-1 / kRoot3, -1 / kRoot3, -1 / kRoot3}, {-1 / kRoot2, 0, 1 / kRoot2}},
        {"(3, 0, 4) / 5", {0.6f, 0, 0.8f}, Vector(0.64f, 0.36f, -0.48f) / std::sqrt(0.64f * 0.64f + 0.36f * 0.36f + 0.48f * 0.48f)},
    };
    for (const auto& c : cases) {
        const hbkDirectedSectionPlane plane(c.normal, 2.5f, true);
        ExpectNear(plane.direction, c.direction, 1e-6f, c.name);
        // Compared exactly, because the normal is kept as passed: (0, 2, 0) stays 2 long although
        // its direction has unit length.
        EXPECT_EQ(plane.normal, c.normal) << c.name;
        EXPECT_EQ(plane.shift, 2.5f) << c.name;
        EXPECT_TRUE(plane.enabled) << c.name;
    }
}

TEST(DirectedSectionPlane, DirectionIsAUnitVectorInThePlaneForAnyNormal) {
    std::mt19937 random(57);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    for (int i = 0; i < 1000; ++i) {
        // C++ leaves the order in which the three arguments are drawn to the compiler, so one seed
        // can give different normals on different compilers. The checks below rest on properties
        // that hold for each normal, not on particular values.
        const Vector normal(coordinate(random), coordinate(random), coordinate(random));
        if (cadcam::Length(normal) < 1e-3f)
            continue;
        const Vector direction = hbkDirectedSectionPlane::GetInPlaneDirection(normal);
        EXPECT_NEAR(cadcam::Length(direction), 1.0f, 1e-5f) << i;
        // Dividing by the length first turns the product into the cosine of the angle, so one
        // tolerance fits a normal of length 0.01 as well as one of length 1.7.
        EXPECT_NEAR(cadcam::Dot(direction, normal / cadcam::Length(normal)), 0.0f, 1e-4f) << i;
    }
}

TEST(DirectedSectionPlane, ZeroOrUnreadableNormalIsRefused) {
    // A zero vector has no direction to derive, so the constructor throws. The lambda postpones
    // the construction until CadcamCodeOf runs it and can return the code.
    EXPECT_EQ(CadcamCodeOf([] { hbkDirectedSectionPlane plane(Vector(0, 0, 0), 1, false); }), 2189);
    EXPECT_THROW(hbkDirectedSectionPlane(Vector(0, NAN, 1), 1, false), misc::hbException);
}

// ---- the renderer's plane state ----

TEST(SectionPlaneRenderer, DefaultsPassThroughTheBoxCentre) {
    hbkSectionPlaneRenderer renderer(MakeBox(Vector(-10, 2, 4), Vector(30, 8, 10)));  // centre (10, 5, 7)
    Vector normal;
    float shift = 0;
    renderer.GetPrimaryPlane(normal, shift);
    EXPECT_EQ(normal, Vector(0, 1, 0));
    // The default shift is the dot product of normal and centre: (0, 1, 0) with (10, 5, 7) gives
    // 5, and the secondary normal (0, 0, 1) gives 7.
    EXPECT_EQ(shift, 5.0f);
    renderer.GetSecondaryPlane(normal, shift);
    EXPECT_EQ(normal, Vector(0, 0, 1));
    EXPECT_EQ(shift, 7.0f);
    EXPECT_FALSE(renderer.PrimaryPlane().enabled);
    EXPECT_FALSE(renderer.SecondaryPlane().enabled);
    EXPECT_EQ(renderer.primaryFillColor, hbkColor(229 / 255.0f, 51.5f / 255, 51.5f / 255, 127.5f / 255));
    // Channels read back as whole numbers with the fraction cut off: 51.5 gives 51 and 127.5 gives
    // 127.
    EXPECT_EQ(renderer.primaryFillColor.GetRed(), 229);
    EXPECT_EQ(renderer.primaryFillColor.GetGreen(), 51);
    EXPECT_EQ(renderer.primaryFillColor.GetBlue(), 51);
    EXPECT_EQ(renderer.primaryFillColor.GetAlpha(), 127);
    EXPECT_EQ(renderer.secondaryFillColor, renderer.primaryFillColor);
    EXPECT_TRUE(renderer.fillPrimary && renderer.fillSecondary && renderer.addHalfspaces);
}

TEST(SectionPlaneRenderer, EmptyBoxCentresThePlanesAtTheOrigin) {
    hbkSectionPlaneRenderer renderer(MakeEmptyBox());
    // An empty box is accepted at construction, unlike a null renderable, and its centre counts as
    // (0, 0, 0), so both dot products are 0.
    EXPECT_EQ(renderer.PrimaryPlane().shift, 0.0f);
    EXPECT_EQ(renderer.SecondaryPlane().shift, 0.0f);
}

TEST(SectionPlaneRenderer, SettersStoreAsGivenAndKeepTheEnabledFlag) {
    hbkSectionPlaneRenderer renderer(MakeBox(Vector(0, 0, 0), Vector(2, 2, 2)));
    renderer.PrimaryPlane().enabled = true;
    renderer.SetPrimaryPlane(Vector(0, 0, 2), -3.5f);  // not normalised
    renderer.SetSecondaryPlane(Vector(1, 0, 0), 0.25f);
    Vector normal;
    float shift = 0;
    renderer.GetPrimaryPlane(normal, shift);
    EXPECT_EQ(normal, Vector(0, 0, 2));
    EXPECT_EQ(shift, -3.5f);
    EXPECT_TRUE(renderer.PrimaryPlane().enabled);
    renderer.GetSecondaryPlane(normal, shift);
    EXPECT_EQ(normal, Vector(1, 0, 0));
    EXPECT_EQ(shift, 0.25f);
    EXPECT_FALSE(renderer.SecondaryPlane().enabled);

    // A new renderable re-centres both planes with their current normals.
    renderer.SetRenderable(MakeBox(Vector(4, 4, 4), Vector(6, 6, 8)));  // centre (5, 5, 6)
    // The shift grows with the length of the stored normal: (0, 0, 2) with the centre (5, 5, 6)
    // gives 12, where a unit normal would give 6. Both describe the plane z = 6.
    EXPECT_EQ(renderer.PrimaryPlane().shift, 12.0f);
    EXPECT_EQ(renderer.SecondaryPlane().shift, 5.0f);
}

TEST(SectionPlaneRenderer, NullRenderableIsRefused) {
    // The extra parentheses around the argument are needed. Without them the statement would
    // declare a function named renderer, nothing would be constructed and no exception could be
    // thrown.
    EXPECT_THROW(hbkSectionPlaneRenderer renderer((misc::hbAutoPointer<hbkSectionPlaneRenderer::Renderable>())),
                 misc::hbException);
}

// ---- the handler ----

void ExpectDefaults(const hbkSectionPlaneHandler& handler, const Vector& centre, const std::string& what) {
    // Shared by the tests of construction, failed rotation and engine reset, which all have to end
    // in the same state. The text in what tells the callers apart in a failure message.
    const hbkDirectedSectionPlane& primary = handler.GetDirectedPlane(true);
    const hbkDirectedSectionPlane& secondary = handler.GetDirectedPlane(false);
    EXPECT_EQ(primary.normal, Vector(0, 1, 0)) << what;
    EXPECT_EQ(primary.direction, Vector(0, 0, 1)) << what;
    EXPECT_EQ(primary.shift, centre.y) << what;
    EXPECT_FALSE(primary.enabled) << what;
    EXPECT_EQ(secondary.normal, Vector(0, 0, 1)) << what;
    EXPECT_EQ(secondary.direction, Vector(1, 0, 0)) << what;
    EXPECT_EQ(secondary.shift, centre.z) << what;
    EXPECT_FALSE(secondary.enabled) << what;
    // The renderer sees the same records.
    EXPECT_EQ(&handler.PrimaryPlane(), &primary) << what;
    EXPECT_EQ(&handler.SecondaryPlane(), &secondary) << what;
    // Both anchors equal the full centre, not a projection, because the centre lies on both
    // default planes: its y is the primary shift and its z the secondary one.
    EXPECT_EQ(handler.GetAnchor(true), centre) << what;
    EXPECT_EQ(handler.GetAnchor(false), centre) << what;
    const hbkColor fill(0.9f, 0.2f, 0.2f, 0.5f);
    const hbkColor quad(0.5f, 0.5f, 0.5f, 0.2f);
    // Packs three channels into one number so that a single comparison covers them, three decimal
    // digits each: 229, 051, 051. The red value comes from 0.9 * 255 = 229.5, cut to 229.
    EXPECT_EQ(fill.GetRed() * 1000000 + fill.GetGreen() * 1000 + fill.GetBlue(), 229051051) << what;
    EXPECT_EQ(quad.GetRed() * 1000000 + quad.GetGreen() * 1000 + quad.GetBlue(), 127127127) << what;
    EXPECT_EQ(quad.GetAlpha(), 51) << what;
    EXPECT_EQ(handler.primaryFillColor, fill) << what;
    EXPECT_EQ(handler.secondaryFillColor, fill) << what;
    EXPECT_EQ(handler.primaryQuadColor, quad) << what;
    EXPECT_EQ(handler.secondaryQuadColor, quad) << what;
}

TEST(SectionPlaneHandler, ConstructionResetsThePlanesThroughTheBoxCentre) {
    hbkSectionPlaneHandler handler(MakeBox(Vector(-10, 2, 4), Vector(30, 8, 10)));
    ExpectDefaults(handler, Vector(10, 5, 7), "box");
    EXPECT_TRUE(handler.drawPrimaryPlane && handler.drawSecondaryPlane);

    hbkSectionPlaneHandler empty(MakeEmptyBox());
    ExpectDefaults(empty, Vector(0, 0, 0), "empty box");
}

TEST(SectionPlaneHandler, SettingAPlaneKeepsAnAnchorOnItOrProjectsTheBoxCentre) {
    hbkSectionPlaneHandler handler(MakeBox(Vector(0, 0, 0), Vector(10, 10, 10)));  // centre (5, 5, 5)
    handler.PrimaryPlane().enabled = true;

    // The anchor (5, 5, 5) lies on x = 5: it stays.
    handler.SetPrimaryPlane(Vector(1, 0, 0), 5.0f);
    EXPECT_EQ(handler.GetAnchor(true), Vector(5, 5, 5));
    // The direction is derived afresh from the new normal, +x giving +y, even though the anchor
    // did not move.
    EXPECT_EQ(handler.GetDirectedPlane(true).direction, Vector(0, 1, 0));
    EXPECT_TRUE(handler.PrimaryPlane().enabled);

    // Move the anchor along the plane, then set a plane through it: it stays.
    handler.RotatePlane(Matrix3(), true);
    handler.ShiftPlane(2.0f, true);  // anchor (7, 5, 5), plane x = 7
    // The anchor must differ from the box centre before this call. Had it still been (5, 5, 5),
    // keeping it and projecting the centre would give the same point and the test could not tell
    // them apart.
    handler.SetPrimaryPlane(Vector(0, 0, 1), 5.0f);  // z = 5 contains (7, 5, 5)
    EXPECT_EQ(handler.GetAnchor(true), Vector(7, 5, 5));

    // A plane 1e-5 away from the anchor: the anchor jumps to the centre's projection.
    handler.SetPrimaryPlane(Vector(0, 0, 1), 5.00001f);
    // The x coordinate shows the jump: it falls back from 7 to the centre's 5. An offset of about
    // 1e-5 is thus too large to count as lying on the plane, while the identity rotation test has
    // one below 1e-6 that still does.
    ExpectNear(handler.GetAnchor(true), Vector(5, 5, 5.00001f), 1e-6f);
    handler.SetPrimaryPlane(Vector(0, 0, 1), -3.0f);
    // The centre moves along the normal by the shift minus its own dot product, here -3 - 5 = -8,
    // which takes (5, 5, 5) to (5, 5, -3).
    EXPECT_EQ(handler.GetAnchor(true), Vector(5, 5, -3));

    // The secondary plane has its own anchor.
    handler.SetSecondaryPlane(Vector(0, 1, 0), 1.0f);
    EXPECT_EQ(handler.GetAnchor(false), Vector(5, 1, 5));
    EXPECT_EQ(handler.GetDirectedPlane(false).direction, Vector(0, 0, 1));
    EXPECT_EQ(handler.GetAnchor(true), Vector(5, 5, -3));
}

TEST(SectionPlaneHandler, RefusedPlaneChangesNothing) {
    hbkSectionPlaneHandler handler(MakeBox(Vector(0, 0, 0), Vector(10, 10, 10)));
    // Leaves the default state first, so that a refused call that fell back to the defaults would
    // show. The centre (5, 5, 5) projects onto x = 3 as (3, 5, 5), the anchor expected at the end.
    handler.SetPrimaryPlane(Vector(1, 0, 0), 3.0f);
    EXPECT_EQ(CadcamCodeOf([&] { handler.SetPrimaryPlane(Vector(0, 0, 0), 1.0f); }), 2189);
    // A usable normal does not save the call: the shift has to be finite as well.
    EXPECT_THROW(handler.SetSecondaryPlane(Vector(0, 0, 1), INFINITY), misc::hbException);
    EXPECT_THROW(handler.SetSecondaryPlane(Vector(NAN, 0, 1), 1.0f), misc::hbException);
    EXPECT_EQ(handler.GetDirectedPlane(true).normal, Vector(1, 0, 0));
    EXPECT_EQ(handler.GetDirectedPlane(true).shift, 3.0f);
    EXPECT_EQ(handler.GetDirectedPlane(true).direction, Vector(0, 1, 0));
    EXPECT_EQ(handler.GetAnchor(true), Vector(3, 5, 5));
    EXPECT_EQ(handler.GetDirectedPlane(false).normal, Vector(0, 0, 1));
}

TEST(SectionPlaneHandler, ShiftMovesPlaneAndAnchorAlongTheNormal) {
    hbkSectionPlaneHandler handler(MakeBox(Vector(0, 0, 0), Vector(4, 4, 4)));  // centre (2, 2, 2)
    handler.SetSecondaryPlane(Vector(0, 0, 1), 2.0f);
    // The distance is relative to the current position, so the calls add up: 2 + 0.5 = 2.5, then
    // 2.5 - 1.5 = 1. These values are exact in binary, which allows the exact comparisons.
    handler.ShiftPlane(0.5f, false);
    EXPECT_EQ(handler.GetDirectedPlane(false).shift, 2.5f);
    EXPECT_EQ(handler.GetAnchor(false), Vector(2, 2, 2.5f));
    handler.ShiftPlane(-1.5f, false);
    EXPECT_EQ(handler.GetDirectedPlane(false).shift, 1.0f);
    EXPECT_EQ(handler.GetAnchor(false), Vector(2, 2, 1));
    EXPECT_EQ(handler.GetDirectedPlane(true).shift, 2.0f);  // the other plane stays
    EXPECT_THROW(handler.ShiftPlane(NAN, true), misc::hbException);
}

TEST(SectionPlaneHandler, IdentityRotationOnlyRecomputesTheShift) {
    hbkSectionPlaneHandler handler(MakeBox(Vector(0, 0, 0), Vector(10, 10, 10)));
    const Vector normal(0.6f, 0, 0.8f);
    // The anchor (5, 5, 5) is within 1e-6 of this plane but not exactly on it: it stays.
    const float shift = 7.0f + 4e-7f;
    // At 7 neighbouring floats lie about 4.8e-7 apart, so adding 4e-7 rounds to the next float
    // above 7 and does not vanish.
    handler.SetPrimaryPlane(normal, shift);
    // These two assertions guard the premise. If the anchor had moved, or the stored shift already
    // equalled the dot product, the rotation below would have nothing to correct and the final
    // check would prove nothing.
    ASSERT_EQ(handler.GetAnchor(true), Vector(5, 5, 5));
    ASSERT_NE(handler.GetDirectedPlane(true).shift, cadcam::Dot(Vector(5, 5, 5), normal));
    const Vector direction = handler.GetDirectedPlane(true).direction;

    handler.RotatePlane(Matrix3(), true);
    EXPECT_EQ(handler.GetDirectedPlane(true).normal, normal);
    EXPECT_EQ(handler.GetDirectedPlane(true).direction, direction);
    EXPECT_EQ(handler.GetAnchor(true), Vector(5, 5, 5));
    // The shift is rebuilt from the anchor, which drops the small offset it was set with. The
    // anchor decides and the shift follows.
    EXPECT_EQ(handler.GetDirectedPlane(true).shift, cadcam::Dot(Vector(5, 5, 5), normal));
}

TEST(SectionPlaneHandler, RotationTurnsAboutTheAnchorAndStraightensTheDirection) {
    // A shear leaves the normal alone but tilts the direction out of the plane, and one component
    // is then corrected to bring it back. In the third case (0, 1, 0) becomes (0.5, 1, 0); with
    // the normal (1, 0, 0) x must be 0, which leaves (0, 1, 0) at unit length. The component
    // corrected is one where the normal is not small, as solving for it divides by that part of
    // the normal.
    const struct {
        const char* name;
        Vector normal;
        Matrix3 rotation;
        Vector newNormal, newDirection;
    } cases[] = {
        {"a quarter turn about z", {0, 1, 0}, Rows({0, -1, 0}, {1, 0, 0}, {0, 0, 1}), {-1, 0, 0}, {0, 0, 1}},
        {"a scaled rotation is normalised", {0, 1, 0}, Rows({0, -3, 0}, {3, 0, 0}, {0, 0, 3}), {-1, 0, 0}, {0, 0, 1}},
        {"a shear: the direction loses its x part", {1, 0, 0}, Rows({1, 0.5f, 0}, {0, 1, 0}, {0, 0, 1}), {1, 0, 0}, {0, 1, 0}},
        {"a shear: y corrected when n'.x is small", {0, 1, 0}, Rows({1, 0, 0}, {0, 1, 0.5f}, {0, 0, 1}), {0, 1, 0},
         {0, 0, 1}},
        {"a shear: z corrected when n'.x and n'.y are small", {0, 0, 1}, Rows({1, 0, 0}, {0, 1, 0}, {0.5f, 0, 1}),
         {0, 0, 1}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        hbkSectionPlaneHandler handler(MakeBox(Vector(0, 0, 0), Vector(2, 4, 6)));  // centre (1, 2, 3)
        // Setting the plane through the centre keeps the anchor at (1, 2, 3). Its three different
        // coordinates would expose a mix-up of axes in the shift.
        handler.SetPrimaryPlane(c.normal, cadcam::Dot(c.normal, Vector(1, 2, 3)));
        handler.RotatePlane(c.rotation, true);
        const hbkDirectedSectionPlane& plane = handler.GetDirectedPlane(true);
        ExpectNear(plane.normal, c.newNormal, 1e-6f, c.name);
        ExpectNear(plane.direction, c.newDirection, 1e-6f, c.name);
        EXPECT_EQ(handler.GetAnchor(true), Vector(1, 2, 3)) << c.name;
        // The shift is measured along the new normal: in the first case it goes from 2 along +y to
        // -1 along (-1, 0, 0).
        EXPECT_NEAR(plane.shift, cadcam::Dot(Vector(1, 2, 3), c.newNormal), 1e-6f) << c.name;
    }
}

TEST(SectionPlaneHandler, FailedRotationLeavesThePlaneAsItWas) {
    hbkSectionPlaneHandler handler(MakeBox(Vector(0, 0, 0), Vector(2, 2, 2)));
    // Keeps the normal (0, 1, 0) but cancels the direction (0, 0, 1).
    const Matrix3 dropsZ = Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 0});
    // The normal survives this matrix, so the failure appears at the direction. A rotation that
    // stored the new normal before checking the direction would leave the plane half changed.
    EXPECT_EQ(CadcamCodeOf([&] { handler.RotatePlane(dropsZ, true); }), 2189);
    // Cancels the normal.
    const Matrix3 dropsY = Rows({1, 0, 0}, {0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(CadcamCodeOf([&] { handler.RotatePlane(dropsY, true); }), 2189);
    // Starts as the identity, so the single NaN entry is all that can cause the refusal.
    Matrix3 unreadable;
    unreadable.m[1][2] = NAN;
    EXPECT_THROW(handler.RotatePlane(unreadable, true), misc::hbException);
    // Checked once after all three attempts, so a change made by one of them shows here, the
    // anchors and colours included.
    ExpectDefaults(handler, Vector(1, 1, 1), "after the failed rotations");
}

TEST(SectionPlaneHandler, ManyRandomRotationsKeepTheInvariants) {
    hbkSectionPlaneHandler handler(MakeBox(Vector(-50, -20, 0), Vector(50, 20, 30)));
    std::mt19937 random(2189);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    std::uniform_real_distribution<float> length(0.2f, 3.0f);
    std::uniform_real_distribution<double> angle(-40, 40);
    std::uniform_real_distribution<float> distance(-5, 5);
    for (int i = 0; i < 1000; ++i) {
        // Even steps turn the primary plane and odd steps the secondary. As 7 is odd, the shifts
        // at every seventh step also reach both planes: step 0 the primary, step 7 the secondary.
        const bool primary = i % 2 == 0;
        Vector axis(coordinate(random), coordinate(random), coordinate(random));
        if (cadcam::Length(axis) < 1e-2f)
            axis = Vector(0, 0, 1);
        // Like the mouse transformer: the axis keeps a length other than 1.
        axis = axis / cadcam::Length(axis) * length(random);
        handler.RotatePlane(AxisRotation(axis, angle(random)), primary);
        if (i % 7 == 0)
            handler.ShiftPlane(distance(random), primary);
        // Both planes are checked after each step, so work on one that disturbs the other is
        // caught at once. The assertions end the test at the first broken step, as later steps
        // would build on the bad state.
        for (bool which : {true, false}) {
            const hbkDirectedSectionPlane& plane = handler.GetDirectedPlane(which);
            const std::string where = "step " + std::to_string(i) + (which ? ", primary" : ", secondary");
            ASSERT_NEAR(cadcam::Length(plane.normal), 1.0f, 1e-5f) << where;
            ASSERT_NEAR(cadcam::Length(plane.direction), 1.0f, 1e-5f) << where;
            // The direction may lean out of the plane a little, up to a cosine of about 1e-3, so
            // perpendicularity is held far more loosely than the two unit lengths.
            ASSERT_LE(std::abs(cadcam::Dot(plane.normal, plane.direction)), 1.001e-3f) << where;
            const Vector anchor = handler.GetAnchor(which);
            // Rounding in the dot product grows with the anchor's distance from the origin, so the
            // tolerance grows too: at the starting anchor (0, 0, 15) it is 1e-4 * 16 = 1.6e-3.
            ASSERT_NEAR(cadcam::Dot(anchor, plane.normal), plane.shift, 1e-4f * (1 + cadcam::Length(anchor))) << where;
        }
    }
}

TEST(SectionPlaneHandler, NewRenderableMovesTheAnchorsToItsCentre) {
    hbkSectionPlaneHandler handler(MakeBox(Vector(0, 0, 0), Vector(2, 2, 2)));
    handler.PrimaryPlane().enabled = true;
    // The normals and the enabled flag survive a new box while the anchors and shifts do not: the
    // centre's y gives the primary shift 20 and its z the secondary shift 25.
    handler.SetRenderable(MakeBox(Vector(10, 10, 10), Vector(20, 30, 40)));  // centre (15, 20, 25)
    EXPECT_EQ(handler.GetAnchor(true), Vector(15, 20, 25));
    EXPECT_EQ(handler.GetAnchor(false), Vector(15, 20, 25));
    EXPECT_EQ(handler.PrimaryPlane().shift, 20.0f);
    EXPECT_EQ(handler.SecondaryPlane().shift, 25.0f);
    EXPECT_TRUE(handler.PrimaryPlane().enabled);
}

// ---- the engine's reset, through the engine library ----

class SectionPlaneCalvexHandler : public calvex_test::CalvexEngineTest {};

TEST_F(SectionPlaneCalvexHandler, EngineResetPutsThePlanesBackThroughTheStockCentre) {
    hbkSectionPlaneHandler handler(MakeBox(Vector(0, 0, 0), Vector(10, 20, 30)));
    // Constructing the resetter is what ties the handler to the engine; the test makes no further
    // call on it before the reset.
    CalvexUtil::hbkSectionPlaneCalvexHandler resetter(&handler, &engine);
    EXPECT_EQ(resetter.GetEngine(), &engine);

    // Flags, a normal, a shift and two colours are all moved off their defaults, so the check at
    // the end cannot pass by chance.
    handler.PrimaryPlane().enabled = true;
    handler.SecondaryPlane().enabled = true;
    handler.RotatePlane(AxisRotation(Vector(1, 0, 0), 30), true);
    handler.ShiftPlane(4, false);
    handler.primaryFillColor = hbkColor(0, 0, 1);
    handler.secondaryQuadColor = hbkColor(0, 1, 0);
    // A new box recentres the planes but leaves flags, normals and colours alone, so restoring
    // those is left to the reset. The expected centre also shows that the reset uses the current
    // box, not the one from construction.
    handler.SetRenderable(MakeBox(Vector(-4, -4, -4), Vector(0, 0, 0)));  // a new stock, centre (-2, -2, -2)

    engine.ResetSimulation();
    ExpectDefaults(handler, Vector(-2, -2, -2), "after the reset");
}

TEST_F(SectionPlaneCalvexHandler, DestroyedOrDetachedHandlerIsNotReset) {
    hbkSectionPlaneHandler handler(MakeBox(Vector(0, 0, 0), Vector(2, 2, 2)));
    {
        // The inner scope destroys the resetter before the engine is reset. Its destructor has to
        // end the registration, or the engine would call an object that no longer exists.
        CalvexUtil::hbkSectionPlaneCalvexHandler resetter(&handler, &engine);
    }
    handler.PrimaryPlane().enabled = true;
    engine.ResetSimulation();
    // The enabled flag serves as the witness, because a reset would have cleared it.
    EXPECT_TRUE(handler.PrimaryPlane().enabled);

    CalvexUtil::hbkSectionPlaneCalvexHandler resetter(&handler, &engine);
    resetter.Detach();
    EXPECT_EQ(resetter.GetEngine(), nullptr);
    engine.ResetSimulation();
    EXPECT_TRUE(handler.PrimaryPlane().enabled);
}

TEST_F(SectionPlaneCalvexHandler, NeedsAHandlerAndAnEngine) {
    hbkSectionPlaneHandler handler(MakeEmptyBox());
    // Each constructor call leaves out one of the two arguments, so both checks are exercised
    // separately.
    EXPECT_THROW(CalvexUtil::hbkSectionPlaneCalvexHandler(nullptr, &engine), misc::hbException);
    EXPECT_THROW(CalvexUtil::hbkSectionPlaneCalvexHandler(&handler, nullptr), misc::hbException);
    engine.ResetSimulation();  // nothing was registered
}

} // namespace
