// The section plane renderer's Draw on a headless context with a stencil buffer: a 10 mm cube
// cut open by one or two planes and capped, seen orthographically from (1, -0.5, 0.8) with
// lighting off so that every colour is exact; the GL state of each of its draws; the GL state
// around Draw, also when it fails; the clip planes it takes; its GL error diagnostics.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/hbException.h"
#include "overlays/hbkSectionPlaneRenderer.h"
#include "overlays/tests/SectionPlaneTestSupport.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"

namespace {

using CalvexTest::Vector;
using GLenum = CalvexUtil::hbGLTypes::GLenum;
using GLboolean = CalvexUtil::hbGLTypes::GLboolean;
using GLint = CalvexUtil::hbGLTypes::GLint;
using Pixel = CalvexTest::hbColourImage::Pixel;

// Must match the clear colour set in BeginFrame, since probes compare exact bytes.
constexpr Pixel kBackground{0, 0, 0, 255};
constexpr Pixel kStock{0, 200, 0, 255};
// The fill colours as bytes: (0.2, 0.4, 1.0) and (1.0, 1.0, 0.2) times 255, truncated.
constexpr Pixel kPrimaryCap{51, 102, 255, 255};
constexpr Pixel kSecondaryCap{255, 255, 51, 255};
constexpr int kClipPlaneCount = 8;  // llvmpipe's GL_MAX_CLIP_PLANES

// GL state queries the GL layer has no names for.
constexpr GLenum kStencilClearValue = 0x0B91, kStencilFunc = 0x0B92, kStencilValueMask = 0x0B93,
                 kStencilFail = 0x0B94, kStencilPassDepthFail = 0x0B95, kStencilPassDepthPass = 0x0B96,
                 kStencilRef = 0x0B97;

// The GL state one draw of the renderable saw. Clip planes as bits of GL_CLIP_PLANEi.
struct DrawState {
    // Bit i stands for GL_CLIP_PLANEi, so planes 0 and 2 together give 5.
    unsigned clipPlanes = 0;
    bool culling = false;
    bool colourWrites = false;
    bool depthWrites = false;
    bool stencilTest = false;
    bool operator==(const DrawState&) const = default;
};

// The pass test compares these texts instead of the structs, so that a mismatch prints readable
// states.
std::string Describe(const DrawState& s) {
    return "planes " + std::to_string(s.clipPlanes) + ", culling " + std::to_string(s.culling) + ", colour " +
           std::to_string(s.colourWrites) + ", depth " + std::to_string(s.depthWrites) + ", stencil " +
           std::to_string(s.stencilTest);
}

std::string Describe(const std::vector<DrawState>& states) {
    std::string text;
    for (const DrawState& s : states)
        text += "[" + Describe(s) + "] ";
    return text;
}

// The cube 0 .. 10 on every axis in one colour, outward faces counter-clockwise; records the
// state of every draw and throws at the draw numbered throwAt (1 for the first) when set.
class CubeRenderable : public CalvexUtil::hbkSectionPlaneRenderable, public CalvexUtil::hbGLFunctions {
public:
    CubeRenderable() : hbkSectionPlaneRenderable(cadcam::hb3dBoundingBox<float>(Vector(0, 0, 0), Vector(10, 10, 10))) {}

    void Draw() override {
        DrawState state;
        // All state is queried before glBegin, because GL permits neither these queries nor
        // glEnable between glBegin and glEnd.
        for (int i = 0; i < kClipPlaneCount; ++i)
            if (glIsEnabled(GL_CLIP_PLANE0 + static_cast<GLenum>(i)))
                state.clipPlanes |= 1u << i;
        state.culling = glIsEnabled(GL_CULL_FACE);
        state.stencilTest = glIsEnabled(GL_STENCIL_TEST);
        // GL_COLOR_WRITEMASK returns four values, one per channel, so the array needs all four
        // elements. Only the red one is kept below.
        GLboolean colour[4] = {}, depth = GL_FALSE;
        glGetBooleanv(GL_COLOR_WRITEMASK, colour);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
        state.colourWrites = colour[0];
        state.depthWrites = depth;
        // Recorded before the throw, so that a failing draw is counted too. The size after the
        // push is the number of the draw starting from 1, which is why 0 in throwAt or makeErrorAt
        // matches no draw.
        draws.push_back(state);
        if (static_cast<int>(draws.size()) == throwAt)
            throw std::runtime_error("the renderable failed");
        if (makeErrorAt == static_cast<int>(draws.size()))
            glEnable(0xFFFF);  // GL_INVALID_ENUM
        // Changes GL's current colour on each draw, which Draw has to undo for its caller: the
        // current colour is part of GLStateSnapshot.
        glColor4ub(kStock.r, kStock.g, kStock.b, 255);
        glBegin(GL_QUADS);
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side)
                DrawFace(axis, side == 1);
        glEnd();
    }

