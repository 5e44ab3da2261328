// The document's display commands through the command table: state before, engine answers,
// then the member, the engine's log, the redraws, the enabled rule and the check mark.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hbApplication.h"
#include "app/hbCommandTable.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbCommandFixture.h"
#include "engine/api/testing/hbRecordingEngine.h"

namespace {

// An engine with a stock and a target as the test says, which keeps the edge records it gets
// and answers its own edge record.
class DisplayEngine : public CalvexTesting::RecordingEngine {
public:
    bool HasWorkpiece() override { return hasWorkpiece; }
    int32_t HasTarget() override { return hasTarget ? 1 : 0; }
    // The caller's record is replaced after the call is logged, so a command that reads the engine
    // first works on engineEdges and not on what it passed in.
    void GetEdgeParameters(EdgeDisplayRecord& edges) override {
        RecordingEngine::GetEdgeParameters(edges);
        edges = engineEdges;
    }
    void SetShowColorEdges(const EdgeDisplayRecord& edges) override {
        RecordingEngine::SetShowColorEdges(edges);
        // A copy is kept, so later changes to the sender's record do not alter what was recorded.
        sentEdges.push_back(edges);
    }
    bool hasWorkpiece = true;
    bool hasTarget = true;
    EdgeDisplayRecord engineEdges;
    std::vector<EdgeDisplayRecord> sentEdges;
};

// Counts how often the tool path lists are dropped and then hands on to hbViewHost, so that
// counting does not replace the deletion itself.
class ToolPathViews : public apptest::ScriptedViews {
public:
    void DeleteToolPathLists(CalvexUtil::hbToolPathDisplayLists& lists) override {
        ++listDeletions;
        hbViewHost::DeleteToolPathLists(lists);
    }
    int listDeletions = 0;
};

// The colour dialog offers what it is shown and answers the test's colour (or is cancelled).
class ColourWindow : public apptest::NoCommandWindow {
public:
    bool ChooseColor(uint32_t& rgb) override {
        // Stored before the answer overwrites it, since rgb is both the colour shown and the
        // colour returned. On cancel it stays as it came in.
        offered.push_back(rgb);
        if (!accept)
            return false;
        rgb = answer;
        return true;
    }
    bool accept = true;
    uint32_t answer = 0;
    std::vector<uint32_t> offered;
};

using DisplayCommands = apptest::CommandFixture<DisplayEngine, ToolPathViews, ColourWindow>;

// One run of a draw mode command: the state before it and everything that must have changed, or
// stayed, after it.
struct DrawModeCase {
    const char* name;
    int32_t command;
    int modeBefore;
    bool withTexture;
    int modeAfter;
    const char* log;  // the engine's calls, each ended by ';'
    // The number of redraws this one command adds, not the running total of the views.
    int redraws;
    bool checked;  // the check mark afterwards
};

} // namespace

