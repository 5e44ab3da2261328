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
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"

namespace {

// An engine with a stock and a target as the test says, which keeps the edge records it gets
// and answers its own edge record.
class DisplayEngine : public CalvexTesting::RecordingEngine {
public:
    bool HasWorkpiece() override { return hasWorkpiece; }
    int32_t HasTarget() override { return hasTarget ? 1 : 0; }
    void GetEdgeParameters(EdgeDisplayRecord& edges) override {
        RecordingEngine::GetEdgeParameters(edges);
        edges = engineEdges;
    }
    void SetShowColorEdges(const EdgeDisplayRecord& edges) override {
        RecordingEngine::SetShowColorEdges(edges);
        sentEdges.push_back(edges);
    }
    bool hasWorkpiece = true;
    bool hasTarget = true;
    EdgeDisplayRecord engineEdges;
    std::vector<EdgeDisplayRecord> sentEdges;
};

class ToolPathViews : public apptest::ScriptedViews {
public:
    void DeleteToolPathLists(CalvexUtil::hbToolPathDisplayLists& lists) override {
        ++listDeletions;
        hbViewHost::DeleteToolPathLists(lists);
    }
    int listDeletions = 0;
};

class DisplayCommands : public ::testing::Test {
protected:
    void SetUp() override { application->engineLoader.engine = &engine; }
    void TearDown() override {
        application->engineLoader.engine = nullptr;
        prompt.VerifyAllShown();
    }

    hbCommandContext Context() {
        hbCommandContext context;
        context.application = application.get();
        return context;
    }
    const hbCommand& Command(int32_t id) {
        const hbCommand* command = FindCommand(id);
        EXPECT_NE(command, nullptr) << id;
        return *command;
    }
    std::string Log() const {
        std::string text;
        for (const std::string& line : engine.GetCalls())
            text += line + ";";
        return text;
    }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    ToolPathViews views;
    apptest::ScriptedPump pump;
    DisplayEngine engine;
    std::unique_ptr<CCalvexApplicationSampleApp> application = [this] {
        auto app = std::make_unique<CCalvexApplicationSampleApp>(apptest::RuntimeFolder());
        app->SetHosts(prompt, frame, views, pump);
        return app;
    }();
    CCalvexApplicationSampleDoc& document = *application->GetDocument();
};

struct DrawModeCase {
    const char* name;
    int32_t command;
    int modeBefore;
    bool withTexture;
    int modeAfter;
    const char* log;  // the engine's calls, each ended by ';'
    int redraws;
    bool checked;  // the check mark afterwards
};

} // namespace

TEST_F(DisplayCommands, WorkpieceDrawModes) {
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
        document.texture = c.withTexture ? misc::hbAutoPointer<hbkTextureDefinition>(new hbkTextureDefinition())
                                         : misc::hbAutoPointer<hbkTextureDefinition>();
        engine.ClearCalls();
        const int redraws = views.redraws;
        EXPECT_TRUE(GetCommandTable().Run(c.command, Context()));
        EXPECT_EQ(document.workpieceColorMode, c.modeAfter);
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(views.redraws - redraws, c.redraws);
        EXPECT_EQ(hbCommandTable::IsChecked(Command(c.command), Context()), c.checked);
    }
}

TEST_F(DisplayCommands, TheTextureModesNeedADefinitionAndEveryModeNeedsTheEngine) {
    document.texture = misc::hbAutoPointer<hbkTextureDefinition>();
    EXPECT_FALSE(hbCommandTable::IsEnabled(Command(32902), Context()));
    EXPECT_FALSE(GetCommandTable().Run(32903, Context()));
    EXPECT_TRUE(engine.GetCalls().empty());
    document.texture = misc::hbAutoPointer<hbkTextureDefinition>(new hbkTextureDefinition());
    EXPECT_TRUE(hbCommandTable::IsEnabled(Command(32902), Context()));
    application->engineLoader.engine = nullptr;
    for (int32_t id : {32883, 32887, 32902, 32971, 33017, 32796, 32975})
        EXPECT_FALSE(hbCommandTable::IsEnabled(Command(id), Context())) << id;
}

