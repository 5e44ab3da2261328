/*
 * Checks how the document saves, loads and computes its camera: centre, eye, up direction and
 * zoom. The fixture points the per-user store at a temporary folder through an environment
 * variable, so the tests neither read nor change the user's own settings. The digit held in the
 * scripted views selects the section used for saving and loading. Failures reach the prompt as
 * message boxes, which a test must announce with Expect before the call; TearDown verifies that
 * they were all shown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/hbDocument.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "foundation/settings/hbWinRegParamStorage.h"

namespace {

using Point = cadcam::hbTPoint3d<float>;

// Views whose held digit is set by the test; -1 means that no digit is held, which selects the
// plain section.
class DigitViews : public apptest::ScriptedViews {
public:
    int GetHeldDigit() override { return digit; }
    int digit = -1;
};

// The per-user store in a folder of the test's own.
class ViewerSettings : public ::testing::Test {
protected:
    // The members, the document included, are constructed before this body runs, so the redirected
    // folder applies to what the document does when a test calls it, not to its construction.
    ViewerSettings() {
        const char* before = std::getenv("XDG_CONFIG_HOME");
        hadConfig = before != nullptr;
        // The value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (before)
            savedConfig = before;
        root = std::filesystem::path(apptest::MakeTemporaryFolder()).string();
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    }
    // A variable that was unset before is removed again, not set to an empty text, since the two
    // states can be told apart.
    ~ViewerSettings() override {
        if (hadConfig)
            ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override { prompt.VerifyAllShown(); }

    void SetCamera(Point centre, Point eye, Point up, float zoom) {
        document.viewer.sceneCenter = centre;
        document.viewer.eyePosition = eye;
        document.viewer.upDirection = up;
        document.viewer.zoom = zoom;
    }
    void ExpectCamera(Point centre, Point eye, Point up, float zoom) {
        EXPECT_EQ(document.viewer.sceneCenter, centre);
        EXPECT_EQ(document.viewer.eyePosition, eye);
        EXPECT_EQ(document.viewer.upDirection, up);
        EXPECT_EQ(document.viewer.zoom, zoom);
    }

    bool hadConfig = false;
    std::string savedConfig;
    std::string root;
    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    DigitViews views;
    CCalvexApplicationSampleDoc document{prompt, frame, views};
};

TEST_F(ViewerSettings, TheDocumentsCamera) {
    ExpectCamera({0, 0, 0}, {70, 70, 70}, {0, 0, 1}, 1.0f);
}

TEST_F(ViewerSettings, Slot3RoundTripsAndThePlainSectionIsUntouched) {
    SetCamera({1, 2, 3}, {4, 5, 6}, {0, 1, 0}, 0.5f);
    views.digit = 3;
    document.SaveViewerSettings();
    EXPECT_TRUE(std::filesystem::exists(root + "/Tessaron/Kerfmill/ViewerSettings3/values.hbreg"));
    EXPECT_FALSE(std::filesystem::exists(root + "/Tessaron/Kerfmill/ViewerSettings/values.hbreg"));

    // A camera different from the saved one, so that both a load that changes nothing and one that
    // restores are visible.
    SetCamera({9, 9, 9}, {8, 8, 8}, {1, 0, 0}, 3.0f);
    views.digit = -1;
    document.LoadViewerSettings();  // the plain section holds no zoom: nothing changes
    ExpectCamera({9, 9, 9}, {8, 8, 8}, {1, 0, 0}, 3.0f);
    views.digit = 3;
    document.LoadViewerSettings();
    ExpectCamera({1, 2, 3}, {4, 5, 6}, {0, 1, 0}, 0.5f);

    // The values are 4-byte binary floats under their names.
    misc::hbWinRegParamStorage store(misc::hbString(L"Tessaron"), misc::hbString(L"Kerfmill"),
                                     misc::hbString(L"ViewerSettings3"));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(store.ReadBinary(misc::hbString(L"EyePositionY"), bytes), 4u);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0x00, 0xA0, 0x40}));  // 5.0f
    const misc::hbParamList names = store.ListParameters();
    // Three vectors of three coordinates and the zoom make ten values.
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front().first.GetText(), L"SceneCenterX");
    EXPECT_EQ(names.back().first.GetText(), L"Zoom");
}

TEST_F(ViewerSettings, AMissingValueRestoresTheTargetThenReports) {
    {
        misc::hbWinRegParamStorage store(misc::hbString(L"Tessaron"), misc::hbString(L"Kerfmill"),
                                         misc::hbString(L"ViewerSettings"));
        // EyePositionY is left out on purpose, so that the load fails in the middle of the eye
        // position.
        for (const wchar_t* name : {L"SceneCenterX", L"SceneCenterY", L"SceneCenterZ", L"EyePositionX",
                                    L"EyePositionZ", L"UpDirectionX", L"UpDirectionY", L"UpDirectionZ"})
            store.WriteFloat(misc::hbString(name), 7.0f);
        store.WriteFloat(misc::hbString(L"Zoom"), 2.0f);
    }
    prompt.Expect(L"An exception occured in Calvec Application Sample:\n\nCouldn't read parameter value:",
                  hbPromptAnswer::Cancel);
    document.LoadViewerSettings();
    // The centre was complete and is taken over. The eye stays at 70 although its X was stored as
    // 7, so a vector is set only once its three values are read; up and zoom come later and are
    // not reached.
    ExpectCamera({7, 7, 7}, {70, 70, 70}, {0, 0, 1}, 1.0f);
    EXPECT_EQ(frame.closeRequests, 0);
}

TEST_F(ViewerSettings, PresetViewsKeepTheDistance) {
    struct Case {
        const char* name;
        void (CCalvexApplicationSampleDoc::*view)();
        Point eye;
        Point up;
    };
    const Case cases[] = {
        {"side", &CCalvexApplicationSampleDoc::SetSideView, {60, 20, 30}, {0, 0, 1}},
        {"front", &CCalvexApplicationSampleDoc::SetFrontView, {10, -30, 30}, {0, 0, 1}},
        {"top", &CCalvexApplicationSampleDoc::SetTopView, {10, 20, 80}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The eye is off the centre by (30, 40, 0), a length of 50. Each preset puts that length
        // on one axis: side gives x = 10 + 50 = 60, front y = 20 - 50 = -30, top z = 30 + 50 = 80.
        // Centre and zoom stay.
        SetCamera({10, 20, 30}, {40, 60, 30}, {1, 1, 1}, 2.0f);  // distance 50
        (document.*c.view)();
        ExpectCamera({10, 20, 30}, c.eye, c.up, 2.0f);
    }
}

TEST_F(ViewerSettings, APresetViewWithTheEyeOnTheTargetReports2189) {
    // With the eye on the centre there is no viewing direction to normalize, and the camera must
    // stay unchanged after the message.
    SetCamera({5, 5, 5}, {5, 5, 5}, {0, 0, 1}, 1.0f);
    prompt.Expect(L"2189: Can't normalize null vector.", hbPromptAnswer::Cancel);
    document.SetFrontView();
    ExpectCamera({5, 5, 5}, {5, 5, 5}, {0, 0, 1}, 1.0f);
}

TEST_F(ViewerSettings, CenterView) {
    document.CenterView();
    EXPECT_EQ(document.viewer.sceneCenter, (Point{0, 0, 0}));
    EXPECT_EQ(document.viewer.eyePosition, (Point{250, 250, 250}));
    EXPECT_FLOAT_EQ(document.viewer.zoom, 2.5f);
    // The up direction is z made perpendicular to the view along (1, 1, 1): (0, 0, 1) - (1, 1, 1)
    // / 3 = (-1, -1, 2) / 3, which normalized is (-1, -1, 2) / sqrt(6).
    const Point up = document.viewer.upDirection;
    EXPECT_NEAR(up.x, -1 / std::sqrt(6.0f), 1e-6f);
    EXPECT_NEAR(up.y, -1 / std::sqrt(6.0f), 1e-6f);
    EXPECT_NEAR(up.z, 2 / std::sqrt(6.0f), 1e-6f);

    document.fitScreen = true;
    document.CenterView();
    EXPECT_EQ(document.viewer.eyePosition, (Point{150, 150, 150}));
    EXPECT_FLOAT_EQ(document.viewer.zoom, 1.5f);
}

TEST_F(ViewerSettings, CenterViewOfADegenerateBox) {
    SetCamera({1, 2, 3}, {4, 5, 6}, {0, 0, 1}, 1.0f);
    document.sceneBoxMin = {3, 3, 3};
    document.sceneBoxMax = {3, 3, 3};
    document.CenterView();  // no size: nothing changes, no box
    ExpectCamera({1, 2, 3}, {4, 5, 6}, {0, 0, 1}, 1.0f);

    // This box has an extent along z only, so unlike the single point it is not skipped; the
    // calculation fails at a null vector, and the camera must not be left half changed.
    document.sceneBoxMin = {3, 3, -10};
    document.sceneBoxMax = {3, 3, 10};
    prompt.Expect(L"2189: Can't normalize null vector.", hbPromptAnswer::Cancel);
    document.CenterView();
    ExpectCamera({1, 2, 3}, {4, 5, 6}, {0, 0, 1}, 1.0f);
}

} // namespace
