// The programmed path in the program's main frame on a display (Xvfb): a sample opened through
// the document, the path drawn by the overlay pass over (and, by the depth test, inside) the
// job's stock in the move colours; a new document deletes the lists in the canvas's context.
// Frames are saved as PNG files in the build tree.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "app/wx/hbMainFrame.h"
#include "render/hbGLFunctions.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/wx/tests/CanvasAccess.h"
#include "view/wx/tests/WxTestSupport.h"

namespace viewwxtest {
namespace {

using Point = cadcam::hbTPoint3d<float>;
using CalvexUtil::hbNCMoveRecord;
using CalvexUtil::hbNCMoveRecordType;

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

Rgb At(const hbFrameImage& image, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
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

Point Midpoint(const Point& a, const Point& b) { return Point((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2); }

class ToolPathCanvas : public ::testing::Test, public CalvexUtil::hbGLFunctions {
protected:
    void SetUp() override {
        if (!CalvexTest::StartWx())
            GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler());
        app = std::make_unique<CCalvexApplicationSampleApp>(apptest::RuntimeFolder());
        frame = new hbMainFrame(*app);
        app->SetHosts(prompt, *frame, *frame, pump);
        // A settings file of the test's own, not the one other tests write meanwhile.
        document().settingsFilePath = misc::hbString(apptest::MakeTemporaryFolder() + L"CalvexApplicationSample.ini");
        app->ComposeLibraryPaths();
        app->LoadEngineAtStartUp();
        ASSERT_NE(app->GetEngine(), nullptr);
        frame->SetClientSize(480, 360);
        frame->Show();
        ViewOf(*frame).SetFrameCaptureHook([this](const hbFrameImage& image) {
            captured = image;
            ++captures;
            Project();
        });
        ASSERT_TRUE(Pump([&] { return captures > 0; })) << "no frame was drawn";
        Open(L"milling-3axis.nc");
        // Looking down on the block (100 x 60 x 30 at the origin) from the front left.
        document().viewer.eyePosition = {-40, -90, 160};
        document().viewer.sceneCenter = {50, 30, 15};
        document().viewer.upDirection = {0, 0, 1};
        document().showToolPath = true;
        document().showMoves = true;
        document().showPoints = true;
        document().toolPathColorMode = 1;  // cutting red, rapids blue, arcs green
        document().DeleteToolPathDisplayList();
        FindProbes();
    }
    void TearDown() override {
        if (frame)
            frame->Close(true);
        Pump([] { return wxTopLevelWindows.empty(); });
        app.reset();
        // wx never frees the image handlers of a program that does not end through its own
        // clean-up: the handler goes with the test that added it.
        if (wxImageHandler* png = wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::RemoveHandler(png->GetName());
        prompt.VerifyAllShown();
    }

    template <class Done>
    static bool Pump(Done&& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return true;
    }
    CCalvexApplicationSampleDoc& document() { return *app->GetDocument(); }
    void Open(const std::wstring& sample) {
        ASSERT_NE(app->OpenDocumentFile(misc::hbString(apptest::SamplesFolder() + sample)), nullptr) << sample.size();
    }
    const hbFrameImage& Frame() {
        const int before = captures;
        CanvasOf(*frame).Refresh(false);
        EXPECT_TRUE(Pump([&] { return captures > before; })) << "no frame was drawn";
        return captured;
    }
    // Points on two moves of the job, found in its move list: the middle of the horizontal
    // rapid above the block to the pocket (not cutting); on the first facing cut, 1 below the
    // top across the whole block (cutting), a point 5 before the block and its middle.
    void FindProbes() {
        const auto& moves = document().GetInterpreter().moves;
        bool rapid = false, cut = false;
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const hbNCMoveRecord& p = moves[i - 1];
            const hbNCMoveRecord& m = moves[i];
            const float length = std::hypot(m.position.x - p.position.x, m.position.y - p.position.y);
            if (!rapid && !m.cutting && p.position.z == 40 && m.position.z == 40 && length > 20) {
                probes[0] = Midpoint(p.position, m.position);
                rapid = true;
            }
            if (!cut && m.cutting && m.type == hbNCMoveRecordType::Linear && length > 100) {
                probes[1] = Point(-5, m.position.y, m.position.z);
                probes[2] = Midpoint(p.position, m.position);
                cutIndex = static_cast<int32_t>(i);
                cut = true;
            }
        }
        ASSERT_TRUE(rapid && cut);
    }
    // The window positions of the probes with the frame's own matrices (called before the swap).
    void Project() {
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
    }
    // Whether a pixel within one of probe k has the colour.
    bool Shows(std::size_t k, const Rgb& colour) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(captured, windows[k][0] + dx, windows[k][1] + dy) == colour)
                    return true;
        return false;
    }
    int CountColour(const Rgb& colour) const {
        int count = 0;
        for (int y = 0; y < captured.height; ++y)
            for (int x = 0; x < captured.width; ++x)
                count += At(captured, x, y) == colour;
        return count;
    }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedPump pump;
    std::unique_ptr<CCalvexApplicationSampleApp> app;
    hbMainFrame* frame = nullptr;
    hbFrameImage captured;
    int captures = 0;
    std::array<Point, 3> probes{};
    int32_t cutIndex = 0;
    std::array<std::array<int, 2>, 3> windows{};
};

TEST_F(ToolPathCanvas, TheOpenedJobsPathShowsInTheMoveColoursWhereTheStockDoesNotHideIt) {
    Frame();
    SavePng(captured, "view_tool_path_canvas");
    // The rapid runs above the block; the facing cut shows before the block, and the block,
    // not cut yet, hides the rest of it (the path is drawn with the depth test).
    EXPECT_TRUE(Shows(0, kBlue));
    EXPECT_TRUE(Shows(1, kRed));
    EXPECT_FALSE(Shows(2, kRed));

    document().showToolPath = false;
    Frame();
    SavePng(captured, "view_tool_path_canvas_off");
    EXPECT_EQ(CountColour(kRed) + CountColour(kBlue) + CountColour(kGreen), 0);
}

TEST_F(ToolPathCanvas, ToPositionShowsTheMovesUpToTheCurrentOne) {
    document().pathRange = 1;
    document().DeleteToolPathDisplayList();
    document().currentMove = cutIndex - 1;  // the facing cut is the next move
    Frame();
    SavePng(captured, "view_tool_path_canvas_to_position");
    EXPECT_FALSE(Shows(1, kRed));
    EXPECT_FALSE(Shows(0, kBlue));
    document().currentMove = cutIndex;
    Frame();
    EXPECT_TRUE(Shows(1, kRed));
    EXPECT_FALSE(Shows(0, kBlue));  // the rapid to the pocket follows the facing
    document().currentMove = static_cast<int32_t>(document().GetInterpreter().moves.size());
    Frame();
    EXPECT_TRUE(Shows(0, kBlue));
}

TEST_F(ToolPathCanvas, OpeningAnotherJobDeletesTheListsInTheCanvasContext) {
    Frame();
    const CalvexUtil::hbToolPathDisplayLists before = document().toolPathLists;
    ASSERT_TRUE(before.valid[CalvexUtil::hbToolPathDisplayLists::kMoves]);
    Open(L"pocket-linear.nc");
    EXPECT_FALSE(document().toolPathLists.valid[CalvexUtil::hbToolPathDisplayLists::kMoves]);
    ASSERT_TRUE(ViewOf(*frame).GetSurface().MakeCurrent());
    {
        CalvexUtil::hbGLContextWrapper lock;
        for (int k : {0, 2})
            EXPECT_FALSE(glIsList(before.id[k])) << k;
    }
    Frame();
    SavePng(captured, "view_tool_path_canvas_pocket");
    EXPECT_TRUE(document().toolPathLists.valid[CalvexUtil::hbToolPathDisplayLists::kMoves]);
}

} // namespace
} // namespace viewwxtest
