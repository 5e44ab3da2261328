// The per-move simulation against the recording engine: which engine calls each kind of move
// makes, the per-move state before them, the tool hand-over and the errors it reports.
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/hbMovePoses.h"
#include "app/tests/MoveSimulationFixture.h"
#include "foundation/hbTextConversion.h"

namespace {

using CalvexUtil::hbNCMoveRecord;
using CalvexUtil::hbNCMoveRecordType;
using movetest::Move;
using movetest::MoveSimulation;

// The calls that hand a move over (the per-move state calls before them are tested apart).
const std::vector<std::string> kMoveCalls = {
    "SetMoveTool",        "SetToolPartColors",  "SetMoveFlag",         "SetMoveNumber",
    "SimulateLinearMove", "SimulateArcMove",    "SimulateArcSweepMove", "SimulateThreadMove",
    "Simulate5AxisMove",  "MoveCollisionMesh",  "FlushMoves",          "SetToolOrientation",
    "CombineWithMesh",    "SubtractMesh"};

// A small closed STL file (one triangle is enough for the reader).
void WriteStl(const std::filesystem::path& path) {
    std::ofstream(path) << "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                           "endloop\nendfacet\nendsolid t\n";
}

// One row of the table. A row has a job, the state before its last move, and what the engine log,
// the report box and the document must show afterwards.
struct MoveCase {
    const char* name;
    // The moves of the job; the last one is simulated.
    std::function<std::vector<hbNCMoveRecord>()> moves;
    // With 0 the tool of most rows is already in place, so SetMoveTool is missing from their
    // expected calls; -1 is the state after a reset.
    int32_t toolBefore;  // currentToolIndex before the move
    // Each expected call is a prefix of the logged call at the same place.
    std::vector<std::string> calls;
    // Null means that no box may be expected for the row, and the fixture checks at the end that
    // each expected box was shown.
    const wchar_t* box;            // part of the expected report box, or null
    bool lastSimulated;            // lastSimulatedMove becomes the move's index
    // Only the rows that combine or subtract a stock file set this to false: they are handled
    // before the per-move state is sent.
    bool stateCalls = true;        // the per-move state calls (rapid flag, behaviour, tolerances) happen
};

// Works on its own copy and returns it, so that it can wrap Move inside a list of moves.
hbNCMoveRecord Typed(hbNCMoveRecord move, hbNCMoveRecordType type) {
    move.type = type;
    return move;
}

// Built at the first call, because the parameterised suite asks for the rows while its tests are
// being registered. Each row builds its moves through a function, so every test gets fresh
// records.
const std::vector<MoveCase>& MoveCases() {
    static const std::vector<MoveCase> cases = {
        {"Linear", [] { return std::vector{Move(0, 0, 0), Move(10, 0, 0)}; }, 0,
         {"SetMoveFlag(0)", "SetMoveNumber(1)", "SimulateLinearMove((0, 0, 0; 1, 0, 0, 0), (10, 0, 0; 1, 0, 0, 0))"},
         nullptr, true},
        {"Wire", [] { return std::vector{Move(0, 0, 0), Typed(Move(0, 5, 0), hbNCMoveRecordType::Wire)}; }, 0,
         {"SetMoveFlag(0)", "SetMoveNumber(1)", "SimulateLinearMove((0, 0, 0; 1, 0, 0, 0), (0, 5, 0; 1, 0, 0, 0))"},
         nullptr, true},
        {"ClockwiseArcWithoutNormalTurnsAboutTheNegatedOrientation",
         [] {
             // No normal is given, so the tool orientation (0, 0, 1) takes its place. Clockwise is
             // expressed by negating it, and negating a zero gives the -0 seen in the expected
             // text.
             hbNCMoveRecord arc = Typed(Move(0, 10, 0), hbNCMoveRecordType::ClockwiseCircular);
             return std::vector{Move(10, 0, 0), arc};
         },
         0,
         {"SetMoveFlag(0)", "SetMoveNumber(1)",
          "SimulateArcMove((10, 0, 0; 1, 0, 0, 0), (0, 10, 0; 1, 0, 0, 0), (0, 0, 0), (-0, -0, -1))"},
         nullptr, true},
        {"CounterClockwiseArcTakesItsNormalUnnormalised",
         [] {
             hbNCMoveRecord arc = Typed(Move(0, 10, 0), hbNCMoveRecordType::CounterClockwiseCircular);
             // A length of 2 shows that the normal reaches the engine as given; a
             // counter-clockwise arc does not change its sign either.
             arc.arcNormal = {0, 0, 2};
             arc.arcCenter = {0, 0, 0};
             return std::vector{Move(10, 0, 0), arc};
         },
         0,
         {"SetMoveFlag(0)", "SetMoveNumber(1)",
          "SimulateArcMove((10, 0, 0; 1, 0, 0, 0), (0, 10, 0; 1, 0, 0, 0), (0, 0, 0), (0, 0, 2))"},
         nullptr, true},
        {"ClockwiseArcSweepIgnoresItsEndPose",
         [] {
             // The position is far off on purpose: the call takes only the start pose, the angle,
             // the centre, the normal and the two changes, and 99 must not turn up in it.
             hbNCMoveRecord sweep = Typed(Move(99, 99, 99), hbNCMoveRecordType::ClockwiseArcSweep);
             sweep.arcNormal = {0, 0, 1};
             // The angle stays positive for a clockwise sweep, since the negated normal already
             // carries the direction.
             sweep.sweepAngle = 90;
             sweep.heightChange = 1;
             sweep.radiusChange = 0.5f;
             return std::vector{Move(10, 0, 0), sweep};
         },
         0,
         {"SetMoveFlag(0)", "SetMoveNumber(1)",
          "SimulateArcSweepMove((10, 0, 0; 1, 0, 0, 0), 90, (0, 0, 0), (-0, -0, -1), 1, 0.5)"},
         nullptr, true},
        {"CounterClockwiseArcSweep",
         [] {
             hbNCMoveRecord sweep = Typed(Move(0, 10, 0), hbNCMoveRecordType::CounterClockwiseArcSweep);
             // The sign of the angle is passed through, and the tool orientation stands in for the
             // missing normal without being negated.
             sweep.sweepAngle = -45;
             return std::vector{Move(10, 0, 0), sweep};
         },
         0,
         {"SetMoveFlag(0)", "SetMoveNumber(1)",
          "SimulateArcSweepMove((10, 0, 0; 1, 0, 0, 0), -45, (0, 0, 0), (0, 0, 1), 0, 0)"},
         nullptr, true},
        {"ThreadWithoutSpindleAnglesIsTheEnginesThreadMove",
         [] {
             hbNCMoveRecord thread = Typed(Move(0, 0, -10), hbNCMoveRecordType::Thread);
             thread.threadPitch = 1.5f;
             thread.threadOffset = 0.25f;
             // Both ends need a spindle angle before the move is sampled; one alone leaves the
             // thread to the engine, with its pitch and offset.
             thread.spindle = 2;  // the previous move has none
             return std::vector{Move(0, 0, 0), thread};
         },
         0,
         {"SetMoveFlag(0)", "SetMoveNumber(1)",
          "SimulateThreadMove((0, 0, 0; 1, 0, 0, 0), (0, 0, -10; 1, 0, 0, 0), 1.5, 0.25, true)"},
         nullptr, true},
        {"ThreadWithSpindleAnglesIsSampledInStepsOfAtMost90Degrees",
         [] {
             hbNCMoveRecord start = Move(0, 0, 0);
             // An angle of 0 counts as given, unlike a record whose spindle was left unset.
             start.spindle = 0;
             hbNCMoveRecord thread = Typed(Move(0, 0, -10), hbNCMoveRecordType::Thread);
             // 3.5 radians are about 200.5 degrees. Divided by 90 that is about 2.2, rounded up to
             // three pieces, hence three five-axis calls, the last one covering the short rest
             // from pi to 3.5.
             thread.spindle = 3.5f;  // radians: 0, pi / 2, pi, 3.5
             return std::vector{start, thread};
         },
         0,
         {"SetMoveFlag(0)", "SetMoveNumber(1)", "Simulate5AxisMove((0, 0, 0; 1, 0, 0, 0), ", "Simulate5AxisMove(",
          "Simulate5AxisMove("},
         nullptr, true},
        {"CollisionMeshMoveWithoutToolAfterAReset",
         [] { return std::vector{Move(0, 0, 0, -1), Typed(Move(5, 0, 0, -1), hbNCMoveRecordType::CollisionMeshMove)}; },
         -1, {"MoveCollisionMesh(7, (5, 0, 0; 1, 0, 0, 0))", "FlushMoves()", "SetToolOrientation([0])"}, nullptr, true},
        {"CombineTakesTheNameFromTheJobsFolder",
         [] {
             hbNCMoveRecord combine = Typed(Move(0, 0, 0), hbNCMoveRecordType::StockCombine);
             // Only the last part of the name counts. The file found is job/part.stl, as there is
             // no elsewhere folder.
             combine.fileName = misc::hbString(L"../elsewhere/part.stl");
             return std::vector{Move(0, 0, 0), combine};
         },
         0, {"CombineWithMesh(ptr, 0)"}, nullptr, false, false},
        {"SubtractTakesTheNameFromTheJobsFolder",
         [] {
             hbNCMoveRecord subtract = Typed(Move(0, 0, 0), hbNCMoveRecordType::StockSubtract);
             // The same rule with backslashes, which must be split off as folders on each
             // platform.
             subtract.fileName = misc::hbString(L"..\\elsewhere\\part.stl");
             return std::vector{Move(0, 0, 0), subtract};
         },
         0, {"SubtractMesh(ptr, 0)"}, nullptr, false, false},
        {"StockFileOutsideTheJobsFolderIsNotFound",
         [] {
             hbNCMoveRecord combine = Typed(Move(0, 0, 0), hbNCMoveRecordType::StockCombine);
             // This path does lead to an existing file when followed from the job's folder. The
             // report that it was not found shows that the folder part is dropped.
             combine.fileName = misc::hbString(L"../only-outside.stl");
             return std::vector{Move(0, 0, 0), combine};
         },
         0, {}, L"File not found", false, false},
        {"UnknownType",
         [] { return std::vector{Move(0, 0, 0), Typed(Move(1, 0, 0), static_cast<hbNCMoveRecordType>(11))}; }, 0,
         {"SetMoveFlag(0)", "SetMoveNumber(1)"}, L"Unknown move-type in move-list!", false},
        {"NoToolOnACut", [] { return std::vector{Move(0, 0, 0, -1), Move(1, 0, 0, -1)}; }, -1, {},
         L"Cut has invalid tool-array-index! Must be in range of current tool-array!", false},
        {"ToolIndexBeyondTheToolList", [] { return std::vector{Move(0, 0, 0), Move(1, 0, 0, 5)}; }, 0, {},
         L"Cut has invalid tool-array-index! Must be in range of current tool-array!", false},
        {"ZeroOrientation",
         [] {
             hbNCMoveRecord move = Move(1, 0, 0);
             move.orientation = {0, 0, 0};
             // The orientation is checked even for a move that cuts nothing, so the poses are made
             // before the positioning case is decided.
             move.positioningOnly = true;
             return std::vector{Move(0, 0, 0), move};
         },
         0, {}, L"2189: Can't normalize null vector.", false},
        {"ZeroOrientationOfThePreviousMove",
         [] {
             hbNCMoveRecord previous = Move(0, 0, 0);
             // The start pose of a move is made from the record before it, so a bad orientation
             // there stops this move although its own is valid.
             previous.orientation = {0, 0, 0};
             return std::vector{previous, Move(1, 0, 0)};
         },
         0, {}, L"2189: Can't normalize null vector.", false},
        {"PositioningOnlyChangesTheToolButCutsNothing",
         [] {
             // Tool 1 differs from the current tool 0, so the tool and its colours are handed
             // over; after that the move ends without a cut and is not recorded as the last
             // simulated one.
             hbNCMoveRecord move = Move(1, 0, 0, 1);
             move.positioningOnly = true;
             return std::vector{Move(0, 0, 0), move};
         },
         0, {"SetMoveTool([1])", "SetToolPartColors({}, {}, {}, {}, 1)"}, nullptr, false},
    };
    return cases;
}

// The shared fixture is a plain test class, so the parameter interface is added beside it.
class MoveKinds : public MoveSimulation, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveKinds, HandTheMoveToTheEngine) {
    const MoveCase& c = GetParam();
    // The job lies in base/job; "elsewhere/part.stl" does not exist, base/only-outside.stl does.
    const std::filesystem::path base = apptest::MakeTemporaryFolder();
    std::filesystem::create_directories(base / "job");
    WriteStl(base / "job" / "part.stl");
    WriteStl(base / "only-outside.stl");
    // Sets the folder in which stock files are looked up. The job file itself does not have to
    // exist.
    document->GetInterpreter().ncFilePath = misc::hbString((base / "job" / "job.nc").wstring());
    // Indices 0 and 1 are valid, which puts the 5 of one row beyond the list.
    AddTools(2);
    for (const hbNCMoveRecord& move : c.moves())
        Job().moves.push_back(move);
    document->currentToolIndex = c.toolBefore;
    // The handle that the row with the collision mesh expects as the first argument of its call.
    document->movingCollisionMeshHandle = 7;
    if (c.box)
        prompt.Expect(c.box, hbPromptAnswer::Cancel);