TEST_F(DisplayCommands, WorkpieceDrawModes) {
    // Mode 2 is where the toggles fall back to: cut length goes from 2 to 4 and from 4 to 2. Solid
    // switches between 0 and 2 and comes to 2 from 0 but to 0 from any other mode listed. Tool
    // number at 2 is silent, whereas removed material at 12 sends its mode again. The texture
    // modes send their definition before the mode, but going back to 2 sends none.
    const DrawModeCase cases[] = {
        {"Tool number at 2 does nothing", 32887, 2, false, 2, "", 0, true},
        {"Tool number from 5", 32887, 5, false, 2, "SetDrawMode(2);", 1, true},
        {"Solid from 0 gives 2", 32883, 0, false, 2, "SetDrawMode(2);", 1, false},
        {"Solid from 7 gives 0", 32883, 7, false, 0, "SetDrawMode(0);", 1, true},
        {"Cut length from 2", 32882, 2, false, 4, "SetDrawMode(4);", 1, true},
        {"Cut length back to 2", 32882, 4, false, 2, "SetDrawMode(2);", 1, false},
        {"Height change", 32884, 2, false, 5, "SetDrawMode(5);", 1, true},
        {"Orientation change", 32885, 1, false, 6, "SetDrawMode(6);", 1, true},
        {"Removed material at 12 sends 12 again", 32971, 12, false, 12, "SetDrawMode(12);", 1, true},
        {"Operation type", 33025, 2, false, 14, "SetDrawMode(14);", 1, true},
        {"Texture sends the definition first", 32902, 2, true, 8, "SetTextureDefinition({});SetDrawMode(8);", 1, true},
        {"Texture back to 2 sends no definition", 32902, 8, true, 2, "SetDrawMode(2);", 1, false},
        {"Texture + Collisions", 32903, 8, true, 9, "SetTextureDefinition({});SetDrawMode(9);", 1, true},
    };
    for (const DrawModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        document.workpieceColorMode = c.modeBefore;
        // Every case sets or empties the definition itself, so one left by the case before cannot
        // decide the outcome.
        document.texture = c.withTexture ? misc::hbAutoPointer<hbkTextureDefinition>(new hbkTextureDefinition())
                                         : misc::hbAutoPointer<hbkTextureDefinition>();
        engine.ClearCalls();
        // The views count over the whole test, so each case compares the difference.
        const int redraws = views.redraws;
        EXPECT_TRUE(Run(c.command));
        EXPECT_EQ(document.workpieceColorMode, c.modeAfter);
        // The log writes a structure as {}, so the comparison covers the order of the calls and
        // not the content of the definition.
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(views.redraws - redraws, c.redraws);
        EXPECT_EQ(IsChecked(c.command), c.checked);
    }
}

TEST_F(DisplayCommands, TheTextureModesNeedADefinitionAndEveryModeNeedsTheEngine) {
    document.texture = misc::hbAutoPointer<hbkTextureDefinition>();
    EXPECT_FALSE(IsEnabled(32902));
    // A command that is not enabled is refused by Run as well, before any call reaches the engine.
    EXPECT_FALSE(Run(32903));
    EXPECT_TRUE(engine.GetCalls().empty());
    document.texture = misc::hbAutoPointer<hbkTextureDefinition>(new hbkTextureDefinition());
    EXPECT_TRUE(IsEnabled(32902));
    // With no engine loaded, draw modes, edges, renderer attributes and the redraw command must
    // all be disabled, even though the texture definition is present now.
    application->engineLoader.engine = nullptr;
    for (int32_t id : {32883, 32887, 32902, 32971, 33017, 32796, 32975})
        EXPECT_FALSE(IsEnabled(id)) << id;
}

