// The process definition: start state, Reset, and the target operations.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/hbException.h"
#include "geometry/planar/hb2dLine.h"
#include "nc/hbNCProcessDefinition.h"
#include "tools/base/hbWireTool.h"

using namespace CalvexUtil;

namespace {

// Checks the process definition as plain state that the interpreter fills and Reset empties.
// ExpectEmpty holds the common picture of an empty definition, used both for a fresh object and
// after Reset, while targetOperations lets one loop test the six numeric target getters alike. The
// remaining tests cover mesh and tool holders that outlive Reset, and the setting maps, whose keys
// are the number of moves present when a setting was made.
hbNCMeshPointer NewMesh() { return hbNCMeshPointer(new cadcam::hbTMesh<float>(measures::metric)); }

// The six offsets give each number in a record its own value, and whole-number bases keep the
// records apart: Target(1) holds 1.1 to 1.6 and Target(2) holds 2.1 to 2.6. A getter that reads
// the wrong field or the wrong record therefore gives a visibly different number.
hbNCTargetRecord Target(float base) {
    return {NewMesh(), base + 0.1f, base + 0.2f, base + 0.3f, base + 0.4f, base + 0.5f, base + 0.6f};
}

// Leaves out the position and direction of the eccentric axis, because Reset keeps them. The
// callers check these two themselves.
void ExpectEmpty(const hbNCProcessDefinition& pd) {
    EXPECT_TRUE(pd.moves.empty());
    EXPECT_TRUE(pd.tools.empty());
    EXPECT_TRUE(pd.stockMesh.IsNull());
    EXPECT_TRUE(pd.collisionMeshes.empty());
    EXPECT_EQ(pd.stockKind, hbNCStockKind::None);
    EXPECT_EQ(pd.profileStockAxis, hbNCTurningRotaryAxis::X);
    EXPECT_TRUE(pd.profileStockContour.IsEmpty());
    EXPECT_EQ(pd.cylinderHeight, 0.0f);
    EXPECT_EQ(pd.cylinderRadius, 0.0f);
    const cadcam::hbTPoint3d<float> zero;
    EXPECT_EQ(pd.cylinderBase, zero);
    EXPECT_EQ(pd.cylinderAxis, zero);
    EXPECT_EQ(pd.stockBoxMin, zero);
    EXPECT_EQ(pd.stockBoxMax, zero);
    EXPECT_EQ(pd.turningRotaryAxis, hbNCTurningRotaryAxis::X);
    EXPECT_TRUE(pd.spindleModes.IsEmpty());
    EXPECT_TRUE(pd.toolAddingModes.IsEmpty());
    EXPECT_FALSE(pd.engagementOutput);
    EXPECT_TRUE(pd.engagementOutputFile.GetFullPath().IsEmpty());
    EXPECT_EQ(pd.engagementPrecision, 0.0f);
    EXPECT_FALSE(pd.maxMoveLengthGiven);
    EXPECT_EQ(pd.maxMoveLength, 0.0f);
    EXPECT_TRUE(pd.targets.empty());
    EXPECT_EQ(pd.collisionMeshSafety, 0.0f);
    EXPECT_EQ(pd.wirePlanesNormal, zero);
    EXPECT_EQ(pd.wirePlanesPosition1, 0.0f);
    EXPECT_EQ(pd.wirePlanesPosition2, 0.0f);
    EXPECT_TRUE(pd.addedCollisionMesh.IsNull());
    EXPECT_TRUE(pd.GetAddedCollisionMesh().IsNull());
    EXPECT_FALSE(pd.eccentricSpindleOn);
    EXPECT_EQ(pd.additiveBoxCorner1, zero);
    EXPECT_EQ(pd.additiveBoxCorner2, zero);
}

// Ties a getter to the record field it must return, its answer without targets and the start of
// its error text. The std::function calls the member function with the definition as first
// argument, and the member pointer picks the expected field out of a record.
struct TargetOperation {
    const char* name;
    std::function<float(const hbNCProcessDefinition&, int32_t)> get;
    float none;  // the answer without targets
    float hbNCTargetRecord::*field;
    const wchar_t* message;
};

// The thresholds answer -1 when there are no targets and the colour parts answer 0. The messages
// are compared character by character, so their spelling must stay equal to that in the getters.
const TargetOperation targetOperations[] = {
    {"GetTargetGougeTreshold", &hbNCProcessDefinition::GetTargetGougeTreshold, -1.0f, &hbNCTargetRecord::gougeThreshold,
     L"GetTargetGougeTreshold - Could not get target gouge treshold with idx: "},
    {"GetTargetExcessTreshold", &hbNCProcessDefinition::GetTargetExcessTreshold, -1.0f, &hbNCTargetRecord::excessThreshold,
     L"GetTargetExcessTreshold - Could not get target excess treshold with idx: "},
    {"GetTargetColorRed", &hbNCProcessDefinition::GetTargetColorRed, 0.0f, &hbNCTargetRecord::red,
     L"GetTargetColorRed - Could not get target color red with idx: "},
    {"GetTargetColorGreen", &hbNCProcessDefinition::GetTargetColorGreen, 0.0f, &hbNCTargetRecord::green,
     L"GetTargetColorGreen - Could not get target color green with idx: "},
    {"GetTargetColorBlue", &hbNCProcessDefinition::GetTargetColorBlue, 0.0f, &hbNCTargetRecord::blue,
     L"GetTargetColorBlue - Could not get target color blue with idx: "},
    {"GetTargetColorAlpha", &hbNCProcessDefinition::GetTargetColorAlpha, 0.0f, &hbNCTargetRecord::alpha,
     L"GetTargetColorAlpha - Could not get target color alpha with idx: "},
};

// Runs the call and returns the text of the hbException it throws. Without an exception it returns
// a marker that equals none of the expected messages, so a missing error fails the comparison at
// the caller. Exceptions of other types pass through.
template <class F>
std::wstring MessageOf(F&& call) {
    try {
        call();
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        return e.GetMessage().GetText();
    }
    return L"(no error)";
}

} // namespace