TEST_F(DisplayCommands, RendererAttributeGoesIntoTheLowSixBitsOfTheEnginesOwnRecord) {
    struct Case {
        const char* name;
        int32_t command;
        EdgeDisplayRecord engineRecord;
        int32_t flagsSent;
    };
    const Case cases[] = {
        {"32 over the engine's high bits", 33017, {0, 0, 1, 0, static_cast<int32_t>(0xFFFFFFC0u)},
         static_cast<int32_t>(0xFFFFFFE0u)},
        {"32 replaces another attribute", 33017, {4, 1, 0, 0, 0x104}, 0x120},
        {"Deviation", 33018, {0, 1, 1, 0, 0x3F}, 0x01},
        {"DISABLE clears the low bits", 33023, {8, 1, 1, 0, 0x4008}, 0x4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.engineEdges = c.engineRecord;
        engine.sentEdges.clear();
        engine.ClearCalls();
        const int redraws = views.redraws;
        const int deletions = views.listDeletions;
        ASSERT_TRUE(GetCommandTable().Run(c.command, Context()));
        ASSERT_EQ(engine.sentEdges.size(), 1u);
        const EdgeDisplayRecord& sent = engine.sentEdges[0];
        EXPECT_EQ(sent.flags, c.flagsSent);
        EXPECT_EQ(sent.attribute, document.rendererAttribute);
        // The show flags come back as the engine gave them.
        EXPECT_EQ(sent.showEdges, c.engineRecord.showEdges);
        EXPECT_EQ(sent.showColorEdges, c.engineRecord.showColorEdges);
        EXPECT_EQ(Log(), "GetEdgeParameters();SetShowColorEdges({});");
        EXPECT_EQ(views.listDeletions - deletions, 1);
        EXPECT_EQ(views.redraws - redraws, 1);
        EXPECT_TRUE(hbCommandTable::IsChecked(Command(c.command), Context()));
    }
    // The document's own edge record keeps attribute 0 and flags 0.
    EXPECT_EQ(document.edgeDisplay.attribute, 0);
    EXPECT_EQ(document.edgeDisplay.flags, 0);
}

TEST_F(DisplayCommands, ToolPathCommandsNeedMovesAndDeleteTheLists) {
    EXPECT_FALSE(hbCommandTable::IsEnabled(Command(32869), Context()));
    EXPECT_FALSE(hbCommandTable::IsEnabled(Command(32871), Context()));
    EXPECT_FALSE(hbCommandTable::IsEnabled(Command(32863), Context()));
    document.GetInterpreter().moves.emplace_back();
    application->engineLoader.engine = nullptr;  // the engine is not consulted
    struct Case {
        int32_t command;
        int CCalvexApplicationSampleDoc::*member;
        int value;
    };
    const Case cases[] = {
        {32877, &CCalvexApplicationSampleDoc::toolPathColorMode, 7},
        {32876, &CCalvexApplicationSampleDoc::toolPathColorMode, 2},
        {32874, &CCalvexApplicationSampleDoc::pathRange, 3},
        {32871, &CCalvexApplicationSampleDoc::pathRange, 0},
    };
    for (const Case& c : cases) {
        const int deletions = views.listDeletions;
        ASSERT_TRUE(GetCommandTable().Run(c.command, Context())) << c.command;
        EXPECT_EQ(document.*c.member, c.value) << c.command;
        EXPECT_EQ(views.listDeletions - deletions, 1) << c.command;
        EXPECT_TRUE(hbCommandTable::IsChecked(Command(c.command), Context())) << c.command;
    }
    // Enable (the menu item) and the tool-bar button 32782 flip the same member.
    const bool shown = document.showToolPath;
    ASSERT_TRUE(GetCommandTable().Run(32863, Context()));
    ASSERT_TRUE(GetCommandTable().Run(32782, Context()));
    ASSERT_TRUE(GetCommandTable().Run(32782, Context()));
    EXPECT_EQ(document.showToolPath, !shown);
}

TEST_F(DisplayCommands, DisplaySwitches) {
    // Workpiece: redraw only with a stock; the target needs one in the engine.
    engine.hasWorkpiece = false;
    EXPECT_FALSE(GetCommandTable().Run(32812, Context()));
    engine.hasWorkpiece = true;
    const int redraws = views.redraws;
    const bool stock = document.showStock;
    ASSERT_TRUE(GetCommandTable().Run(32812, Context()));
    EXPECT_EQ(document.showStock, !stock);
    EXPECT_EQ(views.redraws, redraws + 1);
    engine.hasTarget = false;
    EXPECT_FALSE(hbCommandTable::IsEnabled(Command(32806), Context()));
    engine.hasTarget = true;
    ASSERT_TRUE(GetCommandTable().Run(32806, Context()));
    EXPECT_TRUE(document.showTarget);
    // Edges: the document's record as it is; colour edges invalidate the workpiece too.
    engine.ClearCalls();
    ASSERT_TRUE(GetCommandTable().Run(32796, Context()));
    EXPECT_EQ(document.edgeDisplay.showEdges, 0);
    ASSERT_TRUE(GetCommandTable().Run(32827, Context()));
    EXPECT_EQ(document.edgeDisplay.showColorEdges, 0);
    EXPECT_EQ(Log(), "SetShowColorEdges({});SetShowColorEdges({});InvalidateWorkpiece();");
    EXPECT_EQ(engine.sentEdges.back().showEdges, 0);
    EXPECT_FALSE(hbCommandTable::IsChecked(Command(32796), Context()));
    // Upload off turns drawing off; upload on again leaves drawing off.
    CCalvexApplicationSampleDoc::uploadVertexBuffers = true;
    document.drawVertexBuffers = true;
    ASSERT_TRUE(GetCommandTable().Run(32984, Context()));
    EXPECT_FALSE(document.drawVertexBuffers);
    ASSERT_TRUE(GetCommandTable().Run(32984, Context()));
    EXPECT_TRUE(CCalvexApplicationSampleDoc::uploadVertexBuffers);
    EXPECT_FALSE(document.drawVertexBuffers);
    // Redraw invalidates the workpiece.
    engine.ClearCalls();
    ASSERT_TRUE(GetCommandTable().Run(32975, Context()));
    EXPECT_EQ(Log(), "InvalidateWorkpiece();");
    // The reflections work without an engine.
    application->engineLoader.engine = nullptr;
    ASSERT_TRUE(GetCommandTable().Run(32807, Context()));
    EXPECT_TRUE(document.useFloorReflection);
}

TEST(DisplayColors, PackedColourTruncatesEachChannel) {
    EXPECT_EQ(PackColor(1.0f, 0.5f, 0.0f), 0x00007FFFu);
    EXPECT_EQ(PackColor(0.2f, 0.4f, 0.6f), 0x00996633u);
}
