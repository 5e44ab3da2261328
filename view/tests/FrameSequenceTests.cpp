// The frame sequence against the recording engine: the engine calls of one frame in order,
// the busy and re-entry guards, the draw progress, the abort, the light set-up by GL version
// and the failure report.
#include <gtest/gtest.h>

#include <cstring>

#include "render/hbGLFunctionTableRegistry.h"
#include "render/hbGLLoader.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using Calls = std::vector<std::string>;

// A typical test here opens the view, adjusts the document and paints through FrameCalls, whose
// result is the list of engine calls of that one frame. GetCalls narrows the same record to the
// named functions, so a test can pin the order of a few calls without repeating the whole frame.
class FrameSequence : public ViewTest {};

// With no targets and no reflection the frame is these eight calls. The progress handler is
// registered before anything else and unregistered with null right after the display is drawn. The
// query for the section plane comes later because it belongs to the overlay pass, so it is still
// expected in frames whose drawing failed or was aborted.
TEST_F(FrameSequence, KindZeroAsksTheEngineToDrawItsDisplayBetweenTheSwitches) {
    OpenView();
    EXPECT_EQ(FrameCalls(), (Calls{"SetProgressHandler(ptr)", "SetShowTool(false)", "SetTargetVisible(false, -1)",
                                   "SetDrawFlag(true)", "SetReflectionPass(true)", "UpdateDisplay()",
                                   "SetProgressHandler(null)", "GetPrimarySectionPlane()"}));
    EXPECT_EQ(surface->swaps, 1);
    EXPECT_EQ(view->drawDepth, 0);
}

// The targets are inserted as 2 and then 0 but reach the engine as 0 and then 2, so the order
// comes from the ids and not from insertion. The call with -1 comes ahead of them and carries
// showTarget. SetVisible works on the current id, which is why target 2 is visible and target 0 is
// not.
TEST_F(FrameSequence, DocumentSwitchesAndTargetsGoToTheEngineInAscendingIdOrder) {
    OpenView();
    Document().showTool = true;
    Document().showTarget = true;
    Document().showStock = false;
    TargetParameters& targets = Document().targetParameters;
    targets.Insert(2, 0, 0, 0, 0, 0, 1);
    targets.Insert(0, 0, 0, 0, 0, 0, 1);
    targets.SetCurrentId(2);
    targets.SetVisible(true);
    // Changing the document must not touch the engine by itself; the switches are carried over
    // when the next frame is painted.
    EXPECT_EQ(engine.GetCalls({"SetShowTool", "SetTargetVisible", "SetDrawFlag"}), Calls{});
    FrameCalls();
    EXPECT_EQ(engine.GetCalls({"SetShowTool", "SetTargetVisible", "SetDrawFlag"}),
              (Calls{"SetShowTool(true)", "SetTargetVisible(true, -1)", "SetTargetVisible(false, 0)",
                     "SetTargetVisible(true, 2)", "SetDrawFlag(false)"}));
}

// SetReflectionPass(false) opens the mirrored pass and SetReflectionPass(true) the normal one,
// which is also the value a frame without reflection uses. Both label switches go off before the
// mirrored UpdateDisplay. The progress handler spans both passes, so it is registered and
// unregistered once.
TEST_F(FrameSequence, FloorReflectionDrawsTheContentTwiceMirrorFirst) {
    OpenView();
    Document().useFloorReflection = true;
    EXPECT_EQ(FrameCalls(),
              (Calls{"SetProgressHandler(ptr)", "SetShowTool(false)", "SetTargetVisible(false, -1)", "SetDrawFlag(true)",
                     "SetReflectionPass(false)", "SetLabelSwitchA(false)", "SetLabelSwitchB(false)", "UpdateDisplay()",
                     "SetReflectionPass(true)", "UpdateDisplay()", "SetProgressHandler(null)",
                     "GetPrimarySectionPlane()"}));
}