    // The earlier records only provide the start pose; they are not simulated themselves.
    const int32_t index = static_cast<int32_t>(Job().moves.size()) - 1;
    Simulate(index);

    const std::vector<std::string> calls = Calls(kMoveCalls);
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(calls.size(), c.calls.size()) << ::testing::PrintToString(calls);
    // Comparing only as many characters as the row gives lets the sampled thread name its later
    // calls without their poses.
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].substr(0, c.calls[i].size()), c.calls[i]) << "call " << i;
    // -1 is the initial value and stays when the move fails or does not get as far as being
    // recorded.
    EXPECT_EQ(document->lastSimulatedMove, c.lastSimulated ? index : -1);
    // The rapid flag is sent once with every per-move state, so it stands for the whole group
    // here.
    EXPECT_EQ(engine.Count("SetRapidMove") == 1, c.stateCalls);
}

// The row names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, MoveKinds, ::testing::ValuesIn(MoveCases()),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(MoveSimulation, TheStateOfEveryMoveComesFirstInItsOrder) {
    AddTools(1);
    Job().moves = {Move(0, 0, 0), Move(10, 0, 0)};
    // A move that does not cut is announced to the engine as rapid.
    Job().moves[1].cutting = false;
    // The engine's own mode differs from this one, so the mode is first read and then set.
    Job().spindleModes.Insert(1, CalvexUtil::hbNCTurningSpindleMode::Turning);
    Job().toolAddingModes.Insert(0, true);
    // Six different values, so that two tolerances sent in the wrong order would show.
    document->collisionTolerance[0] = 0.5f;
    document->collisionTolerance[1] = 0.25f;
    document->collisionTolerance[2] = 2;
    document->collisionTolerance[3] = 3;
    document->rapidCollisionTolerance = 4;
    document->safetyDistance = 5;
    document->currentToolIndex = 0;

    // The helper starts its result at -1, so the 0 was written by the simulation.
    EXPECT_EQ(Simulate(1), 0.0f);

    const std::vector<std::string> expected = {
        "GetTurningSpindleMode()", "SetTurningSpindleMode(1)", "GetAddMaterial(0)", "AddMaterial({}, 0)",
        "SetRapidMove(true)",     "GetAddMaterial(0)",        "AddMaterial({}, 0)", "SetToleranceA(0.5)",
        "SetToleranceB(0.25)",    "SetToleranceC(2)",         "SetToleranceD(3)",   "SetToleranceE(4)",
        "SetToleranceF(5)",       "SetMoveFlag(0)",           "SetMoveNumber(1)",
        "SimulateLinearMove((0, 0, 0; 1, 0, 0, 0), (10, 0, 0; 1, 0, 0, 0))"};
    // The whole log is compared here and not a selection, which fixes the order of all calls:
    // spindle mode, adding flag, rapid flag, tool behaviour, tolerances, then the move.
    EXPECT_EQ(engine.GetCalls(), expected);
    // The first record sets the adding flag of the job, the second the tool behaviour of the
    // document.
    ASSERT_EQ(engine.behaviours.size(), 2u);
    EXPECT_EQ(engine.behaviours[0].Part(hbkToolPart::Flute).addsMaterial, 1);
}

