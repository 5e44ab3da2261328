// The view's menu commands and update rules against the recording engine (headless context
// for the ones that draw): renderer choice, section planes, frame rates, the deviation range,
// refinement, auto refinement, collision flags, Compare with Stock; the view's rows of the
// program's command table with their menu texts, keys and update rules.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/hbCommandKeys.h"
#include "app/hbCommandTable.h"
#include "app/hbDocument.h"
#include "foundation/hbException.h"
#include "overlays/hbkSectionPlaneHandler.h"
#include "view/hbViewCommandRows.h"
#include "view/hbViewCommands.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using Calls = std::vector<std::string>;
namespace id = hbViewCommandId;

// Takes the place of the main window: redraw requests and stock dialogs are counted, so a
// command's effect can be read off afterwards. An empty stockFile, the default, answers like a
// cancelled dialog.
class CountingWindow : public hbViewWindow {
public:
    void Invalidate() override { ++invalidations; }
    void ResizeMainWindow(int, int) override {}
    void RunAutomaticTesting() override {}
    // The compare dialog answers stockFile; the test settings dialog ticks "Ignore chunk id:"
    // and closes with OK.
    misc::hbString ChooseStockFile() override {
        ++stockDialogs;
        return misc::hbString(stockFile);
    }
    void EditTestSettings(hbkTestSettings& settings) override {
        edited = &settings;
        settings.ignoreChunkId = 1;
    }
    int invalidations = 0;
    int stockDialogs = 0;
    std::wstring stockFile;
    hbkTestSettings* edited = nullptr;
};

// The recording engine that keeps the address the collision flags arrive at.
class FlagAddressEngine : public CalvexTesting::RecordingEngine {
public:
    // The recorded text shows just the three values, so the address is kept beside it. They are
    // read through one pointer, so the document's flags have to lie next to each other in the
    // order collisionColoring, projectCollisionColor, markCollidingToolElementsOnly.
    void SetCollisionColoring(const bool* flags) override {
        RecordingEngine::SetCollisionColoring(flags);
        address = flags;
    }
    const bool* address = nullptr;
};

// Runs commands on an open view with the recording engine and the counting window attached. An
// answer prepared on the engine serves one call, and several for the same call are used in order,
// so a command that asks twice needs two.
class ViewCommands : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        UseEngine(&flagEngine);
        view->SetWindow(&window);
        OpenView();
    }
    // Clears the log first, so the result holds this command's calls alone. The window's redraw
    // count is not cleared and adds up over several runs.
    Calls Run(int32_t command) {
        flagEngine.ClearCalls();
        RunViewCommand(command, *view);
        return flagEngine.GetCalls();
    }
    hbViewCommandState State(int32_t command) { return ViewCommandState(command, *view); }
    CountingWindow window;
    FlagAddressEngine flagEngine;
};

// An item sets its own kind, or 0 if that kind is already set; the other item's kind is replaced
// directly, without passing through 0. The steps take rendererKind through 1, 0, 2, 1, 2, 0, with
// one redraw each.
TEST_F(ViewCommands, TheTwoRendererItemsSwitchBetweenTheirKindAndZeroAndNeverBothCarryTheCheck) {
    struct Step {
        int32_t command;
        int32_t kind;
    };
    for (const Step& s : {Step{id::AbstractRenderer, 1}, Step{id::AbstractRenderer, 0}, Step{id::IndexedAbstractRenderer, 2},
                          Step{id::AbstractRenderer, 1}, Step{id::IndexedAbstractRenderer, 2},
                          Step{id::IndexedAbstractRenderer, 0}}) {
        Run(s.command);
        EXPECT_EQ(view->rendererKind, s.kind);
        EXPECT_EQ(State(id::AbstractRenderer).checked, s.kind == 1);
        EXPECT_EQ(State(id::IndexedAbstractRenderer).checked, s.kind == 2);
    }
    EXPECT_EQ(window.invalidations, 6);
}

