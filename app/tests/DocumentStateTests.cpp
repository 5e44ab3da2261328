/*
 * Checks the state the document keeps for itself: its initial values, its choice of grammar table,
 * what it derives from moves and tools, and the handlers it registers with the engine. The
 * DocumentState tests build what they need on the spot, mostly a document over a scripted prompt,
 * frame and views, while the EngineSetUp tests share the fixture's document, job and recording
 * engine. The document reads its moves from job, so a test fills job.moves directly and then sets
 * currentMove. The move statistics are cached behind moveStatsValid, which has to be cleared after
 * the moves change.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/tests/EngineSetUpFixture.h"
#include "foundation/files/hbFileSystem.h"
#include "nc/grammar/ncParserSpec.h"

namespace {

using setuptest::EngineSetUp;

// Builds a move from its position. The default orientation points straight up, so tests that care
// only about positions or lengths get a vertical tool.
CalvexUtil::hbNCMoveRecord Move(cadcam::hbTPoint3d<float> position, cadcam::hbTPoint3d<float> orientation = {0, 0, 1}) {
    CalvexUtil::hbNCMoveRecord move;
    move.position = position;
    move.orientation = orientation;
    return move;
}

TEST(DocumentState, AFreshDocumentHoldsItsInitialValues) {
    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    // Set to the opposite first, to prove that the constructor turns this static flag on. It is
    // shared, so building a document changes it for every other one.
    CCalvexApplicationSampleDoc::uploadVertexBuffers = false;
    const CCalvexApplicationSampleDoc d{prompt, frame, views};
    EXPECT_TRUE(CCalvexApplicationSampleDoc::uploadVertexBuffers);
    // Each entry pairs a name with a condition that is already evaluated here. Several conditions
    // can share one name, so a failure points to the group and not to the single member.
    const std::pair<const char*, bool> flags[] = {
        {"busyCounter", d.busyCounter == 0},
        {"currentMove", d.currentMove == -1},
        {"lastSimulatedMove", d.lastSimulatedMove == -1},
        {"currentToolIndex", d.currentToolIndex == -1},
        {"stockDefined", !d.stockDefined},
        {"movingCollisionMeshHandle", d.movingCollisionMeshHandle == 0},
        {"engagementOutput", !d.engagementOutput.stream},
        {"moveStatsValid", !d.moveStatsValid},
        {"collisionColoring", d.collisionColoring && !d.projectCollisionColor && !d.markCollidingToolElementsOnly},
        {"tool path", d.showToolPath && d.showMoves && d.showPoints && !d.showOrientations},
        {"rendererAttribute", d.rendererAttribute == 0 && d.toolPathColorMode == 0 && d.pathRange == 0},
        {"workpieceColorMode", d.workpieceColorMode == 2},
        {"edges", d.edgeDisplay.showEdges == 1 && d.edgeDisplay.showColorEdges == 1 && d.edgeDisplay.attribute == 0},
        {"labels", !d.showGougeLabels && !d.showExcessLabels && !d.recording},
        {"drawVertexBuffers", d.drawVertexBuffers},
        {"shown", !d.showTool && !d.showTarget && d.showStock && !d.showCollisionMeshes},
        {"background", d.backgroundRed == 1 && d.gradientBlue == 1 && !d.useBackgroundGradient},
        {"refinement", !d.autoRefinement && d.tryPullDownOpenBorders && d.useDistanceBasedDeviation},
        {"autoAlignment", d.autoAlignment && !d.showNotificationWindows},
        {"tolerances", d.decimationTolerance == 0 && d.cuttingToleranceValue == 0 && d.cuttingToleranceEnabled == 0},
        {"toleranceAppliesTo", d.toleranceAppliesTo == 1},
        {"toolPathLists", !d.toolPathLists.valid[0] && !d.toolPathLists.valid[3] && d.toolPathLists.id[0] == 0},
        {"maxOrientationChange", d.maxOrientationChange == 0},
        {"workpieceColor", d.workpieceColor == std::array<float, 4>{0.75f, 0.75f, 0.75f, 0.5f}},
        {"textures", d.cutTextureWidth == 10 && d.cutTextureHeight == 10 && d.uncutTextureWidth == 200 &&
                         d.uncutTextureHeight == 200},
        {"helpers", !d.stockHandler && !d.sectionPlaneHandler && !d.toolManager && !d.targetMeshHandlers &&
                        !d.collisionMeshHandlers && !d.labelHandler && !d.refineNotifier},
        {"toolPathColors", d.toolPathColors.size() == 3 &&
                               d.toolPathColors[2] == cadcam::hbTPoint3d<float>(247.0f / 255, 202.0f / 255, 98.0f / 255)},
        {"deviation", d.deviationMaxRange == 0.1f && d.deviationMinRange == -0.1f && d.gougeThreshold == -0.1f &&
                          d.excessThreshold == 0.1f && d.targetOffset == 0},
        {"scene box", d.sceneBoxMin == cadcam::hbTPoint3d<float>(-50, -50, -50) &&
                          d.sceneBoxMax == cadcam::hbTPoint3d<float>(50, 50, 50)},
        {"pickState", d.pickState == 1},
        {"removesMaterial", d.removesMaterial[0] && !d.removesMaterial[1] && !d.removesMaterial[2] &&
                                !d.removesMaterial[3]},
        {"other behaviour", !d.addsMaterial[0] && !d.collisionCheck[3] && !d.safetyDistanceCheck[1] &&
                                d.collisionTolerance[2] == 0 && d.safetyDistance == 0 && d.rapidCollisionTolerance == 0},
        {"chunks", !d.splitMode && !d.visibilityMode && !d.continuousPartChecking && !d.checkCollidingChunks},
        {"maxBufferedCuts", d.maxBufferedCuts == std::numeric_limits<int>::max()},
        {"player", !d.playerMode && !d.playerRunning && !d.playerStreamEnded && d.playerTotalTime == 0},
        {"camera", d.viewer.eyePosition == cadcam::hbTPoint3d<float>(70, 70, 70)},
        {"viewUpdater", !d.viewUpdater.IsRunning()},
    };
    // EXPECT_TRUE does not stop the loop, so one run reports every group that differs.
    for (const auto& [name, holds] : flags)
        EXPECT_TRUE(holds) << name;
}

TEST(DocumentState, TheGrammarTableIsChosenOnceAtConstruction) {
    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    // The test program has no table file beside it: the embedded table is used.
    ASSERT_FALSE(misc::FileExists(CalvexUtil::hbNCFileInterpreter::GetDefaultSpecPath()));
    // No path is given, so the document looks at the default place, finds no file and takes the
    // table built into the program.
    CCalvexApplicationSampleDoc embedded{prompt, frame, views};
    EXPECT_EQ(embedded.parserSpec, CalvexUtil::embeddedParserSpec);
    EXPECT_EQ(embedded.parserSpecSize, CalvexUtil::embeddedParserSpecSize);
    // The same address is expected, so the interpreter uses the table in place and holds no copy
    // of its own.
    EXPECT_EQ(embedded.GetInterpreter().memorySpec, CalvexUtil::embeddedParserSpec);
    // Parsing a real sample shows that the table is not only assigned but also usable.
    ASSERT_TRUE(embedded.GetInterpreter().ParseFile(apptest::SamplesFolder() + L"pocket-linear.nc", -0.1f, 0.1f, false));

    // With a table file at the given path, neither the document nor its interpreter gets a table
    // in memory: the pointer is null and the size 0.
    CCalvexApplicationSampleDoc fromFile{prompt, frame, views,
                                         misc::hbString(apptest::RuntimeFolder() + L"parserSpec.bin")};
    EXPECT_EQ(fromFile.parserSpec, nullptr);
    EXPECT_EQ(fromFile.parserSpecSize, 0u);
    EXPECT_EQ(fromFile.GetInterpreter().memorySpec, nullptr);
}

TEST(DocumentState, TheInterpretersProgressGoesToTheStatusBar) {
    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    CCalvexApplicationSampleDoc document{prompt, frame, views};
    // The callback is called directly, so no program of 20000 instructions has to be parsed.
    document.GetInterpreter().OnProgress(20000);
    EXPECT_EQ(frame.statusTexts, std::vector<std::wstring>{L"20000 instructions read"});
}

TEST_F(EngineSetUp, MoveStatisticsAreComputedOncePerMoveList) {
    job.moves.push_back(Move({1, 2, 5}));
    document.CalcMoveStatistics();
    // A length needs two moves. With only one the limits keep their starting values, a maximum of
    // -3e38 and a minimum of 3e38, so code that uses them has to expect a maximum below the
    // minimum. The z range is already valid, since one position is enough for it.
    EXPECT_EQ(document.maxMoveLength, -3e38f);
    EXPECT_EQ(document.minMoveLength, 3e38f);
    EXPECT_EQ(document.maxZ, 5.0f);
    EXPECT_EQ(document.minZ, 5.0f);

    job.moves.push_back(Move({4, 6, 5}));
    job.moves.push_back(Move({4, 6, -7}));
    document.CalcMoveStatistics();
    EXPECT_EQ(document.maxZ, 5.0f);  // still valid: not computed again
    // Adding moves does not clear this flag. Whoever changes the move list has to do it, or the
    // old statistics stay in use.
    document.moveStatsValid = false;
    document.CalcMoveStatistics();
    // From (1, 2, 5) to (4, 6, 5) the differences 3 and 4 give a length of 5; from there down to z
    // -7 it is 12.
    EXPECT_EQ(document.maxMoveLength, 12.0f);
    EXPECT_EQ(document.minMoveLength, 5.0f);
    EXPECT_EQ(document.minZ, -7.0f);
    EXPECT_TRUE(document.moveStatsValid);
}

TEST_F(EngineSetUp, TheCurrentMovePositionIsClampedToTheMoveList) {
    // With no moves at all there is nothing to clamp to, and the answer is a default point.
    EXPECT_EQ(document.GetCurrentMovePosition(), cadcam::hbTPoint3d<float>());
    job.moves.push_back(Move({1, 0, 0}));
    job.moves.push_back(Move({2, 0, 0}));
    // With two moves the valid indices are 0 and 1, so -1 is raised to the first move and 7
    // lowered to the last.
    const std::pair<int, float> cases[] = {{-1, 1}, {0, 1}, {1, 2}, {7, 2}};
    for (const auto& [current, x] : cases) {
        document.currentMove = current;
        EXPECT_EQ(document.GetCurrentMovePosition().x, x) << current;
    }
}

// The orientation given to the middle one of three moves, and whether the program then still
// counts as three-axis.
struct AxisCase {
    cadcam::hbTPoint3d<float> orientation;
    bool threeAxis;
};

TEST_F(EngineSetUp, AProgramIsThreeAxisWhenEveryToolStaysVertical) {
    // Vertical means x and y equal to zero and z not negative. A zero vector passes, as does a
    // length of 2, and -0.0 compares equal to zero. Pointing straight down does not pass, nor does
    // a tilt of 0.1 in x.
    const AxisCase cases[] = {
        {{0, 0, 1}, true}, {{0, 0, 0}, true}, {{0, 0, -1}, false}, {{0.1f, 0, 1}, false}, {{0, -0.0f, 2}, true},
    };
    for (const AxisCase& c : cases) {
        job.moves.clear();
        job.moves.push_back(Move({0, 0, 0}));
        // Only this move carries the orientation of the case; its neighbours are vertical, so it
        // alone decides the result.
        job.moves.push_back(Move({1, 0, 0}, c.orientation));
        job.moves.push_back(Move({2, 0, 0}));
        document.currentMove = 0;
        EXPECT_EQ(document.IsThreeAxisProgram(), c.threeAxis) << c.orientation.x << " " << c.orientation.z;
        // Move 0 is vertical itself, so a false answer here shows that the following move is
        // looked at too.
        EXPECT_EQ(document.IsCurrentMoveThreeAxis(), c.threeAxis);
        // Before the initialisation the first move is the current one.
        document.currentMove = -1;
        EXPECT_EQ(document.IsCurrentMoveThreeAxis(), c.threeAxis);
        document.currentMove = 1;
        // Now the tilted move is the current one and the move after it is vertical, so its own
        // orientation has to count as well.
        EXPECT_EQ(document.IsCurrentMoveThreeAxis(), c.threeAxis);
        // At or past the last move both tests say three-axis.
        document.currentMove = 2;
        EXPECT_TRUE(document.IsThreeAxisProgram());
        EXPECT_TRUE(document.IsCurrentMoveThreeAxis());
    }
    // An empty list also answers three-axis, and no move may be read to find that out.
    job.moves.clear();
    document.currentMove = -1;
    EXPECT_TRUE(document.IsThreeAxisProgram());
    EXPECT_TRUE(document.IsCurrentMoveThreeAxis());
}

TEST_F(EngineSetUp, ASingleMoveBeforeTheInitialisationIsThreeAxis) {
    // The first move is the current one and also the last: no following move is read.
    job.moves.push_back(Move({1, 0, 0}, {0.1f, 0, 1}));
    document.currentMove = -1;
    EXPECT_TRUE(document.IsCurrentMoveThreeAxis());
}

TEST_F(EngineSetUp, TurningAndWireToolsAreFoundInTheToolList) {
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"pocket-linear.nc", false}, {L"turning.nc", true}, {L"wire.nc", true}, {L"milling-5axis.nc", false}};
    for (const auto& [sample, found] : cases) {
        // The job is parsed again for each sample without a reset. The last sample must answer
        // false after two that answered true, so tools of an earlier program may not stay in the
        // list.
        ASSERT_TRUE(job.ParseFile(apptest::SamplesFolder() + sample, -0.1f, 0.1f, false));
        EXPECT_EQ(document.HasTurningOrWireTool(), found);
    }
}

TEST_F(EngineSetUp, PartCheckingRegistersAFreshHandlerOrClearsIt) {
    // Switched off, the method clears the engine's handler even though none was registered before.
    document.continuousPartChecking = false;
    document.ApplyPartChecking(&engine);
    document.continuousPartChecking = true;
    document.ApplyPartChecking(&engine);
    // A second call with checking still on registers again instead of skipping the step, hence two
    // lines in the log.
    document.ApplyPartChecking(&engine);
    EXPECT_EQ(engine.GetCalls(),
              (std::vector<std::string>{"ClearChunkDetectionHandler()", "SetChunkDetectionHandler(ptr)",
                                        "SetChunkDetectionHandler(ptr)"}));
}

TEST_F(EngineSetUp, TheDocumentTakesItsPartCheckingHandlerBackWhenItGoes) {
    {
        // The inner block destroys this document while the engine lives on. Its destructor has to
        // remove the handler, or the engine would keep one that belongs to a document already
        // gone.
        CCalvexApplicationSampleDoc other{prompt, frame, views};
        other.continuousPartChecking = true;
        other.ApplyPartChecking(&engine);
    }
    EXPECT_EQ(engine.GetCalls().back(), "ClearChunkDetectionHandler()");
    // A document that never handed one over leaves the engine alone.
    engine.ClearCalls();
    { CCalvexApplicationSampleDoc quiet{prompt, frame, views}; }
    EXPECT_TRUE(engine.GetCalls().empty());
}

TEST(DocumentState, ThePartCheckingLineNamesTheLastSimulatedMove) {
    int lastSimulatedMove = 41;
    // The handler keeps the address and not the value: it is built at 41, yet the line shows 42.
    // The number therefore has to outlive the handler.
    const CCalvexApplicationSampleDoc::PartCheckingHandler handler(&lastSimulatedMove);
    lastSimulatedMove = 42;
    EXPECT_EQ(handler.FormatLine(1, 3, 2, 0),
              "HBKUtil: CalvexApplicationSampleDoc (4290):\t move: 42, chunks before: 1, now: 3, created: 2, "
              "removed: 0");
}

TEST_F(EngineSetUp, TheProgressHandlerGuardRemovesTheHandlerAlsoOnAnError) {
    try {
        // Leaving the try block by the exception destroys the guard before the catch body runs,
        // and that is what removes the handler. The log holds this single call, so the guard does
        // not register a handler itself; that stays with the code that uses it.
        CCalvexApplicationSampleDoc::ProgressHandlerGuard guard(&engine);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(engine.GetCalls(), std::vector<std::string>{"SetProgressHandler(null)"});
}

} // namespace