TEST_F(FrameSequence, TransparencyReplacesOnlyTheAlphaOfTheWorkpieceColourOnEveryFrame) {
    OpenView();
    Document().useTransparency = true;
    Document().transparencyAlpha = 0.25f;
    // The second round shows that the colour is read from the engine again and not kept from the
    // first frame. The engine answers an alpha of 1.0 and gets back 0.25 with red, green and blue
    // untouched. The chosen values are exact binary fractions, so the recorded text has no
    // rounding in it.
    for (int frameNumber = 0; frameNumber < 2; ++frameNumber) {
        engine.AnswerOutputs("GetWorkpieceColor", 0.5f, 0.75f, 0.125f, 1.0f);
        FrameCalls();
        EXPECT_EQ(engine.GetCalls({"GetWorkpieceColor", "SetWorkpieceColor"}),
                  (Calls{"GetWorkpieceColor()", "SetWorkpieceColor(0.5, 0.75, 0.125, 0.25)"}))
            << "frame " << frameNumber;
    }
}

TEST_F(FrameSequence, ABusyDocumentSkipsThePaintAndTheNextPaintDraws) {
    OpenView();
    Document().busyCounter = 1;
    EXPECT_EQ(FrameCalls(), Calls{});
    // The flag stands at true after a skipped paint and at false after a paint that drew.
    EXPECT_TRUE(Document().drawCompleted);
    EXPECT_EQ(surface->swaps, 0);
    Document().busyCounter = 0;
    // Eight is the length of the plain frame, so the skipped paint has left nothing behind that
    // shortens or extends the next one.
    EXPECT_EQ(FrameCalls().size(), 8u);
    EXPECT_FALSE(Document().drawCompleted);
    EXPECT_EQ(surface->swaps, 1);
}

// The observer runs inside UpdateDisplay, in the middle of the outer frame, and tries both ways
// into painting. The guard is drawDepth, which is 1 at that moment and must be back at 0 when the
// outer frame ends, or later paints would be refused as well.
TEST_F(FrameSequence, APaintDuringAFrameReturnsAtOnce) {
    OpenView();
    // Starting at -1 tells an observer that did not run from one that ran and saw no context
    // switch, which gives 0.
    int makeCurrentsInside = -1;
    engine.SetObserver([&](const std::string& name) {
        if (name != "UpdateDisplay")
            return;
        const int before = surface->makeCurrents;
        EXPECT_EQ(view->drawDepth, 1);
        view->OnDraw();
        view->PaintFrame();
        makeCurrentsInside = surface->makeCurrents - before;
    });
    // A nested paint that got through would add its own calls to the eight of the outer frame.
    EXPECT_EQ(FrameCalls().size(), 8u);
    EXPECT_EQ(makeCurrentsInside, 0);  // not even the context was touched
    EXPECT_EQ(surface->swaps, 1);
    EXPECT_EQ(view->drawDepth, 0);
}

// The title is overwritten between the two frames; if the view set it again, the second check
// would find the preparation text. The delay, by contrast, is chosen anew per frame: 500 while the
// simulation rests and 10000 while it runs. The timer reset and the hide happen once in either
// frame, hence the two counts of 2.
TEST_F(FrameSequence, TheDrawProgressIsTitledOnceAndWaitsLongerWhileTheSimulationRuns) {
    OpenView();
    FrameCalls();
    EXPECT_EQ(progress.title.GetText(), L"Draw preparation ...");
    EXPECT_EQ(progress.showDelay, 500.0f);
    progress.title = misc::hbString(L"changed");
    frame.running = true;
    FrameCalls();
    EXPECT_EQ(progress.title.GetText(), L"changed");
    EXPECT_EQ(progress.showDelay, 10000.0f);
    EXPECT_EQ(progress.timerResets, 2);
    EXPECT_EQ(progress.hides, 2);
}

TEST_F(FrameSequence, AnAbortedDrawIsToldOnceAndHandsNoRefineRegionsOver) {
    OpenView();
    // The updater has to be running, otherwise the missing UpdateAutoRefineLayout call would prove
    // nothing about the abort.
    Document().viewUpdater.Start(0);
    engine.SetObserver([&](const std::string& name) {
        if (name == "UpdateDisplay" && engine.Count("UpdateDisplay") == 1)
            progress.aborted = true;
    });
    prompt.Expect(L"Aborted Draw");
    const Calls aborted = FrameCalls();
    EXPECT_EQ(prompt.shown.size(), 1u);
    // The view clears the flag once the user has been told; a flag left standing would abort the
    // following frame too.
    EXPECT_FALSE(progress.aborted);
    EXPECT_EQ(engine.GetCalls({"UpdateAutoRefineLayout"}), Calls{});
    EXPECT_EQ(aborted.back(), "GetPrimarySectionPlane()");  // the overlay pass follows
    EXPECT_EQ(surface->swaps, 1);  // overlays and the swap still happen

    // The second frame runs to its end, so the regions are handed over now, after the precision
    // has been asked for, and no further prompt appears.
    engine.Answer("GetPrecision", 0.5f);
    FrameCalls();
    EXPECT_EQ(prompt.shown.size(), 1u);
    const Calls refine = engine.GetCalls({"GetPrecision", "UpdateAutoRefineLayout"});
    // This is an assertion that stops the test, because the two elements are indexed below.
    ASSERT_EQ(refine.size(), 2u);
    EXPECT_EQ(refine[0], "GetPrecision()");
    // Searching backwards from position 0 is a test for the prefix: the call must start with a
    // list of regions, while the numbers in it are left open.
    EXPECT_EQ(refine[1].rfind("UpdateAutoRefineLayout([", 0), 0u);
    Document().viewUpdater.Stop();
}

