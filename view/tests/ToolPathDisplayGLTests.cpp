// The tool-path display on the headless GL context: pixels of lines, arcs, a thread move and
// the ribbon, the state the forms leave, the list names over many frames, the mending of a
// failed compile, the arc trace, and every sample's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "foundation/hbTextConversion.h"
#include "foundation/hbcadcamException.h"
#include "nc/grammar/ncParserSpec.h"
#include "nc/hbNCFileInterpreter.h"
#include "render/hbGLContextWrapper.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"
#include "view/hbToolPathDisplay.h"
#include "view/hbToolPathGLSink.h"
#include "view/tests/ToolPathMoves.h"

using namespace CalvexUtil;
using viewtest::ArcMove;
using viewtest::LinearMove;
using viewtest::ThreadMove;

namespace {

// Passed to glGetIntegerv, this yields the name of the display list under construction, or 0 when
// none is open.
constexpr unsigned kListIndex = 0x0B33;
constexpr unsigned kPointSize = 0x0B11;
constexpr float kPi = 3.14159265358979f;

using Rgb = std::array<int, 3>;
// Comparisons are exact on 8-bit channels, so a pixel that mixes two of these colours matches none
// of them.
const Rgb kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlack{0, 0, 0};

// Drops the alpha channel, so comparisons through this function see red, green and blue alone. The
// compiling-frame test compares whole pixels and therefore calls image.At directly.
Rgb At(const CalvexTest::hbColourImage& image, int x, int y) {
    const auto p = image.At(x, y);
    return {p.r, p.g, p.b};
}

// Holds what a draw call needs from frame to frame: the path, the input that points at it, the
// list names and the sink. A test calls Use, sets the options, then calls BeginFrame before each
// drawing; the lists survive BeginFrame, which is what lets a later frame replay them.
class ToolPathDisplayGL : public CalvexTest::hbGLTestFixture, public hbGLFunctions {
protected:
    // Pixel (x, y) has its centre at (x + 0.5, y + 0.5) in model units; depth range -100 .. 100.
    void BeginFrame(double left = 0, double right = kWidth, double bottom = 0, double top = kHeight) {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // With the default box, a coordinate ending in .5 falls on a pixel centre: a line at y =
        // 10.5 colours row 10, and no rounding has to choose between two rows.
        glOrtho(left, right, bottom, top, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        // glClear obeys the depth write mask, so if a drawing left depth writes off, the depth
        // buffer would keep the previous frame's values here.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        // At equal depth the fragment drawn first stays. Order therefore matters where flat forms
        // in the plane z = 0 cross or touch.
        glDepthFunc(GL_LESS);
        // With lighting on, GL would compute the colours from normals and materials, and the exact
        // comparisons with the path's colours would fail.
        glDisable(GL_LIGHTING);
    }
    // The blended ribbon comes last, so it mixes with the lines and points already in the frame
    // and is depth-tested against them.
    void DrawAll() {
        DrawToolPathMoves(input, lists, sink);
        DrawToolPathPoints(input, lists, sink);
        DrawToolPathOrientations(input, lists, sink);
    }
    // Takes over the path and selects colour mode 1. It leaves the lists alone: a valid list would
    // go on replaying the old path, so a test that changes the path after drawing has to delete
    // the lists first, as the sample test does.
    void Use(std::deque<hbNCMoveRecord> path) {
        moves = std::move(path);
        // The input keeps only a pointer, so the records must live in the fixture's own member and
        // not in the parameter, which ends with this call.
        input.moves = &moves;
        input.toolColors = &toolColors;
        input.colorMode = 1;
    }
    // Whether a pixel within one of (x, y) has the colour (alpha is not compared: the path's
    // alpha is written as it is).
    static bool Near(const CalvexTest::hbColourImage& image, int x, int y, const Rgb& colour) {
        // Reads a block of three by three pixels, so (x, y) must lie at least one pixel inside the
        // image. One exact match is enough, which absorbs the rounding of slanted lines and arcs.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(image, x + dx, y + dy) == colour)
                    return true;
        return false;
    }
    // Probes the names 1 to upTo with glIsList. A list with a higher name goes uncounted, so upTo
    // must reach the highest name the test can have created.
    int LiveLists(unsigned upTo) {
        int live = 0;
        for (unsigned name = 1; name <= upTo; ++name)
            live += glIsList(name) ? 1 : 0;
        return live;
    }

    std::deque<hbNCMoveRecord> moves;
    std::vector<hbkColorRGB> toolColors{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    hbToolPathDisplayInput input;
    // Carries the list names and valid flags between frames; the same object has to go to the draw
    // calls and to DeleteToolPathDisplayLists.
    hbToolPathDisplayLists lists;
    hbToolPathGLSink sink;
};


// Both arcs run from (120.5, 60.5) to (80.5, 100.5) about (80.5, 60.5) with radius 40.
// Counter-clockwise that is the upper right quarter, whose middle is 80.5 + 28.3 = 108.8 across
// and 88.8 up, hence pixel (108, 88). Clockwise it is the other three quarters, through (40.5,
// 60.5) on the left and (52.2, 32.2) at the lower left.
TEST_F(ToolPathDisplayGL, ALineAnArcWithItsClockwiseTwinAndAThreadMoveInModeOneColours) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    auto rapid = LinearMove(120.5f, 60.5f, 0);
    rapid.cutting = false;
    // Returns to the arcs' common start, so that the clockwise arc begins where the
    // counter-clockwise one did.
    auto back = rapid;
    auto spindleStart = LinearMove(10.5f, 0, 30);
    // A linear move with a spindle angle draws nothing itself; it supplies the position and angle
    // from which the thread move turns.
    spindleStart.spindle = 0;
    const cadcam::hbTPoint3d<float> top(80.5f, 100.5f, 0), centre(80.5f, 60.5f, 0), normal(0, 0, 1);
    Use({LinearMove(20.5f, 10.5f, 0), LinearMove(140.5f, 10.5f, 0), rapid,
         ArcMove(hbNCMoveRecordType::CounterClockwiseCircular, top, centre, normal), back,
         ArcMove(hbNCMoveRecordType::ClockwiseCircular, top, centre, normal), spindleStart,
         ThreadMove({10.5f, 0, 30}, kPi / 2)});
    input.options.showMoves = true;
    BeginFrame();
    DrawToolPathMoves(input, lists, sink);
    glFinish();
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    const auto frame = A().ReadColour();
    CalvexTest::SaveFramePng(frame, "tool_path_line_arcs_thread");
    EXPECT_TRUE(Near(frame, 80, 10, kRed)) << "cutting line";
    // The middle of the rapid from (140.5, 10.5) to (120.5, 60.5) is (130.5, 35.5).
    EXPECT_TRUE(Near(frame, 130, 35, kBlue)) << "rapid";
    EXPECT_TRUE(Near(frame, 108, 88, kGreen)) << "counter-clockwise quarter";
    EXPECT_TRUE(Near(frame, 40, 60, kGreen)) << "clockwise three quarters";
    EXPECT_TRUE(Near(frame, 52, 32, kGreen)) << "clockwise three quarters";
    // The tool stays at y = 0, z = 30 while the stock turns a quarter about X. In the stock's
    // frame the tip runs on a circle of radius 30, seen along z as an upright line at x = 10.5
    // that passes y = 20. Drawn without the turn it would be a single spot at y = 0.
    EXPECT_TRUE(Near(frame, 10, 20, kRed)) << "thread move turned with the stock";
    // The arcs' centre stays empty: neither arc is joined to it by a radius.
    EXPECT_EQ(At(frame, 80, 60), kBlack);
    EXPECT_EQ(At(frame, 30, 100), kBlack);
    // The rapid joins the red line and the green arc but has a strip of its own: blue along
    // its whole length, no blend of the neighbours' colours at its ends.
    EXPECT_TRUE(Near(frame, 138, 15, kBlue)) << "rapid, next to the red line's end";
    // At y = 55.5 the rapid is at x = 122.5, five units short of the arc's start, where a colour
    // shared between strips would already show a mix of blue and green.
    EXPECT_TRUE(Near(frame, 123, 55, kBlue)) << "rapid, next to the arc's start";
    EXPECT_TRUE(Reports().empty());
}

// A full helix turn (arc sweep of 360 degrees, start and end in one direction from the axis)
// draws its whole turn; a spiral its growing radius.
TEST_F(ToolPathDisplayGL, AFullHelixTurnAndASpiralDrawTheirTurns) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    hbNCMoveRecord helix;
    helix.type = hbNCMoveRecordType::CounterClockwiseArcSweep;
    helix.arcCenter = {50.5f, 60.5f, 0};
    helix.arcNormal = {0, 0, 1};
    // The start and end differ only in z, so the two positions cannot tell a full turn from none;
    // the sweep angle has to.
    helix.sweepAngle = 360;
    helix.heightChange = -5;
    helix.position = {80.5f, 60.5f, -5};
    helix.toolIndex = 0;
    // From (130.5, 60.5) half a turn clockwise about (120.5, 60.5) while the radius grows
    // from 10 to 30: the spiral ends at (90.5, 60.5) through (120.5, 40.5 - ...) below.
    hbNCMoveRecord spiral = helix;
    spiral.type = hbNCMoveRecordType::ClockwiseArcSweep;
    spiral.arcCenter = {120.5f, 60.5f, 0};
    spiral.sweepAngle = 180;
    spiral.heightChange = 0;
    // The radius grows evenly with the angle: after 90 of the 180 degrees it is 10 + 20 / 2 = 20,
    // which puts the lowest checked point at (120.5, 40.5).
    spiral.radiusChange = 20;
    spiral.position = {90.5f, 60.5f, 0};
    Use({LinearMove(80.5f, 60.5f, 0), helix, LinearMove(130.5f, 60.5f, 0), spiral});
    input.options.showMoves = true;
    BeginFrame();
    DrawToolPathMoves(input, lists, sink);
    glFinish();
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    const auto frame = A().ReadColour();
    CalvexTest::SaveFramePng(frame, "tool_path_helix_spiral");
    EXPECT_TRUE(Near(frame, 50, 90, kGreen)) << "helix, top";
    EXPECT_TRUE(Near(frame, 20, 60, kGreen)) << "helix, left";
    EXPECT_TRUE(Near(frame, 50, 30, kGreen)) << "helix, bottom";
    // At 45 degrees the circle of radius 30 passes (50.5 + 21.2, 60.5 + 21.2), which is pixel (71,
    // 81).
    EXPECT_TRUE(Near(frame, 71, 81, kGreen)) << "helix, upper right";
    EXPECT_EQ(At(frame, 50, 60), kBlack);
    // The spiral runs below its centre (clockwise from the right), 20 units down at the
    // bottom, and never above it.
    EXPECT_TRUE(Near(frame, 120, 40, kGreen)) << "spiral, bottom";
    // A spiral turned the wrong way round would pass here, 20 units above the centre.
    EXPECT_EQ(At(frame, 120, 80), kBlack);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ToolPathDisplayGL, TheRibbonBlendsWithoutWritingDepthAndLeavesBlendingOffAndDepthWritesOn) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    auto start = LinearMove(20.5f, 20.5f, 0);
    start.orientation = {0, 1, 0};
    auto end = LinearMove(100.5f, 20.5f, 0);
    end.orientation = {0, 1, 0};
    Use({start, end});
    input.options.showOrientations = input.options.showPoints = true;
    BeginFrame();
    DrawAll();
    glFinish();
    const auto frame = A().ReadColour();
    const auto depth = A().ReadDepth();
    CalvexTest::SaveFramePng(frame, "tool_path_ribbon");
    // The ribbon's red has alpha 0.2, and over black that leaves 0.2 * 255 = 51.
    EXPECT_EQ(At(frame, 60, 25), (Rgb{51, 0, 0}));
    // 1.0 is the cleared depth: the ribbon coloured this pixel without writing its depth.
    EXPECT_EQ(depth.At(60, 25), 1.0f);
    // Five units above the ribbon's upper edge, so a ribbon higher than ten units would show here.
    EXPECT_EQ(At(frame, 60, 35), kBlack);
    // The end point, four pixels wide, drawn without blending.
    EXPECT_EQ(At(frame, 99, 19), kRed);
    unsigned char mask = 0;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, 1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    float pointSize = 0;
    glGetFloatv(kPointSize, &pointSize);
    EXPECT_EQ(pointSize, 1.0f);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// The frame that compiles the three lists and a frame that only calls them draw the same
// pixels: the compile executes the list it made, not a second rendering of its commands.
TEST_F(ToolPathDisplayGL, TheCompilingFrameDrawsWhatTheListsDrawWhenCalled) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    std::deque<hbNCMoveRecord> path{LinearMove(10.5f, 10.5f, 0)};
    // Each round draws a row to the right, a half circle of radius 4 up to the next row, and that
    // row back to the left. Round 0 goes out at y = 10.5 and back at 18.5, where round 1 starts.
    for (int k = 0; k < 12; ++k) {
        const float y = 10.5f + 8.0f * static_cast<float>(k);
        auto line = LinearMove(70.5f, y, 0, k % 3);
        // The z component stays 1, so no orientation is zero and the ribbon can stand on each
        // move.
        line.orientation = {0.3f * static_cast<float>(k % 4), 0.2f, 1};
        path.push_back(line);
        auto arc = ArcMove(k % 2 ? hbNCMoveRecordType::ClockwiseCircular : hbNCMoveRecordType::CounterClockwiseCircular,
                           {70.5f, y + 8, 0}, {70.5f, y + 4, 0}, {0, 0, 1});
        arc.orientation = {0.1f, 0.4f * static_cast<float>(k % 3), 1};
        path.push_back(arc);
        path.push_back(LinearMove(10.5f, y + 8, 0, (k + 1) % 3));
    }
    for (int k = 0; k < 8; ++k) {
        hbNCMoveRecord sweep;
        sweep.type = k % 2 ? hbNCMoveRecordType::ClockwiseArcSweep : hbNCMoveRecordType::CounterClockwiseArcSweep;
        sweep.arcCenter = {40.5f, 50.5f, 0};
        sweep.arcNormal = {0, 0, 1};
        sweep.orientation = {0.2f * static_cast<float>(k % 3), 0, 1};
        // The sweeps grow from 300 to 580 degrees, so the later ones pass a full turn.
        sweep.sweepAngle = 300.0f + 40.0f * static_cast<float>(k);
        sweep.heightChange = 3;
        sweep.radiusChange = 2;
        sweep.toolIndex = k % 3;
        const hbkVector3 from = path.back().position;
        sweep.position = {from.x, from.y, from.z + 3};
        path.push_back(sweep);
    }
    auto spindleStart = LinearMove(100.5f, 20.5f, 5);
    spindleStart.spindle = 0;
    path.push_back(spindleStart);
    path.push_back(ThreadMove({110.5f, 30.5f, 25}, 7 * kPi));
    Use(path);
    input.options.showMoves = input.options.showOrientations = input.options.showPoints = true;
    BeginFrame(-20, 140, -10, 110);
    // The tilt makes the forms overlap at different depths, so a change in drawing order or depth
    // state would show in the pixels.
    glRotated(-35, 1, 0, 0);
    glRotated(25, 0, 0, 1);
    DrawAll();
    glFinish();
    const auto compiled = A().ReadColour();
    CalvexTest::SaveFramePng(compiled, "tool_path_compiling_frame");
    // Without three valid lists the second frame would compile again, and the comparison would say
    // nothing about replaying.
    ASSERT_TRUE(lists.valid[0] && lists.valid[1] && lists.valid[2]);
    BeginFrame(-20, 140, -10, 110);
    glRotated(-35, 1, 0, 0);
    glRotated(25, 0, 0, 1);
    DrawAll();
    glFinish();
    const auto called = A().ReadColour();
    int drawn = 0, differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            drawn += At(called, x, y) != kBlack ? 1 : 0;
            differing += compiled.At(x, y) == called.At(x, y) ? 0 : 1;
        }
    // Guards the comparison below, which two black frames would also pass.
    EXPECT_GT(drawn, 2000);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    EXPECT_TRUE(Reports().empty());
}

