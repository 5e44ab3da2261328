/*
 * Runs the view without a real window: a headless GL context serves as its surface, scripted hosts
 * answer for the application's surroundings, and a recording engine logs the calls it receives.
 * SetUp builds the application first, then the surface and the view that refer to it or to the
 * context. Tests call OpenView before they paint. TearDown goes the other way and frees what holds
 * GL names while the context is still current.
 */
#include "view/tests/ViewFixture.h"

#include "render/hbkStockHandler.h"

namespace viewtest {

// A refusal returns before any state changes. Otherwise the second flag tells a new context from
// one already there: two calls in a row return true, then false, and creations stays at 1.
hbViewContextSetup HeadlessSurface::CreateContext() {
    if (!failure.empty())
        return {false, false, misc::hbString(failure)};
    const bool created = !m_created;
    creations += created;
    m_created = true;
    m_context.MakeCurrent();
    return {true, created, {}};
}

bool HeadlessSurface::MakeCurrent() {
    if (!m_created)
        return false;
    ++makeCurrents;
    m_context.MakeCurrent();
    return true;
}

// The context belongs to the fixture and is just released here, so CreateContext can take it up
// again and count a new creation.
void HeadlessSurface::DestroyContext() {
    if (!m_created)
        return;
    m_created = false;
    CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
}

void ViewTest::SetUp() {
    CalvexTest::hbGLTestFixture::SetUp();
    app = std::make_unique<CCalvexApplicationSampleApp>(apptest::RuntimeFolder());
    app->SetHosts(prompt, frame, views, pump);
    // A settings file of the test's own, not the one other tests write meanwhile.
    Document().settingsFilePath = misc::hbString(apptest::MakeTemporaryFolder() + L"CalvexApplicationSample.ini");
    UseEngine(&engine);
    surface = std::make_unique<HeadlessSurface>(A());
    view = std::make_unique<CCalvexApplicationSampleView>(*app, frame, *surface, progress);
}

void ViewTest::TearDown() {
    // The view refers to the application and the surface, so it has to go before them.
    view.reset();
    if (app) {
        // The document's handlers may hold names of the context: they go while it is current.
        A().MakeCurrent();
        {
            CalvexUtil::hbGLContextWrapper lock;
            Document().sectionPlaneHandler.Reset();
            Document().stockHandler.Reset();
        }
        app->engineLoader.engine = nullptr;  // not the application's to free
        app.reset();
    }
    prompt.VerifyAllShown();
    CalvexTest::hbGLTestFixture::TearDown();
}

void ViewTest::OpenView() {
    view->SetupOpenGL();
    view->OnSize(kWidth, kHeight);
    // Drops the calls made by the setup, so a test's log starts with its own.
    engine.ClearCalls();
}

CalvexTest::hbColourImage ViewTest::Paint() {
    view->PaintFrame();
    A().MakeCurrent();
    return A().ReadColour();
}

std::vector<std::string> ViewTest::FrameCalls() {
    engine.ClearCalls();
    view->PaintFrame();
    return engine.GetCalls();
}

void ViewTest::MakeStockHandler() {
    A().MakeCurrent();
    CalvexUtil::hbGLContextWrapper lock;
    Document().stockHandler.Reset(new CalvexUtil::hbkStockHandler(
        app->GetEngine(), cadcam::hb3dBoundingBox<float>(cadcam::hbTPoint3d<float>(-20, -20, -10),
                                                         cadcam::hbTPoint3d<float>(20, 20, 10))));
}

} // namespace viewtest
