// Given flags: a flagged setter stores its value and sets its own flag and no other.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "nc/instructions/hbNCInstructions.h"

using namespace CalvexUtil;

namespace {

// One flagged value, described by member pointers so that a single loop can test each of them. The
// pointer types fix the signatures: a setter taking double or a getter returning double would not
// compile here.
template <class T>
struct FlaggedCase {
    const char* name;
    void (T::*set)(float);
    float (T::*get)() const;
    bool (T::*given)() const;
    std::size_t flag;  // position in the class's flag array, or the case's index for separate flags
};

// Builds the expected array for one flag: with N = 6 and position 1 it is false, true, and then
// four times false. The position must be below N, because operator[] does not check it.
template <class T, std::size_t N>
std::array<bool, N> OnlyFlag(std::size_t position) {
    std::array<bool, N> flags{};
    flags[position] = true;
    return flags;
}

// MOVE_CASE(ArcCenterX, 6) expands to the name "ArcCenterX", pointers to SetArcCenterX,
// GetArcCenterX and GetArcCenterXGiven, and flag 6. A row therefore needs its three methods to
// follow this naming pattern.
#define MOVE_CASE(Name, Flag) {#Name, &hbMoveInstruction::Set##Name, &hbMoveInstruction::Get##Name, &hbMoveInstruction::Get##Name##Given, Flag}
// The numbers pin the order of the flag array, so reordering the flags in the class means
// renumbering here and in the accumulation test, which uses 7 and 17 directly.
const FlaggedCase<hbMoveInstruction> moveCases[] = {
    MOVE_CASE(ToolTipPosX, 0),       MOVE_CASE(ToolTipPosY, 1),       MOVE_CASE(ToolTipPosZ, 2),
    MOVE_CASE(ToolOrientationX, 3),  MOVE_CASE(ToolOrientationY, 4),  MOVE_CASE(ToolOrientationZ, 5),
    MOVE_CASE(ArcCenterX, 6),        MOVE_CASE(ArcCenterY, 7),        MOVE_CASE(ArcCenterZ, 8),
    MOVE_CASE(ArcNormalX, 9),        MOVE_CASE(ArcNormalY, 10),       MOVE_CASE(ArcNormalZ, 11),
    MOVE_CASE(WireUpperPosX, 12),    MOVE_CASE(WireUpperPosY, 13),    MOVE_CASE(RollAngle, 14),
    MOVE_CASE(ThreadPitch, 15),      MOVE_CASE(ThreadOffset, 16),     MOVE_CASE(Spindle, 17),
};
#undef MOVE_CASE

#define ARC_CASE(Name, Flag) {#Name, &hbArcMoveInstruction::Set##Name, &hbArcMoveInstruction::Get##Name, &hbArcMoveInstruction::Get##Name##Given, Flag}
// Arc moves number their flags on their own: ArcCenterX is 0 here but 6 for a plain move, so an
// index must not be carried from one class to the other.
const FlaggedCase<hbArcMoveInstruction> arcCases[] = {
    ARC_CASE(ArcCenterX, 0), ARC_CASE(ArcCenterY, 1), ARC_CASE(ArcCenterZ, 2),
    ARC_CASE(ArcNormalX, 3), ARC_CASE(ArcNormalY, 4), ARC_CASE(ArcNormalZ, 5),
};
#undef ARC_CASE

} // namespace

TEST(InstructionGivenFlags, EachMoveValueSetsItsOwnFlagOnly) {
    ASSERT_EQ(std::size(moveCases), std::size_t{hbMoveGivenCount});
    for (const auto& c : moveCases) {
        SCOPED_TRACE(c.name);
        // A new move for each row, so that no flag from an earlier row remains and the whole array
        // can be compared with a single set flag.
        hbMoveInstruction move(hbNCMoveType::TurnMove);
        (move.*c.set)(-7.25f);
        // -7.25 is exact in binary floating point, so comparing for equality is sound.
        EXPECT_EQ((move.*c.get)(), -7.25f);
        EXPECT_TRUE((move.*c.given)());
        // The extra parentheses are required: without them the preprocessor would take the comma
        // between the template arguments as a separator of macro arguments.
        EXPECT_EQ(move.GetGivenFlags(), (OnlyFlag<hbMoveInstruction, hbMoveGivenCount>(c.flag)));
        // Setting the value again, even to the default, keeps it given.
        (move.*c.set)(0.0f);
        EXPECT_TRUE((move.*c.given)());
    }
}