TEST_F(MoveSimulation, TheSpindleModeAndAddingFlagComeFromTheLastEntryNotAboveTheMove) {
    AddTools(1);
    Job().moves = {Move(0, 0, 0), Move(1, 0, 0), Move(2, 0, 0), Move(3, 0, 0)};
    // Entries exist for moves 0 and 3 only. Moves 1 and 2 go by the entry of move 0, and no adding
    // flag applies before move 3.
    Job().spindleModes.Insert(0, CalvexUtil::hbNCTurningSpindleMode::Turning);
    Job().spindleModes.Insert(3, CalvexUtil::hbNCTurningSpindleMode::Auto);
    Job().toolAddingModes.Insert(3, true);
    document->currentToolIndex = 0;
    // One answer for each of the two simulated moves.
    engine.Answer<int32_t>("GetTurningSpindleMode", 1);  // already turning
    engine.Answer<int32_t>("GetTurningSpindleMode", 1);

    Simulate(2);  // the entry of move 0 applies and the engine holds it already
    EXPECT_EQ(engine.Count("SetTurningSpindleMode"), 0);
    EXPECT_EQ(engine.behaviours.size(), 1u);  // only the tool behaviour of step 7

    Simulate(3);  // a simulation started late still finds the entry of its own move
    // The entry of move 3 asks for a mode other than the 1 the engine reports, so this time it is
    // set.
    EXPECT_EQ(Calls({"SetTurningSpindleMode"}), std::vector<std::string>{"SetTurningSpindleMode(2)"});
    // One record from move 2 and two from move 3; the one at index 1 is the first of move 3 and
    // carries the adding flag.
    ASSERT_EQ(engine.behaviours.size(), 3u);
    EXPECT_EQ(engine.behaviours[1].Part(hbkToolPart::Flute).addsMaterial, 1);
}

