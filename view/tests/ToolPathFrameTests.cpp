// The tool path in the view's frame, on the headless context with the recording engine: the
// overlay pass draws the document's path in the move colours when the path is switched on,
// the range limits it, the lists are the document's and are deleted in the view's context.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "render/hbGLFunctions.h"
#include "view/tests/ToolPathMoves.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using CalvexUtil::hbToolPathDisplayLists;
using Point = cadcam::hbTPoint3d<float>;
using Rgb = std::array<int, 3>;
const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

class ToolPathFrame : public ViewTest, public CalvexUtil::hbGLFunctions {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        OpenView();
        CCalvexApplicationSampleDoc& document = Document();
        // Looking down on the plane z = 0 from above, +y up in the picture.
        document.viewer.eyePosition = {0, 0, 100};
        document.viewer.sceneCenter = {0, 0, 0};
        document.viewer.upDirection = {0, 1, 0};
        document.sceneBoxMin = {-40, -30, -5};
        document.sceneBoxMax = {40, 30, 5};
        document.showToolPath = true;
        document.showMoves = true;
        document.showPoints = false;
        document.showOrientations = false;
        document.toolPathColorMode = 1;  // move type: cutting red, rapids blue, arcs green
        // A rapid along y = -20 (blue), a cut up along x = 20 (red) and a half circle of radius 10
        // about (0, 10) from (10, 10) to (-10, 10) (green).
        CalvexUtil::hbNCMoveRecord rapid = LinearMove(20, -20, 0);
        rapid.cutting = false;
        CalvexUtil::hbNCMoveRecord start = LinearMove(-20, -20, 0);
        start.cutting = false;
        Document().GetInterpreter().moves = {start, rapid, LinearMove(20, 0, 0), LinearMove(10, 10, 0),
                                             ArcMove(CalvexUtil::hbNCMoveRecordType::CounterClockwiseCircular,
                                                     {-10, 10, 0}, {0, 10, 0}, {0, 0, 1})};
        // The window position of each probe, taken in the frame with its own matrices.
        view->SetFrameCaptureHook([this](const hbFrameImage&) {
            GLdouble model[16], projection[16];
            GLint viewport[4];
            glGetDoublev(GL_MODELVIEW_MATRIX, model);
            glGetDoublev(GL_PROJECTION_MATRIX, projection);
            glGetIntegerv(GL_VIEWPORT, viewport);
            for (std::size_t k = 0; k < probes.size(); ++k) {
                GLdouble x = 0, y = 0, z = 0;
                gluProject(probes[k].x, probes[k].y, probes[k].z, model, projection, viewport, &x, &y, &z);
                windows[k] = {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
            }
        });
    }
    // Whether a pixel within one of probe k has the colour.
    bool Shows(const CalvexTest::hbColourImage& image, std::size_t k, const Rgb& colour) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const auto p = image.At(windows[k][0] + dx, windows[k][1] + dy);
                if (Rgb{p.r, p.g, p.b} == colour)
                    return true;
            }
        return false;
    }

    // On the rapid, on the cut, on the top of the half circle.
    std::array<Point, 3> probes{Point(0, -20, 0), Point(20, -10, 0), Point(0, 20, 0)};
    std::array<std::array<int, 2>, 3> windows{};
};

TEST_F(ToolPathFrame, ThePathShowsInTheMoveColoursOnlyWhileItIsSwitchedOn) {
    const CalvexTest::hbColourImage image = Paint();
    CalvexTest::SaveFramePng(image, "view_tool_path_frame");
    EXPECT_TRUE(Shows(image, 0, kBlue));
    EXPECT_TRUE(Shows(image, 1, kRed));
    EXPECT_TRUE(Shows(image, 2, kGreen));
    EXPECT_TRUE(Document().toolPathLists.valid[hbToolPathDisplayLists::kMoves]);

    Document().showToolPath = false;
    const CalvexTest::hbColourImage off = Paint();
    CalvexTest::SaveFramePng(off, "view_tool_path_frame_off");
    for (std::size_t k = 0; k < probes.size(); ++k)
        EXPECT_FALSE(Shows(off, k, kRed) || Shows(off, k, kBlue) || Shows(off, k, kGreen)) << "probe " << k;
}

