// The view in the program's main frame on a display (Xvfb under scripts/test), over the engine
// library with a box stock: frames captured before the swap, saved as PNG files in the build
// tree and probed; resizing; closing shuts the core down before the context goes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "app/wx/hbMainFrame.h"
#include "render/hbkStockHandler.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/wx/tests/CanvasAccess.h"
#include "view/wx/tests/WxTestSupport.h"

namespace viewwxtest {
namespace {

// Serves the event loop until done() holds or the time is up.
template <class Done>
bool PumpUntil(Done&& done, std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kWhite{255, 255, 255};

Rgb At(const hbFrameImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

void SavePng(const hbFrameImage& image, const std::string& name) {
    wxImage picture(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb c = At(image, x, y);
            picture.SetRGB(x, image.height - 1 - y, c.r, c.g, c.b);  // GL rows run upwards
        }
    wxFileName::Mkdir(HB_TEST_FRAME_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(picture.SaveFile(wxString(HB_TEST_FRAME_DIR "/") + name + ".png", wxBITMAP_TYPE_PNG)) << name;
}

class ViewCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        if (!CalvexTest::StartWx())
            GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler());
        app = std::make_unique<CCalvexApplicationSampleApp>(apptest::RuntimeFolder());
        frame = new hbMainFrame(*app);
        app->SetHosts(prompt, *frame, *frame, pump);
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
    void TearDown() override {
        if (frame)
            frame->Close(true);
        PumpUntil([] { return wxTopLevelWindows.empty(); });
        app.reset();
        prompt.VerifyAllShown();
    }

    CCalvexApplicationSampleView& view() { return ViewOf(*frame); }
    CCalvexApplicationSampleDoc& document() { return *app->GetDocument(); }

    // The box stock and a stock handler made in the view's context.
    void SetBoxStock() {
        hbMotraxCalvex* engine = app->GetEngine();
        engine->SetPrecision(0.5f);
        engine->SetBoxStock({-30, -30, -15}, {30, 30, 15}, {}, {});
        ASSERT_TRUE(view().GetSurface().MakeCurrent());
        CalvexUtil::hbGLContextWrapper lock;
        document().stockHandler.Reset(new CalvexUtil::hbkStockHandler(
            engine, cadcam::hb3dBoundingBox<float>(cadcam::hbTPoint3d<float>(-30, -30, -15),
                                                   cadcam::hbTPoint3d<float>(30, 30, 15))));
        document().viewer.eyePosition = {60, -100, 120};
        document().sceneBoxMin = {-30, -30, -15};
        document().sceneBoxMax = {30, 30, 15};
    }
    // A new frame, painted through the window system.
    const hbFrameImage& Frame() {
        const int before = captures;
        CanvasOf(*frame).Refresh(false);
        EXPECT_TRUE(PumpUntil([&] { return captures > before; })) << "no frame was drawn";
        return captured;
    }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedPump pump;
    std::unique_ptr<CCalvexApplicationSampleApp> app;
    hbMainFrame* frame = nullptr;
    hbFrameImage captured;
    int captures = 0;
};

TEST_F(ViewCanvas, TheFirstFrameCoversTheWholeClientAreaAndShowsTheJobsStock) {
    // The opened job's stock, drawn by the engine itself (kind 0, the default), fills the
    // middle of the frame.
    SavePng(captured, "view_canvas_first_frame");
    const wxSize size = CanvasOf(*frame).GetClientSize();
    EXPECT_EQ(captured.width, size.GetWidth());
    EXPECT_EQ(captured.height, size.GetHeight());
    EXPECT_NE(At(captured, captured.width / 2, captured.height / 2), kWhite);
}

TEST_F(ViewCanvas, TheBoxStockCoversTheSamePixelsWhicheverApplicationRendererDrawsIt) {
    SetBoxStock();
    struct Case {
        int32_t kind;
        bool lists;
        const char* name;
    };
    for (const Case& c : {Case{1, false, "view_canvas_kind1"}, Case{2, false, "view_canvas_kind2"},
                          Case{2, true, "view_canvas_kind2_lists"}}) {
        view().rendererKind = c.kind;
        view().useDisplayLists = c.lists;
        const hbFrameImage& image = Frame();
        SavePng(image, c.name);
        EXPECT_EQ(At(image, 1, 1), kWhite) << c.name;
        EXPECT_EQ(At(image, image.width - 2, image.height - 2), kWhite) << c.name;
        EXPECT_NE(At(image, image.width / 2, image.height / 2), kWhite) << c.name;
    }
}

TEST_F(ViewCanvas, KindZeroDrawsTheStockThroughTheEnginesOwnDisplay) {
    SetBoxStock();
    view().rendererKind = 0;
    const hbFrameImage& image = Frame();
    SavePng(image, "view_canvas_kind0");
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(At(image, 1, 1), kWhite);
    EXPECT_EQ(At(image, image.width - 2, image.height - 2), kWhite);
    EXPECT_NE(At(image, image.width / 2, image.height / 2), kWhite);
}

TEST_F(ViewCanvas, TheFrameFollowsTheWindowsSize) {
    SetBoxStock();
    view().rendererKind = 2;
    frame->SetClientSize(640, 300);
    const wxSize size = CanvasOf(*frame).GetClientSize();
    ASSERT_TRUE(PumpUntil([&] { return captured.width == size.GetWidth() && captured.height == size.GetHeight(); }))
        << captured.width << " x " << captured.height;
    const hbFrameImage& image = Frame();
    SavePng(image, "view_canvas_resized");
    EXPECT_EQ(image.width, size.GetWidth());
    EXPECT_EQ(At(image, 1, 1), kWhite);
    EXPECT_NE(At(image, image.width / 2, image.height / 2), kWhite);
}

TEST_F(ViewCanvas, ClosingFreesTheEngineAndTheDocumentsHandlersWithTheContextCurrent) {
    SetBoxStock();
    view().rendererKind = 1;
    Frame();
    frame->Close(true);
    frame = nullptr;
    EXPECT_EQ(app->GetEngine(), nullptr);
    EXPECT_FALSE(document().stockHandler);
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
}

} // namespace
} // namespace viewwxtest