TEST(ProcessDefinition, FreshDefinitionIsEmptyAndZero) {
    const hbNCProcessDefinition pd;
    ExpectEmpty(pd);
    EXPECT_EQ(pd.eccentricAxisPosition, cadcam::hbTPoint3d<float>());
    EXPECT_EQ(pd.eccentricAxisDirection, cadcam::hbTPoint3d<float>());
}

TEST(ProcessDefinition, WithoutTargetsEveryOperationGivesItsDefaultForAnyIndex) {
    const hbNCProcessDefinition pd;
    for (const TargetOperation& op : targetOperations) {
        // With an empty target list the index is not checked: even -2 and 5, which are errors once
        // two targets exist, give the default here.
        for (int32_t idx : {-2, -1, 0, 5}) {
            EXPECT_EQ(op.get(pd, idx), op.none) << op.name << " idx " << idx;
        }
    }
    EXPECT_TRUE(pd.GetTargetMesh(0).IsNull());
    EXPECT_TRUE(pd.GetTargetMesh(7).IsNull());
}

TEST(ProcessDefinition, TargetIndexMinusOneIsTheFirstAndOutsideIndicesAreErrors) {
    hbNCProcessDefinition pd;
    pd.targets.push_back(Target(1));
    pd.targets.push_back(Target(2));
    for (const TargetOperation& op : targetOperations) {
        SCOPED_TRACE(op.name);
        EXPECT_EQ(op.get(pd, 0), pd.targets[0].*op.field);
        EXPECT_EQ(op.get(pd, 1), pd.targets[1].*op.field);
        EXPECT_EQ(op.get(pd, -1), op.get(pd, 0));
        // Two targets make -1, 0 and 1 the valid indices. 2 is the first one past the end, -2 the
        // first below the special value, and the largest int32_t shows that a huge index is
        // refused too. Each message ends with the index in decimal.
        for (int32_t idx : {2, -2, 2147483647}) {
            EXPECT_EQ(MessageOf([&] { op.get(pd, idx); }), op.message + std::to_wstring(idx));
        }
    }
    // Comparing the raw pointers proves that the getter hands out the stored mesh itself and not
    // an equal copy.
    EXPECT_EQ(pd.GetTargetMesh(1).get(), pd.targets[1].mesh.get());
    EXPECT_EQ(pd.GetTargetMesh(-1).get(), pd.targets[0].mesh.get());
    EXPECT_EQ(MessageOf([&] { pd.GetTargetMesh(-2); }), L"GetTargetMesh - Could not get target mesh with idx: -2");
    EXPECT_EQ(MessageOf([&] { pd.GetTargetMesh(2); }), L"GetTargetMesh - Could not get target mesh with idx: 2");
    EXPECT_EQ(pd.targets.size(), 2u) << "an error changes nothing";
}