    std::vector<DrawState> draws;
    int throwAt = 0;
    int makeErrorAt = 0;

private:
    // The face of the cube on the side of +axis (positive) or -axis: corners base, +u, +u+v,
    // +v with u x v the outward normal.
    void DrawFace(int axis, bool positive) const {
        // For axis 0 on the positive side u is +y and v is +z, and the corners are (10, 0, 0),
        // (10, 10, 0), (10, 10, 10) and (10, 0, 10), counter-clockwise seen from +x.
        Vector e[3] = {Vector(10, 0, 0), Vector(0, 10, 0), Vector(0, 0, 10)};
        Vector u = e[(axis + 1) % 3], v = e[(axis + 2) % 3];
        // Swapping turns the normal round: for axis 0 the cross product z x y points to -x,
        // outward for the face through the origin. Without it the three negative faces would wind
        // the wrong way for culling and for any count of front and back faces.
        if (!positive)
            std::swap(u, v);
        const Vector base = positive ? e[axis] : Vector(0, 0, 0);
        for (const Vector& p : {base, base + u, base + u + v, base + v})
            glVertex3f(p.x, p.y, p.z);
    }
};

// The GL state that Draw must leave as it found it.
struct GLStateSnapshot {
    // Indices 0 to 7 hold the clip planes, 8 to 13 the six capabilities in the order of the caps
    // array in Snapshot.
    std::array<GLboolean, kClipPlaneCount + 6> enabled{};
    std::array<GLboolean, 4> colourMask{};
    GLboolean depthMask = 0;
    std::array<GLint, 7> stencil{};
    std::array<float, 4> colour{};
    GLint cullFaceMode = 0;
    bool operator==(const GLStateSnapshot&) const = default;
};

// Gives each test a current context, a context wrapper and a renderer with a fresh cube. A test
// usually calls SetPlanes, then Frame or BeginFrame with Draw, and then looks at the pixels
// through At or at the recorded states in m_cube->draws. Project, At and PlaneDepthAt read the
// matrices that BeginFrame left in GL, so they are meaningful only after it.
class SectionPlaneCapping : public CalvexTest::hbGLTestFixture, public CalvexUtil::hbGLFunctions {
protected:
    void SetUp() override {
        hbGLTestFixture::SetUp();
        A().MakeCurrent();
        m_lock = std::make_unique<CalvexUtil::hbGLContextWrapper>();
        NewRenderer();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, so the renderer and its cube go while the
        // wrapper and the fixture's context still exist.
        m_renderer.reset();
        m_lock.reset();
        hbGLTestFixture::TearDown();
    }

    // A new cube and renderer: fill colours (0.2, 0.4, 1) and (1, 1, 0.2), primary x = 5,
    // secondary z = 5, both disabled.
    void NewRenderer() {
        // The renderer takes ownership of the cube. Assigning the new renderer destroys the old
        // one together with its cube, so any pointer to the earlier cube dangles afterwards;
        // m_cube already refers to the new one by then.
        m_cube = new CubeRenderable();
        m_renderer = std::make_unique<CalvexUtil::hbkSectionPlaneRenderer>(
            misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneRenderable>(m_cube));
        m_renderer->primaryFillColor = CalvexUtil::hbkColor(0.2f, 0.4f, 1.0f, 1.0f);
        m_renderer->secondaryFillColor = CalvexUtil::hbkColor(1.0f, 1.0f, 0.2f, 1.0f);
        m_renderer->SetPrimaryPlane(Vector(1, 0, 0), 5);
        m_renderer->SetSecondaryPlane(Vector(0, 0, 1), 5);
    }