// Around a moving position each frame compiles anew, so this shows that the previous list is
// deleted every time and not merely forgotten.
TEST_F(ToolPathDisplayGL, AHundredFramesAroundAMovingPositionKeepOneListPerForm) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    Use(viewtest::StraightPath(200));
    input.options = {true, true, true, 3, 0};
    unsigned highest = 0;
    for (int frame = 0; frame < 100; ++frame) {
        input.options.currentMove = frame;
        BeginFrame();
        DrawAll();
        for (int k = 0; k < 3; ++k)
            highest = std::max(highest, lists.id[k]);
    }
    EXPECT_EQ(LiveLists(highest), 3);
    DeleteToolPathDisplayLists(lists, sink);
    EXPECT_EQ(LiveLists(highest), 0);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    EXPECT_TRUE(Reports().empty());
}

// The first ribbon segment is good and the second fails on the zero orientation, so the error
// strikes with a list open, a primitive begun and the blending state changed.
TEST_F(ToolPathDisplayGL, AFailedCompileLeavesNoListOpenNoListBehindAndTheStateAsBefore) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    auto broken = LinearMove(100.5f, 50.5f, 0);
    broken.orientation = {0, 0, 0};
    Use({LinearMove(20.5f, 50.5f, 0), LinearMove(60.5f, 50.5f, 0), broken});
    input.options.showOrientations = true;
    input.options.showMoves = true;
    BeginFrame();
    EXPECT_THROW(DrawToolPathOrientations(input, lists, sink), hbcadcamException);
    // Starts at -1, so the 0 expected below can only come from the query.
    int open = -1;
    glGetIntegerv(kListIndex, &open);
    EXPECT_EQ(open, 0);
    // Names start low here, so sixteen of them are enough to find a list left over from the failed
    // compile.
    EXPECT_EQ(LiveLists(16), 0);
    EXPECT_FALSE(lists.valid[hbToolPathDisplayLists::kOrientations]);
    unsigned char mask = 0;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, 1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    // The next frame draws the lines, which do not need the orientation.
    BeginFrame();
    DrawToolPathMoves(input, lists, sink);
    glFinish();
    EXPECT_EQ(At(A().ReadColour(), 80, 50), kRed);
}