// One plane on counts as on: the flags true and false both go to false, and both go on only from
// both off. The other values are sent back as the engine gave them, so toggling does not move a
// plane.
TEST_F(ViewCommands, SectionPlaneWithMixedEngineFlagsTurnsBothOffThenBothOn) {
    Document().stockDefined = true;
    flagEngine.AnswerOutputs("GetPrimarySectionPlane", hbkPoint3f(0, 0, 1), 2.0f, true);
    flagEngine.AnswerOutputs("GetSecondarySectionPlane", hbkPoint3f(1, 0, 0), -1.0f, false);
    EXPECT_EQ(Run(id::SectionPlane), (Calls{"GetPrimarySectionPlane()", "GetSecondarySectionPlane()",
                                            "SetPrimarySectionPlane((0, 0, 1), 2, false)",
                                            "SetSecondarySectionPlane((1, 0, 0), -1, false)"}));
    flagEngine.AnswerOutputs("GetPrimarySectionPlane", hbkPoint3f(0, 0, 1), 2.0f, false);
    flagEngine.AnswerOutputs("GetSecondarySectionPlane", hbkPoint3f(1, 0, 0), -1.0f, false);
    const Calls calls = Run(id::SectionPlane);
    EXPECT_EQ(calls.back(), "SetSecondarySectionPlane((1, 0, 0), -1, true)");
    EXPECT_EQ(window.invalidations, 2);
    // Without a stock the engine's planes stay.
    Document().stockDefined = false;
    EXPECT_TRUE(Run(id::SectionPlane).empty());
}

// Here the first plane alone decides: off and on become on and on, where the engine's rule in the
// test above would turn both off. After that the two agree, so the second run turns both off.
TEST_F(ViewCommands, SectionPlaneOnTheViewsHandlerInvertsTheFirstAndCopiesItToTheSecond) {
    MakeStockHandler();
    Document().sectionPlaneHandler.Reset(new CalvexUtil::hbkSectionPlaneHandler(Document().stockHandler));
    CalvexUtil::hbkSectionPlaneHandler& handler = *Document().sectionPlaneHandler;
    handler.PrimaryPlane().enabled = false;
    handler.SecondaryPlane().enabled = true;
    view->rendererKind = 1;
    Run(id::SectionPlane);
    EXPECT_TRUE(handler.PrimaryPlane().enabled);
    EXPECT_TRUE(handler.SecondaryPlane().enabled);
    Run(id::SectionPlane);
    EXPECT_FALSE(handler.PrimaryPlane().enabled);
    EXPECT_FALSE(handler.SecondaryPlane().enabled);
    EXPECT_TRUE(flagEngine.GetCalls({"SetPrimarySectionPlane", "SetSecondarySectionPlane"}).empty());
}

// The rule asks the engine at each query. The prepared answers serve the first State, where the
// second plane alone is on; the next State has none left and reads both planes as off.
TEST_F(ViewCommands, SectionPlaneIsCheckedWhileEitherEnginePlaneIsOnAndNeedsTheEngine) {
    flagEngine.AnswerOutputs("GetPrimarySectionPlane", hbkPoint3f(0, 0, 1), 0.0f, false);
    flagEngine.AnswerOutputs("GetSecondarySectionPlane", hbkPoint3f(0, 0, 1), 0.0f, true);
    EXPECT_TRUE(State(id::SectionPlane).checked);
    EXPECT_FALSE(State(id::SectionPlane).checked);
    UseEngine(nullptr);
    EXPECT_FALSE(State(id::SectionPlane).enabled);
    EXPECT_FALSE(State(id::AdjustGradient).enabled);
}

TEST_F(ViewCommands, ShowFrameratesTogglesWithoutARedraw) {
    Document().showFrameRates = true;
    Run(id::ShowFramerates);
    EXPECT_FALSE(Document().showFrameRates);
    EXPECT_FALSE(State(id::ShowFramerates).checked);
    Run(id::ShowFramerates);
    EXPECT_TRUE(State(id::ShowFramerates).checked);
    EXPECT_EQ(window.invalidations, 0);
}

