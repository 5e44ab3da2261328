/*
 * Runs the real main frame with the engine and an opened job for each test, and hands the test the
 * pictures it draws. SetUp creates the application before the frame that refers to it, then
 * installs a hook that stores each captured image and raises a counter. Waiting for a picture
 * means serving the event loop until that counter moves, which is also how Frame() knows its
 * repaint has arrived. The pixel helpers read the stored image, whose first row is the bottom one.
 * TearDown lets the window go before the application.
 */
#include "view/wx/tests/ProgramViewFixture.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/wx/hbMainFrame.h"
#include "render/hbkStockHandler.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/wx/tests/CanvasAccess.h"
#include "view/wx/tests/WxTestSupport.h"

namespace viewwxtest {

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock and before any event is served, so one that already
    // holds returns true at once, even with a limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

Rgb At(const hbFrameImage& image, int x, int y) {
    // Four bytes per pixel, rows without padding: in an image 480 wide, (2, 1) starts at byte (480
    // + 2) * 4 = 1928. The caller keeps x and y inside the image.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

// With a height of 360, client row 0 is GL row 359.
Rgb AtClient(const hbFrameImage& image, int x, int y) { return At(image, x, image.height - 1 - y); }

int CoveredPixels(const hbFrameImage& image) {
    int covered = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            covered += At(image, x, y) == kWhite ? 0 : 1;
    return covered;
}

void SavePng(const hbFrameImage& image, const std::string& name) {
    wxImage picture(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = At(image, x, y);
            picture.SetRGB(x, image.height - 1 - y, c.r, c.g, c.b);  // GL rows run upwards
        }
    wxFileName::Mkdir(HB_TEST_FRAME_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // A failed assertion leaves only this function; the calling test goes on to its own probes.
    ASSERT_TRUE(picture.SaveFile(wxString(HB_TEST_FRAME_DIR "/") + name + ".png", wxBITMAP_TYPE_PNG)) << name;
}

void ProgramView::SetUp() {
    if (!CalvexTest::StartWx())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    // The PNG handler lives for the test (removed in TearDown): wx deletes its handlers only in
    // its own clean-up, which a test program that started wx by hand never reaches.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler());
    app = std::make_unique<CCalvexApplicationSampleApp>(apptest::RuntimeFolder());
    // A raw pointer, because wx deletes a closed top-level window itself from the event loop.
    frame = new hbMainFrame(*app);
    app->SetHosts(prompt, *frame, *frame, pump);
    // A settings file of the test's own: the one beside the test program is read and written
    // by tests running at the same time (a projection left orthographic by another).
    document().settingsFilePath = misc::hbString(apptest::MakeTemporaryFolder() + L"CalvexApplicationSample.ini");
    app->ComposeLibraryPaths();
    app->LoadEngineAtStartUp();
    ASSERT_NE(app->GetEngine(), nullptr);
    ASSERT_NE(app->OpenDocumentFile(misc::hbString(apptest::SamplesFolder() + L"pocket-linear.nc")), nullptr);
    frame->SetClientSize(480, 360);
    frame->Show();
    view().SetFrameCaptureHook([this](const hbFrameImage& image) {
        captured = image;
        ++captures;
    });
    ASSERT_TRUE(PumpUntil([&] { return captures > 0; })) << "no frame was drawn";
}

void ProgramView::TearDown() {
    // gtest calls TearDown after a skipped SetUp too, and then there is no frame.
    if (frame)
        frame->Close(true);
    // The frame holds a reference to the application, so its deletion is awaited before app is
    // reset. With no window open this returns without touching wxTheApp, which a skipped test
    // needs.
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    app.reset();
    if (wxImageHandler* png = wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::RemoveHandler(png->GetName());
    prompt.VerifyAllShown();
}

CCalvexApplicationSampleView& ProgramView::view() { return ViewOf(*frame); }

CCalvexApplicationSampleDoc& ProgramView::document() { return *app->GetDocument(); }

wxWindow& ProgramView::canvas() { return CanvasOf(*frame); }

void ProgramView::SetBoxStock() {
    hbMotraxCalvex* engine = app->GetEngine();
    engine->SetPrecision(0.5f);
    engine->SetBoxStock({-30, -30, -15}, {30, 30, 15}, {}, {});
    ASSERT_TRUE(view().GetSurface().MakeCurrent());
    CalvexUtil::hbGLContextWrapper lock;
    document().stockHandler.Reset(new CalvexUtil::hbkStockHandler(
        engine, cadcam::hb3dBoundingBox<float>(cadcam::hbTPoint3d<float>(-30, -30, -15),
                                               cadcam::hbTPoint3d<float>(30, 30, 15))));
    // The open centred the camera on the job; the box stock is seen from here instead.
    document().viewer.eyePosition = {60, -100, 120};
    document().viewer.sceneCenter = {0, 0, 0};
    document().viewer.upDirection = {0, 0, 1};
    document().viewer.zoom = 1;
    // The same box as given to the engine and the stock handler above; a change of its size has to
    // be made in all of these places.
    document().sceneBoxMin = {-30, -30, -15};
    document().sceneBoxMax = {30, 30, 15};
    document().stockBoxMin = {-30, -30, -15};
    document().stockBoxMax = {30, 30, 15};
}

// The reference is to the one stored image, which the next captured frame overwrites; copy it to
// compare two frames.
const hbFrameImage& ProgramView::Frame() {
    const int before = captures;
    canvas().Refresh(false);
    // EXPECT, since gtest's ASSERT macros can't be used in a function that returns a value.
    EXPECT_TRUE(PumpUntil([&] { return captures > before; })) << "no frame was drawn";
    return captured;
}

} // namespace viewwxtest