TEST_F(MoveSimulation, TheDocumentsToolBehaviourGoesIntoItsBytesAndKeepsTheEnginesOwn) {
    AddTools(1);
    Job().moves = {Move(0, 0, 0), Move(1, 0, 0)};
    document->currentToolIndex = 0;
    // The flags that the document controls all start as 1, so each 0 expected later must have been
    // written by the simulation. The engine's own bytes hold 1, 0, 1 to show that they are kept.
    ToolBehaviourRecord fromEngine;
    for (hbkToolPartBehaviour& part : fromEngine.parts) {
        part.removesMaterial = 1;
        part.collisionCheck = 1;
        part.engineOwned[0] = 1;
        part.engineOwned[1] = 0;
        part.engineOwned[2] = 1;
        part.safetyDistanceCheck = 1;
        part.addsMaterial = 1;
    }
    fromEngine.eccentricSpindleOn = 1;
    fromEngine.toleranceAppliesTo = 2;
    engine.AnswerOutputs("GetAddMaterial", ToolBehaviourRecord{});
    // The values checked at the end, such as the 2 of toleranceAppliesTo, are those of this second
    // answer.
    engine.AnswerOutputs("GetAddMaterial", fromEngine);
    // The four patterns differ from one another, so a setting written into the wrong byte fails
    // for at least one part.
    const bool removes[4] = {true, false, true, false};
    const bool checks[4] = {false, true, true, false};
    const bool safety[4] = {false, false, true, true};
    const bool adds[4] = {false, true, false, false};
    for (int part = 0; part < 4; ++part) {
        document->removesMaterial[part] = removes[part];
        document->collisionCheck[part] = checks[part];
        document->safetyDistanceCheck[part] = safety[part];
        document->addsMaterial[part] = adds[part];
    }

    Simulate(1);

    ASSERT_EQ(engine.behaviours.size(), 1u);
    const ToolBehaviourRecord& sent = engine.behaviours[0];
    for (int part = 0; part < 4; ++part) {
        // Reads the record as raw bytes to pin its layout: seven bytes a part, so part 2 begins at
        // byte 14. Within a part come removal, collision check, the three bytes of the engine,
        // safety distance and adding.
        const auto* bytes = reinterpret_cast<const uint8_t*>(&sent) + 7 * part;
        EXPECT_EQ(bytes[0], removes[part]) << "part " << part;
        EXPECT_EQ(bytes[1], checks[part]) << "part " << part;
        EXPECT_EQ(bytes[2], 1) << "part " << part;
        EXPECT_EQ(bytes[3], 0) << "part " << part;
        EXPECT_EQ(bytes[4], 1) << "part " << part;
        EXPECT_EQ(bytes[5], safety[part]) << "part " << part;
        EXPECT_EQ(bytes[6], adds[part]) << "part " << part;
    }
    EXPECT_EQ(sent.eccentricSpindleOn, 1);
    EXPECT_EQ(sent.toleranceAppliesTo, 2);
}

