// The setting handlers, the per-move maps, targets and collision meshes, the wire tool and the
// progress count.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "foundation/hbTextConversion.h"
#include "mesh/stl/hbSTLParserException.h"
#include "nc/tests/HandlerTestSupport.h"
#include "tools/base/hbWireTool.h"

using namespace CalvexUtil;

namespace {

using Point = cadcam::hbTPoint3d<float>;

// Parses short jobs written as text, or calls a handler directly, and then reads the members the
// handlers have set. Three ways of storing appear: plain settings are overwritten, per-move maps
// keep the first value for a move index, and targets and collision meshes are appended to lists.
// The error tests also look at the state after the throw, since a failed statement must leave what
// was stored before it. A new parse resets the job's members, while the count of handled
// instructions runs on.
TEST(SettingHandler, EachSettingOverwritesItsMembers) {
    nctest::HandlingInterpreter interpreter;
    const std::string folder = nctest::MakeTempFolder();
    nctest::ParseJob(interpreter, folder,
                     "ADDITIVEBOX 9 8 7 1 2 3 ;\n"
                     "ECCENTRICTOOLSPINDLE ON X 1 Y 2 Z 3 NX 0 NY 1 NZ 0 ;\n"
                     "WIREPLANES 0 0 1 -5 45 ;\n"
                     "COLLISIONMESHSAFETY 0.5 ;\n"
                     "COLLISIONMESHSAFETY 1.5 ;\n"
                     "MAXMOVELENGTH 2.5 ;\n"
                     "ENGAGEMENTPRECISION 0.01 ;\n"
                     "ENGAGEMENTOUTPUT out\\engagement.txt ;\n"
                     "SETTURNINGROTARYAXIS Y ;\n");
    EXPECT_EQ(interpreter.additiveBoxCorner1, (Point{9, 8, 7})) << "as written, not sorted";
    EXPECT_EQ(interpreter.additiveBoxCorner2, (Point{1, 2, 3}));
    EXPECT_TRUE(interpreter.eccentricSpindleOn);
    EXPECT_EQ(interpreter.eccentricAxisPosition, (Point{1, 2, 3}));
    EXPECT_EQ(interpreter.eccentricAxisDirection, (Point{0, 1, 0}));
    EXPECT_EQ(interpreter.wirePlanesNormal, (Point{0, 0, 1}));
    EXPECT_EQ(interpreter.wirePlanesPosition1, -5.0f);
    EXPECT_EQ(interpreter.wirePlanesPosition2, 45.0f);
    EXPECT_EQ(interpreter.collisionMeshSafety, 1.5f) << "the last one wins";
    EXPECT_TRUE(interpreter.maxMoveLengthGiven);
    EXPECT_EQ(interpreter.maxMoveLength, 2.5f);
    // An exact comparison: the parsed text has to give the same float as the literal 0.01f.
    EXPECT_EQ(interpreter.engagementPrecision, 0.01f);
    EXPECT_TRUE(interpreter.engagementOutput);
    // The relative name is joined to the job's folder and its backslash becomes a forward slash,
    // giving folder + "/out/engagement.txt".
    EXPECT_EQ(interpreter.engagementOutputFile.GetFullPath().GetText(),
              misc::NarrowToWide((folder + "/out/engagement.txt").c_str(), -1));
    EXPECT_EQ(interpreter.turningRotaryAxis, hbNCTurningRotaryAxis::Y);
    // Nine statements were written. The COLLISIONMESHSAFETY that was later overwritten counts as
    // well.
    EXPECT_EQ(interpreter.handledInstructions, 9u);

    nctest::ParseJob(interpreter, "ECCENTRICTOOLSPINDLE OFF;\n");
    EXPECT_FALSE(interpreter.eccentricSpindleOn);
    EXPECT_FALSE(interpreter.maxMoveLengthGiven) << "a new parse starts afresh";
}

// A mode is stored under the index of the next move. Mode 1 goes in at index 0, and the 0 after it
// finds that index taken and is dropped. The two TURNs become moves 0 and 1, so mode 2 goes in at
// index 2, for CUT. That makes two entries from three statements.
TEST(SettingHandler, PerMoveMapsKeepTheFirstValueOfAMoveIndex) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter,
                     "SETTURNINGSPINDLEMODE 1 ;\n"
                     "SETTURNINGSPINDLEMODE 0 ;\n"
                     "TURN X 1 ;\n"
                     "TURN X 2 ;\n"
                     "SETTURNINGSPINDLEMODE 2 ;\n"
                     "CUT ;\n");
    ASSERT_EQ(interpreter.spindleModes.GetCount(), 2u);
    EXPECT_EQ(interpreter.spindleModes.Find(0), hbNCTurningSpindleMode::Turning) << "only the first is stored";
    // Index 1 has no entry of its own, so Find returns the one stored for the nearest earlier
    // index, 0.
    EXPECT_EQ(interpreter.spindleModes.Find(1), hbNCTurningSpindleMode::Turning);
    EXPECT_EQ(interpreter.spindleModes.Find(2), hbNCTurningSpindleMode::Auto) << "from the next move on";
}