// glGetString answers the version the test chooses; glLightModeli calls are counted.
const char* g_version = nullptr;
// These are globals because the lookup hands out plain function pointers, which cannot carry
// captured state. The counter is therefore set back to 0 for every case.
int g_lightModelCalls = 0;
const unsigned char* FakeGetString(unsigned int name) {
    return name == CalvexUtil::hbGLDefines::GL_VERSION ? reinterpret_cast<const unsigned char*>(g_version) : nullptr;
}
void CountingLightModeli(unsigned int, int) { ++g_lightModelCalls; }

// A version up to 1.1 and an empty version string lead to no light model call, while 1.2 and later
// lead to two. Text behind the number, such as a vendor name, must not disturb the comparison.
TEST_F(FrameSequence, TheTwoSidedModelAndSeparateSpecularNeedMoreThanOpenGL11) {
    struct Case {
        const char* version;
        int lightModelCalls;
    };
    for (const Case& c : {Case{"1.1 Mesa", 0}, Case{"1.2", 2}, Case{"4.5 (Compatibility Profile) Mesa", 2}, Case{"", 0}}) {
        g_version = c.version;
        g_lightModelCalls = 0;
        // The lookup is replaced before the view is built and its context made current, so the
        // functions loaded afterwards include the two fakes. Other names still go to the default
        // lookup, since SetupLighting needs real functions for the rest.
        CalvexUtil::SetGLSymbolLookup([](const char* name) -> CalvexUtil::hbGLProc {
            if (std::strcmp(name, "glGetString") == 0)
                return reinterpret_cast<CalvexUtil::hbGLProc>(&FakeGetString);
            if (std::strcmp(name, "glLightModeli") == 0)
                return reinterpret_cast<CalvexUtil::hbGLProc>(&CountingLightModeli);
            return CalvexUtil::DefaultGLSymbolLookup(name);
        });
        CCalvexApplicationSampleView fresh(*app, frame, *surface, progress);
        A().MakeCurrent();
        {
            CalvexUtil::hbGLContextWrapper lock;
            fresh.SetupLighting();
            // If the version were read again, the cases that began with 1.1 or an empty string
            // would now count two calls instead of none.
            g_version = "3.0";  // read once per view
            fresh.SetupLighting();
        }
        // SetupLighting ran twice, so the expected count doubles: 4 for 1.2 and 0 for 1.1.
        EXPECT_EQ(g_lightModelCalls, c.lightModelCalls * 2) << c.version;
        // An empty version string also counts as known, so it is not asked for again.
        EXPECT_TRUE(fresh.glVersionKnown);
        // The fake lookup is removed and the loaded tables are dropped together; a table still
        // holding the counting functions could otherwise be met by the next case or test.
        CalvexUtil::SetGLSymbolLookup({});
        CalvexUtil::hbGLFunctionTableRegistry::ForgetAllTables();
    }
}

// The text of the surface failure reaches the user unchanged, and a later paint neither calls the
// engine nor swaps.
TEST_F(FrameSequence, AContextThatCannotBeMadeIsToldAndTheViewStaysBlank) {
    surface->failure = L"wglCreateContext failed";
    prompt.Expect(L"wglCreateContext failed");
    view->SetupOpenGL();
    EXPECT_EQ(FrameCalls(), Calls{});
    EXPECT_EQ(surface->swaps, 0);
}