// The first record has no predecessor, so the tool and its colours are handed over, no cut is made
// and the last simulated move stays unset.
TEST_F(MoveSimulation, TheFirstMoveOnlyPlacesTheTool) {
    AddTools(1);
    Job().moves = {Move(0, 0, 0), Move(1, 0, 0)};
    EXPECT_EQ(Simulate(0), 0.0f);
    EXPECT_EQ(Calls(kMoveCalls), (std::vector<std::string>{"SetMoveTool([1])", "SetToolPartColors({}, {}, {}, {}, 1)"}));
    EXPECT_EQ(document->lastSimulatedMove, -1);
    EXPECT_EQ(document->currentToolIndex, 0);
}

// The list has one move and the index is 3. The result keeps the helper's -1 and the engine is not
// called, but the index is still recorded.
TEST_F(MoveSimulation, AnIndexOutsideTheMoveListOnlyBecomesTheLastSimulatedMove) {
    Job().moves = {Move(0, 0, 0)};
    EXPECT_EQ(Simulate(3), -1.0f);
    EXPECT_TRUE(engine.GetCalls().empty());
    EXPECT_EQ(document->lastSimulatedMove, 3);
}

TEST_F(MoveSimulation, OneToolIsHandedOverOnceAndAnotherWithTheColoursAgain) {
    AddTools(2);
    Job().moves = {Move(0, 0, 0), Move(1, 0, 0), Move(2, 0, 0), Move(3, 0, 0, 1)};
    // Three moves with the same tool lead to a single hand-over, since the tool is compared with
    // the current index first.
    for (int32_t i = 0; i < 3; ++i)
        Simulate(i);
    ASSERT_EQ(engine.handedTools.size(), 1u);
    ASSERT_EQ(engine.handedTools[0].size(), 1u);
    EXPECT_EQ(engine.handedTools[0][0].index, 0);
    // Comparing addresses shows that the engine gets the job's own tool object and no copy.
    EXPECT_EQ(engine.handedTools[0][0].tool.get(), Job().tools[0].get());

    Simulate(3);
    ASSERT_EQ(engine.handedTools.size(), 2u);
    EXPECT_EQ(engine.handedTools[1][0].index, 1);
    EXPECT_EQ(engine.handedTools[1][0].tool.get(), Job().tools[1].get());
    ASSERT_EQ(engine.partColors.size(), 2u);
    // The rows are flute, shaft, arbor and holder, as in the call. The engine gets fractions, so
    // 128 arrives as 128 / 255, about 0.5.
    const float expected[4][3] = {{255, 255, 128}, {255, 255, 200}, {227, 227, 227}, {0, 128, 64}};
    for (int part = 0; part < 4; ++part) {
        EXPECT_EQ(engine.partColors[1][part].red, expected[part][0] / 255.0f) << "part " << part;
        EXPECT_EQ(engine.partColors[1][part].green, expected[part][1] / 255.0f) << "part " << part;
        EXPECT_EQ(engine.partColors[1][part].blue, expected[part][2] / 255.0f) << "part " << part;
    }
    EXPECT_EQ(engine.partAlphas[1], 1.0f);
    EXPECT_EQ(document->currentToolIndex, 1);
}