// The engine's first output is stored as the minimum and the second as the maximum, with no swap
// when they are reversed: 0.25 stays the minimum above a maximum of -0.125.
TEST_F(ViewCommands, AdjustGradientKeepsAReversedRangeAndTracesIt) {
    flagEngine.AnswerOutputs("GetDeviationRange", 0.25f, -0.125f);
    ::testing::internal::CaptureStderr();
    const Calls calls = Run(id::AdjustGradient);
    const std::string traces = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls.front(), "GetDeviationRange(13)");
    EXPECT_EQ(Document().deviationMinRange, 0.25f);
    EXPECT_EQ(Document().deviationMaxRange, -0.125f);
    // Searched for as a part of the output, since other traces may surround the two lines. The
    // maximum is traced first.
    EXPECT_NE(traces.find("ZPS: DEVMAX -0.125\nZPS: DEVMIN 0.25\n"), std::string::npos) << traces;
    EXPECT_EQ(window.invalidations, 1);
}

// A refinement has to be stopped before the next one starts. StopRefine is sent even though
// nothing was started here, so the command does not depend on knowing whether one runs.
TEST_F(ViewCommands, RefineStopsTheRunningRefinementBeforeStartingOnTheVisibleStock) {
    flagEngine.Answer("GetPrecision", 0.1f);
    Run(id::Refine);
    const Calls refine = flagEngine.GetCalls({"StopRefine", "StartRefine"});
    ASSERT_EQ(refine.size(), 2u);
    EXPECT_EQ(refine[0], "StopRefine()");
    EXPECT_TRUE(refine[1].starts_with("StartRefine([") && refine[1].ends_with("], 500)")) << refine[1];
    EXPECT_EQ(Run(id::RefineFeaturesOnly), (Calls{"StopRefine()", "StartRefine([1], 500)"}));
}

// The exception leaves RunViewCommand, so whoever runs the command has to catch it;
// CompareWithStock, by contrast, shows the engine's error itself.
TEST_F(ViewCommands, RefineReportsTheEnginesNotAvailableErrorThroughTheCaller) {
    flagEngine.ThrowOn("StartRefine", 0, [] { throw misc::hbException(20001, L"not available"); });
    EXPECT_THROW(Run(id::RefineFeaturesOnly), misc::hbException);
}

// The command asks whether refinement runs, starts or stops it, then asks again and stores the
// second answer. The flag thus holds what the engine did and not what was requested: false then
// true gives true, false then false gives false.
TEST_F(ViewCommands, AutoRefinementsFlagFollowsTheEngine) {
    flagEngine.Answer("IsAutoRefineRunning", false);
    flagEngine.Answer("IsAutoRefineRunning", true);
    EXPECT_EQ(Run(id::AutoRefinement),
              (Calls{"IsAutoRefineRunning()", "StartAutoRefine(1000, [0])", "IsAutoRefineRunning()"}));
    EXPECT_TRUE(Document().autoRefinement);
    EXPECT_TRUE(Document().viewUpdater.IsRunning());
    flagEngine.Answer("IsAutoRefineRunning", true);
    flagEngine.Answer("IsAutoRefineRunning", false);
    EXPECT_EQ(Run(id::AutoRefinement), (Calls{"IsAutoRefineRunning()", "StopAutoRefine()", "IsAutoRefineRunning()"}));
    EXPECT_FALSE(Document().autoRefinement);
    EXPECT_FALSE(Document().viewUpdater.IsRunning());
    // The engine refuses to start: the flag stays off.
    flagEngine.Answer("IsAutoRefineRunning", false);
    flagEngine.Answer("IsAutoRefineRunning", false);
    Run(id::AutoRefinement);
    EXPECT_FALSE(Document().autoRefinement);
    Document().viewUpdater.Stop();
    // The check mark comes from the engine: the document's flag is off at this point and the item
    // is still checked.
    flagEngine.Answer("IsAutoRefineRunning", true);
    EXPECT_TRUE(State(id::AutoRefinement).checked);
}