    // Orthographic, 5 pixels per mm, looking at the cube's centre from (1, -0.5, 0.8).
    void BeginFrame() const {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // 32 by 24 mm are visible, and the cube's half diagonal of about 8.7 mm fits in both
        // directions. The eye is about 41.2 mm from the centre, so the cube's depths, about 32.6
        // to 49.9, lie between the near and far planes at 1 and 60.
        glOrtho(-16, 16, -12, 12, 1, 60);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Puts the eye at (35, -10, 29), so that the top, the x = 10 side and the y = 0 front are
        // visible. Every view ray runs along (-1, 0.5, -0.8), which is how the probes' expected
        // colours can be worked out.
        gluLookAt(5 + 30 * 1.0, 5 - 30 * 0.5, 5 + 30 * 0.8, 5, 5, 5, 0, 0, 1);
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        // The depth values of the previous frame must go, or they would hide parts of this one;
        // the stencil is cleared to 0, the clear value set just above.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
    }

    void SetPlanes(bool primary, bool secondary, bool halfspaces) {
        // The primary plane decides whether anything is cut at all. With both enabled,
        // addHalfspaces chooses between the union (true) and the intersection (false) of the kept
        // sides.
        m_renderer->PrimaryPlane().enabled = primary;
        m_renderer->SecondaryPlane().enabled = secondary;
        m_renderer->addHalfspaces = halfspaces;
    }

    // One frame drawn through the renderer, saved as tests/frames/section_capping_<name>.png.
    CalvexTest::hbColourImage Frame(const std::string& name) {
        BeginFrame();
        m_renderer->Draw();
        // Completes the drawing before the pixels are read back.
        glFinish();
        CalvexTest::hbColourImage image = A().ReadColour();
        CalvexTest::SaveFramePng(image, "section_capping_" + name);
        return image;
    }

    // The window position of a world point.
    std::array<double, 3> Project(const Vector& p) const {
        // Uses whatever matrices and viewport are current. gluProject gives x and y in pixels from
        // the lower left corner and the depth in 0 .. 1.
        double model[16], projection[16], window[3];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluProject(p.x, p.y, p.z, model, projection, viewport, &window[0], &window[1], &window[2]);
        return {window[0], window[1], window[2]};
    }

    Pixel At(const CalvexTest::hbColourImage& image, const Vector& p) const {
        const auto w = Project(p);
        // Truncation picks the pixel that contains the point: pixel n covers window positions from
        // n up to n + 1.
        return image.At(static_cast<int>(w[0]), static_cast<int>(w[1]));
    }

    // The depth at which the ray through the centre of pixel (x, y) meets the plane x = 5.
    double PlaneDepthAt(int x, int y) const {
        // Unprojects the pixel's centre at window depths 0 and 1 and takes the fraction of the way
        // at which x reaches 5. That fraction is the window depth only because the projection is
        // orthographic and depth therefore linear along the ray. On the ray through the cube's
        // centre x runs from about 34.27 to -8.64, so the result is (5 - 34.27) / (-8.64 - 34.27),
        // about 0.682.
        double model[16], projection[16], near[3], far[3];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluUnProject(x + 0.5, y + 0.5, 0, model, projection, viewport, &near[0], &near[1], &near[2]);
        gluUnProject(x + 0.5, y + 0.5, 1, model, projection, viewport, &far[0], &far[1], &far[2]);
        return (5 - near[0]) / (far[0] - near[0]);
    }

