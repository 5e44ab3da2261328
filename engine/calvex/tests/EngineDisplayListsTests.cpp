// The engine's own display (UpdateDisplay) on a headless GL context: a frame sends only the
// groups changed since the last frame in its context (lists the test empties stay empty until
// a move changes their groups or InvalidateWorkpiece), each context keeps its own lists, a
// context made after another was destroyed gets everything, an aborted surface update draws
// the last frame, and a stock that is gone draws nothing.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbHeadlessGLContext.h"

namespace calvex_test {
namespace {

// Aborts the redraw's surface update.
class AbortingRedraw : public hbMotraxCalvexProgressHandler {
public:
    bool IsAborted() override { return operation == Redraw; }
    void SetRange(int32_t) override {}
    int32_t SetPosition(int32_t position) override { return position; }
    void SetOperation(int32_t value) override { operation = value; }
    int32_t operation = 0;
};

// A bar 100 x 20 x 20 seen from above, x -10 .. 110 over 240 pixels, y -10 .. 30 over 80.
class CalvexDisplayListsTest : public CalvexEngineTest {
protected:
    std::unique_ptr<CalvexTest::hbHeadlessGLContext> context = std::make_unique<CalvexTest::hbHeadlessGLContext>(240, 80);
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {100, 20, 20}, {}, {});
        engine.SetMoveTool({{FlatTool(3, 40), 0}});
        Current(*context);
    }
    void TearDown() override { CalvexTest::hbHeadlessGLContext::ReleaseCurrent(); }
    static void Current(CalvexTest::hbHeadlessGLContext& c) {
        c.MakeCurrent();
        glViewport(0, 0, 240, 80);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 110, -10, 30, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void Slot(float x) { engine.SimulateLinearMove(At(x, -10, -1), At(x, 30, -1)); }
    CalvexTest::hbColourImage Frame(CalvexTest::hbHeadlessGLContext& c, const char* name) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        engine.UpdateDisplay();
        glFinish();
        CalvexTest::hbColourImage image = c.ReadColour();
        CalvexTest::SaveFramePng(image, name);
        return image;
    }
    // Red of the pixel over (x, 10) of the bar's top.
    static int Red(const CalvexTest::hbColourImage& image, float x) {
        return image.At(static_cast<int32_t>((x + 10) * 2), 79 - 40).r;
    }
    // Every list name the context knows is compiled empty.
    static void EmptyEveryList() {
        for (GLuint name = 1; name < 20000; ++name)
            if (glIsList(name)) {
                glNewList(name, GL_COMPILE);
                glEndList();
            }
    }
};

TEST_F(CalvexDisplayListsTest, AFrameSendsOnlyTheGroupsChangedSinceTheLastFrame) {
    const CalvexTest::hbColourImage whole = Frame(*context, "display_lists_whole");
    EXPECT_GT(Red(whole, 10), 100);
    EXPECT_GT(Red(whole, 90), 100);
    EmptyEveryList();
    const CalvexTest::hbColourImage emptied = Frame(*context, "display_lists_emptied");
    EXPECT_EQ(Red(emptied, 10), 0) << "the frame draws the lists";
    EXPECT_EQ(Red(emptied, 90), 0);
    Slot(80);  // x 77 .. 83
    const CalvexTest::hbColourImage moved = Frame(*context, "display_lists_after_move");
    EXPECT_GT(Red(moved, 75.5f), 100) << "the groups the move changed are sent";
    EXPECT_EQ(Red(moved, 80), 0) << "the slot";
    EXPECT_EQ(Red(moved, 10), 0) << "the groups the move left alone are not sent again";
    engine.InvalidateWorkpiece();
    const CalvexTest::hbColourImage again = Frame(*context, "display_lists_invalidated");
    EXPECT_GT(Red(again, 10), 100);
    EXPECT_GT(Red(again, 90), 100);
    EXPECT_EQ(Red(again, 80), 0);
}

TEST_F(CalvexDisplayListsTest, EachContextKeepsItsOwnListsAndANewContextGetsEverything) {
    CalvexTest::hbHeadlessGLContext other(240, 80);
    Frame(*context, "display_lists_first_context");
    Current(other);
    Frame(other, "display_lists_second_context");
    Slot(50);
    for (CalvexTest::hbHeadlessGLContext* c : {context.get(), &other}) {
        Current(*c);
        const CalvexTest::hbColourImage image = Frame(*c, "display_lists_context_after_move");
        EXPECT_GT(Red(image, 10), 100);
        EXPECT_EQ(Red(image, 50), 0);
        EXPECT_GT(Red(image, 90), 100);
    }
    // the first context goes; one made afterwards (perhaps where it lay) is drawn whole
    CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
    context.reset();
    context = std::make_unique<CalvexTest::hbHeadlessGLContext>(240, 80);
    Current(*context);
    const CalvexTest::hbColourImage image = Frame(*context, "display_lists_new_context");
    EXPECT_GT(Red(image, 10), 100);
    EXPECT_EQ(Red(image, 50), 0);
    EXPECT_GT(Red(image, 90), 100);
}

TEST_F(CalvexDisplayListsTest, AnAbortedUpdateDrawsTheLastFrameAndANewStockReplacesIt) {
    Frame(*context, "display_lists_before_abort");
    Slot(50);
    AbortingRedraw progress;
    engine.SetProgressHandler(&progress);
    const CalvexTest::hbColourImage aborted = Frame(*context, "display_lists_aborted");
    engine.SetProgressHandler(nullptr);
    EXPECT_GT(Red(aborted, 50), 100) << "the last frame, without the slot";
    EXPECT_GT(Red(aborted, 10), 100);
    const CalvexTest::hbColourImage next = Frame(*context, "display_lists_after_abort");
    EXPECT_EQ(Red(next, 50), 0);
    EXPECT_GT(Red(next, 10), 100);
    // a smaller stock: the lists of the groups it lacks are gone
    engine.SetBoxStock({0, 0, 0}, {40, 20, 20}, {}, {});
    const CalvexTest::hbColourImage smaller = Frame(*context, "display_lists_smaller_stock");
    EXPECT_GT(Red(smaller, 10), 100);
    EXPECT_EQ(Red(smaller, 50), 0);
    EXPECT_EQ(Red(smaller, 90), 0);
    engine.ResetSimulation();
    const CalvexTest::hbColourImage none = Frame(*context, "display_lists_no_stock");
    EXPECT_EQ(Red(none, 10), 0);
}

} // namespace
} // namespace calvex_test