// Each command flips its own flag and then sends all three. From true, false, false the runs give
// true, true, false, then true, true, true, then false, true, true.
TEST_F(ViewCommands, CollisionFlagsGoToTheEngineAsOneAddress) {
    Document().collisionColoring = true;
    Document().projectCollisionColor = false;
    Document().markCollidingToolElementsOnly = false;
    EXPECT_EQ(Run(id::ProjectCollisionColor), Calls{"SetCollisionColoring(true, true, false)"});
    EXPECT_EQ(Run(id::MarkCollidingToolElementsOnly), Calls{"SetCollisionColoring(true, true, true)"});
    EXPECT_EQ(Run(id::CollisionColoring), Calls{"SetCollisionColoring(false, true, true)"});
    EXPECT_EQ(flagEngine.address, &Document().collisionColoring);
    EXPECT_FALSE(State(id::CollisionColoring).checked);
    EXPECT_TRUE(State(id::ProjectCollisionColor).checked);
    EXPECT_EQ(window.invalidations, 3);
    // Without an engine the flag still changes, nothing is sent, nothing redrawn.
    UseEngine(nullptr);
    // The flag went off in the last step above and goes on here; the count stays at 3 because the
    // redraw depends on there being an engine.
    RunViewCommand(id::CollisionColoring, *view);
    EXPECT_TRUE(Document().collisionColoring);
    EXPECT_EQ(window.invalidations, 3);
}

TEST_F(ViewCommands, ProjectionAxesListsAndAlignmentToggle) {
    const bool ortho = view->orthoProjection, axes = view->showAxes, lists = view->useDisplayLists,
               alignment = Document().autoAlignment;
    Run(id::SwitchProjection);
    Run(id::CoordinateAxes);
    Run(id::UseOpenGLLists);
    Run(id::AutoAlignment);
    EXPECT_NE(view->orthoProjection, ortho);
    EXPECT_NE(view->showAxes, axes);
    EXPECT_NE(view->useDisplayLists, lists);
    EXPECT_NE(Document().autoAlignment, alignment);
    EXPECT_EQ(State(id::CoordinateAxes).checked, view->showAxes);
    EXPECT_EQ(State(id::UseOpenGLLists).checked, view->useDisplayLists);
    EXPECT_EQ(State(id::AutoAlignment).checked, Document().autoAlignment);
    EXPECT_FALSE(State(id::SwitchProjection).checkable);
    // Four commands, three redraws: one of them changes its flag without requesting one.
    EXPECT_EQ(window.invalidations, 3);
}

// Called on the view directly, past the file dialog. An ignoreChunkId of 1 arrives as the true at
// the end of the call. When the engine throws, the message goes to the prompt and the call returns
// normally; an exception getting out would fail the test.
TEST_F(ViewCommands, CompareWithStockShowsAnEngineErrorInFullAndPassesTheTestSettings) {
    view->testSettings.ignoreChunkId = 1;
    flagEngine.ClearCalls();
    view->CompareWithStock(misc::hbString(L"/tmp/none.wp"));
    EXPECT_EQ(flagEngine.GetCalls(), Calls{"CompareWithStock(\"/tmp/none.wp\", {}, true)"});
    flagEngine.ThrowOn("CompareWithStock", 0, [] { throw misc::hbException(0, L"no such stock file"); });
    prompt.Expect(L"no such stock file");
    view->CompareWithStock(misc::hbString(L"/tmp/none.wp"));
}

