// The label handler's drawing, offscreen: boxes sized from the font metrics, the inverted
// blend, the viewport rule, the leader's corner, clip planes, the per-pass budget and the GL
// state around a pass.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "foundation/hbcadcamException.h"
#include "overlays/hbkLabelHandler.h"
#include "overlays/tests/LabelTestSupport.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLText.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"

namespace {

using labeltest::Point;

// Answers a target part and the scripted spots on every call.
class SpotsEngine : public CalvexTesting::RecordingEngine {
public:
    SpotsEngine() { SetCountOnly(true); }
    bool GetTargetPart(hbkMeshPointer& part, int32_t index) override {
        RecordingEngine::GetTargetPart(part, index);
        return true;
    }
    std::vector<hbkDeviationRecord> GetGougeRecords() override { return gouges; }
    std::vector<hbkDeviationRecord> GetExcessRecords() override { return excess; }
    std::vector<hbkDeviationRecord> gouges, excess;
};

// Fixed texts; remembers the anchors DrawLabel was given and the leader ends.
class TestLabels : public CalvexUtil::hbkLabelHandler {
public:
    using hbkLabelHandler::hbkLabelHandler;
    misc::hbString GetGougeLabelText(const hbkDeviationRecord&) override { return text; }
    misc::hbString GetExcessLabelText(const hbkDeviationRecord&) override { return text; }
    misc::hbString GetPointLabelText(const CalvexUtil::hbkPointLabel&) override { return text; }
    misc::hbString GetDistanceLabelText(const CalvexUtil::hbkDistanceLabel&) override { return text; }
    void DrawLabel(const Point& anchor, const Point& direction, const Point& dragOffset,
                   const CalvexUtil::hbkLabelStyle& style, const misc::hbString& labelText, Point& boxMin,
                   Point& boxMax) override {
        anchors.push_back(anchor);
        if (drawWhole)
            hbkLabelHandler::DrawLabel(anchor, direction, dragOffset, style, labelText, boxMin, boxMax);
    }
    void DrawLeaderLine(const Point& start, const Point& end, const CalvexUtil::hbkLabelStyle& style) override {
        leaderEnds.push_back(end);
        hbkLabelHandler::DrawLeaderLine(start, end, style);
    }
    misc::hbString text{L"ABCDE;FG;"};  // two lines, the longest of 5 characters
    bool drawWhole = true;
    std::vector<Point> anchors, leaderEnds;
};

constexpr int kW = 160, kH = 120;  // the test fixture's surface

hbkDeviationRecord SpotAt(float x, float z) { return labeltest::Spot(x, 0, z); }

void ExpectNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "y " << actual.y;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "x " << actual.x;
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

class LabelDrawing : public CalvexTest::hbGLTestFixture, public CalvexUtil::hbGLFunctions {
protected:
    void SetUp() override {
        hbGLTestFixture::SetUp();
        A().MakeCurrent();
        selected.emplace();
        handler.SetShowGougeLabels(true);
        handler.SetShowExcessLabels(true);
    }
    void TearDown() override {
        selected.reset();
        hbGLTestFixture::TearDown();
    }
    // One pixel per unit: world (x, y, z) shows at window (x, z), depth from y; grey 100 behind.
    void BeginFrame() const {
        glViewport(0, 0, kW, kH);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kW, 0, kH, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(-90, 1, 0, 0);
        glClearColor(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    CalvexTest::hbColourImage Frame(const std::string& name) {
        glFinish();
        CalvexTest::hbColourImage image = A().ReadColour();
        CalvexTest::SaveFramePng(image, name);
        return image;
    }
    static int Grey(const CalvexTest::hbColourImage& image, float x, float y) {
        return image.At(static_cast<int>(x), static_cast<int>(y)).r;
    }
    // The size of the default box of TestLabels' text from the font metrics.
    static Point BoxSize() {
        const auto metrics = CalvexUtil::hbGLText(nullptr, 12).QueryTextMetrics();
        const float width = static_cast<float>(metrics.averageCharWidth * 5) + 16;
        const float height = static_cast<float>(static_cast<int>(2 * 0.8f * static_cast<float>(metrics.height)) -
                                                metrics.descent) +
                             16;
        return {width, height, 0};
    }

    std::optional<CalvexUtil::hbGLContextWrapper> selected;
    SpotsEngine engine;
    TestLabels handler{&engine};
};

TEST_F(LabelDrawing, TheBoxRectangleComesFromTheFontMetricsAndItsFillIsEightyPercentWhite) {
    engine.gouges = {SpotAt(20, 20)};
    BeginFrame();
    handler.Draw();
    const auto frame = Frame("label_box");
    ASSERT_EQ(handler.GetGougeLabels().size(), 1u);
    const CalvexUtil::hbkDeviationLabel& label = handler.GetGougeLabels()[0];
    const Point size = BoxSize();
    // The label point is the anchor's window point moved 30 pixels along the projected +z.
    EXPECT_NEAR(label.boxMin.x, 20, 1e-3);
    EXPECT_NEAR(label.boxMin.y, 50, 1e-3);
    EXPECT_NEAR(label.boxMax.x, 20 + size.x, 1e-3);
    EXPECT_NEAR(label.boxMax.y, 50 + size.y, 1e-3);
    EXPECT_NEAR(label.boxMin.z, 0.5, 1e-6);
    // (255, 249, 249) at alpha 51 over grey 100: 0.8 x colour + 0.2 x 100 (the right margin,
    // no text there).
    const float marginX = label.boxMax.x - 4, middleY = (label.boxMin.y + label.boxMax.y) / 2;
    const auto fill = frame.At(static_cast<int>(marginX), static_cast<int>(middleY));
    EXPECT_NEAR(fill.r, 0.8 * 255 + 20, 1.5);
    EXPECT_NEAR(fill.g, 0.8 * 249 + 20, 1.5);
    // The shadow right of the box: black, alpha 0.6 at the box and 1 outside: the grey darkened.
    const int shadow = Grey(frame, label.boxMax.x + 4, middleY);
    EXPECT_GT(shadow, 55);
    EXPECT_LT(shadow, 95);
    // Text pixels are dark red over the box: 0.8 x (204, 51, 51) + 0.2 x the fill.
    int textPixels = 0;
    for (int y = static_cast<int>(label.boxMin.y) + 2; y < static_cast<int>(label.boxMax.y) - 2; ++y)
        for (int x = static_cast<int>(label.boxMin.x) + 2; x < static_cast<int>(label.boxMax.x) - 2; ++x) {
            const auto p = frame.At(x, y);
            textPixels += p.r > 150 && p.g < 120 ? 1 : 0;
        }
    EXPECT_GT(textPixels, 20);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(LabelDrawing, ABoxIsPushedInAtTheLeftAndBottomAndOneTooWideIsAlignedRight) {
    BeginFrame();
    CalvexUtil::hbkLabelStyle style;
    style.viewportMargins[0] = 5;   // top
    style.viewportMargins[1] = 10;  // right
    style.viewportMargins[2] = 15;  // bottom
    style.viewportMargins[3] = 20;  // left
    const struct {
        const char* name;
        Point lowerLeft;
        float width, height;
        Point expected;  // lower left afterwards
    } cases[] = {
        {"inside", {40, 40, 0.5f}, 50, 30, {40, 40, 0.5f}},
        {"out at the left", {-30, 40, 0.5f}, 50, 30, {20, 40, 0.5f}},
        {"out at the bottom", {40, 3, 0.5f}, 50, 30, {40, 15, 0.5f}},
        {"on the left edge exactly", {20, 40, 0.5f}, 50, 30, {20, 40, 0.5f}},
        {"out at the right", {120, 40, 0.5f}, 50, 30, {100, 40, 0.5f}},
        {"out at the top", {40, 100, 0.5f}, 50, 30, {40, 85, 0.5f}},
        {"wider than the area: its right edge on the right", {30, 40, 0.5f}, 200, 30, {-50, 40, 0.5f}},
        {"higher than the area: its top on the top", {30, 0, 0.5f}, 50, 200, {30, -85, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Point ll = c.lowerLeft, ul(ll.x, ll.y + c.height, ll.z), ur(ll.x + c.width, ll.y + c.height, ll.z),
              lr(ll.x + c.width, ll.y, ll.z);
        handler.KeepLabelInViewport(ll, ur, ul, lr, style);
        EXPECT_EQ(ll, c.expected);
        EXPECT_EQ(ur, Point(c.expected.x + c.width, c.expected.y + c.height, 0.5f));
        EXPECT_EQ(ul, Point(c.expected.x, c.expected.y + c.height, 0.5f));
        EXPECT_EQ(lr, Point(c.expected.x + c.width, c.expected.y, 0.5f));
    }

    // Drawn: a spot at the left edge and one below the window.
    engine.gouges = {SpotAt(-40, 20), SpotAt(60, -80)};
    handler.Draw();
    Frame("label_pushed_in");
    EXPECT_EQ(handler.GetGougeLabels()[0].boxMin.x, 0.0f);
    EXPECT_EQ(handler.GetGougeLabels()[1].boxMin.y, 0.0f);
}

TEST_F(LabelDrawing, TheLeaderEndsAtTheNearerLowerCornerAndSwitchesAfterADragAcrossTheAnchor) {
    engine.gouges = {SpotAt(60, 20)};
    BeginFrame();
    handler.Draw();
    const Point size = BoxSize();
    ASSERT_EQ(handler.leaderEnds.size(), 1u);
    ExpectNear(handler.leaderEnds[0], Point(60, 50, 0.5f));  // lower left, above the anchor
    // Dragged 80 pixels to the left: the anchor is now nearer the box's lower right corner.
    handler.GetLabelHead(CalvexUtil::hbkGougeLabelKind, 0).dragOffset = Point(-80, 0, 0);
    BeginFrame();
    handler.Draw();
    Frame("label_leader_after_drag");
    ASSERT_EQ(handler.leaderEnds.size(), 2u);
    ExpectNear(handler.leaderEnds[1], Point(size.x, 50, 0.5f));  // pushed in to x 0, its lower right
}

TEST_F(LabelDrawing, ClipPlanesZeroAndOneDoNotCutALabelAndStayOnAfterThePass) {
    engine.gouges = {SpotAt(20, 20)};
    BeginFrame();
    const double everything[4] = {0, 0, 0, -1};  // clips every point
    glClipPlane(GL_CLIP_PLANE0, everything);
    glClipPlane(GL_CLIP_PLANE1, everything);
    glEnable(GL_CLIP_PLANE0);
    glEnable(GL_CLIP_PLANE1);
    handler.Draw();
    const auto frame = Frame("label_with_clip_planes");
    const CalvexUtil::hbkDeviationLabel& label = handler.GetGougeLabels()[0];
    EXPECT_NEAR(Grey(frame, label.boxMax.x - 4, (label.boxMin.y + label.boxMax.y) / 2), 0.8 * 255 + 20, 1.5);
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE0));
    EXPECT_TRUE(glIsEnabled(GL_CLIP_PLANE1));
}

TEST_F(LabelDrawing, APassDrawsTheThousandGougeAndThousandExcessEntriesNearestTheBack) {
    handler.drawWhole = false;  // count only
    for (int i = 0; i < 1500; ++i)
        engine.gouges.push_back(SpotAt(static_cast<float>(i), 1));
    for (int i = 0; i < 1200; ++i)
        engine.excess.push_back(SpotAt(static_cast<float>(i), 2));
    BeginFrame();
    handler.Draw();  // the first pass makes the labels: the earliest spot ends at the back
    ASSERT_EQ(handler.anchors.size(), 2000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(handler.anchors[static_cast<std::size_t>(i)], Point(static_cast<float>(i), 0, 1)) << i;
    // A label not reported any more draws nothing but still takes its place in the budget.
    engine.gouges.erase(engine.gouges.begin() + 10);
    handler.anchors.clear();
    handler.Draw();
    std::size_t gouges = 0;
    for (const Point& anchor : handler.anchors)
        gouges += anchor.z == 1 ? 1 : 0;
    EXPECT_EQ(gouges, 999u);
    EXPECT_EQ(handler.anchors.size() - gouges, 1000u);
}

TEST_F(LabelDrawing, AnEmptyTextDrawsNothingAndOnlyNonEmptyPiecesAreLines) {
    handler.text = misc::hbString(L";;");
    engine.gouges = {SpotAt(60, 20)};
    BeginFrame();
    handler.Draw();
    EXPECT_TRUE(handler.leaderEnds.empty());
    EXPECT_EQ(handler.CountTextLines(misc::hbString(L";;")).lines, 0);
    const auto count = handler.CountTextLines(misc::hbString(L"ab;;cdef;g"));
    EXPECT_EQ(count.lines, 3);
    EXPECT_EQ(count.longest, 4);
}

// The GL state the labels change, read back.
struct GLState {
    bool blend, lighting, texture, clip0, clip1, depthTest;
    int blendSource, blendDestination, depthFunc, depthMask, polygonMode;
    float lineWidth, pointSize;
    bool operator==(const GLState&) const = default;
};

class LabelGLState : public LabelDrawing {
protected:
    GLState Read() const {
        int ints[5] = {};
        glGetIntegerv(0x0BE1, &ints[0]);  // GL_BLEND_SRC
        glGetIntegerv(0x0BE0, &ints[1]);  // GL_BLEND_DST
        glGetIntegerv(0x0B74, &ints[2]);  // GL_DEPTH_FUNC
        glGetIntegerv(0x0B72, &ints[3]);  // GL_DEPTH_WRITEMASK
        int modes[2] = {};
        glGetIntegerv(0x0B40, modes);     // GL_POLYGON_MODE
        float widths[2] = {};
        glGetFloatv(0x0B21, &widths[0]);  // GL_LINE_WIDTH
        glGetFloatv(0x0B11, &widths[1]);  // GL_POINT_SIZE
        return {glIsEnabled(GL_BLEND) != 0,        glIsEnabled(GL_LIGHTING) != 0,     glIsEnabled(GL_TEXTURE_2D) != 0,
                glIsEnabled(GL_CLIP_PLANE0) != 0,  glIsEnabled(GL_CLIP_PLANE1) != 0,  glIsEnabled(GL_DEPTH_TEST) != 0,
                ints[0],
                ints[1],
                ints[2],
                ints[3],
                modes[0],
                widths[0],
                widths[1]};
    }
    void ChangeEverything() const {
        glEnable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_CLIP_PLANE0);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glLineWidth(3);
        glPointSize(2);
    }
};

TEST_F(LabelGLState, APassLeavesTheGLStateAsItFoundItAlsoWhenAnErrorEndsIt) {
    engine.gouges = {SpotAt(20, 20)};
    BeginFrame();
    ChangeEverything();
    const GLState before = Read();
    handler.Draw();
    EXPECT_EQ(Read(), before);

    // A point label whose normal is zero cannot be drawn: 2189 leaves the pass.
    labeltest::ScriptedPicker picker;
    picker.surface = Point(40, 0, 40);
    labeltest::ScriptClick(engine, 1, labeltest::PointInfo(Point(40, 0, 40), Point(0, 0, 0)));
    hbkPoint3f position;
    int32_t index = -1;
    ASSERT_EQ(handler.SelectAt(picker, 40, 40, position, index), 1);
    try {
        handler.Draw();
        FAIL() << "no error";
    } catch (const hbcadcamException& error) {
        EXPECT_EQ(error.GetCode(), 2189);
    }
    EXPECT_EQ(Read(), before);
    int depth = -1;
    glGetIntegerv(0x0BB0, &depth);  // GL_ATTRIB_STACK_DEPTH
    EXPECT_EQ(depth, 0);
}

} // namespace