TEST_F(DisplayCommands, RendererAttributeGoesIntoTheLowSixBitsOfTheEnginesOwnRecord) {
    struct Case {
        const char* name;
        int32_t command;
        EdgeDisplayRecord engineRecord;
        int32_t flagsSent;
    };
    // The sent flags are the engine's flags with the low six bits, 0x3F, replaced by the
    // attribute. For example 0x104 loses its 4 and keeps 0x100, and 32, which is 0x20, makes it
    // 0x120. With DISABLE 0x4008 becomes 0x4000. The first case has all high bits set, to show
    // that even the sign bit survives.
    const Case cases[] = {
        {"32 over the engine's high bits", 33017, {0, 0, 1, 0, static_cast<int32_t>(0xFFFFFFC0u)},
         static_cast<int32_t>(0xFFFFFFE0u)},
        {"32 replaces another attribute", 33017, {4, 1, 0, 0, 0x104}, 0x120},
        {"Deviation", 33018, {0, 1, 1, 0, 0x3F}, 0x01},
        {"DISABLE clears the low bits", 33023, {8, 1, 1, 0, 0x4008}, 0x4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The command has to start from this record and not from the document's own one, otherwise
        // the high bits and the show flags would be lost.
        engine.engineEdges = c.engineRecord;
        engine.sentEdges.clear();
        engine.ClearCalls();
        const int redraws = views.redraws;
        const int deletions = views.listDeletions;
        ASSERT_TRUE(Run(c.command));
        ASSERT_EQ(engine.sentEdges.size(), 1u);
        const EdgeDisplayRecord& sent = engine.sentEdges[0];
        EXPECT_EQ(sent.flags, c.flagsSent);
        EXPECT_EQ(sent.attribute, document.rendererAttribute);
        // The show flags come back as the engine gave them.
        EXPECT_EQ(sent.showEdges, c.engineRecord.showEdges);
        EXPECT_EQ(sent.showColorEdges, c.engineRecord.showColorEdges);
        // The read must come before the write, because the record sent is built from the one read.
        EXPECT_EQ(Log(), "GetEdgeParameters();SetShowColorEdges({});");
        // A new attribute makes the stored tool path lists out of date, so they are dropped
        // exactly once along with the redraw.
        EXPECT_EQ(views.listDeletions - deletions, 1);
        EXPECT_EQ(views.redraws - redraws, 1);
        EXPECT_TRUE(IsChecked(c.command));
    }
    // The document's own edge record keeps attribute 0 and flags 0.
    EXPECT_EQ(document.edgeDisplay.attribute, 0);
    EXPECT_EQ(document.edgeDisplay.flags, 0);
}

TEST_F(DisplayCommands, ToolPathCommandsNeedMovesAndDeleteTheLists) {
    // The document has no moves yet, so there is no path to colour, limit or show.
    EXPECT_FALSE(IsEnabled(32869));
    EXPECT_FALSE(IsEnabled(32871));
    EXPECT_FALSE(IsEnabled(32863));
    // A single default move is enough to enable the commands.
    document.GetInterpreter().moves.emplace_back();
    application->engineLoader.engine = nullptr;  // the engine is not consulted
    struct Case {
        int32_t command;
        // A pointer to member lets the same loop check the colour mode and the path range.
        int CCalvexApplicationSampleDoc::*member;
        int value;
    };
    const Case cases[] = {
        {32877, &CCalvexApplicationSampleDoc::toolPathColorMode, 7},
        {32876, &CCalvexApplicationSampleDoc::toolPathColorMode, 2},
        {32874, &CCalvexApplicationSampleDoc::pathRange, 3},
        {32871, &CCalvexApplicationSampleDoc::pathRange, 0},
    };
    // The cases run on one document without a reset: 7 is followed by 2 and 3 by 0, so each
    // command must overwrite the value left before it.
    for (const Case& c : cases) {
        const int deletions = views.listDeletions;
        ASSERT_TRUE(Run(c.command)) << c.command;
        EXPECT_EQ(document.*c.member, c.value) << c.command;
        EXPECT_EQ(views.listDeletions - deletions, 1) << c.command;
        EXPECT_TRUE(IsChecked(c.command)) << c.command;
    }
    // Enable (the menu item) and the tool-bar button 32782 flip the same member.
    const bool shown = document.showToolPath;
    // Three flips in all, an odd number, so the member ends opposite to where it began.
    ASSERT_TRUE(Run(32863));
    ASSERT_TRUE(Run(32782));
    ASSERT_TRUE(Run(32782));
    EXPECT_EQ(document.showToolPath, !shown);
}

TEST_F(DisplayCommands, DisplaySwitches) {
    // Workpiece: redraw only with a stock; the target needs one in the engine.
    engine.hasWorkpiece = false;
    // Without a stock the command is refused, so the member stays as it was for the check below.
    EXPECT_FALSE(Run(32812));
    engine.hasWorkpiece = true;
    const int redraws = views.redraws;
    const bool stock = document.showStock;
    ASSERT_TRUE(Run(32812));
    EXPECT_EQ(document.showStock, !stock);
    EXPECT_EQ(views.redraws, redraws + 1);
    engine.hasTarget = false;
    // The enabled rule asks the engine each time, so a target that appears later enables the
    // command at once.
    EXPECT_FALSE(IsEnabled(32806));
    engine.hasTarget = true;
    ASSERT_TRUE(Run(32806));
    EXPECT_TRUE(document.showTarget);
    // Edges: the document's record as it is; colour edges invalidate the workpiece too.
    engine.ClearCalls();
    ASSERT_TRUE(Run(32796));
    EXPECT_EQ(document.edgeDisplay.showEdges, 0);
    ASSERT_TRUE(Run(32827));
    EXPECT_EQ(document.edgeDisplay.showColorEdges, 0);
    EXPECT_EQ(Log(), "SetShowColorEdges({});SetShowColorEdges({});InvalidateWorkpiece();");
    // The last record is the one sent for the colour edges. It still has showEdges at 0 from the
    // command before, because the document's whole record is sent each time.
    EXPECT_EQ(engine.sentEdges.back().showEdges, 0);
    EXPECT_FALSE(IsChecked(32796));
    // Upload off turns drawing off; upload on again leaves drawing off.
    CCalvexApplicationSampleDoc::uploadVertexBuffers = true;
    document.drawVertexBuffers = true;
    ASSERT_TRUE(Run(32984));
    EXPECT_FALSE(document.drawVertexBuffers);
    ASSERT_TRUE(Run(32984));
    EXPECT_TRUE(CCalvexApplicationSampleDoc::uploadVertexBuffers);
    EXPECT_FALSE(document.drawVertexBuffers);
    // Redraw invalidates the workpiece.
    engine.ClearCalls();
    ASSERT_TRUE(Run(32975));
    EXPECT_EQ(Log(), "InvalidateWorkpiece();");
    // The reflections work without an engine.
    application->engineLoader.engine = nullptr;
    ASSERT_TRUE(Run(32807));
    EXPECT_TRUE(document.useFloorReflection);
}

TEST_F(DisplayCommands, TheBackgroundColourComesFromTheDialogAndTheGradientIsOnAfterItsDialog) {
    document.backgroundRed = 1.0f;
    document.backgroundGreen = 0.5f;
    document.backgroundBlue = 0.0f;
    // Red is in the lowest byte: 0x99 is red, 0x66 green and 0x33 blue, and each is divided by 255
    // for the document's float channels.
    window.answer = 0x00336699u;
    const int redraws = views.redraws;
    ASSERT_TRUE(Run(32808));
    // The dialog starts from the current background: red 1 gives 0xFF, and green 0.5 gives 127.5,
    // cut to 127 or 0x7F, one byte higher.
    EXPECT_EQ(window.offered, std::vector<uint32_t>{0x00007FFFu});
    EXPECT_FLOAT_EQ(document.backgroundRed, 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(document.backgroundGreen, 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(document.backgroundBlue, 0x33 / 255.0f);
    EXPECT_EQ(views.redraws, redraws + 1);
    // Choosing a plain background colour must not switch the gradient on.
    EXPECT_FALSE(document.useBackgroundGradient);

    // Cancelled: the gradient's colours stay, the gradient is on all the same.
    window.accept = false;
    const float gradientRed = document.gradientRed;
    ASSERT_TRUE(Run(32991));
    EXPECT_EQ(document.gradientRed, gradientRed);
    EXPECT_TRUE(document.useBackgroundGradient);
    EXPECT_TRUE(IsChecked(32991));
    // Counted from before the first dialog, so the one redraw belongs to the accepted colour and
    // the cancelled dialog added none.
    EXPECT_EQ(views.redraws, redraws + 1);
}

TEST(DisplayColors, PackedColourTruncatesEachChannel) {
    EXPECT_EQ(PackColor(1.0f, 0.5f, 0.0f), 0x00007FFFu);
    // The channels become 51, 102 and 153, that is 0x33, 0x66 and 0x99, with red lowest.
    EXPECT_EQ(PackColor(0.2f, 0.4f, 0.6f), 0x00996633u);
}