TEST_F(MoveSimulation, AToolTheEngineRefusesIsOfferedAgainWithTheNextMove) {
    AddTools(2);
    Job().moves = {Move(0, 0, 0), Move(1, 0, 0, 1), Move(2, 0, 0, 1)};
    document->currentToolIndex = 0;
    // Only the first hand-over fails; the second one goes through.
    engine.ThrowOn("SetMoveTool", 1, [] { throw misc::hbException(20001, misc::hbString(L"refused")); });
    prompt.Expect(L"20001: refused", hbPromptAnswer::Cancel);

    Simulate(1);
    // The index changes only after the engine has accepted the tool. Were it set earlier, move 2
    // would take tool 1 as present and cut with the old one.
    EXPECT_EQ(document->currentToolIndex, 0);
    EXPECT_EQ(engine.Count("SimulateLinearMove"), 0);

    Simulate(2);
    // The refused call is counted too, so 2 means one more attempt.
    EXPECT_EQ(engine.Count("SetMoveTool"), 2);
    EXPECT_EQ(document->currentToolIndex, 1);
    EXPECT_EQ(document->lastSimulatedMove, 2);
}

TEST_F(MoveSimulation, AZeroOrientationFailsItsMoveAndTheNextOneAndTheLoopGoesOn) {
    AddTools(1);
    Job().moves = {Move(0, 0, 0), Move(1, 0, 0), Move(2, 0, 0), Move(3, 0, 0)};
    // Move 1 needs this orientation for its end pose and move 2 for its start pose, hence two
    // boxes; move 3 uses neither.
    Job().moves[1].orientation = {0, 0, 0};
    document->currentToolIndex = 0;
    prompt.Expect(L"2189: Can't normalize null vector.", hbPromptAnswer::Cancel);
    prompt.Expect(L"2189: Can't normalize null vector.", hbPromptAnswer::Cancel);
    Simulate(1);
    Simulate(2);
    EXPECT_EQ(document->lastSimulatedMove, -1);
    Simulate(3);
    EXPECT_EQ(document->lastSimulatedMove, 3);
    // Only the cut from move 2 to move 3 reaches the engine.
    EXPECT_EQ(engine.Count("SimulateLinearMove"), 1);
}

