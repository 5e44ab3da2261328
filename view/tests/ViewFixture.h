#pragma once
// The base of the view's frame tests: a headless context as the view's window, the
// application core with scripted hosts, the recording engine as the application's engine
// (the engine library's own engine in the tests that load it), the silent draw progress and
// the view. Frames are read back from the headless context and saved as PNG files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "render/hbkStockHandler.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"
#include "view/hbCalvexApplicationSampleView.h"

namespace viewtest {

// The view's window over a headless context; the failure text, when set, refuses the context.
class HeadlessSurface : public hbViewSurface {
public:
    explicit HeadlessSurface(CalvexTest::hbHeadlessGLContext& context) : m_context(context) {}
    hbViewContextSetup CreateContext() override;
    bool HasContext() const override { return m_created; }
    bool MakeCurrent() override;
    void ShowBackBuffer() override { ++swaps; }
    void DestroyContext() override;
    hbRefineWindows* GetRefineWindows() override { return refineWindows; }

    std::wstring failure;
    hbRefineWindows* refineWindows = nullptr;
    int swaps = 0;
    int makeCurrents = 0;
    int creations = 0;

private:
    CalvexTest::hbHeadlessGLContext& m_context;
    bool m_created = false;
};

// The frame host with a running flag.
class RunningFrame : public apptest::ScriptedFrame {
public:
    bool IsRunning() const override { return running; }
    bool running = false;
};

class ViewTest : public CalvexTest::hbGLTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The context made, the viewport set to the context's size, the engine log cleared.
    void OpenView();
    // One paint, then the whole colour buffer.
    CalvexTest::hbColourImage Paint();
    // The engine's log lines of one frame.
    std::vector<std::string> FrameCalls();
    CCalvexApplicationSampleDoc& Document() { return *app->GetDocument(); }
    // A stock handler over the application's engine with a box around the origin.
    void MakeStockHandler();
    // The engine used from now on (the recording engine by default).
    void UseEngine(hbMotraxCalvex* engine) { app->engineLoader.engine = engine; }

    apptest::ScriptedPrompt prompt;
    RunningFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    CalvexTesting::RecordingEngine engine;
    std::unique_ptr<CCalvexApplicationSampleApp> app;
    std::unique_ptr<HeadlessSurface> surface;
    hbSilentDrawProgress progress;
    std::unique_ptr<CCalvexApplicationSampleView> view;
};

} // namespace viewtest