TEST(InstructionGivenFlags, MoveFlagsAccumulateAndRapidHasNone) {
    hbMoveInstruction move(hbNCMoveType::RapidMove);
    move.SetRapid(true);
    EXPECT_EQ(move.GetGivenFlags(), hbMoveInstruction::GivenFlags{}) << "rapid is a plain flag";
    move.SetArcCenterY(3);  // the eighth flag
    move.SetSpindle(90);
    // Indexes 7 and 17 are the flags of ArcCenterY and Spindle in moveCases. Comparing the whole
    // array proves that the second setter kept the first flag and that no other flag was set.
    hbMoveInstruction::GivenFlags expected{};
    expected[7] = true;
    expected[17] = true;
    EXPECT_EQ(move.GetGivenFlags(), expected);
    EXPECT_EQ(hbMoveInstruction(move).GetGivenFlags(), expected) << "flags are copied";
}

TEST(InstructionGivenFlags, EachArcMoveCentreAndNormalValueSetsItsOwnFlagOnly) {
    ASSERT_EQ(std::size(arcCases), std::size_t{hbArcMoveGivenCount});
    for (const auto& c : arcCases) {
        SCOPED_TRACE(c.name);
        hbArcMoveInstruction arc;
        (arc.*c.set)(2.5f);
        EXPECT_EQ((arc.*c.get)(), 2.5f);
        EXPECT_TRUE((arc.*c.given)());
        EXPECT_EQ(arc.GetGivenFlags(), (OnlyFlag<hbArcMoveInstruction, hbArcMoveGivenCount>(c.flag)));
    }
    // A fresh arc, since the setters called here must leave the array completely empty.
    hbArcMoveInstruction arc;
    arc.SetSweepAngle(90);
    arc.SetHeightChange(5);
    arc.SetRadiusChange(2);
    arc.SetClockwise(true);
    EXPECT_EQ(arc.GetGivenFlags(), hbArcMoveInstruction::GivenFlags{}) << "sweep, height and radius change have no flags";
    EXPECT_EQ(arc.GetSweepAngle(), 90.0f);
    EXPECT_TRUE(arc.GetClockwise());
}

TEST(InstructionGivenFlags, BasicToolShoulderHeightAndTopDiameter) {
    // The three plain dimensions are set first to show that they raise neither flag. The two
    // optional ones then follow one at a time, so a setter that raised both flags would be caught
    // in between.
    hbBasicToolDefInstruction tool;
    tool.SetDiameter(10);
    tool.SetCornerRadius(1);
    tool.SetHeight(50);
    EXPECT_FALSE(tool.GetShoulderHeightGiven());
    EXPECT_FALSE(tool.GetDiameterTopGiven());
    tool.SetShoulderHeight(30);
    EXPECT_TRUE(tool.GetShoulderHeightGiven());
    EXPECT_FALSE(tool.GetDiameterTopGiven());
    tool.SetDiameterTop(12);
    EXPECT_TRUE(tool.GetDiameterTopGiven());
    EXPECT_EQ(tool.GetShoulderHeight(), 30.0f);
    EXPECT_EQ(tool.GetDiameterTop(), 12.0f);
    EXPECT_EQ(tool.GetDiameter(), 10.0f);
}

TEST(InstructionGivenFlags, TargetThresholdsAndColour) {
    // Colour is set before any threshold to show that it raises no threshold flag. After only the
    // excess threshold is set, the gouge threshold must still read -0.1 and count as not given.
    hbFileTargetDefInstruction target;
    target.SetRed(0.25f);
    target.SetAlpha(0.5f);
    EXPECT_FALSE(target.GetGougeThresholdGiven());
    EXPECT_FALSE(target.GetExcessThresholdGiven());
    target.SetExcessThreshold(0.3f);
    EXPECT_FALSE(target.GetGougeThresholdGiven());
    EXPECT_TRUE(target.GetExcessThresholdGiven());
    EXPECT_EQ(target.GetGougeThreshold(), -0.1f);
    EXPECT_EQ(target.GetExcessThreshold(), 0.3f);
    target.SetGougeThreshold(-0.2f);
    EXPECT_TRUE(target.GetGougeThresholdGiven());
    EXPECT_EQ(target.GetRed(), 0.25f);
    // Green was never set, so it keeps its default of 0.5 next to the changed red and alpha.
    EXPECT_EQ(target.GetGreen(), 0.5f);
    EXPECT_EQ(target.GetAlpha(), 0.5f);
}