    GLStateSnapshot Snapshot() const {
        GLStateSnapshot s;
        for (int i = 0; i < kClipPlaneCount; ++i)
            s.enabled[i] = glIsEnabled(GL_CLIP_PLANE0 + static_cast<GLenum>(i));
        // The order and number must fit the six places behind the clip planes in
        // GLStateSnapshot::enabled.
        const GLenum caps[] = {GL_CULL_FACE, GL_STENCIL_TEST, GL_DEPTH_TEST, GL_BLEND, GL_LIGHTING, GL_COLOR_MATERIAL};
        for (int i = 0; i < 6; ++i)
            s.enabled[kClipPlaneCount + i] = glIsEnabled(caps[i]);
        glGetBooleanv(GL_COLOR_WRITEMASK, s.colourMask.data());
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        // Seven queries for the seven places of GLStateSnapshot::stencil; the clear value counts
        // as state that Draw must put back, just like the test and the operations.
        const GLenum stencil[] = {kStencilFunc,          kStencilRef,           kStencilValueMask, kStencilFail,
                                  kStencilPassDepthFail, kStencilPassDepthPass, kStencilClearValue};
        for (int i = 0; i < 7; ++i)
            glGetIntegerv(stencil[i], &s.stencil[i]);
        glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFaceMode);
        return s;
    }

    // A state unlike Draw's own: other stencil settings, a colour, culling of front faces.
    void SetUnusualState() const {
        // These stencil settings, the colour and the cull mode also differ from GL's initial
        // values, so a Draw that reset them to the defaults instead of restoring them would be
        // noticed.
        glStencilFunc(GL_NOTEQUAL, 3, 7);
        glStencilOp(GL_REPLACE, GL_INCR, GL_DECR);
        glClearStencil(2);
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        glCullFace(GL_FRONT);
        glDisable(GL_CULL_FACE);
    }

    // Enables GL_CLIP_PLANEi for each i given, with an equation that keeps everything.
    void TakeClipPlanes(std::initializer_list<int> planes) const {
        // The equation gives 0x + 0y + 0z + 1 = 1 for every point, which is never negative, so an
        // enabled plane clips nothing and only occupies its number.
        const double keepAll[4] = {0, 0, 0, 1};
        for (int i : planes) {
            glClipPlane(GL_CLIP_PLANE0 + static_cast<GLenum>(i), keepAll);
            glEnable(GL_CLIP_PLANE0 + static_cast<GLenum>(i));
        }
    }

    // Declared before the renderer, so it outlives it also when the members are destroyed without
    // TearDown.
    std::unique_ptr<CalvexUtil::hbGLContextWrapper> m_lock;
    CubeRenderable* m_cube = nullptr;  // owned by the renderer
    std::unique_ptr<CalvexUtil::hbkSectionPlaneRenderer> m_renderer;
};

