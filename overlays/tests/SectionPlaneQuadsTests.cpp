// The section plane handler's plane quads on a headless context: a translucent grey square of
// half size 0.75 box diagonals around the anchor, just in front of the plane, blended over the
// white background without depth writes, for each enabled plane whose draw flag is set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "overlays/hbkSectionPlaneHandler.h"
#include "overlays/tests/SectionPlaneTestSupport.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"

namespace {

using CalvexTest::Vector;

// The box -10 .. 10: diagonal 20 sqrt(3), so the quads reach 15 sqrt(3) = 25.98 from the
// anchor. Seen from above, x -40 .. 40 and y -30 .. 30 over 160 x 120 pixels.
constexpr float kHalfSize = 25.98f;

// White after k layers of grey 127 at alpha 0.2.
float Blended(int layers) {
    float value = 255.0f;
    for (int i = 0; i < layers; ++i)
        value = value * 0.8f + 127.0f * 0.2f;
    return value;
}

class SectionPlaneQuads : public CalvexTest::hbGLTestFixture, public CalvexUtil::hbGLFunctions {
protected:
    CalvexTest::hbColourImage Frame(CalvexUtil::hbkSectionPlaneHandler& handler, const std::string& name) {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-40, 40, -30, 30, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        handler.DrawPlanes();
        glFinish();
        CalvexTest::hbColourImage image = A().ReadColour();
        CalvexTest::SaveFramePng(image, "section_plane_quads_" + name);
        return image;
    }
    static int Grey(const CalvexTest::hbColourImage& image, float x, float y) {
        return image.At(static_cast<int>((x + 40) * 2), static_cast<int>((y + 30) * 2)).g;
    }
};

TEST_F(SectionPlaneQuads, EachEnabledPlaneWithItsDrawFlagIsBlendedOverTheFrame) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    struct Case {
        const char* name;
        bool primary, drawPrimary, secondary, drawSecondary;
        int layers;
    };
    const Case cases[] = {
        {"none", false, true, false, true, 0},      {"primary", true, true, false, true, 1},
        {"both", true, true, true, true, 2},        {"primary_not_drawn", true, false, true, true, 1},
        {"secondary_not_drawn", true, true, true, false, 1},
    };
    for (const Case& c : cases) {
        CalvexUtil::hbkSectionPlaneHandler handler(CalvexTest::MakeBox({-10, -10, -10}, {10, 10, 10}));
        // Both horizontal, through z = 2 and z = -3; their directions along x.
        handler.SetPrimaryPlane({0, 0, 1}, 2);
        handler.SetSecondaryPlane({0, 0, 1}, -3);
        handler.PrimaryPlane().enabled = c.primary;
        handler.drawPrimaryPlane = c.drawPrimary;
        handler.SecondaryPlane().enabled = c.secondary;
        handler.drawSecondaryPlane = c.drawSecondary;
        const CalvexTest::hbColourImage image = Frame(handler, c.name);
        EXPECT_NEAR(Grey(image, 0, 0), Blended(c.layers), 1.5f) << c.name;
        EXPECT_NEAR(Grey(image, 25, 20), Blended(c.layers), 1.5f) << c.name << ": inside the corner";
        EXPECT_EQ(Grey(image, 27, 20), 255) << c.name << ": beyond the half size";
        if (c.layers > 0) {
            EXPECT_EQ(Grey(image, kHalfSize - 0.1f, 0), 127) << c.name << ": the opaque outline";
        }
        // No depth was written, and the state is as it was.
        EXPECT_EQ(A().ReadDepth().At(kWidth / 2, kHeight / 2), 1.0f) << c.name;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.name;
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << c.name;
    }
}

TEST_F(SectionPlaneQuads, TheQuadLiesAlongThePlanesDirectionAroundItsAnchor) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    CalvexUtil::hbkSectionPlaneHandler handler(CalvexTest::MakeBox({-10, -10, -10}, {10, 10, 10}));
    // A plane x = 4 seen from above: an edge-on quad, a line at x = 4 from y -26 to 26, in front
    // of the plane by 26 / 1000.
    handler.SetPrimaryPlane({1, 0, 0}, 4);
    handler.PrimaryPlane().enabled = true;
    const Vector& u = handler.GetDirectedPlane(true).direction;
    EXPECT_NEAR(std::abs(cadcam::Dot(u, Vector(1, 0, 0))), 0.0f, 1e-6f);
    const CalvexTest::hbColourImage image = Frame(handler, "edge_on");
    EXPECT_EQ(Grey(image, 4.1f, 0), 127) << "the outline seen edge-on";
    EXPECT_EQ(Grey(image, 3.4f, 0), 255);
    EXPECT_EQ(Grey(image, 4.1f, 27), 255) << "beyond the half size";
}

TEST_F(SectionPlaneQuads, AnUninitialisedBoxIsRefused) {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    CalvexUtil::hbkSectionPlaneHandler handler(CalvexTest::MakeEmptyBox());
    handler.PrimaryPlane().enabled = true;
    try {
        handler.DrawPlanes();
        FAIL() << "no error";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetMessage().ToNarrow(), "Uninitialized bounding box used");
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

} // namespace