TEST_F(MoveSimulation, AnEngineErrorIsReportedOnceAndOfferedToQuit) {
    AddTools(1);
    Job().moves = {Move(0, 0, 0), Move(1, 0, 0)};
    document->currentToolIndex = 0;
    // A standard exception has no error number, so the box shows its bare text.
    engine.ThrowOn("SimulateLinearMove", 1, [] { throw std::runtime_error("disk full"); });
    prompt.Expect(L"disk full", hbPromptAnswer::Ok);
    Simulate(1);
    // Ok asks the frame to close, while Cancel, the answer in the other tests, lets the simulation
    // go on.
    EXPECT_EQ(frame.closeRequests, 1);
    EXPECT_EQ(prompt.shown.at(0).buttons, hbPromptButtons::OkCancel);
    // A failure inside the pieces ends the move normally afterwards.
    EXPECT_EQ(document->lastSimulatedMove, 1);
}

TEST_F(MoveSimulation, WithoutAnEngineAMoveIsReported) {
    // Takes away the engine that the fixture put in, as if the library had not been loaded.
    app->engineLoader.engine = nullptr;
    AddTools(1);
    Job().moves = {Move(0, 0, 0), Move(1, 0, 0)};
    prompt.Expect(L"without the engine library", hbPromptAnswer::Cancel);
    Simulate(1);
    EXPECT_EQ(document->lastSimulatedMove, -1);
}

TEST(MovePoses, OrientationIsNormalisedAndRolled) {
    hbNCMoveRecord move = Move(1, 2, 3);
    // The tool along +z without a roll is the identity rotation. The scalar part comes first in
    // the four numbers.
    EXPECT_EQ(CalvexTesting::FormatArgument(MakeMovePose(move)), "(1, 2, 3; 1, 0, 0, 0)");
    // The tilt is a turn of 45 degrees about +y. The numbers hold the half angle: the cosine of
    // 22.5 degrees is 0.924 and its sine, in the y place, 0.383. The length of the vector must not
    // matter.
    move.orientation = {2, 0, 2};  // tilted 45 degrees towards +x
    hbkMovePose pose = MakeMovePose(move);
    EXPECT_NEAR(pose.orientation[0], 0.9238795f, 1e-6f);
    EXPECT_NEAR(pose.orientation[1], 0.0f, 1e-6f);
    EXPECT_NEAR(pose.orientation[2], 0.3826834f, 1e-6f);
    EXPECT_NEAR(pose.orientation[3], 0.0f, 1e-6f);
    move.orientation = {0, 0, 5};
    // The half angle is 45 degrees, so the scalar and the z part are both 0.707; the direction of
    // length 5 is normalised first.
    move.rollAngle = 90;  // a quarter turn about +z
    pose = MakeMovePose(move);
    EXPECT_NEAR(pose.orientation[0], 0.7071068f, 1e-6f);
    EXPECT_NEAR(pose.orientation[3], 0.7071068f, 1e-6f);
}

} // namespace