// The program's table: the application core's rows and the view's, over the fixture's view
// (or none).
class ViewCommandRowsTest : public ViewCommands {
protected:
    // The rows get a function and not the view itself, so they look up activeView when used. A
    // test can set it to null after the table is built and the rows follow.
    void SetUp() override {
        ViewCommands::SetUp();
        activeView = view.get();
        table = GetCommandTable();
        table.Add(ViewCommandRows([this] { return activeView; }));
    }
    hbCommandContext Context() {
        hbCommandContext context;
        context.application = app.get();
        return context;
    }
    // ASSERT cannot be used in a function that returns a value, so a missing row is reported and
    // an empty one returned, and the test goes on. The empty row is static because the caller gets
    // a reference.
    const hbCommand& Row(int32_t command) {
        const hbCommand* row = table.Find(command);
        EXPECT_NE(row, nullptr) << command;
        static const hbCommand none;
        return row ? *row : none;
    }
    bool Enabled(int32_t command) { return hbCommandTable::IsEnabled(Row(command), Context()); }
    bool Checked(int32_t command) { return hbCommandTable::IsChecked(Row(command), Context()); }
    bool RunRow(int32_t command) { return table.Run(command, Context()); }

    hbCommandTable table;
    CCalvexApplicationSampleView* activeView = nullptr;
};

TEST_F(ViewCommandRowsTest, TheViewsTwentyFourCommandsCarryTheirMenuTextsKeysAndMenus) {
    using M = hbCommandMenu;
    struct Case {
        int32_t command;
        M menu;
        std::wstring item;  // the menu item's text with its key after a tab; empty: no item
        std::wstring key;
    };
    const Case cases[] = {
        {32821, M::View, L"Switch projection mode \tO", L"O"},
        {32832, M::View, L"Center view \tC", L"C"},
        {32840, M::View, L"Coordinate &axes \tA", L"A"},
        {32842, M::View, L"Adjust gradient \tD", L"D"},
        {32847, M::View, L"Section Plane\tP", L"P"},
        {32858, M::View, L"Show Framerates", L""},
        {32899, M::View, L"Abstract Renderer", L""},
        {32900, M::None, L"", L"Ctrl+Shift+S"},
        {32901, M::None, L"", L"Ctrl+Shift+L"},
        {32904, M::View, L"Remove Sparkles", L""},
        {32981, M::View, L"Indexed Abstract Renderer", L""},
        {32989, M::View, L"Refine\tQ", L"Q"},
        {32990, M::View, L"Refine Features Only\tCtrl+Q", L"Ctrl+Q"},
        {32992, M::View, L"Use OpenGL lists", L""},
        {32994, M::Analysis, L"Enable collision coloring", L""},
        {32995, M::Analysis, L"Project collision color", L""},
        {32996, M::Analysis, L"Mark colliding tool elements only", L""},
        {32998, M::Debug, L"Compare with Stock\tCtrl+E", L"Ctrl+E"},
        {32999, M::View, L"Side view\tV", L"V"},
        {33000, M::View, L"Front View\tF", L"F"},
        {33001, M::View, L"Top view\tT", L"T"},
        {33002, M::Debug, L"Test settings\tF4", L"F4"},
        {33005, M::View, L"Auto Alignment", L""},
        {33006, M::View, L"Auto Refinement", L""},
    };
    for (const Case& c : cases) {
        const hbCommand& row = Row(c.command);
        const std::wstring text = row.text, key = row.accelerator;
        EXPECT_EQ(row.menu, c.menu) << c.command;
        // Joins text and key with a tab, so "Show Framerates", which has no key, gets no tab. A
        // row without text gives an empty item even if it has a key, as 32900 does with
        // Ctrl+Shift+S.
        EXPECT_EQ(text.empty() ? text : text + (key.empty() ? L"" : L"\t" + key), c.item) << c.command;
        EXPECT_EQ(key, c.key) << c.command;
    }
}