TEST(SettingHandler, ValuesOutsideTheirListSayWhatIsWrong) {
    nctest::HandlingInterpreter interpreter;
    // The instructions are filled by hand and given straight to the handlers, which lets the test
    // cast in values that no enumerator has.
    hbTurningRotaryAxisInstruction axis;
    axis.SetAxis(static_cast<hbNCTurningRotaryAxis>(7));
    hbTurningSpindleModeInstruction mode;
    mode.SetMode(static_cast<hbNCTurningSpindleMode>(-1));
    // The handle functions capture the interpreter and both instructions by reference, so those
    // have to be declared before the cases and outlive them.
    struct Case {
        const char* name;
        std::function<void()> handle;
        std::wstring message;
    };
    const Case cases[] = {
        {"RotaryAxis", [&] { interpreter.HandleTurningRotaryAxis(axis); },
         L"SETTURNINGROTARYAXIS: unknown axis 7; the axis is 0 (X), 1 (Y) or 2 (Z)"},
        {"SpindleMode", [&] { interpreter.HandleTurningSpindleMode(mode); },
         L"SETTURNINGSPINDLEMODE: unknown spindle mode -1; the mode is 0 (milling), 1 (turning) or 2 (auto)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.handle();
            // Records a failure without leaving the loop, so the other case still runs.
            ADD_FAILURE() << "no error";
        } catch (const misc::hbException& e) {
            EXPECT_EQ(e.GetMessage().GetText(), c.message);
        }
    }
    // Both handlers refuse the value before they store anything: the axis is still X, the map is
    // empty and nothing is counted.
    EXPECT_EQ(interpreter.turningRotaryAxis, hbNCTurningRotaryAxis::X);
    EXPECT_TRUE(interpreter.spindleModes.IsEmpty());
    EXPECT_EQ(interpreter.handledInstructions, 0u);
}