// The arc's start, end and centre coincide, so it has no radius to draw with and is skipped. The
// last line still starts from the arc's stored position.
TEST_F(ToolPathDisplayGL, AnArcEndingOnItsAxisTracesOnceForAllMovesAndTheRestIsDrawn) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    Use({LinearMove(20.5f, 50.5f, 0), LinearMove(60.5f, 50.5f, 0),
         ArcMove(hbNCMoveRecordType::CounterClockwiseCircular, {60.5f, 50.5f, 0}, {60.5f, 50.5f, 0}, {0, 0, 1}),
         LinearMove(60.5f, 100.5f, 0)});
    input.options.showMoves = true;
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        BeginFrame();
        DrawToolPathMoves(input, lists, sink);
    }
    const std::string traced = ::testing::internal::GetCapturedStderr();
    // One trace for three frames: only the compile works out the arc, and the two later frames
    // replay its list.
    EXPECT_EQ(traced,
              "ZPS: Exception while polygonizing arc-toolpath: Can't simulate arcmove with endpoint on rotation-axis!\n");
    glFinish();
    const auto frame = A().ReadColour();
    EXPECT_EQ(At(frame, 40, 50), kRed);
    EXPECT_EQ(At(frame, 60, 80), kRed);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

// Every sample process definition, read with the embedded grammar table, drawn in all three
// forms and every colour mode without a GL error; the frame of mode 1 is saved.
TEST_F(ToolPathDisplayGL, EverySamplePathDrawsWithoutGLErrors) {
    A().MakeCurrent();
    hbGLContextWrapper wrapper;
    int samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HB_SOURCE_DIR) + "/samples")) {
        if (entry.path().extension() != ".nc")
            continue;
        ++samples;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        hbNCFileInterpreter job(misc::hbString(L"unused"), misc::hbString(L"unused"));
        job.memorySpec = embeddedParserSpec;
        job.memorySpecSize = static_cast<uint32_t>(embeddedParserSpecSize);
        ASSERT_TRUE(job.ParseFile(entry.path().wstring(), -0.1f, 0.1f, false));
        // Move 0 only gives a start position, so a drawing needs at least two moves.
        ASSERT_GT(job.moves.size(), 1u);
        cadcam::hbTPoint3d<float> low = job.moves[0].position, high = low;
        for (const auto& move : job.moves) {
            low = {std::min(low.x, move.position.x), std::min(low.y, move.position.y), 0};
            high = {std::max(high.x, move.position.x), std::max(high.y, move.position.y), 0};
        }
        // A tenth of the longer side, plus 1 so that glOrtho gets a box of non-zero size even when
        // the positions all coincide.
        const float margin = 0.1f * std::max(high.x - low.x, high.y - low.y) + 1;
        std::deque<hbNCMoveRecord> path(job.moves.begin(), job.moves.end());
        Use(std::move(path));
        input.turningRotaryAxis = static_cast<int32_t>(job.turningRotaryAxis);
        input.options = {true, true, true, 0, -1};
        for (int32_t mode = 0; mode < 8; ++mode) {
            SCOPED_TRACE(mode);
            input.colorMode = mode;
            // The colours are compiled into the lists; kept lists would replay the previous mode's
            // colours, or the previous sample's path.
            DeleteToolPathDisplayLists(lists, sink);
            BeginFrame(low.x - margin, high.x + margin, low.y - margin, high.y + margin);
            DrawAll();
            // The first call compiles the lists and this one replays them, so both ways are
            // checked for GL errors.
            DrawAll();
            glFinish();
            EXPECT_EQ(glGetError(), GL_NO_ERROR);
            if (mode == 1) {
                const auto frame = A().ReadColour();
                CalvexTest::SaveFramePng(frame, "tool_path_sample_" + name);
                int drawn = 0;
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x)
                        drawn += At(frame, x, y) == kBlack ? 0 : 1;
                EXPECT_GT(drawn, 0) << "nothing drawn";
            }
        }
        DeleteToolPathDisplayLists(lists, sink);
    }
    EXPECT_GT(samples, 0);
    EXPECT_TRUE(Reports().empty());
}

} // namespace
