// The current-instruction holder: index equals kind, in-place and replacing assignment, and the
// strong guarantee of a replacement whose copy throws.
#include <gtest/gtest.h>

#include <new>

#include "nc/tests/FailingAllocations.h"
#include "nc/tests/InstructionTestKinds.h"

using namespace CalvexUtil;

TEST(CurrentInstruction, StartsAsADefaultCubeStock) {
    const hbNCCurrentInstruction current;
    EXPECT_EQ(current.which(), 0);
    EXPECT_EQ(GetKind(current), hbNCInstructionKind::CubeStock);
    EXPECT_FALSE(boost::get<hbCubeStockDefInstruction>(current).IsValid()) << "nothing given yet";
}

TEST(CurrentInstruction, IndexEqualsKindAfterAssigningEveryKindInTurn) {
    hbNCCurrentInstruction current;
    // Forward, then backward, so that every kind replaces another kind.
    for (int32_t step = 0; step < 2 * hbNCInstructionKindCount; ++step) {
        const int32_t kind = step < hbNCInstructionKindCount ? step : 2 * hbNCInstructionKindCount - 1 - step;
        current = nctest::MakeDefaultHeld(kind);
        EXPECT_EQ(current.which(), kind);
        EXPECT_EQ(GetKind(current), static_cast<hbNCInstructionKind>(kind));
    }
}

TEST(CurrentInstruction, SameKindIsCopyAssignedAndAnotherKindReplacesTheContent) {
    hbNCCurrentInstruction current;
    hbCubeStockDefInstruction cube;
    cube.SetBottomLeftX(4);
    current = cube;
    EXPECT_EQ(boost::get<hbCubeStockDefInstruction>(current).GetBottomLeftX(), 4.0f);

    hbMoveInstruction move(hbNCMoveType::ThreadMove);
    move.SetThreadPitch(1.5f);
    current = move;
    ASSERT_EQ(GetKind(current), hbNCInstructionKind::Move);
    EXPECT_EQ(boost::get<hbMoveInstruction>(current).GetMoveType(), hbNCMoveType::ThreadMove);
    EXPECT_TRUE(boost::get<hbMoveInstruction>(current).GetThreadPitchGiven());

    // A fresh move of another move type replaces the modified one completely.
    current = hbMoveInstruction(hbNCMoveType::RapidMove);
    EXPECT_EQ(boost::get<hbMoveInstruction>(current).GetMoveType(), hbNCMoveType::RapidMove);
    EXPECT_FALSE(boost::get<hbMoveInstruction>(current).GetThreadPitchGiven());
    EXPECT_EQ(boost::get<hbCubeStockDefInstruction>(&current), nullptr);

    // The held instruction is changed in place through the access for its kind.
    boost::get<hbMoveInstruction>(current).SetToolTipPosX(3);
    EXPECT_EQ(boost::get<hbMoveInstruction>(current).GetToolTipPosX(), 3.0f);
}

TEST(CurrentInstruction, ReplacementWhoseCopyThrowsKeepsTheOldInstruction) {
    hbNCCurrentInstruction current;
    hbGenericToolDefInstruction generic;
    hbNCProfileContour& cutting = generic.SetCuttingPart({});
    AddElement(cutting, hbNCProfileElementType::Arc).x2 = 6;
    generic.SetHolderPart({{}, U"holder.stl", 1});
    current = generic;

    hbProfileStockDefInstruction profile;
    profile.AddElement(hbNCProfileElementType::Line).x2 = 20;
    profile.AddElement(hbNCProfileElementType::Arc);
    bool threw = false;
    {
        // No test macro inside: reporting allocates too.
        nctest::FailingAllocations failing;
        try {
            current = profile;
        } catch (const std::bad_alloc&) {
            threw = true;
        }
    }
    EXPECT_TRUE(threw) << "copying the contour allocates";
    ASSERT_EQ(GetKind(current), hbNCInstructionKind::GenericTool);
    const auto& kept = boost::get<hbGenericToolDefInstruction>(current);
    EXPECT_EQ(kept.GetPartCount(), 2u);
    ASSERT_EQ(kept.GetCuttingPart().contour.size(), 1u);
    EXPECT_EQ(kept.GetCuttingPart().contour[0].x2, 6.0);
    EXPECT_EQ(kept.GetHolderPart().fileName, U"holder.stl");

    // Without the failure the same replacement goes through.
    current = profile;
    ASSERT_EQ(GetKind(current), hbNCInstructionKind::ProfileStock);
    EXPECT_EQ(boost::get<hbProfileStockDefInstruction>(current).GetContour().size(), 2u);
}