TEST_F(FrameSequence, ASecondSetupReusesTheContext) {
    view->SetupOpenGL();
    view->SetupOpenGL();
    EXPECT_EQ(surface->creations, 1);
}

// The depth of a matrix stack of the current context.
int StackDepth(unsigned int which) {
    CalvexUtil::hbGLFunctions gl;
    // The value stays at -1 if the query writes nothing, which fails the comparisons with 1.
    int depth = -1;
    gl.glGetIntegerv(which, &depth);
    return depth;
}
constexpr unsigned int kModelViewStackDepth = 0x0BA3;
constexpr unsigned int kProjectionStackDepth = 0x0BA4;

// An eye on the scene centre leaves a line of sight of length zero, which cannot be normalised.
// Three failing paints give one prompt, because a repeated paint would otherwise bring up a
// message box after every repaint. A frame that succeeds arms the report again, so the next
// failure makes the second prompt.
TEST_F(FrameSequence, AFrameThatFailsEveryTimeIsReportedOnceUntilAFrameSucceeds) {
    OpenView();
    Document().viewer.eyePosition = Document().viewer.sceneCenter;  // no line of sight: 2189
    prompt.Expect(L"normalize", hbPromptAnswer::Cancel);
    for (int i = 0; i < 3; ++i)
        view->PaintFrame();
    EXPECT_EQ(prompt.shown.size(), 1u);
    A().MakeCurrent();
    {
        CalvexUtil::hbGLContextWrapper lock;
        // A matrix stack of depth 1 holds nothing but its base matrix, so every push made by the
        // failed frames has been popped.
        EXPECT_EQ(StackDepth(kModelViewStackDepth), 1);
        EXPECT_EQ(StackDepth(kProjectionStackDepth), 1);
    }
    EXPECT_EQ(view->drawDepth, 0);

    Document().viewer.eyePosition = {70, 70, 70};
    // The good frame adds no prompt of its own; its effect shows in the failure that follows.
    view->PaintFrame();
    EXPECT_EQ(prompt.shown.size(), 1u);
    Document().viewer.eyePosition = Document().viewer.sceneCenter;
    prompt.Expect(L"normalize", hbPromptAnswer::Cancel);
    view->PaintFrame();
    EXPECT_EQ(prompt.shown.size(), 2u);
}

// SetDrawFlag comes before the display is drawn, so this failure ends the whole frame: no overlay
// pass and no swap. The handler must still be unregistered and the progress hidden on the way out,
// which makes SetProgressHandler(null) the last call.
TEST_F(FrameSequence, AFailureOutsideTheSceneContentUnregistersTheProgressAndRestoresTheStack) {
    OpenView();
    engine.ThrowOn("SetDrawFlag", 0, [] { throw std::runtime_error("switch refused"); });
    prompt.Expect(L"switch refused", hbPromptAnswer::Cancel);
    const Calls calls = FrameCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "SetProgressHandler(null)");
    EXPECT_EQ(progress.hides, 1);
    EXPECT_EQ(surface->swaps, 0);
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    EXPECT_EQ(StackDepth(kModelViewStackDepth), 1);
}

// Here the exception comes from UpdateDisplay, inside the scene content. It is caught there and
// reported, and the frame carries on with the overlays and the swap, unlike a failure in the
// switches before it. Transparency is on, and blending and face culling must both be off again
// afterwards, with both matrix stacks at their base.
TEST_F(FrameSequence, AFailureInTheSceneContentIsReportedAndTheFrameGoesOnWithTheStateRestored) {
    OpenView();
    Document().useTransparency = true;
    engine.ThrowOn("UpdateDisplay", 0, [] { throw misc::hbException(20001, misc::hbString(L"no display")); });
    prompt.Expect(L"no display", hbPromptAnswer::Cancel);
    const Calls calls = FrameCalls();
    EXPECT_EQ(calls.back(), "GetPrimarySectionPlane()");
    EXPECT_EQ(surface->swaps, 1);
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    CalvexUtil::hbGLFunctions gl;
    EXPECT_EQ(StackDepth(kModelViewStackDepth), 1);
    EXPECT_EQ(StackDepth(kProjectionStackDepth), 1);
    EXPECT_FALSE(gl.glIsEnabled(gl.GL_BLEND));
    EXPECT_FALSE(gl.glIsEnabled(gl.GL_CULL_FACE));
}

} // namespace
} // namespace viewtest