// Leaves out alpha, so the probes compare red, green and blue only.
std::string Bytes(const Pixel& p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

// What a point of the scene shows: the first surface met on the way from the eye through it.
struct Probe {
    Vector point;
    Pixel expected;
    const char* what;
};

// Reports the frame and the probe's description on a mismatch and goes on, so one run shows all
// the wrong points.
void ExpectProbes(const std::function<Pixel(const Vector&)>& at, const std::vector<Probe>& probes,
                  const std::string& frame) {
    for (const Probe& probe : probes)
        EXPECT_EQ(Bytes(at(probe.point)), Bytes(probe.expected)) << frame << ": " << probe.what;
}

TEST_F(SectionPlaneCapping, OnePlaneKeepsTheNegativeSideAndCapsTheCutFaceInThePlane) {
    SetPlanes(true, false, true);
    // Removed points show what lies behind them along the view ray. From (7.5, 5, 10) the ray
    // meets x = 5 at (5, 6.25, 8), inside the cut face, hence the cap colour. From (10, 2, 2) it
    // gets there at (5, 4.5, -2), already below the cube, hence background.
    const auto image = Frame("one_plane");
    ExpectProbes([&](const Vector& p) { return At(image, p); },
                 {{{5, 5, 5}, kPrimaryCap, "the middle of the cut face"},
                  {{5, 1, 9}, kPrimaryCap, "a corner of the cut face"},
                  {{7.5f, 5, 10}, kPrimaryCap, "where the top was, in front of the cut face"},
                  {{2.5f, 5, 10}, kStock, "the kept top"},
                  {{2.5f, 0, 5}, kStock, "the kept front"},
                  {{10, 2, 2}, kBackground, "the removed side face"},
                  {{8, 0, 1}, kBackground, "the removed front"}},
                 "one plane");
    // The cap lies in the plane x = 5 itself.
    const auto centre = Project({5, 5, 5});
    // The depth is compared at the centre of the pixel actually read, not at the projected point,
    // because the cap is tilted to the view and its depth changes within a pixel.
    const int x = static_cast<int>(centre[0]), y = static_cast<int>(centre[1]);
    EXPECT_NEAR(A().ReadDepth().At(x, y), PlaneDepthAt(x, y), 1e-5);
    // One visible pass and two marking draws for each of the two caps; the secondary cap's marking
    // is drawn even though its plane is disabled.
    EXPECT_EQ(m_cube->draws.size(), 5u);
}

TEST_F(SectionPlaneCapping, WithoutThePrimaryPlaneTheWholeCubeIsDrawnOnceWithoutClipPlanes) {
    struct Case {
        bool secondary;
        const char* name;
    };
    // The secondary plane has no effect on its own: both cases must show the uncut cube.
    for (const Case& c : {Case{false, "no_plane"}, Case{true, "secondary_alone"}}) {
        m_cube->draws.clear();
        SetPlanes(false, c.secondary, true);
        const auto image = Frame(c.name);
        ExpectProbes([&](const Vector& p) { return At(image, p); },
                     {{{10, 2, 2}, kStock, "the side face"},
                      {{8, 0, 1}, kStock, "the front"},
                      {{7.5f, 5, 10}, kStock, "the top"}},
                     c.name);
        // An assertion that ends the test, because draws[0] is read next.
        ASSERT_EQ(m_cube->draws.size(), 1u) << c.name;
        EXPECT_EQ(m_cube->draws[0].clipPlanes, 0u) << c.name;
        EXPECT_FALSE(m_cube->draws[0].stencilTest) << c.name;
    }
}

TEST_F(SectionPlaneCapping, TwoPlanesKeepTheIntersectionOrWithHalfspacesTheUnionOfTheirNegativeSides) {
    // Primary x <= 5, secondary z <= 5.
    SetPlanes(true, true, false);
    // The ray through the removed top at (2.5, 5, 10) leaves the cube's side x = 0 at (0, 6.25,
    // 8), still above z = 5, so it meets nothing that was kept and shows background.
    const auto intersection = Frame("intersection");
    ExpectProbes([&](const Vector& p) { return At(intersection, p); },
                 {{{5, 5, 2.5f}, kPrimaryCap, "the primary cut below the secondary plane"},
                  {{2.5f, 5, 5}, kSecondaryCap, "the secondary cut before the primary plane"},
                  {{2.5f, 0, 2.5f}, kStock, "the kept front"},
                  {{2.5f, 5, 10}, kBackground, "the removed top"},
                  {{10, 5, 2.5f}, kBackground, "the removed side face"}},
                 "intersection");
    // The intersection needs a single visible pass, since clip planes enabled together keep only
    // what lies on the kept side of both.
    EXPECT_EQ(m_cube->draws.size(), 5u);

    m_cube->draws.clear();
    SetPlanes(true, true, true);
    // Only the wedge with x > 5 and z > 5 is gone. The ray through (10, 9.5, 9) leaves the cube at
    // the back, at (9, 10, 8.2), before it reaches either cut, so it shows background.
    const auto unionImage = Frame("union");
    ExpectProbes([&](const Vector& p) { return At(unionImage, p); },
                 {{{5, 5, 7.5f}, kPrimaryCap, "the primary cut above the secondary plane"},
                  {{7.5f, 5, 5}, kSecondaryCap, "the secondary cut beyond the primary plane"},
                  {{2.5f, 5, 10}, kStock, "the top before the primary plane"},
                  {{10, 5, 2.5f}, kStock, "the side face below the secondary plane"},
                  {{10, 9.5f, 9}, kBackground, "the removed wedge's side face"}},
                 "union");
    // One draw more than the intersection: a union cannot be had from clip planes in one pass, so
    // the part before the primary plane and the rest are drawn separately.
    EXPECT_EQ(m_cube->draws.size(), 6u);
}

// Clip-plane bits: L1 = 1, U1 = 2, L2 = 4, U2 = 8 when the context has no plane enabled.
TEST_F(SectionPlaneCapping, EachDrawOfTheRenderableSeesThePassState) {
    // A marking draw only writes the stencil: colour and depth writes are off, and culling is off
    // so that front and back faces both arrive. This one sees the whole cube, the next two only
    // the half that U1 or U2 keeps.
    const DrawState mark{0, false, false, false, true};
    const DrawState markPrimaryHalf{2, false, false, false, true};
    const DrawState markSecondaryHalf{8, false, false, false, true};
    struct Case {
        const char* name;
        bool secondary, halfspaces, fillPrimary, fillSecondary, blend;
        std::vector<DrawState> expected;
    };
    // In the first visible pass culling follows fillPrimary, in the union's second pass
    // fillSecondary. That second pass has planes U1 and L2 (2 | 4), beyond the primary plane and
    // below the secondary, so it does not repeat what the first pass drew. The four marking draws
    // are the same in every case, whatever is filled.
    const std::vector<Case> cases = {
        {"one plane", false, true, true, true, false,
         {{1, true, true, true, false}, mark, markPrimaryHalf, mark, markSecondaryHalf}},
        {"intersection", true, false, true, true, false,
         {{1 | 4, true, true, true, false}, mark, markPrimaryHalf, mark, markSecondaryHalf}},
        {"union", true, true, true, true, false,
         {{1, true, true, true, false}, {2 | 4, true, true, true, false}, mark, markPrimaryHalf, mark,
          markSecondaryHalf}},
        {"union, secondary not filled", true, true, true, false, false,
         {{1, true, true, true, false}, {2 | 4, false, true, true, false}, mark, markPrimaryHalf, mark,
          markSecondaryHalf}},
        {"primary not filled", false, true, false, true, false,
         {{1, false, true, true, false}, mark, markPrimaryHalf, mark, markSecondaryHalf}},
        {"blending on: no depth writes", false, true, true, true, true,
         {{1, true, true, false, false}, mark, markPrimaryHalf, mark, markSecondaryHalf}},
    };
    for (const Case& c : cases) {
        m_cube->draws.clear();
        SetPlanes(true, c.secondary, c.halfspaces);
        m_renderer->fillPrimary = c.fillPrimary;
        m_renderer->fillSecondary = c.fillSecondary;
        BeginFrame();
        // Set after BeginFrame and just for this Draw; the disable below keeps blending out of the
        // next case.
        if (c.blend)
            glEnable(GL_BLEND);
        m_renderer->Draw();
        glDisable(GL_BLEND);
        EXPECT_EQ(Describe(m_cube->draws), Describe(c.expected)) << c.name;
    }
}

TEST_F(SectionPlaneCapping, WithoutFillingThePrimaryPartTheCapsAreStillDrawn) {
    SetPlanes(true, false, true);
    // Without filling, the visible pass does not cull, so the inner walls of the opened cube are
    // drawn as well. The cap lies in front of them and must still give the cut face its colour.
    m_renderer->fillPrimary = false;
    m_renderer->fillSecondary = false;
    const auto image = Frame("primary_not_filled");
    ExpectProbes([&](const Vector& p) { return At(image, p); },
                 {{{5, 5, 5}, kPrimaryCap, "the middle of the cut face"},
                  {{2.5f, 5, 10}, kStock, "the kept top"},
                  {{10, 2, 2}, kBackground, "the removed side face"}},
                 "primary not filled");
}

TEST_F(SectionPlaneCapping, ClipPlanesAreTheLowestFreeOnesAndThoseOfOthersStayEnabled) {
    SetPlanes(true, true, true);
    BeginFrame();
    // Leaves 1, 3, 4, 5, 6 and 7 free, of which Draw is to take the first four.
    TakeClipPlanes({0, 2});
    m_renderer->Draw();
    // L1 = 1, U1 = 3, L2 = 4, U2 = 5; planes 0 and 2 enabled throughout.
    const unsigned others = 1u | 4u;
    // As numbers these are 7, 29, 5, 13, 5 and 37: two visible passes, then the marking of each
    // cap with no plane of Draw's own and with U1 or U2. Bits 1 and 4 stay set throughout because
    // planes 0 and 2 belong to the caller.
    const std::vector<unsigned> expected = {others | 2u, others | 8u | 16u, others, others | 8u, others,
                                            others | 32u};
    ASSERT_EQ(m_cube->draws.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(m_cube->draws[i].clipPlanes, expected[i]) << "draw " << i + 1;
    // Draw must switch off the planes it took and leave the caller's two on.
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0) && glIsEnabled(GL_CLIP_PLANE2));
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE1) || glIsEnabled(GL_CLIP_PLANE3) || glIsEnabled(GL_CLIP_PLANE4));
}

