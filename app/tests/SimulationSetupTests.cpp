/*
 * Checks which calls and records the document sends when it initialises or resets the simulation,
 * using an engine that records its calls and can be scripted to answer or throw. Whole call
 * sequences are compared with golden logs, while single values are read from the records the
 * engine received. The fixture supplies the document, job, engine and hosts, and a test fills the
 * job before it triggers the set-up. Other tests make a step throw and expect one prompt instead
 * of an escaping exception. The last ones cover refinement, data model, stock meshes and the
 * target menu.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "app/tests/EngineSetUpFixture.h"

namespace {

using setuptest::EngineSetUp;

// The engine log of a case against its golden file app/tests/data/setup/<name>.log. With
// HB_UPDATE_GOLDEN set, or when the file is missing, the log is written there (a missing
// file fails the test).
void ExpectGolden(const std::string& name, const std::string& log) {
    const std::string path = std::string(HB_SOURCE_DIR) + "/app/tests/data/setup/" + name + ".log";
    // Binary mode on reading and writing keeps line ends untouched, so the comparison is exact to
    // the byte.
    std::ifstream in(path, std::ios::binary);
    if (!in || std::getenv("HB_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << log;
        // The state of the input stream still tells whether the file existed before the write. An
        // update of an existing file therefore passes without a comparison, and a newly created
        // one fails so that it gets noticed.
        if (!in)
            ADD_FAILURE() << "golden file written: " << path;
        return;
    }
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(golden.str(), log) << name;
}

// One job for the golden test. The fill function receives the fixture as well as the job, so that
// a case can call the fixture's helpers.
struct JobCase {
    const char* name;
    std::function<void(EngineSetUp&, CalvexUtil::hbNCFileInterpreter&)> fill;
};

// Makes two helpers public, because the fill functions call them through a reference to this class
// and not on the running test itself.
class InitSimulationLog : public EngineSetUp {
public:
    using EngineSetUp::AddTarget;
    using EngineSetUp::MakeBoxJob;
};

TEST_F(InitSimulationLog, MatchesTheGoldenLogOfEachJob) {
    const JobCase cases[] = {
        {"box", [](EngineSetUp& t, auto&) { static_cast<InitSimulationLog&>(t).MakeBoxJob(); }},
        {"cylinder",
         [](EngineSetUp&, auto& job) {
             // The stock box has to fit the cylinder by hand: radius 15 gives -15 to 15 in x and
             // y, and a base at z -40 with height 40 along +z ends at 0.
             job.stockKind = CalvexUtil::hbNCStockKind::Cylinder;
             job.cylinderHeight = 40;
             job.cylinderRadius = 15;
             job.cylinderBase = {0, 0, -40};
             job.cylinderAxis = {0, 0, 1};
             job.stockBoxMin = {-15, -15, -40};
             job.stockBoxMax = {15, 15, 0};
         }},
        {"profile",
         [](EngineSetUp&, auto& job) {
             job.stockKind = CalvexUtil::hbNCStockKind::Profile;
             job.profileStockAxis = CalvexUtil::hbNCTurningRotaryAxis::Z;
             job.stockBoxMin = {-20, -20, 0};
             job.stockBoxMax = {20, 20, 50};
         }},
        {"mesh",
         [](EngineSetUp&, auto& job) {
             job.stockKind = CalvexUtil::hbNCStockKind::File;
             job.stockMesh = setuptest::MakeMesh();
             job.stockBoxMin = {0, 0, 0};
             job.stockBoxMax = {100, 50, 25};
         }},
        {"no-stock", [](EngineSetUp&, auto&) {}},
        {"box-targets-collision",
         [](EngineSetUp& t, auto& job) {
             // The cast is valid because the running test derives from InitSimulationLog.
             auto& test = static_cast<InitSimulationLog&>(t);
             test.MakeBoxJob();
             test.AddTarget(-0.05f, 0.2f);
             test.AddTarget(-0.3f, 0.4f);
             job.collisionMeshes.push_back(setuptest::MakeMesh());
             job.addedCollisionMesh = setuptest::MakeMesh();
             job.collisionMeshSafety = 2.5f;
             job.turningRotaryAxis = CalvexUtil::hbNCTurningRotaryAxis::Y;
             job.wirePlanesNormal = {0, 0, 1};
             job.wirePlanesPosition1 = -5;
             job.wirePlanesPosition2 = 30;
         }},
    };
    for (const JobCase& c : cases) {
        // All cases share one document and job, so targets, settings and job data of the previous
        // case must go before the next is filled in.
        job.Reset();
        document.targetParameters.Clear();
        document.simulationSettings = SimulationSettings();
        c.fill(*this, job);
        // Cleared after the fill, so the log holds the calls of InitSimulation and nothing
        // earlier.
        engine.ClearCalls();
        document.InitSimulation();
        ExpectGolden(std::string("init-") + c.name, Log());
        EXPECT_EQ(document.currentMove, 0) << c.name;
        // -1 stands for no move simulated and no tool chosen yet, since 0 is a valid index.
        EXPECT_EQ(document.lastSimulatedMove, -1) << c.name;
        EXPECT_EQ(document.currentToolIndex, -1) << c.name;
        // The no-stock case leaves the kind at None and so expects false here.
        EXPECT_EQ(document.stockDefined, job.stockKind != CalvexUtil::hbNCStockKind::None) << c.name;
    }
}

TEST_F(EngineSetUp, InitialisationHandsTheJobsRecordsOver) {
    MakeBoxJob();
    AddTarget(-0.05f, 0.2f);
    // Changed after AddTarget so that the green value can be followed into both the engine's
    // target mesh and the document's mesh handler.
    job.targets.back().green = 0.5f;
    job.collisionMeshes.push_back(setuptest::MakeMesh());
    job.eccentricSpindleOn = true;
    job.eccentricAxisPosition = {1, 2, 3};
    job.eccentricAxisDirection = {0, 1, 0};
    document.toleranceAppliesTo = 2;
    // These flags are set to the opposite of what the initialisation should leave behind;
    // otherwise the checks at the end would pass without any reset.
    document.splitMode = document.visibilityMode = true;
    document.reportHolderCollisions = false;
    // The engine's part flags and its own bytes come back as the engine gave them.
    ToolBehaviourRecord fromEngine;
    fromEngine.parts[1].removesMaterial = 1;
    fromEngine.parts[2].engineOwned[0] = 7;
    fromEngine.parts[3].engineOwned[2] = 9;
    fromEngine.carried[3] = 5;
    // Differs from the document's value of 2, which shows below that the document's setting
    // replaces the engine's.
    fromEngine.toleranceAppliesTo = 1;
    engine.AnswerOutputs("GetAddMaterial", fromEngine);

    document.InitSimulation();

    // The record is read from the engine, changed and sent back. Part flags and engine-owned bytes
    // must survive that round trip, while the eccentric spindle comes from the job and the
    // tolerance setting from the document. Building a fresh record instead would lose the 7, 9 and
    // 5.
    const ToolBehaviourRecord& sent = engine.behaviour;
    EXPECT_EQ(sent.parts[1].removesMaterial, 1);
    EXPECT_EQ(sent.parts[2].engineOwned[0], 7);
    EXPECT_EQ(sent.parts[3].engineOwned[2], 9);
    EXPECT_EQ(sent.carried[3], 5);
    EXPECT_EQ(sent.eccentricSpindleOn, 1);
    EXPECT_EQ(sent.eccentricAxisPosition[2], 3.0f);
    EXPECT_EQ(sent.eccentricAxisDirection[1], 1.0f);
    EXPECT_EQ(sent.toleranceAppliesTo, 2);

    EXPECT_EQ(engine.labelLayout.firstSwitch, 1);
    EXPECT_EQ(engine.labelLayout.secondSwitch, 1);
    EXPECT_EQ(engine.labelLayout.size0, 30.0f);
    EXPECT_EQ(engine.labelLayout.size1, 6.0f);
    EXPECT_EQ(engine.labelLayout.size3, 8.0f);
    // The texts carry the engine's format placeholders, so a changed placeholder matters as much
    // as a changed word.
    const auto& texts = engine.labelTexts.texts;
    EXPECT_EQ(texts[hbkLabelTexts::Position].GetText(), L"Position%|15t|: %0.2f/%0.2f/%0.2f [mm]");
    EXPECT_EQ(texts[hbkLabelTexts::Deviation].GetText(), L"Deviation %|15t|: %0.4f [mm]");
    EXPECT_EQ(texts[hbkLabelTexts::OperationNumber].GetText(), L"Operation number%|15t|: %d #");
    EXPECT_EQ(texts[hbkLabelTexts::ToolCollision].GetText(), L"Tool collision");
    EXPECT_EQ(texts[hbkLabelTexts::Distance].GetText(), L"Distance : %0.4f [mm]");

    ASSERT_EQ(engine.targetMeshes.size(), 1u);
    EXPECT_EQ(engine.targetMeshes[0].green, 0.5f);
    EXPECT_EQ(engine.targetMeshes[0].gougeThreshold, -0.05f);
    ASSERT_EQ(document.targetMeshHandlers->size(), 1u);
    // Red 1 and blue 0 come with the target, green is the 0.5 set above.
    EXPECT_EQ(document.targetMeshHandlers->at(0)->color, CalvexUtil::hbkColor(1.0f, 0.5f, 0.0f, 1.0f));
    ASSERT_EQ(document.collisionMeshHandlers->size(), 1u);
    EXPECT_EQ(document.collisionMeshHandlers->at(0)->color, CalvexUtil::hbkColor(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(document.targetParameters.GetIds(), std::vector<int>{0});
    // The initialisation switches this report back on, although it was off before.
    EXPECT_TRUE(document.reportHolderCollisions);
    EXPECT_FALSE(document.splitMode || document.visibilityMode);
    EXPECT_EQ(document.sceneBoxMin, cadcam::hbTPoint3d<float>(-10, -20, -30));
    EXPECT_EQ(document.sceneBoxMax, cadcam::hbTPoint3d<float>(10, 20, 0));
}

TEST_F(EngineSetUp, ResetTwiceGivesTheSameCallsAndTakesTheNewHandle) {
    MakeBoxJob();
    job.addedCollisionMesh = setuptest::MakeMesh();
    // The scripted answers are used up in order: the first reset gets handle 7, the second 8.
    engine.Answer("AddMovingCollisionMesh", int32_t{7});
    engine.Answer("AddMovingCollisionMesh", int32_t{8});
    document.ResetEngine();
    const std::string first = Log();
    EXPECT_EQ(document.movingCollisionMeshHandle, 7);
    engine.ClearCalls();
    // A move other than 0 makes the return to the start visible and shows that the calls do not
    // depend on where the run stood.
    document.currentMove = 12;
    document.ResetEngine();
    // The logs can only match if a reset repeats the whole set-up and leaves nothing behind that
    // alters the next one.
    EXPECT_EQ(Log(), first);
    EXPECT_EQ(document.movingCollisionMeshHandle, 8);
    EXPECT_EQ(document.currentMove, 0);
    ExpectGolden("reset-box-collision", first);
}

TEST_F(EngineSetUp, ResetEmptiesTheUndoStackAndSynchronisesTheSectionPlanes) {
    struct Action : ZPSUndoAction {
        // The result does not matter here: the reset is expected to empty the stack, and the test
        // looks at nothing else of the action.
        bool Undo() override { return true; }
    };
    GetAppData().PushUndoAction(misc::hbAutoPointer<ZPSUndoAction>(new Action));
    document.ResetEngine();
    EXPECT_TRUE(GetAppData().undoStack.empty());
    EXPECT_EQ(views.syncs, 1);
}

TEST_F(EngineSetUp, AThrowingResetIsReportedOnceAndKeepsTheMeshHandlers) {
    MakeBoxJob();
    AddTarget(-0.1f, 0.1f);
    job.collisionMeshes.push_back(setuptest::MakeMesh());
    // The first ResetSimulation call throws. InitSimulation has to catch the exception and show it
    // with its code in front of the text.
    engine.ThrowOn("ResetSimulation", 1, [] { throw misc::hbException(20002, misc::hbString(L"refused")); });
    prompt.Expect(L"20002: ", hbPromptAnswer::Cancel);
    document.InitSimulation();
    EXPECT_EQ(prompt.shown.size(), 1u);
    // Target meshes go to the engine after the reset, so the throw keeps them from being sent. The
    // document's own handlers are present all the same, one for the target and one for the
    // collision mesh.
    EXPECT_EQ(engine.Count("SetTargetMeshes"), 0);
    EXPECT_EQ(document.targetMeshHandlers->size(), 1u);
    EXPECT_EQ(document.collisionMeshHandlers->size(), 1u);
}

TEST_F(EngineSetUp, ErrorsOfEveryKindAreReportedByTheInitialisation) {
    // Covers the three ways an error can arrive: the project's exception, a standard exception and
    // a thrown value of any other type, which has no message and gets a fixed text.
    const std::function<void()> throwers[] = {
        [] { throw misc::hbException(0, misc::hbString(L"hb failure")); },
        [] { throw std::runtime_error("std failure"); },
        [] { throw 5; },
    };
    const wchar_t* texts[] = {L"hb failure", L"std failure", L"UNKNOWN EXCEPTION"};
    for (int i = 0; i < 3; ++i) {
        // The number counts calls since the start of the test. Each initialisation calls
        // SetLabelTexts once before it fails, so pass i has to throw on call i + 1.
        engine.ThrowOn("SetLabelTexts", i + 1, throwers[i]);
        prompt.Expect(texts[i], hbPromptAnswer::Cancel);
        document.InitSimulation();
    }
    // The label texts are sent before the reset, so none of the three passes gets as far as
    // ResetSimulation.
    EXPECT_EQ(engine.Count("ResetSimulation"), 0);
}

TEST_F(EngineSetUp, WithoutEngineTheInitialisationReports) {
    // A missing engine must end in a prompt and not in a null access.
    application->engineLoader.engine = nullptr;
    prompt.Expect(L"Calvex not found.", hbPromptAnswer::Cancel);
    document.InitSimulation();
}

TEST_F(EngineSetUp, AutomaticRefinementStartsTheEngineAndTheUpdater) {
    document.autoRefinement = true;
    document.InitSimulation();
    // The filter drops the other calls of the set-up. With refinement on, the engine is started
    // once and not stopped beforehand.
    EXPECT_EQ(engine.GetCalls({"StartAutoRefine", "StopAutoRefine"}), std::vector<std::string>{"StartAutoRefine(1000, [0])"});
    EXPECT_TRUE(document.viewUpdater.IsRunning());
    document.autoRefinement = false;
    // Initialising again with the option off has to stop both the engine's refinement and the view
    // updater started above.
    document.InitSimulation();
    EXPECT_FALSE(document.viewUpdater.IsRunning());
    EXPECT_EQ(engine.Count("StopAutoRefine"), 1);
}

// A null engineCall marks a model for which neither a call nor a status text is expected.
struct DataModelCase {
    int effective;
    const char* engineCall;
    const wchar_t* status;
};

TEST_F(EngineSetUp, TheDataModelIsSentWithItsStatusText) {
    // The engine numbers the models differently: setting 2 is sent as 3 and setting 3 as 2, while
    // 1 stays 1. Values outside 1 to 3, here 0 and 4, are ignored without an error.
    const DataModelCase cases[] = {
        {1, "SetDataModel(1)", L"Set workpiece datamodell to 3axis "},
        {3, "SetDataModel(2)", L"Set workpiece datamodell to 5axis "},
        {2, "SetDataModel(3)", L"Set workpiece datamodell to 3+2axis "},
        {0, nullptr, nullptr},
        {4, nullptr, nullptr},
    };
    for (const DataModelCase& c : cases) {
        engine.ClearCalls();
        frame.statusTexts.clear();
        document.simulationSettings.effectiveDataModel = c.effective;
        document.ApplyDataModel();
        if (c.engineCall) {
            EXPECT_EQ(engine.GetCalls(), std::vector<std::string>{c.engineCall}) << c.effective;
            EXPECT_EQ(frame.statusTexts, std::vector<std::wstring>{c.status}) << c.effective;
        } else {
            EXPECT_TRUE(engine.GetCalls().empty()) << c.effective;
            EXPECT_TRUE(frame.statusTexts.empty()) << c.effective;
        }
    }
}

TEST_F(EngineSetUp, AStockMeshBecomesTheStockThenIsUnitedWithIt) {
    document.stockDefined = false;
    // A null mesh is skipped: no engine call is made and the stock stays undefined.
    document.AddStockMesh(hbkMeshPointer(), {1, 2, 3}, {4, 5, 6});
    EXPECT_TRUE(engine.GetCalls().empty());
    EXPECT_FALSE(document.stockDefined);
    document.AddStockMesh(setuptest::MakeMesh(), {1, 2, 3}, {4, 5, 6});
    // The first mesh has set stockDefined, so the same call now unites the mesh with the stock
    // instead of replacing it.
    document.AddStockMesh(setuptest::MakeMesh(), {1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(engine.GetCalls(),
              (std::vector<std::string>{"SetMeshStock(ptr, 3e+38, (1, 2, 3), (4, 5, 6))", "CombineWithMesh(ptr, 0)"}));
    EXPECT_TRUE(document.stockDefined);

    // The second call counts from the start of the test; the first was the successful one above.
    engine.ThrowOn("SetMeshStock", 2, [] { throw std::runtime_error("no memory"); });
    // Without this the mesh would be combined with the existing stock, and SetMeshStock would not
    // be reached.
    document.stockDefined = false;
    prompt.Expect(L"no memory", hbPromptAnswer::Cancel);
    document.AddStockMesh(setuptest::MakeMesh(), {}, {});
    // The flag may be set only once the engine has accepted the mesh, or a later mesh would be
    // united with a stock that does not exist.
    EXPECT_FALSE(document.stockDefined);
}

TEST_F(EngineSetUp, TheTargetMenuGetsTheTargetIds) {
    document.targetParameters.Insert(0, -0.1f, 0.1f, 1, 0, 0, 1);
    document.targetParameters.Insert(2, -0.1f, 0.1f, 1, 0, 0, 1);
    document.UpdateTargetMenu();
    document.targetParameters.Clear();
    // An empty list is sent too, so that the menu loses its old entries. The ids themselves are
    // passed, gaps included: 0 and 2, not 0 and 1.
    document.UpdateTargetMenu();
    EXPECT_EQ(frame.targetMenus, (std::vector<std::vector<int>>{{0, 2}, {}}));
}

} // namespace