// The three statements give the path alone, the path with a gouge threshold, and the path with
// both thresholds and a colour. Values left out come from the ParseFile arguments, here -0.25 and
// 0.75, or from the default colour. The paths are also written in three ways, plain, quoted with a
// backslash and with a leading "./", and all have to reach the same file.
TEST(MeshHandler, TargetsReadRelativeToTheJobWithThresholdsAndColour) {
    const std::string folder = nctest::MakeTempFolder();
    std::filesystem::create_directory(folder + "/parts");
    nctest::WriteFile(folder + "/parts", "part.stl", nctest::BoxSTL(0, 0, 0, 10, 20, 5));
    nctest::HandlingInterpreter interpreter;
    interpreter.ParseFile(nctest::WriteFile(folder, "job.nc",
                                            "TARGETFILE parts/part.stl ;\n"
                                            "TARGETFILE 'parts\\part.stl' -0.3 ;\n"
                                            "TARGETFILE ./parts/part.stl -0.02 0.04 0 1 0 0.5 ;\n"),
                          -0.25f, 0.75f, false);
    ASSERT_EQ(interpreter.targets.size(), 3u);
    const hbNCTargetRecord& plain = interpreter.targets[0];
    ASSERT_TRUE(plain.mesh);
    EXPECT_EQ(plain.mesh->GetTriangleCount(), 12u);
    EXPECT_EQ(plain.mesh->GetBoundingBox().max, (Point{10, 20, 5}));
    EXPECT_EQ(plain.gougeThreshold, -0.25f) << "the parse's default";
    EXPECT_EQ(plain.excessThreshold, 0.75f);
    // The statement gives no colour, so these four are the defaults of a target.
    EXPECT_EQ(plain.red, 1.0f);
    EXPECT_EQ(plain.green, 0.5f);
    EXPECT_EQ(plain.blue, 0.5f);
    EXPECT_EQ(plain.alpha, 1.0f);
    EXPECT_EQ(interpreter.targets[1].gougeThreshold, -0.3f);
    // Only the gouge threshold was given, so the excess threshold is still the default.
    EXPECT_EQ(interpreter.targets[1].excessThreshold, 0.75f);
    const hbNCTargetRecord& full = interpreter.targets[2];
    EXPECT_EQ(full.gougeThreshold, -0.02f);
    EXPECT_EQ(full.excessThreshold, 0.04f);
    // The last four numbers of the statement, 0 1 0 0.5, are read as red, green, blue and alpha.
    EXPECT_EQ(full.red, 0.0f);
    EXPECT_EQ(full.green, 1.0f);
    EXPECT_EQ(full.blue, 0.0f);
    EXPECT_EQ(full.alpha, 0.5f);
    EXPECT_NE(&*full.mesh, &*plain.mesh) << "each statement reads its own mesh";
}

TEST(MeshHandler, TargetErrors) {
    const std::string folder = nctest::MakeTempFolder();
    // The text stops after one vertex of the first facet, so the file is found but cannot be read
    // as a mesh. This takes the second error path below.
    nctest::WriteFile(folder, "broken.stl", "solid x\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n");
    nctest::HandlingInterpreter interpreter;
    try {
        nctest::ParseJob(interpreter, folder, "TARGETFILE sub\\none.stl ;\n");
        ADD_FAILURE() << "no error";
    } catch (const misc::hbException& e) {
        // The message names the full path, with the job's folder in front and forward slashes, and
        // not the name as written in the statement.
        EXPECT_EQ(e.GetMessage().GetText(),
                  L"Error! Target file \"" + misc::NarrowToWide(folder.c_str(), -1) + L"/sub/none.stl\" not found");
        // A missing file gets a new message for the target, and the reader's own error moves into
        // the history, where its code can still be read.
        ASSERT_FALSE(e.GetHistory().empty()) << "the reader's error is kept";
        EXPECT_EQ(e.GetHistory().front().code, cadcam::hbSTLFileNotFoundCode);
    }
    EXPECT_TRUE(interpreter.targets.empty());
    try {
        nctest::ParseJob(interpreter, folder, "TARGETFILE broken.stl ;\n");
        ADD_FAILURE() << "no error";
    } catch (const cadcam::hbSTLParserException& e) {
        // The catch takes the reader's own exception type only; an error of another type would
        // leave the test and fail it.
        EXPECT_NE(e.GetCode(), cadcam::hbSTLFileNotFoundCode) << "other reader errors pass unchanged";
    }
    EXPECT_TRUE(interpreter.targets.empty());
}