TEST_F(SectionPlaneCapping, TheGLStateIsTheSameAfterDrawAlsoWhenItFails) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string error;  // empty: Draw succeeds
    };
    const std::string noPlanes = "OpenGL Output - Draw - No more free clip planes available!";
    // The failures come at different depths of Draw. Draw 1 throws with colour writes on; draw 4
    // of the union's six is the primary half's marking, with the stencil test on, colour and depth
    // writes off and U1 enabled. Five planes taken leave three of the eight, one fewer than the
    // four Draw needs.
    const std::vector<Case> cases = {
        {"success", [] {}, ""},
        {"the renderable throws in the first visible pass", [&] { m_cube->throwAt = 1; }, "the renderable failed"},
        {"the renderable throws while marking", [&] { m_cube->throwAt = 4; }, "the renderable failed"},
        {"all eight clip planes taken", [&] { TakeClipPlanes({0, 1, 2, 3, 4, 5, 6, 7}); }, noPlanes},
        {"only three clip planes free", [&] { TakeClipPlanes({1, 3, 5, 6, 7}); }, noPlanes},
        {"a zero primary normal", [&] { m_renderer->PrimaryPlane().normal = Vector(0, 0, 0); },
         "hbcadcamException 2189"},
    };
    for (const Case& c : cases) {
        // A fresh renderer and cube for each case, so that a throwAt or a zero normal does not
        // carry over. The clip planes live in the context instead, and are switched off by the
        // loop.
        NewRenderer();
        for (int i = 0; i < kClipPlaneCount; ++i)
            glDisable(GL_CLIP_PLANE0 + static_cast<GLenum>(i));
        SetPlanes(true, true, true);
        BeginFrame();
        // Has to follow BeginFrame, whose own glClearStencil(0) would otherwise replace the
        // unusual clear value.
        SetUnusualState();
        // Runs after NewRenderer, so the functions find the current cube and renderer through the
        // members, and before the snapshot, because the clip planes it may take belong to the
        // state to be kept.
        c.prepare();
        const GLStateSnapshot before = Snapshot();
        std::string error;
        // Each kind of exception is turned into the text used in the table, and an empty text
        // means that Draw returned normally.
        try {
            m_renderer->Draw();
        } catch (const hbcadcamException& e) {
            error = "hbcadcamException " + std::to_string(e.GetCode());
        } catch (const misc::hbException& e) {
            error = e.GetMessage().ToNarrow();
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_TRUE(Snapshot() == before) << c.name;
        // Neither the drawing nor the restoring may leave a GL error behind, also after an
        // exception.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    }
}

TEST_F(SectionPlaneCapping, PendingGLErrorsAreReportedWithTheLineOfTheCheck) {
    const std::string text = reinterpret_cast<const char*>(gluErrorString(GL_INVALID_ENUM));
    // Builds the expected message for a given check: 1280 is GL_INVALID_ENUM in decimal, and at is
    // the position of the check in the renderer's source. Moving a check there therefore changes
    // the numbers expected here.
    const auto line = [&](int at) {
        return "HBKUtil: hbkSectionPlaneRenderer (555):\t glError at hbkSectionPlaneRenderer " + std::to_string(at) +
               ": 1280 " + text + "\n";
    };
    SetPlanes(true, false, true);
    BeginFrame();
    // Both bad calls come before Draw, so its first check, the one reported as 52, has to find
    // them, and one message is expected for the pair.
    glEnable(0xFFFF);
    glEnable(0xFFFF);
    // Capturing starts just before Draw, and GetCapturedStderr ends it, so every Draw needs a
    // capture of its own.
    testing::internal::CaptureStderr();
    m_renderer->Draw();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line(52)) << "two errors read, the first reported once";

    // An error made by the renderable in the primary half's marking pass, and in the first
    // visible pass (reported after the visible passes).
    for (const auto& [draw, at] : {std::pair{3, 367}, std::pair{1, 279}}) {
        // Needed because makeErrorAt is compared with the number of recorded draws, and five are
        // left from the Draw before.
        m_cube->draws.clear();
        m_cube->makeErrorAt = draw;
        testing::internal::CaptureStderr();
        m_renderer->Draw();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), line(at)) << "draw " << draw;
    }
    // Draw has read the errors it reported, so none is left for the caller.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