TEST_F(ViewCommandRowsTest, EveryKeyOfTheProgramIsOneCommandsAndModifiersMustMatchExactly) {
    std::set<std::pair<int32_t, uint32_t>> keys;
    for (const hbCommand& row : table.Rows()) {
        const hbKeyStroke key = ParseAccelerator(row.accelerator);
        if (key.key != 0) {
            // The insertion reports false when the pair of key and modifiers is already there, so
            // a key used by two rows fails and names the second. Rows without a key parse to 0 and
            // are skipped.
            EXPECT_TRUE(keys.insert({key.key, key.modifiers}).second)
                << "the key " << misc::hbString(row.accelerator).ToNarrow() << " of " << row.id << " is taken";
        }
    }
    namespace mod = hbKeyModifier;
    struct Case {
        hbKeyStroke key;
        bool playerMode;
        int32_t command;
    };
    // Shift+A finds nothing (-1) and does not fall back to plain A. F1 + 3 is F4. Ctrl+F finds
    // 102, but 32773 in player mode, while plain O still finds 32821 there.
    for (const Case& c : {Case{{'F', mod::None}, false, 33000}, Case{{'A', mod::None}, false, 32840},
                          Case{{'A', mod::Shift}, false, -1}, Case{{'E', mod::Ctrl}, false, 32998},
                          Case{{hbKeyCode::F1 + 3, mod::None}, false, 33002}, Case{{'Q', mod::Ctrl}, false, 32990},
                          Case{{'Q', mod::None}, false, 32989}, Case{{'F', mod::Ctrl}, false, 102},
                          Case{{'F', mod::Ctrl}, true, 32773}, Case{{'O', mod::None}, true, 32821}})
        EXPECT_EQ(FindKeyCommand(table, PlayerModeKey(c.key, c.playerMode)), c.command)
            << c.key.key << " " << c.key.modifiers << " " << c.playerMode;
}

TEST_F(ViewCommandRowsTest, RowsRunOnTheActiveViewAndFollowItsUpdateRules) {
    const bool ortho = view->orthoProjection;
    EXPECT_TRUE(RunRow(32821));
    EXPECT_NE(view->orthoProjection, ortho);
    // The member is the row's rule and not its current state: this row has none, although the
    // command toggles a flag.
    EXPECT_FALSE(Row(32821).checked);
    view->showAxes = true;
    EXPECT_TRUE(Checked(32840));
    view->showAxes = false;
    EXPECT_FALSE(Checked(32840));
    EXPECT_TRUE(Enabled(32842));
    // Adjust gradient and Section Plane need the engine; a disabled row does not run.
    UseEngine(nullptr);
    EXPECT_FALSE(Enabled(32842));
    EXPECT_FALSE(Enabled(32847));
    EXPECT_FALSE(RunRow(32842));
    // Without an active view: enabled, unchecked, nothing done.
    activeView = nullptr;
    // The axes are on, so an unchecked axes item shows that the view is not asked. Adjust gradient
    // counts as enabled although the engine is still missing, and running the axes row returns
    // true but leaves the flag alone.
    view->showAxes = true;
    EXPECT_TRUE(Enabled(32842));
    EXPECT_FALSE(Checked(32840));
    EXPECT_TRUE(RunRow(32840));
    EXPECT_TRUE(view->showAxes);
}

// The steps build on each other: stockFile is empty at first, so the first compare ends with the
// dialog; the settings dialog then sets ignoreChunkId to 1; the second compare sends the chosen
// file with that setting as its last argument.
TEST_F(ViewCommandRowsTest, CompareWithStockAsksTheWindowForAFileAndTestSettingsEditTheViewsRecord) {
    // Cancelled: nothing is compared.
    RunRow(32998);
    EXPECT_EQ(window.stockDialogs, 1);
    EXPECT_TRUE(flagEngine.GetCalls({"CompareWithStock"}).empty());
    RunRow(33002);
    EXPECT_EQ(window.edited, &view->testSettings);
    window.stockFile = L"/tmp/stock.wp";
    RunRow(32998);
    EXPECT_EQ(flagEngine.GetCalls({"CompareWithStock"}), Calls{"CompareWithStock(\"/tmp/stock.wp\", {}, true)"});
    EXPECT_EQ(view->testSettings.ignoreChunkId, 1);
}

} // namespace
} // namespace viewtest
