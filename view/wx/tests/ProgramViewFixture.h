#pragma once
// The program's main frame with its view on a display (Xvfb under scripts/test), over the
// engine library, the sample pocket-linear.nc opened: frames captured before the swap, saved as
// PNG files in the build tree and probed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/tests/support/hbScriptedHosts.h"
#include "view/hbFrameImage.h"

class CCalvexApplicationSampleApp;
class CCalvexApplicationSampleDoc;
class CCalvexApplicationSampleView;
class hbMainFrame;
class wxWindow;

namespace viewwxtest {

// Serves the event loop until done() holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(10000));

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kWhite{255, 255, 255};

// The colour at (x, y) in GL rows (y upwards).
Rgb At(const hbFrameImage& image, int x, int y);
// The colour under a client pixel of the canvas (y downwards).
Rgb AtClient(const hbFrameImage& image, int x, int y);
// The number of pixels that are not the white background.
int CoveredPixels(const hbFrameImage& image);
void SavePng(const hbFrameImage& image, const std::string& name);

class ProgramView : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CCalvexApplicationSampleView& view();
    CCalvexApplicationSampleDoc& document();
    wxWindow& canvas();

    // The engine's box stock (-30 .. 30, -30 .. 30, -15 .. 15) and a stock handler made in the
    // view's context; the camera looks at its centre from (60, -100, 120), up +Z, zoom 1.
    void SetBoxStock();
    // A new frame, painted through the window system.
    const hbFrameImage& Frame();

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedPump pump;
    std::unique_ptr<CCalvexApplicationSampleApp> app;
    hbMainFrame* frame = nullptr;
    hbFrameImage captured;
    int captures = 0;
};

} // namespace viewwxtest