TEST(ProcessDefinition, ResetClearsEverythingButTheEccentricAxis) {
    hbNCProcessDefinition pd;
    // From here to the Reset call the members get values that differ from the empty state, so that
    // one left out of Reset shows up in ExpectEmpty. A new member needs a value here and a check
    // there.
    hbNCMoveRecord move;
    move.position = {1, 2, 3};
    pd.moves.push_back(move);
    pd.moves.push_back(move);
    pd.tools.emplace_back(new cadcam::hbWireTool(0.25f, 100.0f, measures::metric, true));
    pd.stockMesh = NewMesh();
    pd.collisionMeshes.push_back(NewMesh());
    pd.stockKind = hbNCStockKind::Profile;
    pd.profileStockAxis = hbNCTurningRotaryAxis::Z;
    pd.profileStockContour.AddGeometry(
        cadcam::hb2dContour<float>::GeometryPointer(new cadcam::hb2dLine<float>({0, 5}, {20, 5})));
    // Asking for the box also makes the contour compute it before Reset. Without this step the
    // check after Reset could not tell a box that was dropped from one that never existed.
    ASSERT_TRUE(pd.profileStockContour.GetBoundingBox().IsInitialized());
    pd.cylinderHeight = 50;
    pd.cylinderRadius = 10;
    pd.cylinderBase = {1, 1, 1};
    pd.cylinderAxis = {0, 0, 1};
    pd.stockBoxMin = {5, 5, 0};
    pd.stockBoxMax = {5, 5, 20};
    pd.turningRotaryAxis = hbNCTurningRotaryAxis::Y;
    pd.spindleModes.Insert(3, hbNCTurningSpindleMode::Turning);
    pd.toolAddingModes.Insert(0, true);
    pd.engagementOutput = true;
    pd.engagementOutputFile.Assign(L"out/engagement.txt");
    pd.engagementPrecision = 0.5f;
    pd.maxMoveLengthGiven = true;
    pd.maxMoveLength = 2;
    pd.targets.push_back(Target(0));
    pd.collisionMeshSafety = 1;
    pd.wirePlanesNormal = {0, 0, 1};
    pd.wirePlanesPosition1 = -5;
    pd.wirePlanesPosition2 = 5;
    pd.addedCollisionMesh = NewMesh();
    pd.eccentricSpindleOn = true;
    pd.eccentricAxisPosition = {1, 2, 3};
    pd.eccentricAxisDirection = {0, 1, 0};
    pd.additiveBoxCorner1 = {10, 10, 10};
    pd.additiveBoxCorner2 = {0, 0, 0};

    pd.Reset();

    ExpectEmpty(pd);
    EXPECT_FALSE(pd.profileStockContour.GetBoundingBox().IsInitialized()) << "box recomputed without members";
    // The axis keeps the values set above, although eccentricSpindleOn itself went back to false.
    EXPECT_EQ(pd.eccentricAxisPosition, cadcam::hbTPoint3d<float>(1, 2, 3));
    EXPECT_EQ(pd.eccentricAxisDirection, cadcam::hbTPoint3d<float>(0, 1, 0));
}

TEST(ProcessDefinition, MeshAndToolHoldersOutliveReset) {
    hbNCProcessDefinition pd;
    pd.targets.push_back(Target(0));
    pd.addedCollisionMesh = NewMesh();
    pd.tools.emplace_back(new cadcam::hbWireTool(0.25f, 100.0f, measures::metric, false));

    const hbNCMeshPointer target = pd.GetTargetMesh(0);
    const hbNCMeshPointer added = pd.GetAddedCollisionMesh();
    const hbNCToolPointer tool = pd.tools[0];
    // One count belongs to the record in the target list and one to the local holder.
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(added.get(), pd.addedCollisionMesh.get());
    EXPECT_EQ(added.GetCount(), 2);

    pd.Reset();

    EXPECT_EQ(target.GetCount(), 1) << "the record let go of its holder";
    EXPECT_EQ(added.GetCount(), 1);
    EXPECT_EQ(tool.GetCount(), 1);
    EXPECT_EQ(target->GetUnitSystem(), measures::metric) << "the mesh is still alive";
    // The index 0 is no error here: Reset emptied the target list, so the getter falls back to its
    // null default.
    EXPECT_TRUE(pd.GetTargetMesh(0).IsNull());
}

TEST(ProcessDefinition, SettingMapsFollowTheMoveList) {
    hbNCProcessDefinition pd;
    // Two SETTURNINGSPINDLEMODE statements before the first move: the first value stays.
    pd.spindleModes.Insert(static_cast<int32_t>(pd.moves.size()), hbNCTurningSpindleMode::Turning);
    // The key is again 0, as no move was added in between, and Insert leaves the entry that is
    // already there.
    pd.spindleModes.Insert(static_cast<int32_t>(pd.moves.size()), hbNCTurningSpindleMode::Milling);
    pd.moves.resize(3);
    pd.spindleModes.Insert(static_cast<int32_t>(pd.moves.size()), hbNCTurningSpindleMode::Auto);
    pd.moves.resize(5);
    // Three inserts leave two entries, with the keys 0 and 3.
    EXPECT_EQ(pd.spindleModes.GetCount(), 2u);
    EXPECT_EQ(pd.spindleModes.Find(0), hbNCTurningSpindleMode::Turning);
    // A lookup takes the entry with the largest key not above the move index: move 2 still falls
    // under key 0, while moves 3 and 4 fall under key 3.
    EXPECT_EQ(pd.spindleModes.Find(2), hbNCTurningSpindleMode::Turning);
    EXPECT_EQ(pd.spindleModes.Find(3), hbNCTurningSpindleMode::Auto);
    EXPECT_EQ(pd.spindleModes.Find(4), hbNCTurningSpindleMode::Auto);
}