// COLLISIONFILE adds to a list, so both meshes stay, in statement order. ADDCOLLISIONMESH fills a
// single slot, so the second statement replaces the first. The boxes have sides of 1 and 2, which
// lets the largest corner tell which mesh is stored.
TEST(MeshHandler, CollisionMeshesAppendAndTheAddedMeshIsReplaced) {
    const std::string folder = nctest::MakeTempFolder();
    nctest::WriteFile(folder, "a.stl", nctest::BoxSTL(0, 0, 0, 1, 1, 1));
    nctest::WriteFile(folder, "b.stl", nctest::BoxSTL(0, 0, 0, 2, 2, 2));
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, folder,
                     "COLLISIONFILE a.stl ;\nCOLLISIONFILE b.stl ;\nADDCOLLISIONMESH a.stl ;\nADDCOLLISIONMESH b.stl ;\n");
    ASSERT_EQ(interpreter.collisionMeshes.size(), 2u);
    EXPECT_EQ(interpreter.collisionMeshes[0]->GetBoundingBox().max, (Point{1, 1, 1}));
    EXPECT_EQ(interpreter.collisionMeshes[1]->GetBoundingBox().max, (Point{2, 2, 2}));
    const hbNCMeshPointer added = interpreter.GetAddedCollisionMesh();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->GetBoundingBox().max, (Point{2, 2, 2})) << "the last statement's mesh";

    // c.stl does not exist, so the second statement throws after the first has filled the slot.
    EXPECT_THROW(nctest::ParseJob(interpreter, folder, "ADDCOLLISIONMESH a.stl ;\nADDCOLLISIONMESH c.stl ;\n"),
                 cadcam::hbSTLParserException);
    ASSERT_TRUE(interpreter.addedCollisionMesh) << "a failed read keeps the mesh read before";
    // {1, 1, 1} is a.stl from this parse. The mesh b.stl of the parse before would give {2, 2, 2}.
    EXPECT_EQ(interpreter.addedCollisionMesh->GetBoundingBox().max, (Point{1, 1, 1}));
}

// Both statements build the same class, hbWireTool, and only IsWire tells the two apart. The first
// number is the diameter and the second the length.
TEST(ToolHandler, WireAndLaserTools) {
    nctest::HandlingInterpreter interpreter;
    nctest::ParseJob(interpreter, "WTOOL 0.25 60 ;\nLTOOL 0.1 30 ;\n");
    ASSERT_EQ(interpreter.tools.size(), 2u);
    const auto* wire = dynamic_cast<const cadcam::hbWireTool*>(&*interpreter.tools[0]);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->GetWireDiameter(), 0.25f);
    EXPECT_EQ(wire->GetWireLength(), 60.0f);
    EXPECT_TRUE(wire->IsWire());
    EXPECT_EQ(wire->GetUnitSystem(), measures::metric);
    const auto* laser = dynamic_cast<const cadcam::hbWireTool*>(&*interpreter.tools[1]);
    ASSERT_NE(laser, nullptr);
    EXPECT_FALSE(laser->IsWire());
}

// With an interval of 2, five handled statements are reported at 2 and at 4, and the fifth waits
// for the next full interval.
TEST(HandlerProgress, EveryIntervalOfHandledInstructionsIsReported) {
    nctest::HandlingInterpreter interpreter;
    interpreter.progressInterval = 2;
    nctest::ParseJob(interpreter, "CUT ;\nCUT ;\nSTOCK 0 0 0 1 1 1 ;\nWTOOL 1 1 ;\nMAXMOVELENGTH 3 ;\n");
    EXPECT_EQ(interpreter.handledInstructions, 5u);
    EXPECT_EQ(interpreter.progress, (std::vector<uint32_t>{2, 4}));
    // A statement that fails is not counted; the count runs on over parses.
    EXPECT_ANY_THROW(nctest::ParseJob(interpreter, "CUT ;\nARCCUT SWEEP 10 ;\n"));
    EXPECT_EQ(interpreter.handledInstructions, 6u);
    // The CUT before the failing statement is the sixth handled instruction, so it completes an
    // interval and is reported even though its parse ends in an error.
    EXPECT_EQ(interpreter.progress, (std::vector<uint32_t>{2, 4, 6}));
}

} // namespace