TEST_F(ToolPathFrame, ToPositionDrawsTheMovesUpToTheCurrentOne) {
    Document().pathRange = 1;
    Document().currentMove = 2;  // the rapid and the cut; the arc (move 4) is still to come
    const CalvexTest::hbColourImage image = Paint();
    CalvexTest::SaveFramePng(image, "view_tool_path_to_position");
    EXPECT_TRUE(Shows(image, 0, kBlue));
    EXPECT_TRUE(Shows(image, 1, kRed));
    EXPECT_FALSE(Shows(image, 2, kGreen));
    // Compiled anew every frame: the list is the document's but not valid.
    EXPECT_FALSE(Document().toolPathLists.valid[hbToolPathDisplayLists::kMoves]);

    Document().currentMove = 4;
    EXPECT_TRUE(Shows(Paint(), 2, kGreen));
}

TEST_F(ToolPathFrame, TheListsAreDeletedInTheViewsContextAndCompiledAgainAtTheNextFrame) {
    Document().showPoints = true;
    Document().showOrientations = true;
    Paint();
    // List 3 flagged with the name 0: no call for it, and it ends invalid too.
    Document().toolPathLists.valid[3] = true;
    Document().toolPathLists.id[3] = 0;
    const hbToolPathDisplayLists before = Document().toolPathLists;
    A().MakeCurrent();
    {
        CalvexUtil::hbGLContextWrapper lock;
        for (int k : {0, 1, 2})
            EXPECT_TRUE(glIsList(before.id[k])) << k;
    }
    view->DeleteToolPathLists(Document().toolPathLists);
    A().MakeCurrent();
    {
        CalvexUtil::hbGLContextWrapper lock;
        for (int k = 0; k < hbToolPathDisplayLists::kCount; ++k) {
            EXPECT_FALSE(Document().toolPathLists.valid[k]) << k;
            EXPECT_EQ(Document().toolPathLists.id[k], hbToolPathDisplayLists::kNoList) << k;
            if (hbToolPathDisplayLists::IsList(before.id[k])) {
                EXPECT_FALSE(glIsList(before.id[k])) << k;
            }
        }
    }
    EXPECT_TRUE(Shows(Paint(), 1, kRed));
    EXPECT_TRUE(Document().toolPathLists.valid[hbToolPathDisplayLists::kMoves]);
}

TEST_F(ToolPathFrame, WithNoContextCurrentThePathCompilesNothingAndTheNextFrameCompilesIt) {
    // Asked with no context current (GL gives no list names then): no error, no list.
    const hbToolPathDisplayLists before = Document().toolPathLists;
    CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
    EXPECT_NO_THROW(view->DrawToolPath(Document()));
    for (int k = 0; k < hbToolPathDisplayLists::kCount; ++k) {
        EXPECT_FALSE(Document().toolPathLists.valid[k]) << k;
        EXPECT_EQ(Document().toolPathLists.id[k], before.id[k]) << k;
    }
    const CalvexTest::hbColourImage image = Paint();
    EXPECT_TRUE(Shows(image, 1, kRed));
    EXPECT_TRUE(Document().toolPathLists.valid[hbToolPathDisplayLists::kMoves]);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ToolPathFrame, AFailingPathLeavesTheFrameToTheFrameReportAndTheNextFrameTriesAgain) {
    // The ribbon needs the tool orientation: a zero one (2189) ends the frame, which is
    // reported once; the list is not left open or valid.
    Document().showOrientations = true;
    Document().GetInterpreter().moves[2].orientation = {0, 0, 0};
    prompt.Expect(L"normalize", hbPromptAnswer::Cancel);
    view->PaintFrame();
    view->PaintFrame();
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(view->drawDepth, 0);
    EXPECT_FALSE(Document().toolPathLists.valid[hbToolPathDisplayLists::kOrientations]);
    EXPECT_EQ(Document().toolPathLists.id[hbToolPathDisplayLists::kOrientations], 0u);
    Document().showOrientations = false;
    EXPECT_TRUE(Shows(Paint(), 1, kRed));
}

} // namespace
} // namespace viewtest
