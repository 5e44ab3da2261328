// The engine's own display cut by its section planes, on a headless GL context with lighting
// off: a bar 100 x 20 x 20 keeps the side normal . x <= shift of the primary plane, the
// intersection or the union of two planes' kept sides, and shows its cut face as a cap in the
// section colour at the plane's depth; too few free clip planes are an error that leaves the
// GL state as it was.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <memory>
#include <string>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "foundation/hbException.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbHeadlessGLContext.h"

namespace calvex_test {
namespace {

using Pixel = CalvexTest::hbColourImage::Pixel;

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kStock{255, 0, 0, 255};
constexpr Pixel kCap{0, 0, 255, 255};

// x -10 .. 110 over 240 pixels, y -10 .. 30 over 80; depth -200 .. 200.
class CalvexSectionDisplayTest : public CalvexEngineTest {
protected:
    std::unique_ptr<CalvexTest::hbHeadlessGLContext> context =
        std::make_unique<CalvexTest::hbHeadlessGLContext>(240, 80);
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {100, 20, 20}, {}, {});
        engine.SetWorkpieceColor(1, 0, 0, 1);
        engine.SetSectionRecord(0, 0, 1, 1, true, false);
        context->MakeCurrent();
        glViewport(0, 0, 240, 80);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 110, -10, 30, -200, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
    }
    void TearDown() override { CalvexTest::hbHeadlessGLContext::ReleaseCurrent(); }

    CalvexTest::hbColourImage Frame(const std::string& name) {
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        engine.UpdateDisplay();
        glFinish();
        CalvexTest::hbColourImage image = context->ReadColour();
        CalvexTest::SaveFramePng(image, "engine_section_" + name);
        return image;
    }
    // The pixel over (x, y) seen from above.
    static Pixel Top(const CalvexTest::hbColourImage& image, float x, float y) {
        return image.At(static_cast<int>((x + 10) * 2), static_cast<int>((y + 10) * 2));
    }
    static std::string Bytes(const Pixel& p) {
        return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
    }
};

TEST_F(CalvexSectionDisplayTest, OnePlaneKeepsTheSideBelowItsShift) {
    engine.SetPrimarySectionPlane({1, 0, 0}, 50, true);
    const auto cut = Frame("one_plane_top");
    EXPECT_EQ(Bytes(Top(cut, 25, 10)), Bytes(kStock));
    EXPECT_EQ(Bytes(Top(cut, 75, 10)), Bytes(kBlack));
    // the other way round with the normal turned
    engine.SetPrimarySectionPlane({-1, 0, 0}, -50, true);
    const auto turned = Frame("one_plane_turned_top");
    EXPECT_EQ(Bytes(Top(turned, 25, 10)), Bytes(kBlack));
    EXPECT_EQ(Bytes(Top(turned, 75, 10)), Bytes(kStock));
    // a secondary plane alone cuts nothing
    engine.SetPrimarySectionPlane({1, 0, 0}, 50, false);
    engine.SetSecondarySectionPlane({1, 0, 0}, 50, true);
    const auto whole = Frame("secondary_alone_top");
    EXPECT_EQ(Bytes(Top(whole, 25, 10)), Bytes(kStock));
    EXPECT_EQ(Bytes(Top(whole, 75, 10)), Bytes(kStock));
}

TEST_F(CalvexSectionDisplayTest, TwoPlanesKeepTheIntersectionOrWithHalfspacesTheUnion) {
    engine.SetPrimarySectionPlane({1, 0, 0}, 50, true);
    engine.SetSecondarySectionPlane({0, 1, 0}, 10, true);
    struct Probe {
        float x, y;
        Pixel intersection, unionPixel;
    };
    const Probe probes[] = {{25, 5, kStock, kStock}, {25, 15, kBlack, kStock}, {75, 5, kBlack, kStock},
                            {75, 15, kBlack, kBlack}};
    const auto intersection = Frame("intersection_top");
    engine.SetSectionRecord(0, 0, 1, 1, true, true);
    const auto unionImage = Frame("union_top");
    for (const Probe& p : probes) {
        EXPECT_EQ(Bytes(Top(intersection, p.x, p.y)), Bytes(p.intersection)) << p.x << ", " << p.y;
        EXPECT_EQ(Bytes(Top(unionImage, p.x, p.y)), Bytes(p.unionPixel)) << p.x << ", " << p.y;
    }
}

TEST_F(CalvexSectionDisplayTest, TheCutFaceIsCappedInTheSectionColourAtThePlanesDepth) {
    // Seen from +x: screen x = -z, screen y = y, depth from x.
    glRotatef(-90, 0, 1, 0);
    const auto whole = Frame("end_face");
    const int px = static_cast<int>((-5 + 10) * 2), py = static_cast<int>((10 + 10) * 2);
    EXPECT_EQ(Bytes(whole.At(px, py)), Bytes(kStock));
    const float endDepth = context->ReadDepth().At(px, py);
    for (const bool fill : {true, false}) {
        engine.SetSectionRecord(0, 0, 1, 1, fill, false);
        engine.SetPrimarySectionPlane({1, 0, 0}, 50, true);
        const auto cut = Frame(fill ? "cap" : "cap_without_fill");
        EXPECT_EQ(Bytes(cut.At(px, py)), Bytes(kCap)) << "fill " << fill;
        // x = 100 lies at depth 0.25, x = 50 at 0.375
        EXPECT_NEAR(endDepth, 0.25f, 1e-5f);
        EXPECT_NEAR(context->ReadDepth().At(px, py), 0.375f, 1e-5f) << "fill " << fill;
    }
}

TEST_F(CalvexSectionDisplayTest, TooFewFreeClipPlanesAreAnErrorAndTheGLStateStays) {
    engine.SetPrimarySectionPlane({1, 0, 0}, 50, true);
    const double keepAll[4] = {0, 0, 0, 1};
    for (const GLenum plane : {GL_CLIP_PLANE0, GL_CLIP_PLANE2, GL_CLIP_PLANE4, GL_CLIP_PLANE5, GL_CLIP_PLANE0 + 7}) {
        glClipPlane(plane, keepAll);
        glEnable(plane);
    }
    glEnable(GL_CULL_FACE);
    int code = -1;
    std::string message;
    try {
        engine.UpdateDisplay();
    } catch (const misc::hbException& e) {
        code = e.GetCode();
        message = e.GetMessage().ToNarrow();
    }
    EXPECT_EQ(code, 0);
    EXPECT_NE(message.find("hbMotraxCalvex::UpdateDisplay: the section planes need four free OpenGL clip planes"),
              std::string::npos)
        << message;
    for (GLenum i = 0; i < 8; ++i)
        EXPECT_EQ(glIsEnabled(GL_CLIP_PLANE0 + i) == GL_TRUE, i == 0 || i == 2 || i == 4 || i == 5 || i == 7) << i;
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace calvex_test
