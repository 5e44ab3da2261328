/*
 * Checks how a document's settings pass to and from an INI file, comparing raw bytes on the way
 * out and field values on the way in. The fixture points one document at a path in a temporary
 * folder; a test writes text there, calls LoadSettings and looks at the fields, or calls
 * SaveSettings and reads the bytes back. A load has to come before a save, since a document that
 * has not loaded writes nothing. The axes and projection flags live in the views object rather
 * than the document, and take part while a view is active.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "app/hbDocument.h"
#include "app/tests/support/hbScriptedHosts.h"

namespace {

// Hands out a pointer to its own flags while active is set and null otherwise, so a load writes
// straight into flags and a test sees the result there.
class ViewsWithActiveView : public apptest::ScriptedViews {
public:
    hbViewFlags* GetActiveViewFlags() override { return active ? &flags : nullptr; }
    bool active = false;
    hbViewFlags flags;
};

class SettingsFile : public ::testing::Test {
protected:
    // The members are built in declaration order: path comes first because this body uses it, and
    // prompt, frame and views come before the document that is constructed from them.
    SettingsFile()
        : path(std::filesystem::path(apptest::MakeTemporaryFolder() + L"CalvexApplicationSample.ini").string()) {
        document.settingsFilePath = misc::hbString(std::filesystem::path(path).wstring());
    }
    void TearDown() override { prompt.VerifyAllShown(); }

    // Binary mode keeps the line ends as given. The temporary stream is closed at the end of the
    // statement, so the text is on disk before the next call reads it.
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // A file that does not exist and an empty one both give an empty string; a test that must tell
    // them apart asks the filesystem.
    std::string Read() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::string path;
    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    ViewsWithActiveView views;
    CCalvexApplicationSampleDoc document{prompt, frame, views};
};

// The file a fresh document writes from scratch, without an active view.
const char kFreshFile[] =
    "[Stock]\r\n"
    "DataModel=0\r\n"
    "Precision=2.000000\r\n"
    "Accuracy=2\r\n"
    "[Display]\r\n"
    "AutoAlignment=1\r\n"
    "ShowNotificationWindows=0\r\n"
    "UseFlooReflection=0\r\n"
    "UseSphericalReflection=0\r\n"
    "UseTransparency=0\r\n"
    "ShowToolPath=1\r\n"
    "ShowTool=0\r\n"
    "ShowColorEdges=1\r\n"
    "ShowEdges=1\r\n"
    "ShowStock=1\r\n"
    "BackgroundRed=1.000000\r\n"
    "BackgroundGreen=1.000000\r\n"
    "BackgroundBlue=1.000000\r\n"
    "ColorScheme=2\r\n"
    "CuttedTextureWidth=10.000000\r\n"
    "CuttedTextureHeight=10.000000\r\n"
    "UncuttedTextureWidth=200.000000\r\n"
    "UncuttedTextureHeight=200.000000\r\n"
    "[Automatic Testing]\r\n"
    "Break=0\r\n"
    "Full Screen=0\r\n"
    "Fit Screen=0\r\n"
    "[Simulation]\r\n"
    "MaxBufferedCuts=10000\r\n"
    "CollisionCheckFlute=0\r\n"
    "CollisionToleranceFlute=0.000000\r\n"
    "CollisionCheckShaft=0\r\n"
    "CollisionToleranceShaft=0.000000\r\n"
    "CollisionCheckArbor=0\r\n"
    "CollisionToleranceArbor=0.000000\r\n"
    "CollisionCheckHolder=0\r\n"
    "CollisionToleranceHolder=0.000000\r\n"
    "RapidCollisionTolerance=0.000000\r\n";

TEST_F(SettingsFile, AFreshDocumentWritesTheGoldenFile) {
    EXPECT_FALSE(document.settingsLoaded);
    document.LoadSettings();
    EXPECT_TRUE(document.settingsLoaded);
    EXPECT_EQ(Read(), "");  // created empty
    // The key is absent from the empty file, so this value comes from the load. Before a load the
    // field holds the largest int, as the malformed colour test shows.
    EXPECT_EQ(document.maxBufferedCuts, 10000);
    document.SaveSettings();
    EXPECT_EQ(Read(), kFreshFile);
    // A second save rewrites the keys in place.
    document.SaveSettings();
    // Equal bytes mean that no key or section was appended a second time and that the order stayed
    // the same.
    EXPECT_EQ(Read(), kFreshFile);
}

// Under a decimal comma, C formatting writes 2.0 as "2,000000", and C parsing of "0.250000" stops
// at the point and gives 0. The file must hold points and read back right whatever the process
// locale is.
TEST_F(SettingsFile, SameBytesAndValuesWhereTheLocaleWritesADecimalComma) {
    const std::string locales = testing::TempDir() + "hb_locales";
    const std::string command =
        "mkdir -p '" + locales + "' && localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1";
    // A result of -1 means that no child process could be started. A localedef that runs and fails
    // is caught further down, when the locale cannot be set.
    ASSERT_NE(std::system(command.c_str()), -1);
    // The C library looks for locales in this folder, so the variable has to be set before
    // setlocale is asked for the new one.
    setenv("LOCPATH", locales.c_str(), 1);
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale returns null and leaves the locale as it was, so nothing needs restoring
    // before the skip.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "localedef could not build a locale with a decimal comma";
    // Proves that the comma is really in force; otherwise the comparisons below could pass without
    // testing anything.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    EXPECT_STREQ(probe, "2,5");

    document.LoadSettings();
    document.SaveSettings();
    const std::string written = Read();
    Write("[Stock]\r\nPrecision=0.250000\r\n[Display]\r\nBackgroundBlue=0.500000\r\n");
    document.LoadSettings();
    // The locale belongs to the whole process, so it goes back as soon as the last load under it
    // is done, before the results are compared.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(written, kFreshFile);
    // 0.25 and 0.5 are exact in binary, so plain equality is enough here.
    EXPECT_EQ(document.simulationSettings.precision, 0.25f);
    EXPECT_EQ(document.backgroundBlue, 0.5f);
}

// The fields of a document that has not loaded are not the defaults, so saving them would put
// values such as the unloaded maxBufferedCuts into the file.
TEST_F(SettingsFile, SaveBeforeLoadWritesNothing) {
    document.SaveSettings();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// One row of the load table: file is the complete INI text, before prepares the document ahead of
// the load, and check looks at it afterwards.
struct LoadCase {
    const char* name;
    std::string file;
    std::function<void(CCalvexApplicationSampleDoc&)> before;
    std::function<void(const CCalvexApplicationSampleDoc&)> check;
};

// The rows fix the reading rules. A flag takes 1 as true, while 2 and "yes" are false; section and
// key names match in any case; and UseFlooReflection is the spelling that counts, so 1 there beats
// 0 under UseFloorReflection.
TEST_F(SettingsFile, LoadCases) {
    const auto nothing = [](CCalvexApplicationSampleDoc&) {};
    const LoadCase cases[] = {
        {"Accuracy 3 alone: the absent Precision gives 2.0", "[Stock]\nAccuracy=3\n", nothing,
         [](const auto& d) {
             EXPECT_EQ(d.simulationSettings.accuracy, 3);
             // Accuracy 3 computes 0.5, as the next rows show, but an absent Precision key reads
             // as 2.0 and replaces it. A key that is present but empty or not a number leaves the
             // computed value.
             EXPECT_EQ(d.simulationSettings.precision, 2.0f);
         }},
        {"empty Precision keeps the computed value", "[Stock]\nAccuracy=3\nPrecision=\n", nothing,
         [](const auto& d) { EXPECT_EQ(d.simulationSettings.precision, 0.5f); }},
        {"Precision that does not convert keeps the computed value", "[Stock]\nAccuracy=3\nPrecision=fine\n",
         nothing, [](const auto& d) { EXPECT_EQ(d.simulationSettings.precision, 0.5f); }},
        {"Precision given", "[Stock]\nAccuracy=3\nPrecision=0.125\n", nothing,
         [](const auto& d) { EXPECT_EQ(d.simulationSettings.precision, 0.125f); }},
        {"Accuracy 7 is medium", "[Stock]\nAccuracy=7\nPrecision=\n", nothing,
         [](const auto& d) {
             // 7 is out of range and becomes 2, whose computed precision is 1.0. The empty
             // Precision key lets that value show.
             EXPECT_EQ(d.simulationSettings.accuracy, 2);
             EXPECT_EQ(d.simulationSettings.precision, 1.0f);
         }},
        {"DataModel 5 is automatic", "[Stock]\nDataModel=5\n",
         [](auto& d) { d.simulationSettings.SetDataModel(2); },
         [](const auto& d) {
             // The choice was 2 before the load, so 0 shows that the unknown 5 was turned into the
             // automatic choice and not ignored.
             EXPECT_EQ(d.simulationSettings.dataModelChoice, 0);
             EXPECT_EQ(d.simulationSettings.effectiveDataModel, 1);
         }},
        {"DataModel equal to the stored choice recomputes nothing", "[Stock]\nDataModel=1\n",
         [](auto& d) {
             d.simulationSettings.SetDataModel(1);
             // 3 is a marker put in after the choice was stored. A load that computed the model
             // again for the same choice would overwrite it.
             d.simulationSettings.effectiveDataModel = 3;
         },
         [](const auto& d) { EXPECT_EQ(d.simulationSettings.effectiveDataModel, 3); }},
        {"ShowTool 2 is false", "[Display]\nShowTool=2\n", [](auto& d) { d.showTool = true; },
         [](const auto& d) { EXPECT_FALSE(d.showTool); }},
        {"ShowTool 1 is true", "[Display]\nShowTool=1\n", nothing, [](const auto& d) { EXPECT_TRUE(d.showTool); }},
        {"ShowStock text is false", "[display]\nshowstock=yes\n", nothing,
         [](const auto& d) { EXPECT_FALSE(d.showStock); }},
        {"misspelled reflection key", "[Display]\nUseFlooReflection=1\nUseFloorReflection=0\n", nothing,
         [](const auto& d) { EXPECT_TRUE(d.useFloorReflection); }},
        {"absent keys give the defaults", "",
         [](auto& d) {
             // Starts from the opposite of the defaults: an absent key assigns its default and
             // does not leave the field alone.
             d.autoAlignment = false;
             d.edgeDisplay.showEdges = 0;
         },
         [](const auto& d) {
             EXPECT_TRUE(d.autoAlignment);
             EXPECT_EQ(d.edgeDisplay.showEdges, 1);
             EXPECT_EQ(d.workpieceColorMode, 2);
             EXPECT_EQ(d.maxBufferedCuts, 10000);
             EXPECT_EQ(d.uncutTextureHeight, 200.0f);
         }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document and views for each row keep one row's values from reaching the next; the
        // settings path is shared and its file is rewritten each time.
        ViewsWithActiveView caseViews;
        CCalvexApplicationSampleDoc d(prompt, frame, caseViews);
        d.settingsFilePath = document.settingsFilePath;
        Write(c.file);
        c.before(d);
        d.LoadSettings();
        c.check(d);
    }
}

TEST_F(SettingsFile, AMalformedColourStopsTheLoadAtItsKey) {
    Write("[Display]\nShowTool=1\nBackgroundRed=0.5\nBackgroundGreen=green\nShowStock=0\n"
          "[Simulation]\nMaxBufferedCuts=7\n");
    // Neither the default 1.0 nor anything in the text, so finding it later proves that the failed
    // key left the field untouched.
    document.backgroundGreen = 0.75f;
    try {
        document.LoadSettings();
        FAIL() << "no error";
    } catch (const misc::hbException& error) {
        EXPECT_EQ(error.GetCode(), 2579);
    }
    // The flag is set although the load threw, so it tells that a load was begun, not that it was
    // completed.
    EXPECT_TRUE(document.settingsLoaded);
    EXPECT_TRUE(document.showTool);
    EXPECT_EQ(document.backgroundRed, 0.5f);
    EXPECT_EQ(document.backgroundGreen, 0.75f);
    EXPECT_TRUE(document.showStock);
    // MaxBufferedCuts=7 was not reached, and neither was the default of 10000: the field still has
    // its value from before the load.
    EXPECT_EQ(document.maxBufferedCuts, std::numeric_limits<int>::max());
}

TEST_F(SettingsFile, EveryKeyRoundTrips) {
    views.active = true;
    document.LoadSettings();
    CCalvexApplicationSampleDoc& d = document;
    d.simulationSettings.SetDataModel(2);
    // Accuracy and precision are set apart from each other, so the pair comes back only if the
    // stored Precision replaces the value computed from Accuracy.
    d.simulationSettings.accuracy = 0;
    d.simulationSettings.precision = 0.75f;
    d.autoAlignment = false;
    d.showNotificationWindows = true;
    d.useFloorReflection = true;
    d.useSphericalReflection = true;
    d.useTransparency = true;
    d.showToolPath = false;
    d.showTool = true;
    d.edgeDisplay.showColorEdges = 0;
    d.edgeDisplay.showEdges = 0;
    d.showStock = false;
    // The first flag is showAxes and the second orthoProjection, both the reverse of the view's
    // defaults.
    views.flags = {false, true};
    d.backgroundRed = 0.25f;
    d.backgroundGreen = 0.5f;
    d.backgroundBlue = 0.125f;
    d.workpieceColorMode = 4;
    d.testBreakMs = 1500;
    d.fullScreen = true;
    d.fitScreen = true;
    d.cutTextureWidth = 11.5f;
    d.cutTextureHeight = 12.5f;
    d.uncutTextureWidth = 300.0f;
    d.uncutTextureHeight = 400.0f;
    d.maxBufferedCuts = 20;
    for (int part = 0; part < 4; ++part) {
        // Part 2 is the one left unchecked and the tolerances run 0.25, 0.5, 0.75, 1.0, so two
        // parts swapped in the file would show.
        d.collisionCheck[part] = part != 2;
        d.collisionTolerance[part] = 0.25f * static_cast<float>(part + 1);
    }
    d.rapidCollisionTolerance = 1.5f;
    d.SaveSettings();

    // The second document has views of its own and shares just the path, so whatever it holds
    // after the load came through the file.
    ViewsWithActiveView otherViews;
    otherViews.active = true;
    CCalvexApplicationSampleDoc e(prompt, frame, otherViews);
    e.settingsFilePath = d.settingsFilePath;
    e.LoadSettings();
    EXPECT_EQ(e.simulationSettings.dataModelChoice, 2);
    // The file has no key for the effective model; the load derives it from the stored choice 2.
    EXPECT_EQ(e.simulationSettings.effectiveDataModel, 2);
    EXPECT_EQ(e.simulationSettings.accuracy, 0);
    EXPECT_EQ(e.simulationSettings.precision, 0.75f);
    EXPECT_FALSE(e.autoAlignment);
    EXPECT_TRUE(e.showNotificationWindows);
    EXPECT_TRUE(e.useFloorReflection);
    EXPECT_TRUE(e.useSphericalReflection);
    EXPECT_TRUE(e.useTransparency);
    EXPECT_FALSE(e.showToolPath);
    EXPECT_TRUE(e.showTool);
    EXPECT_EQ(e.edgeDisplay.showColorEdges, 0);
    EXPECT_EQ(e.edgeDisplay.showEdges, 0);
    EXPECT_FALSE(e.showStock);
    EXPECT_FALSE(otherViews.flags.showAxes);
    EXPECT_TRUE(otherViews.flags.orthoProjection);
    EXPECT_EQ(e.backgroundRed, 0.25f);
    EXPECT_EQ(e.backgroundGreen, 0.5f);
    EXPECT_EQ(e.backgroundBlue, 0.125f);
    EXPECT_EQ(e.workpieceColorMode, 4);
    EXPECT_EQ(e.testBreakMs, 1500);
    EXPECT_TRUE(e.fullScreen);
    EXPECT_TRUE(e.fitScreen);
    EXPECT_EQ(e.cutTextureWidth, 11.5f);
    EXPECT_EQ(e.cutTextureHeight, 12.5f);
    EXPECT_EQ(e.uncutTextureWidth, 300.0f);
    EXPECT_EQ(e.uncutTextureHeight, 400.0f);
    EXPECT_EQ(e.maxBufferedCuts, 20);
    for (int part = 0; part < 4; ++part) {
        EXPECT_EQ(e.collisionCheck[part], part != 2) << part;
        EXPECT_EQ(e.collisionTolerance[part], 0.25f * static_cast<float>(part + 1)) << part;
    }
    EXPECT_EQ(e.rapidCollisionTolerance, 1.5f);
}

TEST_F(SettingsFile, TheViewKeysOnlyWithAnActiveView) {
    views.active = true;
    views.flags = {false, true};
    document.LoadSettings();  // an empty file: the view's defaults
    EXPECT_TRUE(views.flags.showAxes);
    EXPECT_FALSE(views.flags.orthoProjection);
    // The load has just put the defaults into these flags, so they are reversed again to give the
    // save something to tell apart.
    views.flags = {false, true};
    document.SaveSettings();
    // The two view keys have a fixed place, between ShowStock and the background colour.
    EXPECT_NE(Read().find("ShowStock=1\r\nShowAxes=0\r\nOrthoProjection=1\r\nBackgroundRed="), std::string::npos);

    // Without an active view the keys are neither read nor written; the file keeps them.
    views.active = false;
    // The opposite of what the file holds: a read would change these flags, and a write would
    // change the file.
    views.flags = {true, false};
    document.LoadSettings();
    document.SaveSettings();
    EXPECT_TRUE(views.flags.showAxes);
    EXPECT_FALSE(views.flags.orthoProjection);
    EXPECT_NE(Read().find("ShowAxes=0\r\nOrthoProjection=1\r\n"), std::string::npos);
}

} // namespace
